// A shaded surface with a colour bar. Drag with the left button to turn the view.
#include "run_example.h"

#include <cmath>

struct ShadedSurface : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    // A Gaussian hill of height 1 centred on (cx, cy), of width w.
    static double bump(double x, double y, double cx, double cy, double w) {
        return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / w);
    }

    ShadedSurface() {
        for (int i = 0; i <= 30; ++i) x.push_back(-3 + i * 0.2);
        y = x;
        for (double yv : y) {
            liveplot::Sequence row;
            for (double xv : x) row.push_back(3 * bump(xv, yv, 0, 0, 2) - bump(xv, yv, 1.5, -1, 1));
            z.push_back(row);
        }
    }

    void scene() override {
        surface(x, y, z);
        shading("flat");
        colorbar();
    }
} surface_example;

int main(int argc, char** argv) {
    return run_example(surface_example, argc, argv, {.title = "example_surface"});
}

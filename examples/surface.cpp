// A shaded surface with a colour bar. Drag with the left button to turn the view.
#include "example_runner.h"

#include <cmath>

struct Surface : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    Surface() {
        for (int i = 0; i <= 30; ++i) x.push_back(-3 + i * 0.2);
        y = x;
        for (double yv : y) {
            liveplot::Sequence row;
            for (double xv : x) row.push_back(3 * std::exp(-(xv * xv + yv * yv) / 2) - std::exp(-((xv - 1.5) * (xv - 1.5) + (yv + 1) * (yv + 1))));
            z.push_back(row);
        }
    }

    void scene() override {
        surface(x, y, z);
        shading("flat");
        colorbar();
    }
} surface_example;

int main(int argc, char** argv) { return examples::run(surface_example, argc, argv); }

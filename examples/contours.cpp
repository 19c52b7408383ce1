// Contours: level lines of a field with two hills and a valley.
#include "run_example.h"

#include <cmath>

struct Contours : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    // A unit-height Gaussian centred at (cx, cy): 1 at the centre, about 0.37 at distance 1.
    static double bump(double x, double y, double cx, double cy) {
        return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)));
    }

    Contours() {
        // x runs from -3 to 3 in 61 points and y from -2 to 2 in 41, each computed as i * 0.1
        // rather than summed.
        for (int i = 0; i <= 60; ++i) x.push_back(-3 + i * 0.1);
        for (int i = 0; i <= 40; ++i) y.push_back(-2 + i * 0.1);
        // z gets one row per y value, each as long as x: 41 rows of 61.
        for (double yv : y) {
            liveplot::Sequence row;
            // Hills of height 2 at (-1, 0.5) and 1 at (1.5, 0), less a valley of depth 1.5 at (0,
            // -1.2).
            for (double xv : x)
                row.push_back(2 * bump(xv, yv, -1, 0.5) + bump(xv, yv, 1.5, 0) - 1.5 * bump(xv, yv, 0, -1.2));
            z.push_back(row);
        }
    }

    void scene() override {
        contour(x, y, z, 14);
        title("contours: 14 levels");
        x_label("x");
        y_label("y");
    }
} contours;

int main(int argc, char** argv) {
    return run_example(contours, argc, argv, {.title = "example_contours"});
}

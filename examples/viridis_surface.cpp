// A surface in the perceptual "Viridis" colour map with its colour bar.
#include "run_example.h"

#include <cmath>

struct ViridisSurface : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    ViridisSurface() {
        // 41 points from -2 to 2 in steps of 0.1; y copies this grid, so z is 41 by 41 with one
        // row per y value.
        for (int i = 0; i <= 40; ++i) x.push_back(-2 + i * 0.1);
        y = x;
        for (double yv : y) {
            liveplot::Sequence row;
            // A sin·cos ripple under a Gaussian envelope, so heights stay within -1 and 1 and fade
            // toward the edges.
            for (double xv : x) row.push_back(std::sin(2 * xv) * std::cos(1.5 * yv) * std::exp(-0.15 * (xv * xv + yv * yv)));
            z.push_back(row);
        }
    }

    void scene() override {
        viridis();
        surface(x, y, z);
        shading("flat");
        colorbar();
    }
} viridis_surface;

int main(int argc, char** argv) {
    return run_example(viridis_surface, argc, argv, {.title = "example_viridis_surface"});
}

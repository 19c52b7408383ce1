// A surface in the perceptual "Viridis" colour map with its colour bar.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct ViridisSurface : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    ViridisSurface() {
        for (int i = 0; i <= 40; ++i) x.push_back(-2 + i * 0.1);
        y = x;
        for (double yv : y) {
            liveplot::Sequence row;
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
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(viridis_surface, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(viridis_surface, {.title = "example_viridis_surface"});
}

// A three-dimensional line: a helix. Drag with the left button to turn the view.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct Helix : liveplot::Plotter {
    liveplot::Sequence x, y, z;

    Helix() {
        for (int i = 0; i <= 600; ++i) {
            const double t = i * 0.04;
            x.push_back(std::cos(t) * (1 + 0.02 * t));
            y.push_back(std::sin(t) * (1 + 0.02 * t));
            z.push_back(t / 8);
        }
    }

    void scene() override {
        plot_3d(x, y, z);
        set("r");
        set("LineWidth", 2.0f);
    }
} helix;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(helix, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(helix, {.title = "example_line_3d"});
}

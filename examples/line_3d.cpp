// A three-dimensional line: a helix. Drag with the left button to turn the view.
#include "run_example.h"

#include <cmath>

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
    return run_example(helix, argc, argv, {.title = "example_line_3d"});
}

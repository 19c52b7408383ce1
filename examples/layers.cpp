// Layers: named groups of axes that the menu at the window's left edge shows and hides.
// Move the pointer to the left edge and click a box; "fit" starts hidden.
#include "run_example.h"

#include <cmath>

struct Layers : liveplot::Plotter {
    liveplot::Sequence x, measured, fitted;

    Layers() {
        for (int i = 0; i <= 40; ++i) {
            const double t = i * 0.25;
            x.push_back(t);
            fitted.push_back(2 + 1.5 * std::sin(0.6 * t));
            measured.push_back(fitted.back() + 0.35 * std::sin(7.3 * t) * std::cos(3.1 * t));
        }
    }

    void scene() override {
        layer("data", 1);
        axes();
        plot(x, measured);
        set("b");
        set("o");
        axis(0, 10, 0, 4.5);
        title("layers: click the boxes at the left edge");
        grid("on");

        layer("fit", 1);
        axes();
        plot(x, fitted);
        set("r");
        set("LineWidth", 2.0f);
        axis(0, 10, 0, 4.5);

        layer("notes", 0);
        axes();
        text(6.5, 4.1, "hidden at start");
        axis(0, 10, 0, 4.5);
    }
} layers;

int main(int argc, char** argv) {
    if (writes_a_file(argc, argv)) {
        layers.passive_motion(10, 10);  // the picture shows the layer menu, as when the pointer rests there
    }
    return run_example(layers, argc, argv, {.title = "example_layers"});
}

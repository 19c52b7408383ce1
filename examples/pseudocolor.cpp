// A pseudo-colour grid: every cell coloured by its value through the colour map.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct Pseudocolor : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix values;

    Pseudocolor() {
        for (int i = 0; i <= 40; ++i) x.push_back(i * 0.25);
        for (int i = 0; i <= 30; ++i) y.push_back(i * 0.25);
        for (double yv : y) {
            liveplot::Sequence row;
            for (double xv : x) row.push_back(std::sin(xv) * std::cos(yv) + 0.1 * xv);
            values.push_back(row);
        }
    }

    void scene() override {
        hot();
        pseudocolor(x, y, values);
        shading("flat");  // no grid lines over the cells
        title("pseudo-colour grid: sin(x) cos(y) + x / 10");
        x_label("x");
        y_label("y");
    }
} pseudocolor_example;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(pseudocolor_example, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(pseudocolor_example, {.title = "example_pseudocolor"});
}

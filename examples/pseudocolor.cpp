// A pseudo-colour grid: every cell coloured by its value through the colour map.
#include "run_example.h"

#include <cmath>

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
    return run_example(pseudocolor_example, argc, argv, {.title = "example_pseudocolor"});
}

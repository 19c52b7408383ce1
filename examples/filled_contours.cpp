// Filled contours: bands of colour between the levels of a tilted wave field, the level
// lines over them labelled with their values, and a colour bar.
#include "run_example.h"

#include <cmath>

struct FilledContours : liveplot::Plotter {
    liveplot::Sequence x, y;
    liveplot::Matrix z;

    FilledContours() {
        for (int i = 0; i <= 120; ++i) x.push_back(-3 + i * 0.05);
        for (int i = 0; i <= 80; ++i) y.push_back(-2 + i * 0.05);
        for (double yv : y) {
            liveplot::Sequence row;
            for (double xv : x) row.push_back(std::sin(1.3 * xv) * std::cos(1.1 * yv) + 0.25 * xv);
            z.push_back(row);
        }
    }

    void scene() override {
        jet();
        filled_contour(x, y, z, liveplot::Sequence{-1.5, -1, -0.5, 0, 0.5, 1, 1.5});
        set("EdgeColor", "k");
        set("LineWidth", 1.0f);
        set("ShowText", "on");
        title("filled contours: 6 bands, labelled level lines");
        x_label("x");
        y_label("y");
        colorbar();
    }
} filled_contours;

int main(int argc, char** argv) {
    return run_example(filled_contours, argc, argv, {.title = "example_filled_contours"});
}

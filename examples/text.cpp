// Text objects: notes placed at data coordinates, here naming the points of interest.
#include "run_example.h"

#include <cmath>

struct TextNotes : liveplot::Plotter {
    liveplot::Sequence x, y, marked_x, marked_y;

    static double f(double v) { return std::sin(v) * std::exp(-0.15 * v); }

    TextNotes() {
        // Samples 301 points from 0 to 7.5 in steps of 0.025, the same span the axis call shows.
        for (int i = 0; i <= 300; ++i) {
            x.push_back(i * 0.025);
            y.push_back(f(x.back()));
        }
        const double pi = 3.14159265358979;
        // Where the derivative e^(-0.15v)(cos v - 0.15 sin v) vanishes, tan v = 1/0.15, so v ≈
        // 1.42 is the maximum, pi the zero and pi + 1.42 ≈ 4.56 the next minimum.
        marked_x = {std::atan(1 / 0.15), pi, pi + std::atan(1 / 0.15)};
        for (double v : marked_x) marked_y.push_back(f(v));
    }

    void scene() override {
        plot(x, y);
        set("LineWidth", 1.5f);
        plot(marked_x, marked_y);
        set("r");
        set("o");
        axis(0, 7.5, -0.8, 1.1);
        // Each note is offset from its marker so the text does not cover it.
        text(marked_x[0] - 0.4, marked_y[0] + 0.08, "maximum");
        text(marked_x[1] + 0.15, marked_y[1] + 0.05, "zero");
        text(marked_x[2] - 0.4, marked_y[2] - 0.12, "minimum");
        text(4.3, 0.85, "f(x) = sin(x) exp(-0.15 x)");
        title("text objects");
        x_label("x");
        y_label("f(x)");
    }
} text_notes;

int main(int argc, char** argv) {
    return run_example(text_notes, argc, argv, {.title = "example_text"});
}

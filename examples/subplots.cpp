// Subplots: a 2 x 2 grid of axes, each with its own title, labels and grid.
#include "run_example.h"

#include <cmath>

// Fills four curves in the constructor; scene() gives each its own cell of the grid.
struct Subplots : liveplot::Plotter {
    liveplot::Sequence t, sine, damped, square, chirp;

    Subplots() {
        // 201 samples, 0.05 apart, from 0 to 10.
        for (int i = 0; i <= 200; ++i) {
            const double x = i * 0.05;
            t.push_back(x);
            sine.push_back(std::sin(x));
            damped.push_back(std::exp(-0.3 * x) * std::cos(3 * x));
            // The sign of sin(2x), with zero counted as +1: a square wave of period pi.
            square.push_back(std::sin(2 * x) >= 0 ? 1 : -1);
            // The phase grows as 0.3 x², so the angular frequency, 0.6 x, rises along the axis.
            chirp.push_back(std::sin(0.3 * x * x));
        }
    }

    void scene() override {
        // Each subplot call picks one cell of the 2 x 2 grid; the calls up to the next one set up
        // that cell.
        subplot(2, 2, 1);
        plot(t, sine);
        title("sine");
        y_label("amplitude");
        grid("on");

        subplot(2, 2, 2);
        plot(t, damped);
        set("r");
        title("damped oscillation");
        grid("on");

        subplot(2, 2, 3);
        plot(t, square);
        set("dg");
        // Fixed so the ±1 levels of the square wave do not sit on the edges of the axes.
        axis(0, 10, -1.5, 1.5);
        title("square wave");
        x_label("time [s]");
        y_label("amplitude");
        grid("on");

        subplot(2, 2, 4);
        plot(t, chirp);
        set("m");
        title("chirp");
        x_label("time [s]");
        grid("on");
    }
} subplots;

int main(int argc, char** argv) {
    return run_example(subplots, argc, argv, {.title = "example_subplots"});
}

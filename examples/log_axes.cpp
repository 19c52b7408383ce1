// Logarithmic axes: power laws are straight lines on log-log axes, exponentials on semi-log axes.
#include "run_example.h"

#include <cmath>

struct LogAxes : liveplot::Plotter {
    liveplot::Sequence x, inverse, inverse_root, t, growth;

    LogAxes() {
        // 61 points with i / 20 as the exponent: twenty a decade over three decades.
        for (int i = 0; i <= 60; ++i) {
            x.push_back(std::pow(10.0, i / 20.0));        // 1 .. 1000, evenly spaced in log10
            inverse.push_back(1 / x.back());
            inverse_root.push_back(1 / std::sqrt(x.back()));
        }
        // t from 0 to 30 in steps of 0.2; 10^(t/10) goes from 1 to 1000, a decade every ten
        // seconds.
        for (int i = 0; i <= 150; ++i) {
            t.push_back(i * 0.2);
            growth.push_back(std::pow(10.0, t.back() / 10));
        }
    }

    void scene() override {
        // The upper of two rows; the calls up to the next subplot draw into it.
        subplot(2, 1, 1);
        // On log-log axes 1/x falls with slope -1 and 1/sqrt(x) with slope -1/2.
        plot_log_xy(x, inverse);
        set("b");
        set("LineWidth", 2.0f);
        plot_log_xy(x, inverse_root);
        set("r");
        set("- -");
        set("LineWidth", 2.0f);
        title("log-log: 1/x (blue) and 1/sqrt(x) (red)");
        grid("on");

        subplot(2, 1, 2);
        // Only y is logarithmic, so the exponential becomes a straight line.
        plot_log_y(t, growth);
        set("dg");
        set("LineWidth", 2.0f);
        title("semi-log: a decade in ten seconds");
        x_label("t [s]");
        grid("on");
    }
} log_axes;

int main(int argc, char** argv) {
    return run_example(log_axes, argc, argv, {.title = "example_log_axes"});
}

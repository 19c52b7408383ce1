// A log-log plot over five decades: power laws are straight lines, ticks at the powers of ten.
#include "run_example.h"

#include <cmath>

struct LogLog : liveplot::Plotter {
    liveplot::Sequence x, identity, root, inverse;

    LogLog() {
        // Exponents -2 + i/10: ten points a decade, from 0.01 at i = 0 to 1000 at i = 50.
        for (int i = 0; i <= 50; ++i) {
            x.push_back(std::pow(10.0, -2 + i / 10.0));  // 0.01 .. 1000
            identity.push_back(x.back());
            root.push_back(std::sqrt(x.back()));
            inverse.push_back(1 / x.back());
        }
    }

    void scene() override {
        // Slopes 1, 1/2 and -1; all three pass through 1 at x = 1, so the lines cross there.
        plot_log_xy(x, identity);
        set("r");
        set("LineWidth", 2.0f);
        set("DisplayName", "x");
        plot_log_xy(x, root);
        set("b");
        set("- -");
        set("LineWidth", 2.0f);
        set("DisplayName", "sqrt(x)");
        plot_log_xy(x, inverse);
        set("dg");
        set("LineWidth", 2.0f);
        set("DisplayName", "1/x");
        title("power laws over five decades");
        x_label("x");
        grid("on");
        // Comes after the three DisplayName calls, which give its entries.
        legend("Best");
    }
} log_log;

int main(int argc, char** argv) {
    return run_example(log_log, argc, argv, {.title = "example_log_log"});
}

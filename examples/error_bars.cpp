// Error bars: measurements with symmetric and with asymmetric uncertainties.
#include "run_example.h"

#include <cmath>

struct ErrorBars : liveplot::Plotter {
    liveplot::Sequence t, decay, spread, counts, above, below;

    ErrorBars() {
        // Thirteen samples at t = 0, 0.5, ..., 6.
        for (int i = 0; i <= 12; ++i) {
            const double x = i * 0.5;
            t.push_back(x);
            decay.push_back(8 * std::exp(-0.4 * x) + 0.3 * std::sin(3 * x));
            // The symmetric half-width grows from 0.3 at t = 0 to 0.9 at t = 6.
            spread.push_back(0.3 + 0.05 * i);
            counts.push_back(2 + 0.4 * x);
            // Fixed, unequal uncertainties for the second series.
            above.push_back(0.6);
            below.push_back(0.25);
        }
    }

    void scene() override {
        plot_error_bars(t, decay, spread);
        set("b");
        set("o");
        plot_error_bars(t, counts, above, below);
        set("r");
        set("s");
        // The limits leave half a unit around t in 0 to 6, and 9.5 clears the first blue bar,
        // which reaches 8 + 0.3 = 8.3.
        axis(-0.5, 6.5, 0, 9.5);
        title("error bars: symmetric (blue) and asymmetric (red)");
        x_label("time [s]");
        y_label("signal");
        grid("on");
    }
} error_bars;

int main(int argc, char** argv) {
    return run_example(error_bars, argc, argv, {.title = "example_error_bars"});
}

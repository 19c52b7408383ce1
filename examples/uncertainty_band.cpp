// A model with its uncertainty band: measurements as markers, the fitted curve, the band
// of one standard deviation around it, a threshold line and the time it is first crossed.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct UncertaintyBand : liveplot::Plotter {
    liveplot::Sequence t, model, lower, upper, tm, measured;

    UncertaintyBand() {
        // 201 points from 0 to 10; the model rises toward 2 at rate 0.4, and sigma widens linearly
        // from 0.08 at t = 0 to 0.48 at t = 10.
        for (int k = 0; k <= 200; ++k) {
            const double v = 0.05 * k;
            const double m = 2 * (1 - std::exp(-0.4 * v));
            const double sigma = 0.08 + 0.04 * v;
            t.push_back(v);
            model.push_back(m);
            lower.push_back(m - sigma);
            upper.push_back(m + sigma);
        }
        // 21 measurements every 0.5 on the model curve, disturbed by a deterministic 0.15
        // sin(7.3k) instead of random noise, so every run draws the same points.
        for (int k = 0; k <= 20; ++k) {
            const double v = 0.5 * k;
            tm.push_back(v);
            measured.push_back(2 * (1 - std::exp(-0.4 * v)) + 0.15 * std::sin(7.3 * k));
        }
    }

    void scene() override {
        // The band is drawn first so the model line and the markers lie over it.
        fill_between(t, lower, upper);
        set("FaceAlpha", 0.6f);
        set("DisplayName", "1 sigma");
        plot(t, model);
        set("b");
        set("DisplayName", "model");
        plot(tm, measured);
        set("o");
        set("DisplayName", "measured");
        yline(1.5, "threshold");
        set("r");
        set("- -");
        // Solving 2(1 - e^(-0.4t)) = 1.5 gives e^(-0.4t) = 0.25, so t = ln 4 / 0.4 ≈ 3.47, the
        // time the model first reaches the threshold.
        xline(-std::log(1 - 1.5 / 2) / 0.4, "crossing");
        set("dg");
        set(":");
        title("a model, its band and a threshold");
        x_label("time");
        legend("SouthEast");
    }
} uncertainty_band;

int main(int argc, char** argv) {
    // With --export the figure is saved to the path in the next argument, or to an empty path
    // without one, and a failed save exits with 1.
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(uncertainty_band, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(uncertainty_band, {.title = "example_uncertainty_band"});
}

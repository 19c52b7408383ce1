// A legend naming lines, markers and a filled band: set("DisplayName", ...) then legend().
#include "run_example.h"

#include <cmath>

// Builds every sequence in the constructor; the legend names the three objects given a
// DisplayName.
struct Legend : liveplot::Plotter {
    liveplot::Sequence t, model, measured_t, measured;
    liveplot::Matrix band_x, band_y;

    Legend() {
        // 101 model points, t from 0 to 10 in steps of 0.1.
        for (int i = 0; i <= 100; ++i) {
            t.push_back(i * 0.1);
            model.push_back(std::exp(-0.2 * t.back()) * std::cos(2 * t.back()));
        }
        // 21 points at every 0.5 s; the noise, sin(7.3 i) scaled to at most 0.08, is fixed, so
        // every run shows the same points.
        for (int i = 0; i <= 20; ++i) {
            measured_t.push_back(i * 0.5);
            const double noise = 0.08 * std::sin(7.3 * i);
            measured.push_back(std::exp(-0.2 * measured_t.back()) * std::cos(2 * measured_t.back()) + noise);
        }
        // The envelope of the model, as one closed polygon.
        band_x.emplace_back();
        band_y.emplace_back();
        // Upper edge, +exp(-0.2 t), walked forward in t.
        for (std::size_t i = 0; i < t.size(); ++i) {
            band_x[0].push_back(t[i]);
            band_y[0].push_back(std::exp(-0.2 * t[i]));
        }
        // Lower edge walked back from the last t to the first, so the outline goes round without
        // crossing itself: 202 corners. The i-- > 0 test stops after i = 0 without the unsigned
        // index wrapping.
        for (std::size_t i = t.size(); i-- > 0;) {
            band_x[0].push_back(t[i]);
            band_y[0].push_back(-std::exp(-0.2 * t[i]));
        }
    }

    void scene() override {
        // Drawn first, so the lines come after it.
        patch(band_x, band_y);
        set("FaceColor", "ly");
        set("EdgeColor", "none");
        set("DisplayName", "envelope");
        plot(t, model);
        set("b");
        set("LineWidth", 2.0f);
        set("DisplayName", "model");
        plot(measured_t, measured);
        set("r");
        set("o");
        set("DisplayName", "measured");
        // A dotted zero line, t.size() zeros; it is given no DisplayName.
        plot(t, liveplot::Sequence(t.size(), 0.0));
        set("k");
        set(":");
        title("damped oscillation");
        x_label("t [s]");
        // Called after every DisplayName is set.
        legend("NorthEast");
    }
} legend_example;

int main(int argc, char** argv) {
    return run_example(legend_example, argc, argv, {.title = "example_legend"});
}

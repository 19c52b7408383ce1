// Markup in strings: Greek letters, exponents, indices and units in the title, the
// labels, the legend and a note, written as `\gamma`, `s^{-1}`, `x_0`.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct DampedOscillations : liveplot::Plotter {
    liveplot::Sequence t, light, heavy, envelope;

    DampedOscillations() {
        // 2 pi times 0.5 Hz, about 3.14 rad/s: a period of 2 s, so ten cycles over the 20 s shown.
        constexpr double omega = 2 * 3.14159265358979 * 0.5;
        // 401 samples, 0.05 s apart, from 0 to 20 s.
        for (int i = 0; i <= 400; ++i) {
            t.push_back(i * 0.05);
            light.push_back(3 * std::exp(-0.1 * t.back()) * std::cos(omega * t.back()));
            heavy.push_back(3 * std::exp(-0.3 * t.back()) * std::cos(omega * t.back()));
            // The envelope of the lightly damped curve only, with the same amplitude of 3.
            envelope.push_back(3 * std::exp(-0.1 * t.back()));
        }
    }

    void scene() override {
        plot(t, light);
        set("DisplayName", "\\gamma = 0.1 s^{-1}");
        plot(t, heavy);
        set("r");
        set("DisplayName", "\\gamma = 0.3 s^{-1}");
        plot(t, envelope);
        set("k");
        set(":");
        set("DisplayName", "x_0 e^{-\\gamma t}");
        legend();
        // The y range reaches 4.5, above the peak of 3.
        axis(0, 20, -3.5, 4.5);
        // Placed in data coordinates; the doubled backslashes leave one in the string, as the
        // markup needs.
        text(9.5, -2.6, "\\omega = 2\\pi f,  f = 0.5 Hz");
        title("x(t) = x_0 e^{-\\gamma t} cos(\\omega t)");
        x_label("time t (s)");
        y_label("displacement x (10^{-3} m)");
    }
} oscillations;

int main(int argc, char** argv) {
    // Only a first argument of exactly "--export" writes a file; the status is 0 when save
    // succeeds and 1 otherwise.
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(oscillations, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(oscillations, {.title = "example_markup"});
}

// A sampled signal: a decaying oscillation held between samples as steps (above), and
// the same samples as stems from the zero line (below), each under the smooth signal.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct SampledSignal : liveplot::Plotter {
    liveplot::Sequence t, s, t_fine, s_fine;

    SampledSignal() {
        const auto signal = [](double v) { return std::exp(-0.15 * v) * std::sin(1.1 * v); };
        for (int k = 0; k <= 24; ++k) {
            t.push_back(0.5 * k);
            s.push_back(signal(0.5 * k));
        }
        for (int k = 0; k <= 600; ++k) {
            t_fine.push_back(0.02 * k);
            s_fine.push_back(signal(0.02 * k));
        }
    }

    void scene() override {
        subplot(2, 1, 1);
        plot(t_fine, s_fine);
        set("lb");
        stairs(t, s);
        set("b");
        set("LineWidth", 2.0f);
        title("held between samples: stairs");
        subplot(2, 1, 2);
        plot(t_fine, s_fine);
        set("lb");
        stem(t, s);
        set("r");
        title("the samples themselves: stems");
        x_label("t");
    }
} sampled_signal;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(sampled_signal, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(sampled_signal, {.title = "example_sampled_signal"});
}

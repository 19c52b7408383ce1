// A two-dimensional histogram: counts of 20000 correlated pairs on a 40 x 40 grid of
// bins, drawn as an image, with the colour bar that reads the counts.
#include <liveplot/window.h>

#include <random>
#include <string_view>

struct Histogram2 : liveplot::Plotter {
    liveplot::Sequence x, y;

    Histogram2() {
        std::mt19937 engine(3);
        std::normal_distribution<double> noise(0.0, 1.0);
        for (int i = 0; i < 20000; ++i) {
            x.push_back(noise(engine));
            y.push_back(0.6 * x.back() + 0.8 * noise(engine));
        }
    }

    void scene() override {
        hot();
        histogram2(x, y, 40);
        title("20000 pairs in 40 x 40 bins");
        x_label("x");
        colorbar();
        title("count");
    }
} histogram2_plot;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(histogram2_plot, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(histogram2_plot, {.title = "example_histogram2"});
}

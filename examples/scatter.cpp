// A scatter plot coloured by a third value: stations on a map, each marker sized by its
// rainfall and coloured by its temperature, with the colour bar that reads the colours.
#include <liveplot/window.h>

#include <cmath>
#include <random>
#include <string_view>

struct Scatter : liveplot::Plotter {
    liveplot::Sequence east, north, rainfall, temperature;

    Scatter() {
        std::mt19937 engine(11);
        std::uniform_real_distribution<double> place(0.0, 10.0);
        std::normal_distribution<double> noise(0.0, 0.8);
        for (int i = 0; i < 250; ++i) {
            east.push_back(place(engine));
            north.push_back(place(engine));
            temperature.push_back(24 - 1.2 * north.back() + 0.3 * east.back() + noise(engine));
            rainfall.push_back(3 + 6 * std::exp(-((east.back() - 7) * (east.back() - 7) + (north.back() - 3) * (north.back() - 3)) / 8));
        }
    }

    void scene() override {
        viridis();
        scatter(east, north, rainfall, temperature);
        set("MarkerFaceColor", "flat");
        axis(0, 10, 0, 10);
        title("stations: size by rainfall, colour by temperature");
        x_label("east (km)");
        colorbar();
        y_label("C");
    }
} scatter_plot;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(scatter_plot, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(scatter_plot, {.title = "example_scatter"});
}

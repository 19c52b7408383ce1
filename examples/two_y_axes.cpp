// Two quantities with different units over one time axis: temperature on the left y
// axis, pressure on the right one, each axis in the colour of its line.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

struct TwoYAxes : liveplot::Plotter {
    liveplot::Sequence hours, temperature, pressure;

    TwoYAxes() {
        for (int k = 0; k <= 96; ++k) {
            const double h = 0.5 * k;
            hours.push_back(h);
            temperature.push_back(14 + 6 * std::sin((h - 9) * M_PI / 12) + 0.4 * std::sin(1.7 * h));
            pressure.push_back(1012 - 9 * std::tanh((h - 24) / 6) + 0.8 * std::cos(0.9 * h));
        }
    }

    void scene() override {
        plot(hours, temperature);
        set("r");
        set("LineWidth", 2.0f);
        y_label("temperature (C)");
        yyaxis("right");
        plot(hours, pressure);
        set("b");
        set("LineWidth", 2.0f);
        y_label("pressure (hPa)");
        yyaxis("left");
        title("a front passing: temperature and pressure");
        x_label("hours");
    }
} two_y_axes;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(two_y_axes, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(two_y_axes, {.title = "example_two_y_axes"});
}

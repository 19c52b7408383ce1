// A bar chart: one bar per value, outlined, with a custom fill colour.
#include <liveplot/window.h>

#include <string_view>

struct Bars : liveplot::Plotter {
    liveplot::Sequence months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    liveplot::Sequence rainfall = {78, 61, 55, 43, 52, 64, 71, 69, 58, 74, 86, 91};

    void scene() override {
        bar(months, rainfall, 0.7f);
        set("FaceColor", "uc");
        set("EdgeColor", "db");
        axis(0, 13, 0, 100);
        title("monthly rainfall");
        x_label("month");
        y_label("mm");
        grid("on");
    }
} bars;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(bars, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(bars, {.title = "example_bars"});
}

// A bar chart: one bar per value, outlined, with a custom fill colour.
#include "run_example.h"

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
    return run_example(bars, argc, argv, {.title = "example_bars"});
}

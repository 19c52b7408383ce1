// Line styles and markers: one `set` code per aspect, colour first, then style or marker.
#include "run_example.h"

#include <cmath>

struct LineStyles : liveplot::Plotter {
    liveplot::Sequence x, fine_x;

    LineStyles() {
        // Eleven whole numbers for the marker rows; 201 points 0.05 apart for smooth waves.
        for (int i = 0; i <= 10; ++i) x.push_back(i);
        for (int i = 0; i <= 200; ++i) fine_x.push_back(i * 0.05);
    }

    // sin(x + phase) + offset, sampled at xs.
    static liveplot::Sequence wave(const liveplot::Sequence& xs, double phase, double offset) {
        liveplot::Sequence y;
        // One value per element of xs, so the result always matches its length.
        for (double v : xs) y.push_back(std::sin(v + phase) + offset);
        return y;
    }

    void scene() override {
        const char* styles[] = {"-", "- -", ":", "-."};
        const char* colors[] = {"b", "r", "dg", "k"};
        // The count must match the four entries of styles and colors. Offsets 10.2, 8.6, 7.0, 5.4;
        // each wave spans ±1, so the lowest stays above 4.4, clear of the markers.
        for (int i = 0; i < 4; ++i) {
            plot(fine_x, wave(fine_x, 0.4 * i, 10.2 - 1.6 * i));
            set(colors[i]);
            set(styles[i]);
            set("LineWidth", 1.5f);
        }
        const char* markers[] = {"o", "s", "d", "^", "+", "x", "*"};
        const char* marker_colors[] = {"m", "ub", "uo", "dc", "r", "b", "ubr"};
        // Seven flat rows from 3.5 down to 0.5 in steps of 0.5; the count must match both arrays.
        for (int i = 0; i < 7; ++i) {
            plot(x, liveplot::Sequence(x.size(), 3.5 - 0.5 * i));
            set(marker_colors[i]);
            set(markers[i]);
        }
        // Half a unit of margin so markers at x = 0 and x = 10 are not cut at the edges.
        axis(-0.5, 10.5, 0, 12);
        title("line styles  - , - - , : , -.   and markers  o s d ^ + x *");
        x_label("x");
    }
} line_styles;

int main(int argc, char** argv) {
    return run_example(line_styles, argc, argv, {.title = "example_line_styles"});
}

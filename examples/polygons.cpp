// Coloured polygons: regular shapes filled through the colour map by one value each.
#include "run_example.h"

#include <cmath>

struct Polygons : liveplot::Plotter {
    liveplot::Matrix xs, ys;
    liveplot::Sequence values;

    // A regular polygon with `corners` corners around (cx, cy).
    void add_polygon(int corners, double cx, double cy, double radius) {
        liveplot::Sequence x, y;
        for (int k = 0; k < corners; ++k) {
            // Corners are 2 pi / corners apart, starting at pi / 2, so the first corner sits
            // straight above the centre.
            const double angle = 2 * 3.14159265358979 * k / corners + 3.14159265358979 / 2;
            x.push_back(cx + radius * std::cos(angle));
            y.push_back(cy + radius * std::sin(angle));
        }
        xs.push_back(x);
        ys.push_back(y);
        // The corner count is the value the colour map turns into a fill colour.
        values.push_back(corners);
    }

    Polygons() {
        // Six shapes, 3 to 8 corners; i % 3 picks the column (x 1.5, 4.5, 7.5) and i / 3 the row
        // (y 5.2, 2.2). The octagon, i = 5, sits at (7.5, 2.2).
        for (int corners = 3; corners <= 8; ++corners) {
            const int i = corners - 3;
            add_polygon(corners, 1.5 + 3 * (i % 3), 5.2 - 3 * (i / 3), 1.2);
        }
    }

    void scene() override {
        jet();
        patch(xs, ys, values);
        set("LineWidth", 2.0f);
        // With radius 1.2, the shapes reach from y 1.0 to 6.4, inside 0.5 to 7.
        axis(0, 9, 0.5, 7);
        title("patches coloured by their number of corners");
    }
} polygons;

int main(int argc, char** argv) {
    return run_example(polygons, argc, argv, {.title = "example_polygons"});
}

// A vector field: the velocity of two counter-rotating vortices as arrows, over the
// filled contours of its speed, with a colour bar.
#include <liveplot/window.h>

#include <cmath>
#include <string_view>

namespace {

// The velocity at (x, y): a vortex turning left at (-1, 0), one turning right at (1, 0).
std::array<double, 2> velocity(double x, double y) {
    std::array<double, 2> v{0, 0};
    for (const double sign : {1.0, -1.0}) {
        const double dx = x + sign, dy = y, r2 = dx * dx + dy * dy + 0.3;
        v[0] += sign * -dy / r2;
        v[1] += sign * dx / r2;
    }
    return v;
}

}  // namespace

struct VectorField : liveplot::Plotter {
    liveplot::Sequence x, y;    // fine grid of the speed
    liveplot::Matrix speed;
    liveplot::Matrix X, Y, U, V;  // coarse grid of the arrows

    VectorField() {
        for (int i = 0; i <= 120; ++i) x.push_back(-3 + i * 0.05);
        for (int i = 0; i <= 80; ++i) y.push_back(-2 + i * 0.05);
        for (const double yv : y) {
            liveplot::Sequence row;
            for (const double xv : x) row.push_back(std::hypot(velocity(xv, yv)[0], velocity(xv, yv)[1]));
            speed.push_back(row);
        }
        for (int j = 0; j <= 10; ++j) {
            X.emplace_back();
            Y.emplace_back();
            U.emplace_back();
            V.emplace_back();
            for (int i = 0; i <= 15; ++i) {
                const double xv = -3 + i * 0.4, yv = -2 + j * 0.4;
                const auto v = velocity(xv, yv);
                X.back().push_back(xv);
                Y.back().push_back(yv);
                U.back().push_back(v[0]);
                V.back().push_back(v[1]);
            }
        }
    }

    void scene() override {
        viridis();
        filled_contour(x, y, speed, 12);
        set("EdgeColor", "none");
        quiver(X, Y, U, V);
        set("k");
        title("two vortices: velocity over speed");
        x_label("x");
        y_label("y");
        colorbar();
    }
} vector_field;

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        return liveplot::save(vector_field, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    return liveplot::show(vector_field, {.title = "example_vector_field"});
}

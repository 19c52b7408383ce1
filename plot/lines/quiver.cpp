// Vector fields: the quiver data calls, the grid spacing and the arrow scale.
#include "plotter.h"

#include "frame/data_range.h"
#include "lines/arrows.h"
#include "lines/line_internal.h"

#include <algorithm>
#include <cmath>

namespace liveplot {

namespace {

// Head of an arrow, as shares of its length: back from the tip, and out to each side.
constexpr float head_back = 0.25f;
constexpr float head_half_width = 0.1f;

// Span of the distinct finite values over their count less one; 0 for fewer than two.
double spacing_of(const Sequence& values) {
    Sequence v;
    v.reserve(values.size());
    for (const double d : values)
        if (std::isfinite(d)) v.push_back(d);
    std::sort(v.begin(), v.end());
    const auto distinct = std::unique(v.begin(), v.end()) - v.begin();
    if (distinct < 2) return 0;
    return (v[static_cast<std::size_t>(distinct - 1)] - v.front()) / static_cast<double>(distinct - 1);
}

// The row-major values of the rows every matrix holds, each row as long as all hold it.
struct Flattened {
    Sequence x, y, u, v;
};

Flattened flatten(const Matrix& X, const Matrix& Y, const Matrix& U, const Matrix& V) {
    Flattened f;
    const std::size_t rows = std::min({X.size(), Y.size(), U.size(), V.size()});
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t n = common_length({&X[r], &Y[r], &U[r], &V[r]});
        f.x.insert(f.x.end(), X[r].begin(), X[r].begin() + static_cast<std::ptrdiff_t>(n));
        f.y.insert(f.y.end(), Y[r].begin(), Y[r].begin() + static_cast<std::ptrdiff_t>(n));
        f.u.insert(f.u.end(), U[r].begin(), U[r].begin() + static_cast<std::ptrdiff_t>(n));
        f.v.insert(f.v.end(), V[r].begin(), V[r].begin() + static_cast<std::ptrdiff_t>(n));
    }
    return f;
}

// Column numbers 1..n and row numbers 1..m, in the shape of M.
std::array<Matrix, 2> index_grid(const Matrix& M) {
    Matrix X(M.size()), Y(M.size());
    for (std::size_t r = 0; r < M.size(); ++r)
        for (std::size_t c = 0; c < M[r].size(); ++c) {
            X[r].push_back(static_cast<double>(c + 1));
            Y[r].push_back(static_cast<double>(r + 1));
        }
    return {X, Y};
}

// The data range covers the tails and the tips as the record's scale draws them.
void widen_by_arrows(Axes& a, const Line& l) {
    const double s = arrow_scale(l);
    for (std::size_t k = 0; k < l.x_data.size(); ++k) {
        if (!arrow_drawable(l, k)) continue;
        widen(a, DataAxis::x, l.x_data[k]);
        widen(a, DataAxis::y, l.y_data[k]);
        widen(a, DataAxis::x, l.x_data[k] + s * l.u_data[k]);
        widen(a, DataAxis::y, l.y_data[k] + s * l.v_data[k]);
    }
}

}  // namespace

std::array<double, 2> grid_spacing(const Sequence& x, const Sequence& y) {
    const double dx = spacing_of(x), dy = spacing_of(y);
    return {dx > 0 ? dx : dy, dy > 0 ? dy : dx};
}

bool arrow_drawable(const Line& l, std::size_t k) {
    const double x = l.x_data[k], y = l.y_data[k], u = l.u_data[k], v = l.v_data[k];
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(u) && std::isfinite(v) && (u != 0 || v != 0);
}

double arrow_scale(const Line& l) {
    if (l.auto_scale == "off") return 1;
    const auto [dx, dy] = l.arrow_cell;
    const bool on_grid = dx > 0 && dy > 0;
    double longest = 0;
    for (std::size_t k = 0; k < l.x_data.size(); ++k) {
        if (!arrow_drawable(l, k)) continue;
        const double u = on_grid ? l.u_data[k] / dx : l.u_data[k];
        const double v = on_grid ? l.v_data[k] / dy : l.v_data[k];
        longest = std::max(longest, std::hypot(u, v));
    }
    if (!(longest > 0) || !std::isfinite(longest)) return 1;
    return static_cast<double>(l.auto_scale_factor) / longest;
}

ArrowGeometry arrow_geometry(std::array<float, 2> tail, std::array<float, 2> tip) {
    const float dx = tip[0] - tail[0], dy = tip[1] - tail[1];
    const float back_x = tip[0] - head_back * dx, back_y = tip[1] - head_back * dy;
    const float side_x = -head_half_width * dy, side_y = head_half_width * dx;  // a quarter turn
    return {tail, tip, {back_x + side_x, back_y + side_y}, {back_x - side_x, back_y - side_y}};
}

int Plotter::quiver(const Sequence& x, const Sequence& y, const Sequence& u, const Sequence& v) {
    const std::size_t n = common_length({&x, &y, &u, &v});
    // Built aside first: the series may be storage of the line that line() empties.
    Sequence tx(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n)), ty(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    Sequence tu(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n)), tv(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    const int handle = line();
    Line* l = current_line_record();
    if (!l || !current_layer_shows(*this)) return handle;
    l->kind = line_quiver;
    l->arrow_cell = grid_spacing(tx, ty);
    l->x_data = std::move(tx);
    l->y_data = std::move(ty);
    l->u_data = std::move(tu);
    l->v_data = std::move(tv);
    if (Axes* a = axes_taking_data(*this)) widen_by_arrows(*a, *l);
    return handle;
}

int Plotter::quiver(const Matrix& X, const Matrix& Y, const Matrix& U, const Matrix& V) {
    const Flattened f = flatten(X, Y, U, V);
    return quiver(f.x, f.y, f.u, f.v);
}

int Plotter::quiver(const Matrix& U, const Matrix& V) {
    const auto [X, Y] = index_grid(U);
    return quiver(X, Y, U, V);
}

}  // namespace liveplot

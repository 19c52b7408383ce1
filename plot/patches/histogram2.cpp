// Two-dimensional histograms: counts of (x, y) pairs on a grid of bins, drawn as an image.
#include "patches/histogram.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace liveplot {

namespace {

// The bin of v among sound edges ([a, b), the last [a, b]); none outside them or for NaN.
std::optional<std::size_t> bin_of(double v, const Sequence& edges) {
    if (!(v >= edges.front() && v <= edges.back())) return std::nullopt;
    const auto above = std::upper_bound(edges.begin(), edges.end(), v);
    return std::min(static_cast<std::size_t>(above - edges.begin()) - 1, edges.size() - 2);
}

}  // namespace

Matrix histogram2_counts(const Sequence& x, const Sequence& y, const Sequence& x_edges, const Sequence& y_edges) {
    if (histogram_counts({}, x_edges).empty() || histogram_counts({}, y_edges).empty()) return {};
    Matrix counts(y_edges.size() - 1, Sequence(x_edges.size() - 1, 0.0));
    for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k) {
        if (!std::isfinite(x[k]) || !std::isfinite(y[k])) continue;
        const auto column = bin_of(x[k], x_edges), row = bin_of(y[k], y_edges);
        if (column && row) counts[*row][*column] += 1;
    }
    return counts;
}

int Plotter::histogram2(const Sequence& x, const Sequence& y, int bins) {
    // Pairs with a coordinate that is not finite are left out of the span too.
    Sequence xs, ys;
    for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k)
        if (std::isfinite(x[k]) && std::isfinite(y[k])) xs.push_back(x[k]), ys.push_back(y[k]);
    const auto n = static_cast<std::size_t>(std::clamp(bins, 1, max_bins_per_side));
    const Sequence x_edges = even_bins_over(xs, n), y_edges = even_bins_over(ys, n);
    const Matrix counts = histogram2_counts(xs, ys, x_edges, y_edges);
    const auto centre = [](const Sequence& e, std::size_t i) { return e[i] / 2 + e[i + 1] / 2; };
    const Sequence x_range = {centre(x_edges, 0), centre(x_edges, n - 1)};
    const Sequence y_range = {centre(y_edges, 0), centre(y_edges, n - 1)};
    return imagesc(x_range, y_range, counts);
}

}  // namespace liveplot

// Histograms: automatic bin edges by the larger bin count of Sturges' and
// Freedman-Diaconis' rules, counts in half-open bins (the last one closed), and the bars
// of a histogram patch.
#include "patches/histogram.h"

#include "frame/data_range.h"

#include <algorithm>
#include <cmath>

namespace liveplot {

Sequence even_bin_edges(double lo, double hi, std::size_t n) {
    n = std::max<std::size_t>(n, 1);
    Sequence edges(n + 1);
    const double div = static_cast<double>(n);
    const double delta = hi - lo;
    const double step = delta / div;
    for (std::size_t i = 0; i <= n; ++i) {
        const auto k = static_cast<double>(i);
        // A step that underflows to zero spreads the edges by fractions of the span instead.
        edges[i] = (step == 0 ? k / div * delta : k * step) + lo;
    }
    edges[n] = hi;
    return edges;
}

Sequence finite_values(const Sequence& data) {
    Sequence finite;
    finite.reserve(data.size());
    for (const double v : data)
        if (std::isfinite(v)) finite.push_back(v);
    return finite;
}

namespace {

struct OuterEdges {
    double first = 0, last = 1;
};

// The span of the values; equal values get a bin of width 1 around them; none give 0..1.
OuterEdges outer_edges(const Sequence& finite) {
    if (finite.empty()) return {};
    const auto [lo, hi] = std::minmax_element(finite.begin(), finite.end());
    OuterEdges e{*lo, *hi};
    if (e.first == e.last) {
        e.first -= 0.5;
        e.last += 0.5;
    }
    return e;
}

// Percentile q (0..100) of sorted values by linear interpolation between the two nearest
// ranks, computed in the order the reference computes it (from the nearer end).
double percentile(const Sequence& sorted, double q) {
    const std::size_t n = sorted.size();
    const double index = static_cast<double>(n - 1) * (q / 100);
    if (index >= static_cast<double>(n - 1)) return sorted[n - 1];
    if (index < 0) return sorted[0];
    const double below = std::floor(index);
    const auto i = static_cast<std::size_t>(below);
    const double gamma = index - below;
    const double a = sorted[i], b = sorted[i + 1];
    const double difference = b - a;
    return gamma >= 0.5 ? b - difference * (1 - gamma) : a + difference * gamma;
}

// Bin width by the larger bin count of the two rules: the smaller width, unless the
// Freedman-Diaconis width is zero (a quartile range of zero).
double automatic_width(Sequence finite) {
    std::sort(finite.begin(), finite.end());
    const auto n = static_cast<double>(finite.size());
    const double span = finite.back() - finite.front();
    const double sturges = span / (std::log2(n) + 1.0);
    const double iqr = percentile(finite, 75) - percentile(finite, 25);
    const double freedman_diaconis = 2.0 * iqr * std::pow(n, -1.0 / 3.0);
    return freedman_diaconis != 0 ? std::min(freedman_diaconis, sturges) : sturges;
}

std::size_t bins_of_width(OuterEdges e, double width) {
    if (!(width > 0)) return 1;
    const double n = std::ceil((e.last - e.first) / width);
    if (!(n >= 1)) return 1;
    return n >= static_cast<double>(max_bin_count) ? max_bin_count : static_cast<std::size_t>(n);
}

// Edges at least two, finite and strictly increasing.
bool edges_are_sound(const Sequence& edges) {
    if (edges.size() < 2) return false;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (!std::isfinite(edges[i])) return false;
        if (i > 0 && !(edges[i - 1] < edges[i])) return false;
    }
    return true;
}

}  // namespace

Sequence even_bins_over(const Sequence& data, std::size_t n) {
    const OuterEdges e = outer_edges(finite_values(data));
    return even_bin_edges(e.first, e.last, std::min(n, max_bin_count));
}

Sequence auto_bin_edges(const Sequence& data) {
    const Sequence finite = finite_values(data);
    const OuterEdges e = outer_edges(finite);
    const std::size_t n = finite.empty() ? 1 : bins_of_width(e, automatic_width(finite));
    return even_bin_edges(e.first, e.last, n);
}

Sequence histogram_counts(const Sequence& data, const Sequence& edges) {
    if (!edges_are_sound(edges)) return {};
    const std::size_t bins = edges.size() - 1;
    Sequence counts(bins, 0.0);
    const double first = edges.front(), last = edges.back();
    for (const double v : data) {
        if (!(v >= first && v <= last)) continue;  // outside, or NaN
        // The last edge not above v starts its bin; v on the last edge belongs to the last bin.
        const auto above = std::upper_bound(edges.begin(), edges.end(), v);
        const auto bin = std::min(static_cast<std::size_t>(above - edges.begin()) - 1, bins - 1);
        counts[bin] += 1;
    }
    return counts;
}

Sequence normalized_heights(const Sequence& counts, const Sequence& edges, const std::string& normalization) {
    double total = 0;
    for (const double c : counts) total += c;
    const bool share = normalization == "probability" || normalization == "pdf" || normalization == "cdf";
    if (!share) return counts;
    Sequence heights(counts.size(), 0.0);
    if (total == 0) return heights;
    double running = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        running += counts[i];
        if (normalization == "probability") heights[i] = counts[i] / total;
        else if (normalization == "cdf") heights[i] = running / total;
        else if (i + 1 < edges.size()) heights[i] = counts[i] / total / (edges[i + 1] - edges[i]);
    }
    return heights;
}

void refresh_histogram_bars(Patch& p) {
    if (p.bin_edges.size() < 2) return;  // no histogram
    const Sequence heights = normalized_heights(p.bin_counts, p.bin_edges, p.normalization);
    const std::size_t bars = std::min(heights.size(), p.bin_edges.size() - 1);
    p.x_data.resize(bars);
    p.y_data.resize(bars);
    for (std::size_t i = 0; i < bars; ++i) {
        const double left = p.bin_edges[i], right = p.bin_edges[i + 1], h = heights[i];
        p.x_data[i] = {left, right, right, left};
        p.y_data[i] = {0, 0, h, h};
    }
}

int Plotter::histogram(const Sequence& data) { return histogram_bars(data, auto_bin_edges(data)); }

int Plotter::histogram(const Sequence& data, int bins) {
    if (bins <= 0) return histogram(data);
    return histogram_bars(data, even_bins_over(data, static_cast<std::size_t>(bins)));
}

int Plotter::histogram(const Sequence& data, const Sequence& edges) { return histogram_bars(data, edges); }

int Plotter::histogram_bars(const Sequence& data, Sequence edges) {
    const int handle = patch();
    Patch* p = current_patch_record();
    if (!p) return handle;
    p->type = patch_2d;
    p->bin_counts = histogram_counts(data, edges);
    p->bin_edges = p->bin_counts.empty() ? Sequence{} : std::move(edges);
    p->x_data.clear();
    p->y_data.clear();
    p->z_data.clear();
    p->rgb_colors.clear();
    refresh_histogram_bars(*p);
    widen_patch_range();
    return handle;
}

}  // namespace liveplot

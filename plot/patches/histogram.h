// Binning shared by the histogram calls: even edges, the bin limit, and bar heights
// under a normalisation.
#pragma once

#include "plotter.h"

#include <cstddef>

namespace liveplot {

// More bins than this are never made: a request beyond it gets this many.
constexpr std::size_t max_bin_count = 100000;

// n + 1 evenly spaced edges from lo to hi (hi exactly the last), spaced as the reference
// binning spaces them: edge i = i * ((hi - lo) / n) + lo.
Sequence even_bin_edges(double lo, double hi, std::size_t n);

// The finite values of data, in order.
Sequence finite_values(const Sequence& data);

// Edges of n even bins over the finite values of data (their own span, widened by 0.5
// each way when they are all equal; 0..1 without any).
Sequence even_bins_over(const Sequence& data, std::size_t n);

// Bar heights of counts over edges: "count" as they are, "probability" as shares of their
// sum, "pdf" as densities (share / bin width), "cdf" as the running share. Anything else
// counts. No counts (a sum of 0) give zeros.
Sequence normalized_heights(const Sequence& counts, const Sequence& edges, const std::string& normalization);

// A two-dimensional histogram has at most this many bins along each side.
constexpr int max_bins_per_side = 1000;

// Counts of (x[k], y[k]) pairs in the grid of bins, one row per y bin (the first at the
// bottom), one column per x bin; pairs with a coordinate that is not finite or outside the
// edges count nowhere. Unsound edges give no counts.
Matrix histogram2_counts(const Sequence& x, const Sequence& y, const Sequence& x_edges, const Sequence& y_edges);

// Rebuilds a histogram's bars from its edges, counts and normalisation.
void refresh_histogram_bars(Patch& p);

}  // namespace liveplot

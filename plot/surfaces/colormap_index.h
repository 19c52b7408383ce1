// Which entry of an n-entry colour map a value takes within lo..hi.
#pragma once

#include <cstddef>

namespace liveplot {

// Entry k of n covers the k-th n-th of lo..hi, as the colour bar paints it; hi takes the
// last, values outside the nearer end. A ratio that is not a number (lo == hi == v, or v
// NaN) takes the first entry. n must be at least 1.
inline std::size_t colormap_index(double v, double lo, double hi, std::size_t n) {
    float t = v > hi ? 1.0f : static_cast<float>((v - lo) / (hi - lo));
    if (v < lo) t = 0;
    if (!(t >= 0)) t = 0;
    if (t > 1) t = 1;
    const auto index = static_cast<std::size_t>(static_cast<float>(n) * t);
    return index < n ? index : n - 1;
}

}  // namespace liveplot

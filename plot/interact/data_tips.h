// Data tips, GL-free: which drawn point lies nearest the pointer.
#pragma once

#include "plotter.h"

#include <cstddef>
#include <optional>

namespace liveplot {

// A point of a line in the pixels of its axes box (origin at the box's lower-left).
struct BoxPixel {
    double x = 0, y = 0;
};

// The point of l nearest to `pointer` within `radius` pixels, in the axes a drawn over a
// box of box_w x box_h pixels; none when no point is that close. On x that never
// decreases (no NaN) a binary search finds the points within the radius across; at most
// a few thousand of those are measured, spread evenly, so that a line of millions of
// points costs the same as a short one.
std::optional<std::size_t> nearest_point(const Line& l, const Axes& a, int box_w, int box_h, BoxPixel pointer,
                                         double radius);

// Whether x never decreases and holds no NaN past its first value, given that its first
// `known` values are known to be so (0: nothing known).
bool x_increasing(const Sequence& x, std::size_t known = 0);

}  // namespace liveplot

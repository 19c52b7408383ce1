// Vector fields, GL-free: the spacing of the grid the arrows stand on, the factor that
// scales their components, and the geometry of one arrow.
#pragma once

#include "plotter.h"

#include <array>
#include <optional>

namespace liveplot {

// The spacing of the tails' grid along x and y: the span of the distinct values over
// their count less one. An axis with a single value takes the other's spacing; 0 for
// both when all tails coincide (or there are none).
std::array<double, 2> grid_spacing(const Sequence& x, const Sequence& y);

// Whether arrow k is drawn: all four components finite and a length above zero.
bool arrow_drawable(const Line& l, std::size_t k);

// The factor that multiplies (u, v): 1 with AutoScale "off"; else AutoScaleFactor over
// the longest arrow measured in grid spacings (over its data length when the grid has
// no spacing). 1 for a field without a drawable arrow.
double arrow_scale(const Line& l);

// One arrow in a plane where both axes have the same unit (pixels): the shaft from tail
// to tip and a head of two barbs, going back a quarter of the shaft from the tip and a
// tenth of it to either side.
struct ArrowGeometry {
    std::array<float, 2> tail, tip, left_barb, right_barb;
};
ArrowGeometry arrow_geometry(std::array<float, 2> tail, std::array<float, 2> tip);

}  // namespace liveplot

// Markers with a size and colour per point (scatter plots), drawn by the line drawing.
#pragma once

#include "plotter.h"

#include "draw/mapping.h"
#include "draw/marker_drawing.h"

namespace liveplot {

// Whether a line's markers take sizes or colours per point, or are filled ("flat").
bool draws_point_styles(const Line& l);

// The markers of the first n points: point k in its colour (the line's colour past the
// given ones) and size (one for all, one per point, or MarkerSize when the sizes do not
// fit the points; none for a size that is not positive); closed shapes filled with it
// when MarkerFaceColor is "flat". per_size is the marker extent of size 1.
void draw_point_styled_markers(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n, MarkerExtent per_size);

}  // namespace liveplot

// Helpers shared by the line calls and the line drawing.
#pragma once

#include "plotter.h"

#include "draw/mapping.h"

#include <algorithm>
#include <initializer_list>

namespace liveplot {

// Number of points present in every one of the sequences.
inline std::size_t common_length(std::initializer_list<const Sequence*> sequences) {
    if (sequences.size() == 0) return 0;
    std::size_t n = (*sequences.begin())->size();
    for (const Sequence* s : sequences) n = std::min(n, s->size());
    return n;
}

// The pixels of the axes box that long lines are reduced over: the box's pixels, each
// split by the export resolution while exporting; none when nothing is reduced.
PixelGrid reduction_grid(const Plotter& p, const Axes& a);

// Whether a 2-D line of this many points is long enough to be drawn from the extremes of
// its runs of points in each pixel column of the grid (solid, thin, no markers or bars).
bool drawn_by_pixel_columns(const Line& l, std::size_t points, PixelGrid grid);

// Draws the line from its reduction when that was made for these data, limits and
// pixels; false when the line must be drawn from every point.
bool draw_reduced_polyline(const Line& l, const Axes& a, PixelGrid grid);

// How many pixels beyond its points a 2-D line's drawing reaches, at a number of pixels a
// point: its width, its markers and the rasteriser's rounding; and beyond its ends one
// stroke of it (a segment, or a stroke of a marker's outline) reaches.
int pixel_reach(const Line& l, double pixels_per_point);
int stroke_pixel_reach(const Line& l, double pixels_per_point);

// Geometry of the line kinds other than plain polylines, in the axes' unit square; the
// caller has set colour, width and stipple.
// Steps through the first n points: across to the next x, then up or down to its value;
// a point that is not finite ends one run of steps.
void draw_steps(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n);
// One segment from the base value to each of the first n points, in one block.
void draw_stems(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n);
// Shafts and heads of every drawable arrow in one block of segments; the heads are shaped
// in the box's pixels (box_w x box_h), so they keep their angles on any aspect ratio.
void draw_arrows(const Line& l, const UnitMap& mx, const UnitMap& my, int box_w, int box_h);
// A segment across the whole unit square at every finite value.
void draw_reference_lines(const Line& l, const UnitMap& mx, const UnitMap& my);

}  // namespace liveplot

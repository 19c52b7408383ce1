// Reduction of long polylines to what a raster of pixel columns can show.
//
// Within one pixel column a connected path lights the rows between its lowest and its
// highest point, and the segments that join it to the neighbouring columns start at its
// first and end at its last point. So a run of consecutive points in one column may be
// replaced by its first, lowest, highest and last point, in their original order, and
// the raster stays the same. Points whose mapped position is not a number, lies far
// beyond the limits, or may snap into either of two columns, end a run and are kept as
// they are, with their neighbours, so that the segments touching them are drawn exactly
// as before.
#pragma once

#include "draw/mapping.h"

#include <cstddef>
#include <vector>

namespace liveplot {

// Vertices of a polyline in the axes' unit square, as x, y pairs.
using VertexList = std::vector<float>;

// Whether a line of n points over `columns` pixel columns is worth reducing: more than
// about four points a column.
constexpr bool worth_reducing(std::size_t n, int columns) {
    return columns > 0 && n > 4 * static_cast<std::size_t>(columns);
}

// Fills `out` with the vertices (mx(x[k]), my(y[k])), k < n, of the runs of points
// falling into the same one of `columns` equal columns across the unit square: the
// first, lowest, highest and last point of each run. A run ends where the column
// changes, x goes backwards, or a point cannot be placed. Points left and right of the
// limits gather in one column on each side. Returns false, with `out` holding nothing
// useful, as soon as more than `max_kept` points would be kept (x mostly going
// backwards, NaN at every other point): drawing every point is then about as cheap.
// `out` keeps its capacity, so reducing the same line again allocates nothing.
bool reduce_to_columns(const double* x, const double* y, std::size_t n, const UnitMap& mx, const UnitMap& my,
                       int columns, int rows, std::size_t max_kept, VertexList& out);

// As reduce_to_columns, continuing where `progress` stopped: `out` holds the reduction
// of the first progress.points points, which are the same as when it was made, and
// takes the rest up to n. A fresh progress starts at the first point; `progress` is
// left where this reduction stopped.
bool continue_reduction(const double* x, const double* y, std::size_t n, const UnitMap& mx, const UnitMap& my,
                        int columns, int rows, std::size_t max_kept, ReductionProgress& progress, VertexList& out);

}  // namespace liveplot

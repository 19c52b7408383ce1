// The configuration-pass side of filled contours: what a data call with new data recomputes.
#pragma once

#include "plotter.h"

namespace liveplot {

// The coordinate row of a contour grid kept as a one-row matrix; empty when there is none.
inline const Sequence& first_row(const Matrix& m) {
    static const Sequence none;
    return m.empty() ? none : m.front();
}

// The level lines that separate filled-contour bands, as a contour matrix: the same
// classes and saddle choices as filled_contours, so they run exactly along the band
// boundaries, also where the field equals a level on grid points.
Matrix filled_contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);

// Recomputes the bands of a filled-contour surface from its X, Y, Z and levels, their
// fill triangles and the level lines along their boundaries.
void refresh_filled_contour(Surface& s);

// Forgets them, for a surface that is no longer a filled contour.
void forget_filled_contour(Surface& s);

}  // namespace liveplot

// The polygons of a band between two curves, GL-free.
#pragma once

#include "plotter.h"

namespace liveplot {

// The polygons (x and y polygon lists) that fill the band between y1 and y2 over x:
// a quadrilateral per interval, or two triangles meeting where the curves cross inside
// it. An interval with a value that is not finite at either end is left out, and one
// where the curves meet at both ends has nothing to fill.
struct BandPolygons {
    Matrix x, y;
};
BandPolygons band_polygons(const Sequence& x, const Sequence& y1, const Sequence& y2);

}  // namespace liveplot

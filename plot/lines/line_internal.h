// Helpers shared by the line calls, the line drawing and the legend.
#pragma once

#include "plotter.h"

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

// One marker of the line's marker code centred on (x, y) of the current view, with the
// given half extents; nothing for codes without a shape. Leaves the stipple off.
void draw_marker_at(const Line& l, float x, float y, float half_width, float half_height);

}  // namespace liveplot

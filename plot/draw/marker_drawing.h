// Markers drawn from their outline tables: by the line drawing at every point, and by the
// legend once per entry.
#pragma once

#include "plotter.h"

#include "style/style_codes.h"

#include <GL/gl.h>

#include <vector>

namespace liveplot {

// Half the width and height of a marker (and of an error bar's caps) in view units.
struct MarkerExtent {
    float half_width, half_height;
};

// One point's outline, inside an open GL_LINES block.
inline void emit_outline(const std::vector<MarkerSegment>& outline, float px, float py, MarkerExtent e) {
    for (const MarkerSegment& s : outline) {
        glVertex2f(px + s.from.x * e.half_width, py + s.from.y * e.half_height);
        glVertex2f(px + s.to.x * e.half_width, py + s.to.y * e.half_height);
    }
}

// One marker of the line's marker code centred on (x, y) of the current view; nothing for
// codes without a shape. Leaves the stipple off.
void draw_marker_at(const Line& l, float x, float y, MarkerExtent e);

}  // namespace liveplot

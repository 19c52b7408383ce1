// One marker on its own, as the legend draws it.
#include "draw/marker_drawing.h"

#include "draw/gl_mirror.h"

namespace liveplot {

void draw_marker_at(const Line& l, float x, float y, MarkerExtent e) {
    gl::stipple_off();
    const MarkerOutline& outline = marker_outline(marker_shape(l.marker));
    if (outline.point) {
        gl::point_size(l.line_width);
        glBegin(GL_POINTS);
        glVertex2f(x, y);
        glEnd();
    } else if (!outline.segments.empty()) {
        glBegin(GL_LINES);
        emit_outline(outline.segments, x, y, e);
        glEnd();
    }
}

}  // namespace liveplot

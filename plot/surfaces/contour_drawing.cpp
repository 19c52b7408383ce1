// Drawing of contour surfaces: black strips of the contour matrix the data calls keep.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"

#include <GL/gl.h>

#include <algorithm>

namespace liveplot {

namespace {

// Each header column (level, n) is followed by n point columns; a count that would run
// past the end stops at the last column.
void draw_strips(const Matrix& lines, const UnitMap& mx, const UnitMap& my) {
    if (lines.size() < 2) return;  // none computed
    const Sequence& xs = lines[0];
    const Sequence& ys = lines[1];
    const std::size_t end = std::min(xs.size(), ys.size());
    std::size_t k = 0;
    while (k < end) {
        const double count = ys[k];
        const std::size_t n = count >= 1 ? static_cast<std::size_t>(std::min(count, static_cast<double>(end))) : 0;
        const std::size_t last = std::min(end, k + 1 + n);
        glBegin(GL_LINE_STRIP);
        for (std::size_t c = k + 1; c < last; ++c) glVertex2f(mx(xs[c]), my(ys[c]));
        glEnd();
        k = last;
    }
}

}  // namespace

void Plotter::draw_contour() {
    const Surface* s = current_surface_record();
    const Axes* a = current_axes_record();
    if (!s || !a) return;
    gl::stipple_off();
    gl::line_width(2);
    glColor3f(0, 0, 0);
    draw_strips(s->contour_matrix, unit_map_x(*a), unit_map_y(*a));
}

}  // namespace liveplot

// Drawing of steps, stems, arrows and reference lines in the unit square of 2-D axes.
#include "plotter.h"

#include "lines/arrows.h"
#include "lines/line_internal.h"

#include <GL/gl.h>

#include <cmath>

namespace liveplot {

namespace {

// True only when both coordinates are finite; a NaN or infinity in either one is treated as a gap.
bool finite_point(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

// Each point after the first adds a vertex at its own x on the previous level, then one at its own
// y, so mapped points (0,1),(1,3) give (0,1),(1,1),(1,3). n must not exceed either data series,
// which are indexed unchecked.
void draw_steps(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n) {
    bool open = false;
    float level = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = l.x_data[k], y = l.y_data[k];
        if (!finite_point(x, y)) {
            // A gap ends the open strip so the steps on either side stay apart; the next finite
            // point starts a fresh strip with no riser.
            if (open) glEnd();
            open = false;
            continue;
        }
        const float px = mx(x), py = my(y);
        if (!open) {
            glBegin(GL_LINE_STRIP);
            open = true;
        } else {
            glVertex2f(px, level);
        }
        glVertex2f(px, py);
        level = py;
    }
    if (open) glEnd();
}

void draw_stems(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n) {
    const float base = my(l.base_value);
    glBegin(GL_LINES);
    for (std::size_t k = 0; k < n; ++k) {
        if (!finite_point(l.x_data[k], l.y_data[k])) continue;
        const float px = mx(l.x_data[k]);
        glVertex2f(px, base);
        glVertex2f(px, my(l.y_data[k]));
    }
    glEnd();
}

// Arrows are built in pixels of the w by h box, so the head keeps its shape however the axes
// stretch, then each vertex is divided back into the unit square; an empty box draws nothing,
// avoiding division by zero.
void draw_arrows(const Line& l, const UnitMap& mx, const UnitMap& my, int box_w, int box_h) {
    if (box_w <= 0 || box_h <= 0) return;
    const double s = arrow_scale(l);
    const auto w = static_cast<float>(box_w), h = static_cast<float>(box_h);
    const auto vertex = [w, h](std::array<float, 2> p) { glVertex2f(p[0] / w, p[1] / h); };
    const std::size_t n = std::min({l.x_data.size(), l.y_data.size(), l.u_data.size(), l.v_data.size()});
    glBegin(GL_LINES);
    for (std::size_t k = 0; k < n; ++k) {
        if (!arrow_drawable(l, k)) continue;
        const double x = l.x_data[k], y = l.y_data[k];
        const std::array<float, 2> tail{mx(x) * w, my(y) * h};
        const std::array<float, 2> tip{mx(x + s * l.u_data[k]) * w, my(y + s * l.v_data[k]) * h};
        // The tip may map to a non-finite place or onto the tail, where the head has no direction;
        // such arrows are skipped.
        if (!std::isfinite(tip[0]) || !std::isfinite(tip[1]) || (tip[0] == tail[0] && tip[1] == tail[1])) continue;
        const ArrowGeometry g = arrow_geometry(tail, tip);
        vertex(g.tail), vertex(g.tip);
        vertex(g.left_barb), vertex(g.tip);
        vertex(g.right_barb), vertex(g.tip);
    }
    glEnd();
}

void draw_reference_lines(const Line& l, const UnitMap& mx, const UnitMap& my) {
    const bool vertical = l.kind == line_x_reference;
    const Sequence& values = vertical ? l.x_data : l.y_data;
    glBegin(GL_LINES);
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        const float at = vertical ? mx(v) : my(v);
        if (!std::isfinite(at)) continue;
        // A reference line spans the whole unit square across the other axis, from 0 to 1.
        if (vertical) glVertex2f(at, 0), glVertex2f(at, 1);
        else glVertex2f(0, at), glVertex2f(1, at);
    }
    glEnd();
}

}  // namespace liveplot

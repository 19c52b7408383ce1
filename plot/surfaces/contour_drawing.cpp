// Drawing of contour surfaces: line strips of the contour matrix the data calls keep,
// with level labels when ShowText is on.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "surfaces/contour_labels.h"
#include "text/layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace liveplot {

namespace {

constexpr int label_text_height = 12;  // the font's line

// Each header column (level, n) is followed by n point columns; a count that would run
// past the end stops at the last column.
void draw_strips(const Matrix& lines, const UnitMap& mx, const UnitMap& my) {
    if (lines.size() < 2) return;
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

int label_width(const std::string& s) { return static_cast<int>(std::ceil(text::text_width(s))); }

// Broken strips, then each label centred on its place, in the current colour.
void draw_labelled(Plotter& p, const LabelledContours& l) {
    for (const auto& strip : l.strips) {
        glBegin(GL_LINE_STRIP);
        for (const auto& p : strip) glVertex2f(p[0], p[1]);
        glEnd();
    }
    for (const ContourLabel& label : l.labels) {
        glRasterPos2f(label.x, label.y);
        p.draw_glyphs(label.text, {.h = HAlign::center, .v = VAlign::middle});
    }
}

}  // namespace

void draw_level_lines(Plotter& p, const Matrix& lines, bool labelled) {
    const Axes* a = p.current_axes_record();
    if (!a) return;
    const UnitMap mx = unit_map_x(*a), my = unit_map_y(*a);
    if (!labelled) {
        draw_strips(lines, mx, my);
        return;
    }
    LabelLayout layout;
    layout.box_width = a->position_w * static_cast<float>(p.window_w);
    layout.box_height = a->position_h * static_cast<float>(p.window_h);
    layout.text_height = label_text_height;
    layout.text_width = label_width;
    draw_labelled(p, place_contour_labels(lines, mx, my, layout));
}

void Plotter::draw_contour() {
    const Surface* s = current_surface_record();
    if (!s || !current_axes_record()) return;
    gl::stipple_off();
    gl::line_width(2);
    glColor3f(0, 0, 0);
    draw_level_lines(*this, s->contour_matrix, s->show_text == "on");
}

}  // namespace liveplot

// Colour-bar axes: one band per colour-map entry, with a frame and labelled ticks at its right.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/tick_label.h"

#include <GL/gl.h>

#include <algorithm>

namespace liveplot {

namespace {

constexpr float tick_length = 0.01f;

// Band 0 at the bottom; the band count follows the current colour map.
void bands(const ColorList& colors, std::size_t n, float px, float py, float pw, float ph) {
    const auto count = static_cast<float>(n);
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < std::min(n, colors.size()); ++i) {
        const float y0 = py + static_cast<float>(i) * ph / count;
        const float y1 = py + static_cast<float>(i + 1) * ph / count;
        glColor3f(colors[i][0], colors[i][1], colors[i][2]);
        glVertex2f(px, y0);
        glVertex2f(px + pw, y0);
        glVertex2f(px + pw, y1);
        glVertex2f(px, y1);
    }
    glEnd();
}

}  // namespace

void Plotter::draw_colorbar() {
    const Axes* a = current_axes_record();
    if (!a) return;
    const float px = a->position_x, py = a->position_y, pw = a->position_w, ph = a->position_h;
    gl::unit_square_view(0, 0, window_w, window_h);
    gl::stipple_off();
    if (a->axis_on != 0) {
        gl::line_width(a->line_width);
        glColor3f(0, 0, 0);
        draw_box(px, py, pw, ph);
        glBegin(GL_LINES);
        for (const double t : a->z_ticks) {
            const float y = figure_y(t);
            glVertex2f(px + pw, y);
            glVertex2f(px + pw + tick_length, y);
        }
        glEnd();
        for (const double t : a->z_ticks) draw_string_at(px + pw + tick_length, figure_y(t), tick_label(t));
    }
    bands(a->colorbar_cmap, cmap.size(), px, py, pw, ph);
}

}  // namespace liveplot

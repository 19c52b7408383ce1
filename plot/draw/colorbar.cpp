// Colour-bar axes: one band per colour-map entry, with a frame and labelled ticks at its right.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/tick_label.h"
#include "text/layout.h"

#include <GL/gl.h>

#include <algorithm>

namespace liveplot {

namespace {

constexpr float tick_length = 0.01f;
constexpr float gap = 0.01f;               // bar to title, tick labels to the y label
constexpr float line_pixels = 12;          // a line of text

// n pixels as a fraction of a window side; an unsized window gives zero.
float fraction(float n, int pixels) { return pixels > 0 ? n / static_cast<float>(pixels) : 0.0f; }

// Pixels of the widest label.
float widest_label(const std::vector<std::string>& labels) {
    float w = 0;
    for (const std::string& s : labels) w = std::max(w, text::text_width(s));
    return w;
}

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
    const TickLabels labels = format_tick_labels(a->z_ticks);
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
        for (std::size_t k = 0; k < a->z_ticks.size(); ++k)
            draw_string_at(px + pw + tick_length, figure_y(a->z_ticks[k]), labels.labels[k]);
        // The common factor once, above the bar's right edge.
        draw_string_at(px + pw, py + ph + gap, labels.factor, {.markup = true});
    }
    bands(a->colorbar_cmap, cmap.size(), px, py, pw, ph);
    // Texts given while the bar was the current axes: the title centred above the bar, the
    // x label below it (a line lower than the parent's tick labels), the y label beside the tick labels at half height.
    const float centre_x = px + pw / 2;
    const TextLook label_look{.markup = reads_markup(a->interpreter)};
    const TextLook centred_look{.h = HAlign::center, .markup = label_look.markup};
    draw_string_at(centre_x, py + ph + gap, a->title, centred_look);
    draw_string_at(centre_x, py - gap - fraction(2 * line_pixels, window_h), a->x_label, centred_look);
    const float labels_width = a->axis_on != 0 ? widest_label(labels.labels) : 0;
    const float beside_x = px + pw + tick_length + fraction(labels_width, window_w) + gap;
    const float label_width = fraction(text::text_width(a->y_label, label_look), window_w);
    if (beside_x + label_width <= 1) {
        draw_string_at(beside_x, py + ph / 2, a->y_label, label_look);
    } else {
        // No room at the window's right edge: a line above the title, kept inside the window.
        const float x = std::max(0.0f, std::min(centre_x - label_width / 2, 1 - label_width));
        draw_string_at(x, py + ph + gap + fraction(line_pixels + 2, window_h), a->y_label, label_look);
    }
}

}  // namespace liveplot

// Decoration of a two-dimensional axes: frame, grid, ticks, tick labels and texts;
// it leaves the axes box as the viewport of the unit square for the children.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "draw/tick_label.h"
#include "style/style_codes.h"
#include "text/layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

namespace liveplot {

namespace {

constexpr double tick_length = 0.01;
constexpr double minor_tick_length = 0.005;   // the unlabelled marks between decades
constexpr double gap = 0.01;                  // box to title line, box to tick-label band
constexpr double line_pixels = 12;            // a line of text
constexpr double label_gap_pixels = 4;        // tick labels to the y label

// Solid or the stipple of the grid style; unknown styles are dotted.
GLushort grid_pattern(const std::string& style) {
    constexpr GLushort dotted = *stipple_pattern(":");
    return stipple_pattern(style).value_or(dotted);
}

// The ends x1, y1, x2, y2 of a line segment.
using Segment = std::array<double, 4>;

// One segment per tick, as ends_of(t) places it, all in one block of lines.
template <class EndsOf>
void draw_tick_segments(const Sequence& ticks, EndsOf ends_of) {
    glBegin(GL_LINES);
    for (const double t : ticks) {
        const Segment e = ends_of(t);
        glVertex2f(static_cast<float>(e[0]), static_cast<float>(e[1]));
        glVertex2f(static_cast<float>(e[2]), static_cast<float>(e[3]));
    }
    glEnd();
}

// Decade ticks of a log axis read as numbers; every other tick in the one fixed format.
using LabelFormat = std::string (*)(double);
LabelFormat label_format(int logarithmic, double lo, double hi) {
    return logarithmic != 0 && spans_a_decade(lo, hi) ? decade_label : tick_label;
}

// n pixels as a fraction of a window side; an unsized window gives zero.
double fraction(double n, int pixels) { return pixels > 0 ? n / pixels : 0.0; }

}  // namespace

// Clock-time labels centred under their ticks, and what they leave out (the date, the
// year) once, under the right end of the box.
void Plotter::draw_time_labels(const Axes& a, double y) {
    for (std::size_t i = 0; i < a.x_ticks.size(); ++i)
        draw_string_at(static_cast<float>(figure_x(a.x_ticks[i])), static_cast<float>(y), a.x_time_labels[i],
                       {.h = HAlign::center});
    draw_string_at(a.position_x + a.position_w, static_cast<float>(y - fraction(line_pixels, window_h)),
                   a.x_time_context, {.h = HAlign::right});
}

void Plotter::draw_axes_2d() {
    const Axes* a = current_axes_record();
    if (!a) return;
    const float px = a->position_x, py = a->position_y, pw = a->position_w, ph = a->position_h;
    const double tick_sign = a->tick_dir == "out" ? -1 : 1;  // ticks point outwards with "out"
    double y_labels_width = 0;  // pixels, the widest y tick label

    gl::unit_square_view(0, 0, window_w, window_h);
    gl::stipple_off();

    if (a->axis_on != 0) {
        // On screen a selected axes stands out by a doubled frame; the export keeps the plain width.
        glLineWidth(a->selected != 0 ? 2 * a->line_width : a->line_width);
        gl2psLineWidth(a->line_width);
        glColor3f(0, 0, 0);
        draw_box(px, py, pw, ph);

        const GLushort pattern = grid_pattern(a->grid_style);
        if (a->x_grid != 0) {
            gl::line_width(a->line_width);
            gl::stipple(pattern);
            draw_tick_segments(a->x_ticks, [&](double t) { return Segment{figure_x(t), py, figure_x(t), py + ph}; });
        }
        if (a->y_grid != 0) {
            gl::stipple(pattern);
            draw_tick_segments(a->y_ticks, [&](double t) { return Segment{px, figure_y(t), px + pw, figure_y(t)}; });
        }
        gl::stipple_off();

        draw_tick_segments(a->x_ticks,
                           [&](double t) { return Segment{figure_x(t), py, figure_x(t), py + tick_sign * tick_length}; });
        draw_tick_segments(a->x_minor_ticks,
                           [&](double t) { return Segment{figure_x(t), py, figure_x(t), py + tick_sign * minor_tick_length}; });
        if (a->tick_labels_on != 0) {
            const double y = (py - gap) - fraction(line_pixels, window_h);
            if (a->x_time != time_off && a->x_time_labels.size() == a->x_ticks.size()) {
                draw_time_labels(*a, y);
            } else {
                const LabelFormat label = label_format(a->x_log, a->x_lim_min, a->x_lim_max);
                for (const double t : a->x_ticks)
                    draw_string_at(static_cast<float>(figure_x(t)), static_cast<float>(y), label(t), {.h = HAlign::center});
            }
        }
        // draw_string_at leaves the whole-window view, the one the ticks are drawn in.
        draw_tick_segments(a->y_ticks,
                           [&](double t) { return Segment{px, figure_y(t), px + tick_sign * tick_length, figure_y(t)}; });
        draw_tick_segments(a->y_minor_ticks,
                           [&](double t) { return Segment{px, figure_y(t), px + tick_sign * minor_tick_length, figure_y(t)}; });
        if (a->tick_labels_on != 0) {
            const LabelFormat label = label_format(a->y_log, a->y_lim_min, a->y_lim_max);
            const double x = px - gap;
            for (const double t : a->y_ticks) {
                const std::string s = label(t);
                y_labels_width = std::max(y_labels_width, static_cast<double>(text::text_width(s)));
                draw_string_at(static_cast<float>(x), figure_y(t), s, {.h = HAlign::right, .v = VAlign::middle});
            }
        }
    }

    if (a->axis_on != 0 && a->y2_on != 0) draw_right_y_axis();

    const float centre_x = px + pw * 0.5f;
    const bool markup = reads_markup(a->interpreter);
    draw_string_at(centre_x, static_cast<float>(py + ph + gap), a->title, {.h = HAlign::center, .markup = markup});
    draw_string_at(centre_x, static_cast<float>((py - gap) - fraction(2 * line_pixels, window_h)), a->x_label,
                   {.h = HAlign::center, .markup = markup});
    // Turned a quarter, centred beside the y tick labels.
    const double y_label_x = px - gap - fraction(y_labels_width + label_gap_pixels, window_w);
    draw_string_at(static_cast<float>(y_label_x), py + ph * 0.5f, a->y_label,
                   {.angle = 90, .h = HAlign::center, .v = VAlign::bottom, .markup = markup});

    const auto w = static_cast<float>(window_w), h = static_cast<float>(window_h);
    gl::unit_square_view(static_cast<int>(w * px), static_cast<int>(h * py), box_pixel_width(*a, window_w),
                         box_pixel_height(*a, window_h));
}

namespace {

// The colour of the first line plotted against the right y axis; black without one.
Color right_axis_color(const Plotter& p, const Axes& a) {
    for (const int child : a.children) {
        const auto index = static_cast<std::size_t>(index_of(child));
        if (kind_of(child) == static_cast<int>(ObjectKind::Line) && index < p.line_list.size() &&
            p.line_list[index].y_axis != 0)
            return color_spec_to_rgb(p.line_list[index].color);
    }
    return {0, 0, 0};
}

}  // namespace

// The mirror of the left axis on the right edge: ticks into the box, labels beside it, the
// label turned a quarter beyond them; texts in the colour of the axis' first line.
void Plotter::draw_right_y_axis() {
    const Axes* a = current_axes_record();
    if (!a) return;
    const double right = a->position_x + a->position_w, py = a->position_y, ph = a->position_h;
    const double tick_sign = a->tick_dir == "out" ? -1 : 1;
    const UnitMap m = unit_map_y2(*a);
    const auto at = [&](double t) { return py + ph * m.fraction(t); };
    const Color c = right_axis_color(*this, *a);
    const auto coloured = [&](double x, double y, const std::string& s, const TextLook& look) {
        gl::unit_square_view(0, 0, window_w, window_h);
        glColor3f(c[0], c[1], c[2]);
        glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
        draw_glyphs(s, look);
    };
    gl::unit_square_view(0, 0, window_w, window_h);
    glColor3f(0, 0, 0);
    draw_tick_segments(a->y2_ticks, [&](double t) { return Segment{right, at(t), right - tick_sign * tick_length, at(t)}; });
    draw_tick_segments(a->y2_minor_ticks,
                       [&](double t) { return Segment{right, at(t), right - tick_sign * minor_tick_length, at(t)}; });
    double labels_width = 0;
    if (a->tick_labels_on != 0) {
        const LabelFormat label = label_format(a->y2_log, a->y2_lim_min, a->y2_lim_max);
        for (const double t : a->y2_ticks) {
            const std::string s = label(t);
            labels_width = std::max(labels_width, static_cast<double>(text::text_width(s)));
            coloured(right + gap, at(t), s, {.v = VAlign::middle});
        }
    }
    coloured(right + gap + fraction(labels_width + label_gap_pixels, window_w), py + ph * 0.5, a->y2_label,
             {.angle = 90, .h = HAlign::center, .v = VAlign::top, .markup = true});
}

}  // namespace liveplot

// Decoration of a two-dimensional axes: frame, grid, ticks, tick labels and texts;
// it leaves the axes box as the viewport of the unit square for the children.
#include "plotter.h"

#include "draw/axes_text.h"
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

constexpr double tick_length = tick_mark_length;
constexpr double minor_tick_length = tick_mark_length / 2;   // the unlabelled marks between decades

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

// n pixels as a fraction of a window side; an unsized window gives zero.
double fraction(double n, int pixels) { return pixels > 0 ? n / pixels : 0.0; }

// Label every stride-th tick: the smallest stride at which neighbouring labels keep
// `room(k, j)` apart, true when labels k and j do not overlap.
template <class Apart>
std::size_t label_stride(std::size_t n, Apart apart) {
    for (std::size_t stride = 1; stride < n; ++stride) {
        bool clear = true;
        for (std::size_t k = 0; clear && k + stride < n; k += stride) clear = apart(k, k + stride);
        if (clear) return stride;
    }
    return n > 0 ? n : 1;
}

constexpr float label_spacing = 4;  // pixels kept between neighbouring tick labels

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

void Plotter::draw_axes_2d() {
    const Axes* a = current_axes_record();
    if (!a) return;
    const float px = a->position_x, py = a->position_y, pw = a->position_w, ph = a->position_h;
    const double tick_sign = a->tick_dir == "out" ? -1 : 1;  // ticks point outwards with "out"
    const AxesLooks looks = axes_looks(*a);
    const double points = scale;  // pixels per point
    const double gap_x = decoration_gap * window_w, gap_y = decoration_gap * window_h;
    float y_labels_width = 0;  // pixels, the widest y tick label

    gl::unit_square_view(0, 0, window_w, window_h);
    gl::stipple_off();

    if (a->axis_on != 0) {
        // On screen a selected axes stands out by a doubled frame; the export keeps the plain width.
        gl::line_width(a->selected != 0 ? 2 * a->line_width : a->line_width, a->line_width);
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
        if (a->tick_labels_on != 0) draw_x_tick_labels(*a, looks.tick);
        // draw_string_at leaves the whole-window view, the one the ticks are drawn in.
        draw_tick_segments(a->y_ticks,
                           [&](double t) { return Segment{px, figure_y(t), px + tick_sign * tick_length, figure_y(t)}; });
        draw_tick_segments(a->y_minor_ticks,
                           [&](double t) { return Segment{px, figure_y(t), px + tick_sign * minor_tick_length, figure_y(t)}; });
        if (a->tick_labels_on != 0) y_labels_width = draw_y_tick_labels(*a, looks.tick);
    }

    if (a->y2_on != 0) draw_right_y_axis(looks.tick, looks.label);

    // Below the box: the tick labels' band, then the x label.
    const float centre_x = px + pw * 0.5f;
    TextLook title = looks.title, label = looks.label;
    title.h = label.h = HAlign::center;
    // The title's descenders stay clear of the frame.
    const double title_descent = text::laid_out(a->title, text::at_scale(title, scale))->descent;
    draw_string_at(centre_x, static_cast<float>(py + ph + fraction(gap_y + title_descent, window_h)), a->title, title);
    draw_string_at(centre_x,
                   static_cast<float>(py - fraction(gap_y + points * (looks.tick.size + looks.label.size), window_h)),
                   a->x_label, label);
    // Turned a quarter, centred beside the y tick labels.
    label.angle = 90;
    label.v = VAlign::bottom;
    const double y_label_x = px - fraction(gap_x + y_labels_width + y_label_gap * points, window_w);
    draw_string_at(static_cast<float>(y_label_x), py + ph * 0.5f, a->y_label, label);

    gl::unit_square_view(box_pixel_x(*a, window_w), box_pixel_y(*a, window_h), box_pixel_width(*a, window_w),
                         box_pixel_height(*a, window_h));
}

void Plotter::draw_x_tick_labels(const Axes& a, TextLook look) {
    const TickLabels labels = x_tick_labels(a);
    look.h = HAlign::center;
    look.markup = labels.markup;
    look.yield = true;
    std::vector<float> at, width;  // window pixels
    at.reserve(a.x_ticks.size());
    width.reserve(a.x_ticks.size());
    for (std::size_t k = 0; k < a.x_ticks.size(); ++k) {
        at.push_back(figure_x(a.x_ticks[k]) * static_cast<float>(window_w));
        width.push_back(text::text_width(labels.labels[k], text::at_scale(look, scale)));
    }
    const std::size_t stride = label_stride(at.size(), [&](std::size_t k, std::size_t j) {
        return std::fabs(at[j] - at[k]) >= (width[k] + width[j]) / 2 + label_spacing;
    });
    const double line = text::scaled_size(look.size, scale);
    const auto y = static_cast<float>(a.position_y - fraction(decoration_gap * window_h + line, window_h));
    for (std::size_t k = 0; k < at.size(); k += stride)
        draw_string_at(figure_x(a.x_ticks[k]), y, labels.labels[k], look);
    // The common factor once, under the right end of the labels.
    draw_string_at(a.position_x + a.position_w, static_cast<float>(y - fraction(line + 2, window_h)), labels.factor,
                   {.size = look.size, .bold = look.bold, .h = HAlign::right, .markup = true});
}

float Plotter::draw_y_tick_labels(const Axes& a, TextLook look, bool right_axis) {
    const TickLabels labels = right_axis ? y2_tick_labels(a) : y_tick_labels(a);
    const Sequence& ticks = right_axis ? a.y2_ticks : a.y_ticks;
    const UnitMap map = right_axis ? unit_map_y2(a) : unit_map_y(a);
    const Color color = right_axis ? right_axis_color(*this, a) : Color{0, 0, 0};
    const double right = a.position_x + a.position_w, top = a.position_y + a.position_h;
    const auto y_of = [&](double t) { return static_cast<float>(a.position_y + a.position_h * map.fraction(t)); };
    look.h = right_axis ? HAlign::left : HAlign::right;
    look.v = VAlign::middle;
    look.markup = labels.markup;
    look.yield = true;
    const TextLook measured = text::at_scale(look, scale);
    const std::shared_ptr<const text::TextBlock> probe = text::laid_out("0", measured);
    const float line = probe->ascent + probe->descent + label_spacing;
    std::vector<float> at;
    at.reserve(ticks.size());
    for (const double t : ticks) at.push_back(y_of(t) * static_cast<float>(window_h));
    const std::size_t stride =
        label_stride(at.size(), [&](std::size_t k, std::size_t j) { return std::fabs(at[j] - at[k]) >= line; });
    const double gap = fraction(decoration_gap * window_w, window_w);
    const auto x = static_cast<float>(right_axis ? right + gap : a.position_x - gap);
    float widest = 0;
    for (std::size_t k = 0; k < at.size(); k += stride) {
        widest = std::max(widest, text::text_width(labels.labels[k], measured));
        draw_string_at(x, y_of(ticks[k]), labels.labels[k], look, color);
    }
    // The common factor once, above the top corner on the labels' side.
    TextLook factor{.size = look.size, .bold = look.bold, .markup = true};
    if (right_axis) factor.h = HAlign::right;
    draw_string_at(static_cast<float>(right_axis ? right : a.position_x),
                   static_cast<float>(top + fraction(decoration_gap * window_h, window_h)), labels.factor, factor, color);
    return widest;
}

// The mirror of the left axis on the right edge: ticks into the box, labels beside it and
// the label turned a quarter beyond them, the texts in the colour of the axis' first line.
void Plotter::draw_right_y_axis(const TextLook& tick, const TextLook& label_look) {
    const Axes* a = current_axes_record();
    if (!a) return;
    float labels_width = 0;  // pixels
    const double right = a->position_x + a->position_w;
    if (a->axis_on != 0) {
        const double tick_sign = a->tick_dir == "out" ? -1 : 1;
        const UnitMap m = unit_map_y2(*a);
        const auto at = [&](double t) { return a->position_y + a->position_h * m.fraction(t); };
        gl::unit_square_view(0, 0, window_w, window_h);
        glColor3f(0, 0, 0);
        draw_tick_segments(a->y2_ticks, [&](double t) { return Segment{right, at(t), right - tick_sign * tick_length, at(t)}; });
        draw_tick_segments(a->y2_minor_ticks,
                           [&](double t) { return Segment{right, at(t), right - tick_sign * minor_tick_length, at(t)}; });
        if (a->tick_labels_on != 0) labels_width = draw_y_tick_labels(*a, tick, true);
    }
    TextLook label = label_look;
    label.angle = 90;
    label.h = HAlign::center;
    label.v = VAlign::top;
    const double x = right + fraction(decoration_gap * window_w + labels_width + y_label_gap * scale, window_w);
    draw_string_at(static_cast<float>(x), a->position_y + a->position_h * 0.5f, a->y2_label, label, right_axis_color(*this, *a));
}

}  // namespace liveplot

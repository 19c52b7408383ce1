// Data tips: after the pointer rests, the value of the drawn point under it, in a small
// box beside a marker; a left click pins it until the next click elsewhere or "h".
// On screen only, decided when a frame is drawn.
#include "plotter.h"

#include "draw/axes_text.h"
#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "draw/tick_label.h"
#include "interact/data_tips.h"
#include "interact/navigation.h"
#include "lines/line_internal.h"
#include "text/layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace liveplot {

namespace {

// The most points measured around the pointer: beyond, the points there are spread
// thinner than pixels and any of them will do.
constexpr std::size_t most_measured = 4096;

// Box, marker and text of a tip, in pixels.
constexpr float marker_half = 4;
constexpr float box_offset = 10;
constexpr float box_padding = 4;
constexpr int text_size = 10;
constexpr float text_height = 12;  // from the bottom of the text to the top of its tallest characters

BoxPixel box_pixel(const UnitMap& mx, const UnitMap& my, int box_w, int box_h, double x, double y) {
    return {mx.fraction(x) * box_w, my.fraction(y) * box_h};
}

// The lines whose points carry tips: polylines, steps and stems.
bool takes_tips(const Line& l) { return l.kind == line_plain || l.kind == line_stairs || l.kind == line_stem; }

}  // namespace

bool x_increasing(const Sequence& x, std::size_t known) {
    const auto from = x.begin() + static_cast<std::ptrdiff_t>(std::min(known == 0 ? 0 : known - 1, x.size()));
    return std::adjacent_find(from, x.end(), [](double a, double b) { return !(b >= a); }) == x.end();
}

std::optional<std::size_t> nearest_point(const Line& l, const Axes& a, int box_w, int box_h, BoxPixel pointer,
                                         double radius) {
    if (box_w <= 0 || box_h <= 0) return std::nullopt;
    const std::size_t n = common_length({&l.x_data, &l.y_data});
    const UnitMap mx = unit_map_x(a), my = unit_map_y(a, l.y_axis);
    std::size_t first = 0, last = n;
    if (l.x_increasing != 0 && mx.span() > 0) {
        // The values at the pointer's left and right reach: only the points between can be near.
        const double lo = nav::value_at(a.x_lim_min, a.x_lim_max, a.x_log != 0, (pointer.x - radius) / box_w);
        const double hi = nav::value_at(a.x_lim_min, a.x_lim_max, a.x_log != 0, (pointer.x + radius) / box_w);
        const auto begin = l.x_data.begin(), end = begin + static_cast<std::ptrdiff_t>(n);
        first = static_cast<std::size_t>(std::lower_bound(begin, end, lo) - begin);
        last = static_cast<std::size_t>(std::upper_bound(begin, end, hi) - begin);
    }
    if (first >= last) return std::nullopt;
    const std::size_t stride = (last - first + most_measured - 1) / most_measured;
    std::optional<std::size_t> best;
    double best_distance = radius;
    for (std::size_t k = first; k < last; k += stride) {
        const BoxPixel p = box_pixel(mx, my, box_w, box_h, l.x_data[k], l.y_data[k]);
        const double d = std::hypot(p.x - pointer.x, p.y - pointer.y);
        if (d <= best_distance) {  // NaN never comes closer
            best_distance = d;
            best = k;
        }
    }
    return best;
}

void Plotter::pointer_moved(int x, int y) {
    pointer_x = x;
    pointer_y = y;
    data_tip.moved_at_ms = nav::now_ms();
}

void Plotter::update_data_tip() {
    if (data_tip.pinned != 0) {
        // A pinned tip holds while its line and point are there.
        if (data_tip.line >= static_cast<int>(line_list.size()) ||
            data_tip.point >= line_list[static_cast<std::size_t>(data_tip.line)].x_data.size())
            data_tip = DataTip{data_tip.moved_at_ms, 0, -1, 0, -1};
        return;
    }
    data_tip.line = -1;
    if (data_tip.moved_at_ms == 0 || nav::now_ms() - data_tip.moved_at_ms < data_tip_rest_ms) return;
    const auto p = nav::figure_point(pointer_x, pointer_y, window_w, window_h);
    const auto hit = p ? nav::axes_at(axes_list, *p, window_w, window_h) : std::nullopt;
    if (!hit || hit->spot != nav::Spot::Box) return;
    const Axes& a = axes_list[hit->index];
    if (a.view_type != view_2d) return;
    const int box_w = box_pixel_width(a, window_w), box_h = box_pixel_height(a, window_h);
    const BoxPixel pointer{nav::box_fraction_x(a, *p) * box_w, nav::box_height_fraction(a, *p) * box_h};
    double best = data_tip_radius;
    for (const int child : a.children) {
        if (kind_of(child) != static_cast<int>(ObjectKind::Line)) continue;
        const auto index = static_cast<std::size_t>(index_of(child));
        if (index >= line_list.size() || !takes_tips(line_list[index])) continue;
        const Line& l = line_list[index];
        const auto k = nearest_point(l, a, box_w, box_h, pointer, best);
        if (!k) continue;
        const BoxPixel q = box_pixel(unit_map_x(a), unit_map_y(a, l.y_axis), box_w, box_h, l.x_data[*k], l.y_data[*k]);
        best = std::hypot(q.x - pointer.x, q.y - pointer.y);
        data_tip.line = static_cast<int>(index);
        data_tip.point = *k;
        data_tip.axes = static_cast<int>(hit->index);
    }
}

std::string Plotter::data_tip_text() const {
    if (data_tip.line < 0 || data_tip.line >= static_cast<int>(line_list.size())) return {};
    const Line& l = line_list[static_cast<std::size_t>(data_tip.line)];
    const std::size_t k = data_tip.point;
    if (k >= l.x_data.size() || k >= l.y_data.size()) return {};
    const double x = l.x_data[k], y = l.y_data[k];
    std::string text = "x = " + value_label(x) + ", y = " + value_label(y);
    if (data_tip.axes >= 0 && data_tip.axes < static_cast<int>(axes_list.size())) {
        const Axes& a = axes_list[static_cast<std::size_t>(data_tip.axes)];
        text = "x = " + x_value_label(a, x) + ", y = " + y_value_label(a, y, l.y_axis);
    }
    if (k < l.z_data.size()) text += ", z = " + value_label(l.z_data[k]);
    return text;
}

std::optional<std::array<float, 2>> Plotter::data_tip_pixel() const {
    if (data_tip.line < 0 || data_tip.line >= static_cast<int>(line_list.size())) return std::nullopt;
    if (data_tip.axes < 0 || data_tip.axes >= static_cast<int>(axes_list.size())) return std::nullopt;
    const Axes& a = axes_list[static_cast<std::size_t>(data_tip.axes)];
    const Line& l = line_list[static_cast<std::size_t>(data_tip.line)];
    if (data_tip.point >= l.x_data.size() || data_tip.point >= l.y_data.size()) return std::nullopt;
    const double fx = unit_map_x(a).fraction(l.x_data[data_tip.point]);
    const double fy = unit_map_y(a, l.y_axis).fraction(l.y_data[data_tip.point]);
    if (!(fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1)) return std::nullopt;  // zoomed out of view
    return std::array<float, 2>{static_cast<float>((a.position_x + a.position_w * fx) * window_w),
                                static_cast<float>((1 - (a.position_y + a.position_h * fy)) * window_h)};
}

void Plotter::draw_data_tip() {
    const std::string text = data_tip_text();
    const auto point = data_tip_pixel();
    if (text.empty() || !point) return;
    const auto [px, py] = *point;
    // Values read with a common factor carry it as markup.
    const TextLook look{.size = text_size, .v = VAlign::bottom, .markup = true};
    // Sizes in points, drawn at the plotter's scale as the text is.
    const float s = gl::pixels_per_point, padding = box_padding * s, half = marker_half * s;
    const float text_w = text::text_width(text, text::at_scale(look, scale));
    const float w = text_w + 2 * padding, h = (text_height + 2 * box_padding) * s;
    // Up and to the right of the point, kept inside the window.
    const float left = std::clamp(px + box_offset * s, 0.0f, std::max(0.0f, static_cast<float>(window_w) - w));
    const float top = std::clamp(py - box_offset * s - h, 0.0f, std::max(0.0f, static_cast<float>(window_h) - h));
    gl::window_pixel_view(window_w, window_h);
    glDisable(GL_LINE_STIPPLE);
    gl::line_width(1);
    glColor3f(1, 1, 0.85f);
    glRectf(left, top, left + w, top + h);
    glColor3f(0, 0, 0);
    draw_box(left, top, w, h);
    draw_box(px - half, py - half, 2 * half, 2 * half);
    glRasterPos2f(left + padding, top + padding + text_height * s);
    draw_glyphs(text, look);
}

void Plotter::click_data_tip(int x, int y) {
    if (data_tip.line < 0) return;
    if (data_tip.pinned == 0) {
        data_tip.pinned = 1;  // a click while a tip shows lands on it: pinned
        return;
    }
    const auto point = data_tip_pixel();
    if (point && std::hypot((*point)[0] - static_cast<float>(x), (*point)[1] - static_cast<float>(y)) <= data_tip_radius) return;
    data_tip.pinned = 0;  // a click elsewhere lets it go, and the pointer's rest starts again
    data_tip.line = -1;
    pointer_moved(x, y);
}

}  // namespace liveplot

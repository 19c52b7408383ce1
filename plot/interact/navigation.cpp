// Looking closer: wheel zoom, pan and box-zoom drags, home, the grid key, and the
// per-axes view that survives the scene's redraws.
#include "plotter.h"

#include "interact/navigation.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace liveplot {

namespace nav {

namespace {

// Tick-label bands beside the box, in pixels beyond the gap the labels keep from it.
constexpr double box_gap = 0.01;
constexpr double x_label_band_pixels = 16;
constexpr double y_label_band_pixels = 40;

// Limits whose span is below this share of their size no longer tell ticks apart.
constexpr double least_relative_span = 1e-12;

bool navigable(const Axes& a) {
    // Axes without children are not drawn; colour bars follow their parent.
    return a.visible != 0 && !a.children.empty() && (a.view_type == view_2d || a.view_type == view_3d);
}

std::optional<Spot> label_band(const Axes& a, Point p, int width, int height) {
    if (a.view_type != view_2d || a.axis_on == 0 || a.tick_labels_on == 0) return std::nullopt;
    const double below = box_gap + x_label_band_pixels / height;
    if (p.x >= a.position_x && p.x <= a.position_x + a.position_w && p.y < a.position_y && p.y >= a.position_y - below)
        return Spot::XLabels;
    const double left = box_gap + y_label_band_pixels / width;
    if (p.y >= a.position_y && p.y <= a.position_y + a.position_h && p.x < a.position_x && p.x >= a.position_x - left)
        return Spot::YLabels;
    return std::nullopt;
}

double to_scale(double v, bool log) { return log ? std::log10(v) : v; }
double from_scale(double t, bool log) { return log ? std::pow(10.0, t) : t; }

bool sound(double lo, double hi, double old_span, bool log) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) return false;
    if (log && !(lo >= std::numeric_limits<double>::min() && hi >= std::numeric_limits<double>::min())) return false;
    const double span = hi - lo;
    if (!(span > 0) && !(span < 0)) return false;
    if ((span > 0) != (old_span > 0)) return false;  // never reversed
    return std::fabs(span) > least_relative_span * std::max(std::fabs(lo), std::fabs(hi));
}

}  // namespace

bool in_box(const Axes& a, Point p) {
    return p.x >= a.position_x && p.x <= a.position_x + a.position_w && p.y >= a.position_y &&
           p.y <= a.position_y + a.position_h;
}

std::optional<Point> figure_point(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    return Point{static_cast<double>(x) / width, (static_cast<double>(height) - y) / height};
}

std::optional<Hit> axes_at(const std::vector<Axes>& list, Point p, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    std::optional<Hit> band;
    for (std::size_t i = list.size(); i-- > 0;) {
        const Axes& a = list[i];
        if (!navigable(a)) continue;
        if (in_box(a, p)) return Hit{i, Spot::Box};
        if (!band)
            if (const std::optional<Spot> s = label_band(a, p, width, height)) band = Hit{i, *s};
    }
    return band;
}

double box_fraction_x(const Axes& a, Point p) { return (p.x - a.position_x) / a.position_w; }
double box_height_fraction(const Axes& a, Point p) { return (p.y - a.position_y) / a.position_h; }

double box_fraction_y(const Axes& a, Point p) {
    const double up = box_height_fraction(a, p);
    return a.y_reverse != 0 ? 1 - up : up;
}

double value_at(double lo, double hi, bool log, double f) {
    const double tl = to_scale(lo, log), th = to_scale(hi, log);
    return from_scale(tl + f * (th - tl), log);
}

Point data_at(const Axes& a, Point p) {
    return {value_at(a.x_lim_min, a.x_lim_max, a.x_log != 0, box_fraction_x(a, p)),
            value_at(a.y_lim_min, a.y_lim_max, a.y_log != 0, box_fraction_y(a, p))};
}

std::optional<Limits> sub_range(double lo, double hi, bool log, double a, double b) {
    if (log && !(lo > 0 && hi > 0)) return std::nullopt;
    const double tl = to_scale(lo, log), th = to_scale(hi, log);
    const double span = th - tl;
    const Limits next{from_scale(tl + a * span, log), from_scale(tl + b * span, log)};
    if (!sound(next.lo, next.hi, hi - lo, log)) return std::nullopt;
    return next;
}

Limits zoom_fractions(double f, double k) { return {f - f / k, f + (1 - f) / k}; }

int now_ms() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return static_cast<int>(elapsed % std::numeric_limits<int>::max()) + 1;
}

}  // namespace nav

namespace {

// Zoom per wheel notch, and the 3-D scale's bounds.
constexpr double wheel_factor = 1.25;
constexpr float least_cube_scale = 0.01f, most_cube_scale = 100.0f;
// A press that moves no further than this many pixels stays a click.
constexpr int drag_threshold = 3;
// A zoom box thinner than this many pixels in one direction leaves that axis alone.
constexpr int thin_box = 5;
// Two right presses within this many milliseconds on one axes go home.
constexpr std::int64_t right_double_click_ms = 400;

// The user's limits of one axis replace the scene's from now on; home returns to the
// limits drawn before.
void set_view(AxisView& v, double& lim_min, double& lim_max, nav::Limits l) {
    if (v.set == 0) {
        v.home_min = lim_min;
        v.home_max = lim_max;
    }
    v.set = 1;
    v.min = lim_min = l.lo;
    v.max = lim_max = l.hi;
}

// Moves the x (or y) limits to fractions f of the span lo..hi, when the result is sound.
void move_x(Axes& a, double lo, double hi, nav::Limits f) {
    if (const auto l = nav::sub_range(lo, hi, a.x_log != 0, f.lo, f.hi)) set_view(a.view.x, a.x_lim_min, a.x_lim_max, *l);
}

void move_y(Axes& a, double lo, double hi, nav::Limits f) {
    if (const auto l = nav::sub_range(lo, hi, a.y_log != 0, f.lo, f.hi)) set_view(a.view.y, a.y_lim_min, a.y_lim_max, *l);
}

// The right y axis moves by the same fractions as the left one.
void move_y2(Axes& a, double lo, double hi, nav::Limits f) {
    if (a.y2_on == 0) return;
    if (const auto l = nav::sub_range(lo, hi, a.y2_log != 0, f.lo, f.hi)) set_view(a.view.y2, a.y2_lim_min, a.y2_lim_max, *l);
}

// Back to the limits drawn before the user's first move.
void unset_view(AxisView& v, double& lim_min, double& lim_max) {
    if (v.set == 0) return;
    lim_min = v.home_min;
    lim_max = v.home_max;
}

// The user's limits over the scene's.
void lay_view(const AxisView& v, double& lim_min, double& lim_max) {
    if (v.set == 0) return;
    lim_min = v.min;
    lim_max = v.max;
}

}  // namespace

void Axes::apply_view() {
    lay_view(view.x, x_lim_min, x_lim_max);
    lay_view(view.y, y_lim_min, y_lim_max);
    lay_view(view.y2, y2_lim_min, y2_lim_max);
    if (view.grid >= 0) x_grid = y_grid = z_grid = view.grid;
}

void Plotter::mouse_wheel(int wheel, int direction, int x, int y) {
    if (wheel == 0 && direction != 0) zoom_by_wheel(x, y, direction > 0 ? 1 : -1);
    display();
}

void Plotter::zoom_by_wheel(int x, int y, int notches) {
    const auto p = nav::figure_point(x, y, window_w, window_h);
    if (!p) return;
    const auto hit = nav::axes_at(axes_list, *p, window_w, window_h);
    if (!hit) return;
    Axes& a = axes_list[hit->index];
    const double k = notches > 0 ? wheel_factor : 1 / wheel_factor;
    if (a.view_type == view_3d) {
        const float scale = a.view.cube_scale * static_cast<float>(k);
        if (scale >= least_cube_scale && scale <= most_cube_scale) a.view.cube_scale = scale;
        return;
    }
    if (hit->spot != nav::Spot::YLabels)
        move_x(a, a.x_lim_min, a.x_lim_max, nav::zoom_fractions(nav::box_fraction_x(a, *p), k));
    if (hit->spot != nav::Spot::XLabels) {
        const nav::Limits f = nav::zoom_fractions(nav::box_fraction_y(a, *p), k);
        move_y(a, a.y_lim_min, a.y_lim_max, f);
        move_y2(a, a.y2_lim_min, a.y2_lim_max, f);
    }
}

void Plotter::start_drag(int button, int x, int y) {
    const auto p = nav::figure_point(x, y, window_w, window_h);
    if (!p) return;
    const auto hit = nav::axes_at(axes_list, *p, window_w, window_h);
    if (!hit || hit->spot != nav::Spot::Box) return;
    const Axes& a = axes_list[hit->index];
    if (a.view_type != view_2d) return;
    drag = Drag{button, static_cast<int>(hit->index), x, y, x, y, 0, a.x_lim_min, a.x_lim_max, a.y_lim_min, a.y_lim_max,
                a.y2_lim_min, a.y2_lim_max};
}

void Plotter::follow_drag(int x, int y) {
    if (drag.button < 0 || drag.axes >= static_cast<int>(axes_list.size()) || window_w <= 0 || window_h <= 0) return;
    drag.x = x;
    drag.y = y;
    // In double: the distance between two ints may not fit in one.
    const double dx = static_cast<double>(x) - drag.start_x, dy = static_cast<double>(y) - drag.start_y;
    if (std::fabs(dx) > drag_threshold || std::fabs(dy) > drag_threshold) drag.moved = 1;
    if (drag.moved == 0 || drag.button != GLUT_LEFT_BUTTON) return;
    // Pan: the data follow the pointer, measured from the limits at the press. Window y
    // grows downwards, as the values of a reversed y axis do.
    Axes& a = axes_list[static_cast<std::size_t>(drag.axes)];
    const double fx = dx / (a.position_w * window_w);
    const double fy = (a.y_reverse != 0 ? -dy : dy) / (a.position_h * window_h);
    move_x(a, drag.x_min, drag.x_max, {-fx, 1 - fx});
    move_y(a, drag.y_min, drag.y_max, {fy, 1 + fy});
    move_y2(a, drag.y2_min, drag.y2_max, {fy, 1 + fy});
}

void Plotter::finish_drag(int button, int x, int y) {
    if (button != drag.button) return;
    follow_drag(x, y);
    const Drag done = drag;
    drag = Drag{};
    if (done.moved != 0) right_click_clock = 0;  // a drag is not the first click of a double click
    if (done.button != GLUT_RIGHT_BUTTON || done.moved == 0 || done.axes >= static_cast<int>(axes_list.size())) return;
    const auto p0 = nav::figure_point(done.start_x, done.start_y, window_w, window_h);
    const auto p1 = nav::figure_point(x, y, window_w, window_h);
    if (!p0 || !p1) return;
    // The box, cut to the axes, becomes the view; a thin side leaves its axis alone.
    Axes& a = axes_list[static_cast<std::size_t>(done.axes)];
    const auto span = [](double f0, double f1) {
        return nav::Limits{std::clamp(std::min(f0, f1), 0.0, 1.0), std::clamp(std::max(f0, f1), 0.0, 1.0)};
    };
    if (std::fabs(static_cast<double>(x) - done.start_x) >= thin_box)
        move_x(a, a.x_lim_min, a.x_lim_max, span(nav::box_fraction_x(a, *p0), nav::box_fraction_x(a, *p1)));
    if (std::fabs(static_cast<double>(y) - done.start_y) >= thin_box) {
        const nav::Limits f = span(nav::box_fraction_y(a, *p0), nav::box_fraction_y(a, *p1));
        move_y(a, a.y_lim_min, a.y_lim_max, f);
        move_y2(a, a.y2_lim_min, a.y2_lim_max, f);
    }
}

void Plotter::right_press(int x, int y) {
    const auto p = nav::figure_point(x, y, window_w, window_h);
    const auto hit = p ? nav::axes_at(axes_list, *p, window_w, window_h) : std::nullopt;
    if (!hit || hit->spot != nav::Spot::Box) {
        right_click_clock = 0;
        return;
    }
    const int now = nav::now_ms();
    const std::int64_t gap = std::int64_t{now} - right_click_clock;
    if (right_click_clock > 0 && gap >= 0 && gap < right_double_click_ms && right_click_axes == static_cast<int>(hit->index)) {
        right_click_clock = 0;
        home_axes(axes_list[hit->index]);
        return;
    }
    right_click_clock = now;
    right_click_axes = static_cast<int>(hit->index);
    start_drag(GLUT_RIGHT_BUTTON, x, y);
}

void Plotter::home_axes(Axes& a) {
    AxesView& v = a.view;
    unset_view(v.x, a.x_lim_min, a.x_lim_max);
    unset_view(v.y, a.y_lim_min, a.y_lim_max);
    unset_view(v.y2, a.y2_lim_min, a.y2_lim_max);
    if (v.angles_saved != 0) {
        a.azimuth = v.home_azimuth;
        a.elevation = v.home_elevation;
    }
    const int grid = v.grid;  // the grid key is not part of the view
    v = AxesView{};
    v.grid = grid;
}

void Plotter::home() {
    for (Axes& a : axes_list) home_axes(a);
    if (drag.button >= 0) drag = Drag{};
}

void Plotter::toggle_grid(int x, int y) {
    const auto p = nav::figure_point(x, y, window_w, window_h);
    const auto hit = p ? nav::axes_at(axes_list, *p, window_w, window_h) : std::nullopt;
    if (!hit || hit->spot != nav::Spot::Box) return;
    Axes& a = axes_list[hit->index];
    a.view.grid = (a.x_grid != 0 || a.y_grid != 0) ? 0 : 1;
    a.apply_view();
}

}  // namespace liveplot

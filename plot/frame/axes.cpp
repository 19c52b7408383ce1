// Get-or-create of axes, subplots and colour bars, and the switches of the current axes.
#include "plotter.h"

#include "draw/mapping.h"
#include "draw/time_ticks.h"
#include "frame/color_limits.h"
#include "frame/creation.h"
#include "frame/data_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace liveplot {

void Axes::reset_data_range() {
    data_x_min = data_y_min = data_z_min = empty_min;
    data_x_max = data_y_max = data_z_max = empty_max;
    data_y2_min = empty_min;
    data_y2_max = empty_max;
}

int Plotter::axes() {
    const int handle = get_or_create(*this, axes_list, axes_counter, current_axes, ObjectKind::Axes, "Axes ",
                                     children_of(current_layer_record()))
                           .handle;
    if (Axes* a = current_axes_record())
        if (const Layer* l = current_layer_record()) a->visible = l->visible;
    return handle;
}

int Plotter::subplot(int rows, int cols, int index) {
    const int handle = axes();
    Axes* a = current_axes_record();
    if (!a || rows <= 0 || cols <= 0) return handle;  // no grid to place it in
    const int col = (index - 1) % cols;
    const int row = rows - 1 - (index - 1) / cols;
    a->position_x = static_cast<float>((0.13 + col) / cols);
    a->position_y = static_cast<float>((0.11 + row) / rows);
    a->position_w = static_cast<float>(0.775 / cols);
    a->position_h = static_cast<float>(0.815 / rows);
    a->cell_x = static_cast<float>(static_cast<double>(col) / cols);
    a->cell_y = static_cast<float>(static_cast<double>(row) / rows);
    a->cell_w = static_cast<float>(1.0 / cols);
    a->cell_h = static_cast<float>(1.0 / rows);
    return handle;
}

namespace {

// A colour bar spans the values its parent's colours stand for, in single precision, on
// its y and z axes.
void span_values(Axes& bar, ValueSpan span) {
    bar.y_lim_min = bar.z_lim_min = static_cast<float>(span.lo);
    bar.y_lim_max = bar.z_lim_max = static_cast<float>(span.hi);
}

}  // namespace

int Plotter::colorbar() {
    const int parent_index = current_axes;
    ValueSpan span;
    float x = 0, y = 0, w = 0, h = 0;
    if (const Axes* parent = current_axes_record()) {
        span = colour_span(*parent);
        x = parent->position_x;
        y = parent->position_y;
        w = parent->position_w;
        h = parent->position_h;
    }
    const int handle = axes();
    Axes* bar = current_axes_record();
    if (!bar) return handle;
    bar->colorbar_cmap = cmap;
    bar->view_type = view_colorbar;
    // Only an axes before the bar in the list can lend it limits (none when no axes was current).
    bar->colorbar_parent = parent_index >= 0 && parent_index < current_axes ? parent_index : -1;
    span_values(*bar, span);
    bar->position_x = (x + w) + 0.01f * w;
    bar->position_y = y;
    bar->position_w = 0.05f * w;
    bar->position_h = h;
    // A 3-D view fills its cell: it keeps to the part left of the bar. The bar's place
    // depends only on the parent's box, so every pass gives the same cell.
    if (bar->colorbar_parent >= 0) {
        Axes& parent = axes_list[static_cast<std::size_t>(bar->colorbar_parent)];
        parent.cell_w = std::min(parent.cell_w, bar->position_x - parent.cell_x);
    }
    return handle;
}

bool Axes::following() const { return follow_width > 0 && view.x.set == 0 && view.y.set == 0; }

namespace {

// The lines among an axes' children.
template <class F>
void for_each_line(const Axes& a, const std::vector<Line>& lines, F f) {
    for (const int child : a.children) {
        const auto index = static_cast<std::size_t>(index_of(child));
        if (kind_of(child) == static_cast<int>(ObjectKind::Line) && index < lines.size()) f(lines[index]);
    }
}

// A following axes finds its newest x, and its y range becomes that of the points the
// window [newest - width, newest] shows. Without a finite x its limits stay as they were.
void find_follow_window(Axes& a, const std::vector<Line>& lines) {
    a.follow_newest = std::numeric_limits<double>::quiet_NaN();
    if (!a.following() || a.view_type != view_2d) return;
    double newest = -std::numeric_limits<double>::infinity();
    for_each_line(a, lines, [&](const Line& l) {
        for (const double x : l.x_data)
            if (std::isfinite(x) && x > newest) newest = x;
    });
    if (!std::isfinite(newest)) return;
    a.follow_newest = newest;
    const double oldest = newest - a.follow_width;
    a.data_y_min = empty_min;
    a.data_y_max = empty_max;
    for_each_line(a, lines, [&](const Line& l) {
        const std::size_t n = std::min(l.x_data.size(), l.y_data.size());
        for (std::size_t k = 0; k < n; ++k)
            if (l.x_data[k] >= oldest && l.x_data[k] <= newest) widen(a, DataAxis::y, l.y_data[k]);
    });
}

// A time axis takes ticks at round clock times, labelled as such.
void take_time_ticks(Axes& a, int window_w) {
    TimeTicks t;
    fill_time_ticks(a.x_lim_min, a.x_lim_max, a.x_time == time_utc, box_pixel_width(a, window_w), t);
    if (a.x_lim_min > a.x_lim_max) {  // a reversed axis lists its ticks from its first limit
        std::reverse(t.values.begin(), t.values.end());
        std::reverse(t.labels.begin(), t.labels.end());
    }
    a.x_ticks.swap(t.values);
    a.x_time_labels.swap(t.labels);
    a.x_time_context.swap(t.context);
    a.x_minor_ticks.clear();
    a.ticks_made_for = {};  // the next pass makes its ticks again, whatever the time setting then
}

}  // namespace

void Plotter::update_all_limits_and_ticks() {
    for (std::size_t i = 0; i < axes_list.size(); ++i) {
        Axes& a = axes_list[i];
        find_follow_window(a, line_list);
        // The parent comes first in the list, so its limits of this pass are settled.
        if (a.view_type == view_colorbar && a.colorbar_parent >= 0 && static_cast<std::size_t>(a.colorbar_parent) < i)
        {
            const Axes& parent = axes_list[static_cast<std::size_t>(a.colorbar_parent)];
            span_values(a, colour_span(parent));
        }
        a.update_limits_and_ticks();
        if (a.x_time != time_off) take_time_ticks(a, window_w);
    }
}

void Plotter::axis(double x_min, double x_max, double y_min, double y_max) {
    Axes* a = current_axes_record();
    if (!a) return;
    if (!(x_min == x_max)) {  // a NaN counts as different
        a->x_lim_manual = 1;
        a->x_lim_min = x_min;
        a->x_lim_max = x_max;
    }
    a->view_type = view_2d;
    if (!(y_min == y_max)) {
        const bool right = a->y2_current != 0;
        (right ? a->y2_lim_manual : a->y_lim_manual) = 1;
        (right ? a->y2_lim_min : a->y_lim_min) = y_min;
        (right ? a->y2_lim_max : a->y_lim_max) = y_max;
    }
}

void Plotter::axis(double x_min, double x_max, double y_min, double y_max, double z_min, double z_max) {
    Axes* a = current_axes_record();
    if (!a) return;
    a->x_lim_min = x_min;
    a->x_lim_max = x_max;
    a->y_lim_min = y_min;
    a->y_lim_max = y_max;
    a->z_lim_min = z_min;
    a->z_lim_max = z_max;
    a->x_lim_manual = a->y_lim_manual = a->z_lim_manual = 1;
    a->view_type = view_3d;
}

void Plotter::axis(const std::string& on_off) {
    if (on_off == "on") axis(1);
    else if (on_off == "off") axis(0);
    else if (on_off == "ij" || on_off == "xy") {
        if (Axes* a = current_axes_record()) a->y_reverse = on_off == "ij" ? 1 : 0;
    }
}

void Plotter::axis(int flag) {
    if (Axes* a = current_axes_record()) a->axis_on = flag != 0 ? 1 : 0;
}

void Plotter::grid(const std::string& on_off) {
    if (on_off == "on") grid(1);
    else if (on_off == "off") grid(0);
}

void Plotter::grid(int flag) {
    if (Axes* a = current_axes_record()) a->x_grid = a->y_grid = a->z_grid = flag != 0 ? 1 : 0;
}

void Plotter::follow_x(double width) {
    if (Axes* a = current_axes_record()) a->follow_width = std::isfinite(width) && width > 0 ? width : 0;
}

void Plotter::x_time(const std::string& zone) {
    Axes* a = current_axes_record();
    if (!a) return;
    if (zone == "on") a->x_time = time_local;
    else if (zone == "utc") a->x_time = time_utc;
    else if (zone == "off") a->x_time = time_off;
}

void Plotter::tick_labels(int flag) {
    if (Axes* a = current_axes_record()) a->tick_labels_on = flag != 0 ? 1 : 0;
}

void Plotter::title(const std::string& text) {
    if (Axes* a = current_axes_record()) a->title = text;
}

void Plotter::x_label(const std::string& text) {
    if (Axes* a = current_axes_record()) a->x_label = text;
}

void Plotter::y_label(const std::string& text) {
    if (Axes* a = current_axes_record()) (a->y2_current != 0 ? a->y2_label : a->y_label) = text;
}

void Plotter::yyaxis(const std::string& side) {
    Axes* a = current_axes_record();
    if (!a) return;
    if (side == "right") a->y2_on = a->y2_current = 1;
    else if (side == "left") a->y2_current = 0;
}

void Plotter::legend() { legend("on"); }

void Plotter::legend(const std::string& location) {
    static const std::string corners[] = {"NorthEast", "NorthWest", "SouthEast", "SouthWest", "Best"};
    Axes* a = current_axes_record();
    if (!a) return;
    if (location == "on") a->legend_on = 1;
    else if (location == "off") a->legend_on = 0;
    for (const std::string& corner : corners) {
        if (location != corner) continue;
        a->legend_on = 1;
        a->legend_location = corner;
    }
}

void Plotter::capture_mouse() {
    if (Axes* a = current_axes_record()) a->mouse_capture = 1;
}

int Plotter::selected() const {
    if (current_axes < 0 || current_axes >= static_cast<int>(axes_list.size())) return 0;
    return axes_list[static_cast<std::size_t>(current_axes)].selected;
}

void Plotter::selected(int flag) {
    if (Axes* a = current_axes_record()) a->selected = flag;
}

}  // namespace liveplot

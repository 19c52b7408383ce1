// Line objects: get-or-create, the plotting calls that fill them, and point-wise appends.
#include "plotter.h"

#include "lines/line_internal.h"

#include <cstdio>
#include <iterator>

namespace liveplot {

namespace {

// A value lowers the minimum or raises the maximum; a NaN compares false and changes nothing.
void widen(double& lo, double& hi, double v) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
}

// The x rule of a logarithmic axis: only positive values may lower the minimum.
void widen_log(double& lo, double& hi, double v) {
    if (v < lo && v > 0) lo = v;
    if (v > hi) hi = v;
}

void widen_by_line(Axes& a, const Line& l) {
    for (const double x : l.x_data) {
        if (a.x_log == 1) widen_log(a.data_x_min, a.data_x_max, x);
        else widen(a.data_x_min, a.data_x_max, x);
    }
    for (const double y : l.y_data) widen(a.data_y_min, a.data_y_max, y);
    for (const double z : l.z_data) widen(a.data_z_min, a.data_z_max, z);
}

Sequence to_sequence(const Array& a) { return Sequence(std::begin(a), std::end(a)); }

// Data calls store nothing while the current layer is hidden; with no layer nothing hides them.
bool layer_shows(Plotter& p) {
    const Layer* l = p.current_layer_record();
    return !l || l->visible != 0;
}

}  // namespace

int Plotter::line() {
    const int handle = handle_of(line_counter, ObjectKind::Line);
    current_object = handle;
    if (debug) std::printf("mode: %d handle: %4d Line\n", mode, handle);
    const bool exists = line_counter < static_cast<int>(line_list.size());
    if (mode == 0) {
        if (Axes* a = current_axes_record()) a->children.push_back(handle);
        Line l;
        l.handle = handle;
        line_list.push_back(l);
    } else if (mode == 1 && exists) {
        // Styles persist across passes; the data are refilled by the scene.
        Line& l = line_list[static_cast<std::size_t>(line_counter)];
        l.x_data.clear();
        l.y_data.clear();
        l.z_data.clear();
        l.error_plus.clear();
        l.error_minus.clear();
    }
    if (line_counter < static_cast<int>(line_list.size())) current_line = line_counter;
    ++line_counter;
    return handle;
}

int Plotter::line(const Sequence& x, const Sequence& y) {
    static const Sequence none;
    return line(x, y, none);
}

int Plotter::line(const Sequence& x, const Sequence& y, const Sequence& z) {
    const int handle = line();
    Line* l = current_line_record();
    if (!l || !layer_shows(*this)) return handle;
    l->x_data = x;
    l->y_data = y;
    l->z_data = z;
    if (Axes* a = current_axes_record()) widen_by_line(*a, *l);
    return handle;
}

int Plotter::plot(Sequence x, Sequence y) { return line(x, y); }

int Plotter::plot(Sequence y) {
    const std::size_t n = y.size();
    Sequence x(n, 0.0);  // a single value sits at 0
    for (std::size_t i = 0; n > 1 && i < n; ++i) x[i] = static_cast<double>(i) / static_cast<double>(n - 1);
    return line(x, y);
}

int Plotter::plot(const Array& x, const Array& y) { return line(to_sequence(x), to_sequence(y)); }

int Plotter::plot_log_x(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->x_log = 1;
    return line(x, y);
}

int Plotter::plot_log_y(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->y_log = 1;
    return line(x, y);
}

int Plotter::plot_log_xy(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->x_log = a->y_log = 1;
    return line(x, y);
}

int Plotter::plot_3d(const Sequence& x, const Sequence& y, const Sequence& z) {
    if (Axes* a = current_axes_record()) a->view_type = 1;
    line();
    const std::size_t n = common_length({&x, &y, &z});
    for (std::size_t i = 0; i < n; ++i) add_point(x[i], y[i], z[i]);
    return 0;
}

int Plotter::plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e) {
    return plot_error_bars(x, y, e, e);
}

int Plotter::plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e_plus, const Sequence& e_minus) {
    line();
    const std::size_t n = common_length({&x, &y, &e_plus, &e_minus});
    for (std::size_t i = 0; i < n; ++i) add_error_point(x[i], y[i], e_plus[i], e_minus[i]);
    if (Line* l = current_line_record()) l->errorbar = 1;
    return 0;
}

void Plotter::add_point(double x, double y) {
    Line* l = current_line_record();
    if (!l || !layer_shows(*this)) return;
    if (Axes* a = current_axes_record()) {
        widen(a->data_x_min, a->data_x_max, x);
        widen(a->data_y_min, a->data_y_max, y);
    }
    l->x_data.push_back(x);
    l->y_data.push_back(y);
}

void Plotter::add_point(double x, double y, double z) {
    Line* l = current_line_record();
    if (!l || !layer_shows(*this)) return;
    add_point(x, y);
    if (Axes* a = current_axes_record()) widen(a->data_z_min, a->data_z_max, z);
    l->z_data.push_back(z);
}

// Error-bar points are stored whatever the layer's visibility.
void Plotter::add_error_point(double x, double y, double e_plus, double e_minus) {
    Line* l = current_line_record();
    if (!l) return;
    if (Axes* a = current_axes_record()) {
        widen(a->data_x_min, a->data_x_max, x);
        widen(a->data_y_min, a->data_y_max, y - e_minus);
        widen(a->data_y_min, a->data_y_max, y + e_plus);
    }
    l->x_data.push_back(x);
    l->y_data.push_back(y);
    l->error_plus.push_back(e_plus);
    l->error_minus.push_back(e_minus);
}

}  // namespace liveplot

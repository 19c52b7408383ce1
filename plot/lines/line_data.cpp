// Line objects: get-or-create, the plotting calls that fill them, and point-wise appends.
#include "plotter.h"

#include "frame/creation.h"
#include "frame/data_range.h"
#include "interact/data_tips.h"
#include "lines/line_internal.h"

#include <iterator>

namespace liveplot {

namespace {

void widen_by_line(Axes& a, const Line& l) {
    widen(a, DataAxis::x, l.x_data);
    widen(a, DataAxis::y, l.y_data);
    widen(a, DataAxis::z, l.z_data);
}

Sequence to_sequence(const Array& a) { return Sequence(std::begin(a), std::end(a)); }

// Stores the series in the current line while its layer shows, and widens the axes'
// data ranges. The copy into the line's storage is the only one a plotting call makes;
// the storage keeps its capacity, so a steady scene allocates nothing here.
void store_series(Plotter& p, const Sequence& x, const Sequence& y, const Sequence& z) {
    Line* l = p.current_line_record();
    if (!l || !current_layer_shows(p)) return;
    l->x_data.assign(x.begin(), x.end());
    l->y_data.assign(y.begin(), y.end());
    l->z_data.assign(z.begin(), z.end());
    l->x_increasing = x_increasing(l->x_data, l->x_data.size()) ? 1 : 0;
    if (Axes* a = axes_taking_data(p)) widen_by_line(*a, *l);
}

// Whether any of the series is storage of the line that the next line() matches and empties.
bool aliases_next_line(const Plotter& p, std::initializer_list<const Sequence*> series) {
    if (p.mode == display_pass || p.line_counter < 0 || static_cast<std::size_t>(p.line_counter) >= p.line_list.size()) return false;
    const Line& next = p.line_list[static_cast<std::size_t>(p.line_counter)];
    for (const Sequence* s : series)
        for (const Sequence* own : {&next.x_data, &next.y_data, &next.z_data, &next.error_plus, &next.error_minus})
            if (s == own) return true;
    return false;
}

}  // namespace

int Plotter::line() {
    return get_or_create(*this, line_list, line_counter, current_line, ObjectKind::Line, "Line",
                         children_of(current_axes_record()))
        .handle;
}

int Plotter::line(const Sequence& x, const Sequence& y) {
    static const Sequence none;
    return line(x, y, none);
}

int Plotter::line(const Sequence& x, const Sequence& y, const Sequence& z) {
    if (aliases_next_line(*this, {&x, &y, &z})) {
        // line() empties the line it matches: series that are its own storage go first.
        const Sequence x_copy = x, y_copy = y, z_copy = z;
        return line(x_copy, y_copy, z_copy);
    }
    const int handle = line();
    store_series(*this, x, y, z);
    return handle;
}

int Plotter::plot(const Sequence& x, const Sequence& y) { return line(x, y); }

int Plotter::plot(const Sequence& y) {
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
    if (Axes* a = current_axes_record()) a->view_type = view_3d;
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
    if (!l || !current_layer_shows(*this)) return;
    if (Axes* a = axes_taking_data(*this)) {
        widen(*a, DataAxis::x, x);
        widen(*a, DataAxis::y, y);
    }
    if (!l->x_data.empty() && !(x >= l->x_data.back())) l->x_increasing = 0;
    l->x_data.push_back(x);
    l->y_data.push_back(y);
}

void Plotter::add_point(double x, double y, double z) {
    Line* l = current_line_record();
    if (!l || !current_layer_shows(*this)) return;
    add_point(x, y);
    if (Axes* a = axes_taking_data(*this)) widen(*a, DataAxis::z, z);
    l->z_data.push_back(z);
}

// Error-bar points are stored whatever the layer's visibility, but like all hidden
// data they widen no range.
void Plotter::add_error_point(double x, double y, double e_plus, double e_minus) {
    Line* l = current_line_record();
    if (!l) return;
    if (Axes* a = axes_taking_data(*this)) {
        widen(*a, DataAxis::x, x);
        widen(*a, DataAxis::y, y - e_minus);
        widen(*a, DataAxis::y, y + e_plus);
    }
    if (!l->x_data.empty() && !(x >= l->x_data.back())) l->x_increasing = 0;
    l->x_data.push_back(x);
    l->y_data.push_back(y);
    l->error_plus.push_back(e_plus);
    l->error_minus.push_back(e_minus);
}

}  // namespace liveplot

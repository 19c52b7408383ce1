// Line objects: get-or-create, the plotting calls that fill them, and point-wise appends.
#include "plotter.h"

#include "frame/creation.h"
#include "frame/data_range.h"
#include "interact/data_tips.h"
#include "lines/line_internal.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace liveplot {

namespace {

Sequence to_sequence(const Array& a) { return Sequence(std::begin(a), std::end(a)); }

// Number of leading values of a that are bit for bit those of b: the whole when they
// agree (the usual case, one comparison), else found block by block.
std::size_t same_prefix(const Sequence& a, const Sequence& b) {
    constexpr std::size_t block = 64;
    const std::size_t n = std::min(a.size(), b.size());
    const auto same = [&](std::size_t from, std::size_t count) {
        return std::memcmp(a.data() + from, b.data() + from, count * sizeof(double)) == 0;
    };
    if (n == 0 || same(0, n)) return n;
    std::size_t k = 0;
    while (k + block <= n && same(k, block)) k += block;
    while (k < n && same(k, 1)) ++k;
    return k;
}

// Refills `stored` with `given`, where `previous` is the last pass's series: the leading
// values that stayed are neither copied nor scanned again. Returns how many stayed.
std::size_t refill(Sequence& stored, Sequence& previous, const Sequence& given, bool ranged, SeriesRange& range) {
    const std::size_t same = same_prefix(given, previous);
    const bool grew_only = ranged && same == previous.size();
    stored.swap(previous);
    if (same != stored.size() || same != given.size()) {
        stored.resize(same);
        stored.insert(stored.end(), given.begin() + static_cast<std::ptrdiff_t>(same), given.end());
    }
    if (grew_only) {
        if (stored.size() > same) extend_range(range, stored.data() + same, stored.size() - same);
    } else {
        range = {};
        extend_range(range, stored.data(), stored.size());
    }
    return same;
}

// Stores the series in the current line while its layer shows, and widens the axes'
// data ranges. Series the same as the last pass's, or longer by appended points, cost
// one comparison with what the line holds: only new values are copied and scanned (the
// line's ranges are kept), and its reduction continues from them. The storage keeps its
// capacity, so a steady scene allocates nothing here.
void store_series(Plotter& p, const Sequence& x, const Sequence& y, const Sequence& z) {
    Line* l = p.current_line_record();
    if (!l || !current_layer_shows(p)) return;
    Axes* a = p.current_axes_record();  // the layer shows: the axes takes the data
    LineHistory& h = l->history;
    const std::size_t last_points = std::min(h.x.size(), h.y.size());
    const bool was_empty = l->x_data.empty() && l->y_data.empty();
    const bool ranged = h.ranged && was_empty;
    const std::size_t same_x = refill(l->x_data, h.x, x, ranged, h.x_range);
    const std::size_t same_y = refill(l->y_data, h.y, y, ranged, h.y_range);
    if (!z.empty() || !l->z_data.empty()) l->z_data.assign(z.begin(), z.end());
    h.ranged = true;
    h.stored_x = l->x_data.data();
    h.stored_y = l->y_data.data();
    h.stored_points = {l->x_data.size(), l->y_data.size()};
    const std::size_t points = std::min(x.size(), y.size());
    h.kept_points = was_empty ? std::min({same_x, same_y, last_points}) : 0;
    const bool unchanged = was_empty && h.kept_points == last_points && points == last_points && z.empty();
    if (unchanged) {  // undoes the refill's counts
        --l->changes;
        --l->data_changes;
    }
    // The kept points were searched in order already when the last pass found them so.
    l->x_increasing = x_increasing(l->x_data, l->x_increasing != 0 ? h.kept_points : 0) ? 1 : 0;
    if (a) {
        widen(*a, DataAxis::x, h.x_range);
        widen(*a, DataAxis::y, h.y_range);
        if (!l->z_data.empty()) widen(*a, DataAxis::z, l->z_data);
    }
}

// Whether any of the series is storage of the line that the next line() matches and empties.
bool aliases_next_line(const Plotter& p, const Sequence& x, const Sequence& y, const Sequence& z) {
    if (p.mode == display_pass || p.line_counter < 0 || static_cast<std::size_t>(p.line_counter) >= p.line_list.size()) return false;
    const Line& next = p.line_list[static_cast<std::size_t>(p.line_counter)];
    const auto own = [&next](const Sequence& s) {
        return &s == &next.x_data || &s == &next.y_data || &s == &next.z_data || &s == &next.error_plus ||
               &s == &next.error_minus;
    };
    return own(x) || own(y) || own(z);
}

}  // namespace

int Plotter::line() {
    const int handle = get_or_create(*this, line_list, line_counter, current_line, ObjectKind::Line, "Line",
                                     children_of(current_axes_record()))
                           .handle;
    take_chosen_y_axis(*this, current_line_record());
    return handle;
}

int Plotter::line(const Sequence& x, const Sequence& y) {
    static const Sequence none;
    return line(x, y, none);
}

int Plotter::line(const Sequence& x, const Sequence& y, const Sequence& z) {
    if (aliases_next_line(*this, x, y, z)) {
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
    if (Axes* a = current_axes_record()) (a->y2_current != 0 ? a->y2_log : a->y_log) = 1;
    return line(x, y);
}

int Plotter::plot_log_xy(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->x_log = (a->y2_current != 0 ? a->y2_log : a->y_log) = 1;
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
    ++l->changes;
    ++l->data_changes;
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
    ++l->changes;
    ++l->data_changes;
}

}  // namespace liveplot

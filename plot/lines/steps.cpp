// Sampled signals and reference lines: the stairs, stem, xline and yline data calls.
#include "plotter.h"

#include "frame/creation.h"
#include "frame/data_range.h"

namespace liveplot {

namespace {

// A line of the given kind over x and y; the data range also takes the stems' base.
int kind_line(Plotter& p, int kind, const Sequence& x, const Sequence& y) {
    const int handle = p.line(x, y);
    Line* l = p.current_line_record();
    if (!l) return handle;
    l->kind = kind;
    if (kind == line_stem)
        if (Axes* a = axes_taking_data(p); a && !l->x_data.empty()) widen(*a, DataAxis::y, l->base_value);
    return handle;
}

// Reference lines keep their values where the drawing finds them, and widen nothing.
int reference_line(Plotter& p, int kind, const Sequence& values, const std::string& label) {
    Sequence kept = values;  // values may be storage of the line that line() empties
    const int handle = p.line();
    Line* l = p.current_line_record();
    if (!l || !current_layer_shows(p)) return handle;
    l->kind = kind;
    (kind == line_x_reference ? l->x_data : l->y_data) = std::move(kept);
    l->label = label;
    return handle;
}

}  // namespace

int Plotter::stairs(const Sequence& x, const Sequence& y) { return kind_line(*this, line_stairs, x, y); }

int Plotter::stem(const Sequence& x, const Sequence& y) {
    const bool fresh = mode == allocation_pass && line_counter >= static_cast<int>(line_list.size());
    const int handle = kind_line(*this, line_stem, x, y);
    static const std::string circle = "o";
    if (Line* l = current_line_record(); l && fresh) l->marker = circle;  // a default the scene may restyle
    return handle;
}

int Plotter::xline(double x, const std::string& label) { return xline(Sequence{x}, label); }
int Plotter::xline(const Sequence& xs, const std::string& label) { return reference_line(*this, line_x_reference, xs, label); }
int Plotter::yline(double y, const std::string& label) { return yline(Sequence{y}, label); }
int Plotter::yline(const Sequence& ys, const std::string& label) { return reference_line(*this, line_y_reference, ys, label); }

}  // namespace liveplot

// Named properties of lines, surfaces, patches, texts and axes, and surface shading.
#include "plotter.h"

#include "patches/histogram.h"

#include <string_view>

namespace liveplot {

namespace {

// One row of a property table: a name and the field it writes. A name may own
// several rows; every matching row is applied.
template <class Record, class Value>
struct Row {
    std::string_view name;
    Value Record::*field;
};

template <class Record>
using TextRow = Row<Record, std::string>;
template <class Record>
using NumberRow = Row<Record, float>;

constexpr TextRow<Axes> axes_text[] = {
    {"TickDir", &Axes::tick_dir},
    {"FontWeight", &Axes::font_weight},
    {"Interpreter", &Axes::interpreter},
};
constexpr TextRow<Text> text_text[] = {{"FontWeight", &Text::font_weight}, {"Interpreter", &Text::interpreter}};
constexpr TextRow<Line> line_text[] = {
    {"COLOR", &Line::color},
    {"COLOR", &Line::marker_edge_color},
    {"Color", &Line::color},
    {"Marker", &Line::marker},
    {"LineStyle", &Line::line_style},
    {"MarkerEdgeColor", &Line::marker_edge_color},
    {"MarkerFaceColor", &Line::marker_face_color},
    {"DisplayName", &Line::display_name},
    {"AutoScale", &Line::auto_scale},
};
constexpr TextRow<Surface> surface_text[] = {
    {"COLOR", &Surface::edge_color},
    {"LineStyle", &Surface::line_style},
    {"EdgeColor", &Surface::edge_color},
    {"FaceColor", &Surface::face_color},
    {"ShowText", &Surface::show_text},
    {"DisplayName", &Surface::display_name},
};
constexpr TextRow<Patch> patch_text[] = {
    {"COLOR", &Patch::edge_color},
    {"LineStyle", &Patch::line_style},
    {"EdgeColor", &Patch::edge_color},
    {"FaceColor", &Patch::face_color},
    {"DisplayName", &Patch::display_name},
    {"Normalization", &Patch::normalization},
};

constexpr NumberRow<Axes> axes_numbers[] = {{"FontSize", &Axes::font_size}};
constexpr NumberRow<Text> text_numbers[] = {{"FontSize", &Text::font_size}};
constexpr NumberRow<Line> line_numbers[] = {{"LineWidth", &Line::line_width},
                                            {"MarkerSize", &Line::marker_size},
                                            {"AutoScaleFactor", &Line::auto_scale_factor},
                                            {"BaseValue", &Line::base_value}};
constexpr NumberRow<Surface> surface_numbers[] = {{"LineWidth", &Surface::line_width}};
constexpr NumberRow<Patch> patch_numbers[] = {{"LineWidth", &Patch::line_width}, {"FaceAlpha", &Patch::face_alpha}};

// Records that count their changes count a property set to a new value.
template <class Record>
void count_change(Record&) {}
void count_change(Line& l) { ++l.changes; }

template <class Record, class Value, std::size_t N>
void apply(std::vector<Record>& list, int index, const Row<Record, Value> (&rows)[N], const std::string& name,
           const Value& value) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    Record& r = list[static_cast<std::size_t>(index)];
    for (const auto& row : rows) {
        if (row.name != name || r.*row.field == value) continue;
        r.*row.field = value;
        count_change(r);
    }
}

}  // namespace

void Plotter::set(const std::string& name, const std::string& value) { set(current_object, name, value); }

void Plotter::set(int handle, const std::string& name, const std::string& value) {
    const int index = index_of(handle);
    switch (kind_of(handle)) {
        case static_cast<int>(ObjectKind::Axes): apply(axes_list, index, axes_text, name, value); break;
        case static_cast<int>(ObjectKind::Line): apply(line_list, index, line_text, name, value); break;
        case static_cast<int>(ObjectKind::Text): apply(text_list, index, text_text, name, value); break;
        case static_cast<int>(ObjectKind::Surface): apply(surface_list, index, surface_text, name, value); break;
        case static_cast<int>(ObjectKind::Patch):
            apply(patch_list, index, patch_text, name, value);
            // A histogram's bars follow its normalisation at once.
            if (name == "Normalization" && index >= 0 && index < static_cast<int>(patch_list.size()))
                refresh_histogram_bars(patch_list[static_cast<std::size_t>(index)]);
            break;
        default: break;
    }
}

void Plotter::set(const std::string& name, float number) { set(current_object, name, number); }

void Plotter::set(int handle, const std::string& name, float number) {
    const int index = index_of(handle);
    switch (kind_of(handle)) {
        case static_cast<int>(ObjectKind::Line): apply(line_list, index, line_numbers, name, number); break;
        case static_cast<int>(ObjectKind::Surface): apply(surface_list, index, surface_numbers, name, number); break;
        case static_cast<int>(ObjectKind::Patch): apply(patch_list, index, patch_numbers, name, number); break;
        case static_cast<int>(ObjectKind::Axes): apply(axes_list, index, axes_numbers, name, number); break;
        case static_cast<int>(ObjectKind::Text): apply(text_list, index, text_numbers, name, number); break;
        default: break;
    }
}

void Plotter::shading(const std::string& name) {
    if (kind_of(current_object) != static_cast<int>(ObjectKind::Surface)) return;
    const int index = index_of(current_object);
    if (index < 0 || index >= static_cast<int>(surface_list.size())) return;
    // Named strings rather than literals: GCC 12 at -O3 mistakes the literal
    // assignments for overlapping copies (-Wrestrict).
    static const std::string black_edges = "k", no_edges = "none";
    Surface& s = surface_list[static_cast<std::size_t>(index)];
    if (name == "faceted") s.edge_color = black_edges;
    else if (name == "flat") s.edge_color = no_edges;
}

}  // namespace liveplot

// Named properties of lines, surfaces, patches, texts and axes, and surface shading.
#include "plotter.h"

#include "patches/histogram.h"
#include "style/style_codes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace liveplot {

namespace {

// One row of a property table: a name and the field it writes. A name may own
// several rows; every matching row is applied.
template <class Record, class Value>
struct Row {
    // Matched against the requested name by exact, case-sensitive comparison, so "COLOR" and
    // "Color" are different rows.
    std::string_view name;
    // A member pointer into the record; apply_rows writes through it with r.*field, so one row
    // type serves every record kind.
    Value Record::*field;
};

template <class Record>
using TextRow = Row<Record, std::string>;
template <class Record>
using NumberRow = Row<Record, float>;

// A row's position in its table is its bit in the masks rows_named builds, so reordering rows
// changes the masks; code_rows recomputes them from the tables.
constexpr TextRow<Axes> axes_text[] = {
    {"TickDir", &Axes::tick_dir},
    {"FontWeight", &Axes::font_weight},
    {"Interpreter", &Axes::interpreter},
};
constexpr TextRow<Text> text_text[] = {{"FontWeight", &Text::font_weight}, {"Interpreter", &Text::interpreter}};
// "COLOR" owns two rows, so one colour code sets both color and marker_edge_color, while "Color"
// sets color alone.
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
// "COLOR" and "EdgeColor" write the same field here; a surface has no "Marker" row, so marker
// codes leave it unchanged.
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

// Only the numeric set overloads read these tables; a name listed nowhere is ignored.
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
// The plain overload beats the template for Line&, so only lines count changes, once per field
// that actually changed: "COLOR" to a new colour on a line counts 2.
void count_change(Line& l) { ++l.changes; }

// The rows of a table that a name owns, a bit per row.
template <class Record, class Value, std::size_t N>
constexpr std::uint32_t rows_named(const Row<Record, Value> (&rows)[N], std::string_view name) {
    // Row k maps to bit k of a 32-bit mask; line_text, the longest table, has 9 rows.
    static_assert(N <= 32, "a row mask holds 32 rows");
    std::uint32_t mask = 0;
    // Example: "COLOR" in line_text matches rows 0 and 1, giving 0b11 = 3; "Marker" matches row 3,
    // giving 8.
    for (std::size_t k = 0; k < N; ++k)
        if (rows[k].name == name) mask |= std::uint32_t{1} << k;
    return mask;
}

// Equal values, short texts compared in place rather than by a library call.
bool same_value(const std::string& a, const std::string& b) {
    // Different lengths return at once, so the byte loop only runs on equal lengths.
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) return false;
    return true;
}
// NaN never equals itself, so writing NaN always counts as a change.
bool same_value(float a, float b) { return a == b; }

template <class Record, class Value, std::size_t N>
void apply_rows(std::vector<Record>& list, int index, const Row<Record, Value> (&rows)[N], std::uint32_t mask,
                const Value& value) {
    // An empty mask (unknown name) or an index outside the list does nothing; index_of may give a
    // negative index.
    if (mask == 0 || index < 0 || index >= static_cast<int>(list.size())) return;
    Record& r = list[static_cast<std::size_t>(index)];
    // left &= left - 1 clears the lowest set bit and countr_zero names its row: mask 0b11 visits
    // row 0, then row 1, then stops.
    for (std::uint32_t left = mask; left != 0; left &= left - 1) {
        Value& field = r.*rows[std::countr_zero(left)].field;
        // Unchanged fields are skipped, so change counts only grow on a real change.
        if (same_value(field, value)) continue;
        field = value;
        count_change(r);
    }
}

template <class Record, class Value, std::size_t N>
void apply(std::vector<Record>& list, int index, const Row<Record, Value> (&rows)[N], std::string_view name,
           const Value& value) {
    // Here the mask is found by scanning the table on every call; set_code_property uses masks
    // computed at compile time instead.
    apply_rows(list, index, rows, rows_named(rows, name), value);
}

// The rows each style code sets, per kind, found when compiling: the scene sets codes on
// every pass.
template <class Record, std::size_t N>
constexpr std::array<std::uint32_t, 3> code_rows(const TextRow<Record> (&rows)[N]) {
    // The array order must match CodeProperty (color, line_style, marker), since set_code_property
    // indexes it by that enum; a kind with no such row gets mask 0, as Axes and Text do for all
    // three.
    return {rows_named(rows, "COLOR"), rows_named(rows, "LineStyle"), rows_named(rows, "Marker")};
}
constexpr auto axes_code_rows = code_rows(axes_text);
constexpr auto line_code_rows = code_rows(line_text);
constexpr auto text_code_rows = code_rows(text_text);
constexpr auto surface_code_rows = code_rows(surface_text);
constexpr auto patch_code_rows = code_rows(patch_text);

}  // namespace

// Forwards to the handle overload with current_object.
void Plotter::set(const std::string& name, const std::string& value) { set(current_object, name, value); }

void Plotter::set(int handle, const std::string& name, const std::string& value) {
    // kind_of and index_of decode the handle; an unlisted kind reaches default and changes
    // nothing.
    const int index = index_of(handle);
    switch (kind_of(handle)) {
        case static_cast<int>(ObjectKind::Axes): apply(axes_list, index, axes_text, name, value); break;
        case static_cast<int>(ObjectKind::Line): apply(line_list, index, line_text, name, value); break;
        case static_cast<int>(ObjectKind::Text): apply(text_list, index, text_text, name, value); break;
        case static_cast<int>(ObjectKind::Surface): apply(surface_list, index, surface_text, name, value); break;
        // apply returns silently on a bad index, so the bounds are checked again before
        // refreshing; the bars refresh even if the value was unchanged.
        case static_cast<int>(ObjectKind::Patch):
            apply(patch_list, index, patch_text, name, value);
            // A histogram's bars follow its normalisation at once.
            if (name == "Normalization" && index >= 0 && index < static_cast<int>(patch_list.size()))
                refresh_histogram_bars(patch_list[static_cast<std::size_t>(index)]);
            break;
        default: break;
    }
}

// The enum's value indexes the precomputed three-entry mask arrays directly.
void set_code_property(Plotter& p, int handle, CodeProperty property, const std::string& value) {
    const int index = index_of(handle);
    const auto row = static_cast<std::size_t>(property);
    switch (kind_of(handle)) {
        case static_cast<int>(ObjectKind::Axes): apply_rows(p.axes_list, index, axes_text, axes_code_rows[row], value); break;
        case static_cast<int>(ObjectKind::Line): apply_rows(p.line_list, index, line_text, line_code_rows[row], value); break;
        case static_cast<int>(ObjectKind::Text): apply_rows(p.text_list, index, text_text, text_code_rows[row], value); break;
        case static_cast<int>(ObjectKind::Surface):
            apply_rows(p.surface_list, index, surface_text, surface_code_rows[row], value);
            break;
        case static_cast<int>(ObjectKind::Patch): apply_rows(p.patch_list, index, patch_text, patch_code_rows[row], value); break;
        default: break;
    }
}

void Plotter::set(const std::string& name, float number) { set(current_object, name, number); }

// Axes and Text take only FontSize; any other name leaves them unchanged.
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

// Acts only when the current object is a surface with an index in range; any name other than
// "faceted" or "flat" leaves it unchanged.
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

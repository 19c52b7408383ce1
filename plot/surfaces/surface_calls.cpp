// Get-or-create of surfaces, their data calls, and the update every data call ends with.
#include "plotter.h"

#include "frame/color_limits.h"
#include "frame/creation.h"
#include "frame/data_range.h"
#include "surfaces/filled_contour.h"

#include <algorithm>
#include <cstring>

namespace liveplot {

namespace {

// Generated contour levels stop here: more are indistinguishable on any screen, and the
// lines are recomputed whenever the data change. A count a caller computes (up to
// 2^31 - 1) would otherwise allocate gigabytes and stall every frame.
constexpr int max_level_count = 1000;

// Compared bit for bit: a NaN equals the same NaN, and 0 differs from -0.
bool same_values(const Sequence& a, const Sequence& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool same_values(const Matrix& a, const Matrix& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r)
        if (!same_values(a[r], b[r])) return false;
    return true;
}

// Copies value into field unless it holds the same values already; whether it copied.
template <class Values>
bool replace(Values& field, const Values& value) {
    if (same_values(field, value)) return false;
    field = value;
    return true;
}

bool replace_with_row(Matrix& field, const Sequence& row) {
    if (field.size() == 1 && same_values(field[0], row)) return false;
    field.assign(1, row);
    return true;
}

constexpr int default_band_count = 10;

// Levels that bound n bands (10 when n is not positive), no more than the generated-level cap.
int levels_for_bands(int n) {
    if (n <= 0) n = default_band_count;
    return std::min(n, max_level_count - 1) + 1;
}

// What a data call does with the surface's coordinates.
struct Coordinates {
    enum Mode { kept, emptied, rows, full } mode = kept;
    const Sequence* x = nullptr;
    const Sequence* y = nullptr;
    const Matrix* X = nullptr;
    const Matrix* Y = nullptr;

    // Stores given coordinates; whether they changed. Emptied ones are generated later,
    // once the grid's size is known.
    bool store(Surface& s) const {
        switch (mode) {
            case kept: case emptied: return false;
            case rows: {
                const bool x_changed = replace_with_row(s.X, *x);  // both are stored, whatever the first gives
                return replace_with_row(s.Y, *y) || x_changed;
            }
            case full: {
                const bool x_changed = replace(s.X, *X);
                return replace(s.Y, *Y) || x_changed;
            }
        }
        return false;
    }
};

Coordinates kept_coordinates() { return {}; }
Coordinates emptied_coordinates() { return {Coordinates::emptied}; }
Coordinates row_coordinates(const Sequence& x, const Sequence& y) { return {Coordinates::rows, &x, &y}; }
Coordinates full_coordinates(const Matrix& X, const Matrix& Y) {
    return {Coordinates::full, nullptr, nullptr, &X, &Y};
}

// One row of the data-call table: which fields a call replaces, empties or keeps.
struct SurfaceCall {
    int type = surface_3d;
    bool three_d = false;
    Coordinates coordinates;
    const Matrix* Z = nullptr;            // nullptr: Z is emptied
    bool keep_colors = false;             // contour calls leave both colour fields alone
    const Matrix* values = nullptr;       // nullptr: color_values is emptied
    const RGBGrid* rgb = nullptr;         // nullptr: rgb_colors is emptied
    const char* edge_color = nullptr;     // set when given
    const char* face_color = nullptr;
    bool contour = false;                 // contour calls also set the level request
    int level_count = 0;
    const Sequence* levels = nullptr;     // nullptr or empty: levels are generated from Z

    bool generates_levels() const { return contour && (!levels || levels->empty()); }
};

// Stores what the call gives; whether the contour's data (coordinates, Z, levels) changed.
bool store_call(Surface& s, const SurfaceCall& c) {
    s.type = c.type;
    bool changed = c.coordinates.store(s);
    if (c.Z) changed |= replace(s.Z, *c.Z);
    else if (!s.Z.empty()) {
        s.Z.clear();
        changed = true;
    }
    if (!c.keep_colors) {
        if (c.values) s.color_values = *c.values;
        else s.color_values.clear();
        if (c.rgb) s.rgb_colors = *c.rgb;
        else s.rgb_colors.clear();
    }
    if (c.edge_color) s.edge_color = c.edge_color;
    if (c.face_color) s.face_color = c.face_color;
    if (c.contour) {
        s.level_count = c.level_count;
        if (!c.generates_levels()) changed |= replace(s.levels, *c.levels);
    }
    return changed;
}

struct GridSize {
    std::size_t rows = 0, columns = 0;
};

// From the colour values when there are any, else from Z, else from the explicit colours.
GridSize grid_size(const Surface& s) {
    if (!s.color_values.empty()) return {s.color_values.size(), s.color_values.front().size()};
    if (!s.Z.empty()) return {s.Z.size(), s.Z.front().size()};
    if (!s.rgb_colors.empty()) return {s.rgb_colors.size(), s.rgb_colors.front().size()};
    return {};
}

// 1, 2, ..., n; a single value (n <= 1) sits at 1.
Matrix counting_row(std::size_t n) {
    Sequence row(std::max<std::size_t>(n, 1));
    const double m = static_cast<double>(row.size());
    const double last = static_cast<double>(n);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = row.size() == 1 ? 1.0 : 1 + static_cast<double>(i) * (last - 1) / (m - 1);
    return {row};
}

void widen_by_surface(Axes& a, const Surface& s) {
    widen(a, DataAxis::x, s.X);
    widen(a, DataAxis::y, s.Y);
    widen(a, DataAxis::z, s.Z);
}

RGBGrid colors_of_values(const Plotter& p, const Matrix& values, GridSize size, double lo, double hi) {
    RGBGrid grid(size.rows);
    for (std::size_t r = 0; r < size.rows; ++r) {
        const Sequence& row = values[r];
        const std::size_t n = std::min(size.columns, row.size());
        grid[r].reserve(n);
        for (std::size_t c = 0; c < n; ++c) grid[r].push_back(p.value_to_color(row[c], lo, hi));
    }
    return grid;
}

// n levels evenly from the smallest to the largest value of Z; one level sits midway.
Sequence even_levels(const Matrix& Z, int n) {
    const double zmax = matrix_max(Z);
    const double zmin = matrix_min(Z);
    if (n == 1) return {(zmin + zmax) / 2};
    Sequence levels(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) levels[static_cast<std::size_t>(i)] = i * (zmax - zmin) / (n - 1) + zmin;
    return levels;
}

// Generates what the call left to be generated (coordinates 1..n, levels) and colours
// the values; whether the contour's data changed.
bool complete_surface(const Plotter& p, Surface& s, Axes* a, const SurfaceCall& c) {
    bool changed = false;
    const GridSize size = grid_size(s);
    const bool generate = c.coordinates.mode == Coordinates::emptied;
    if (generate || s.X.empty()) changed |= replace(s.X, counting_row(size.columns));
    if (generate || s.Y.empty()) changed |= replace(s.Y, counting_row(size.rows));
    const ValueSpan limits = color_limits(a, {matrix_min(s.color_values), matrix_max(s.color_values)});
    if (s.rgb_colors.empty() && !s.color_values.empty())
        s.rgb_colors = colors_of_values(p, s.color_values, size, limits.lo, limits.hi);
    if (c.generates_levels() || s.levels.empty()) {
        if (s.level_count <= 0) s.level_count = 10;
        s.level_count = std::min(s.level_count, max_level_count);
        changed |= replace(s.levels, even_levels(s.Z, s.level_count));
    }
    return changed;
}

// A contour surface keeps its lines while its data stay the same; other kinds keep none.
void keep_contours_current(Surface& s, bool stale) {
    if (s.type != surface_contour) s.contour_matrix.clear();
    else if (stale) s.contour_matrix = contour_lines(first_row(s.X), first_row(s.Y), s.Z, s.levels);
}

}  // namespace

int Plotter::surface() {
    const int handle = get_or_create(*this, surface_list, surface_counter, current_surface, ObjectKind::Surface, "Surface",
                                     children_of(current_axes_record()))
                           .handle;
    take_chosen_y_axis(*this, current_surface_record());
    return handle;
}

namespace {

// Get-or-create, store the call's fields, complete, widen: the body shared by every data call.
int surface_data_call(Plotter& p, const SurfaceCall& c) {
    const int handle = p.surface();
    Surface* s = p.current_surface_record();
    if (!s) return handle;  // nothing matched yet; the frame cycle rebuilds the lists
    Axes* a = p.current_axes_record();
    if (c.three_d && a) a->view_type = view_3d;
    const bool was_contour = s->type == surface_contour;
    const bool was_filled = s->type == surface_filled_contour;
    const bool stored_changes = store_call(*s, c);
    const bool changed = complete_surface(p, *s, a, c) || stored_changes;  // both always run
    keep_contours_current(*s, changed || !was_contour);
    if (c.type != surface_filled_contour) forget_filled_contour(*s);
    else if (changed || !was_filled) refresh_filled_contour(*s);
    if (Axes* shown = axes_taking_data(p)) widen_by_surface(*shown, *s);
    return handle;
}

}  // namespace

int Plotter::surface(const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = kept_coordinates(), .Z = &Z, .values = &Z});
}
int Plotter::surface(const Matrix& Z, const Matrix& V) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = kept_coordinates(), .Z = &Z, .values = &V});
}
int Plotter::surface(const Matrix& Z, const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = kept_coordinates(), .Z = &Z, .rgb = &rgb});
}
int Plotter::surface(const Sequence& x, const Sequence& y, const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = row_coordinates(x, y), .Z = &Z, .values = &Z});
}
int Plotter::surface(const Sequence& x, const Sequence& y, const Matrix& Z, const Matrix& V) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = row_coordinates(x, y), .Z = &Z, .values = &V});
}
int Plotter::surface(const Sequence& x, const Sequence& y, const Matrix& Z, const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = row_coordinates(x, y), .Z = &Z, .rgb = &rgb});
}
int Plotter::surface(const Matrix& X, const Matrix& Y, const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = full_coordinates(X, Y), .Z = &Z, .values = &Z});
}
int Plotter::surface(const Matrix& X, const Matrix& Y, const Matrix& Z, const Matrix& V) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = full_coordinates(X, Y), .Z = &Z, .values = &V});
}
int Plotter::surface(const Matrix& X, const Matrix& Y, const Matrix& Z, const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = full_coordinates(X, Y), .Z = &Z, .rgb = &rgb});
}

int Plotter::faceted_surface(const Sequence& x, const Sequence& y, const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = row_coordinates(x, y), .Z = &Z, .values = &Z,
                       .edge_color = "k", .face_color = "flat"});
}
int Plotter::wire_mesh(const Sequence& x, const Sequence& y, const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_3d, .three_d = true, .coordinates = row_coordinates(x, y), .Z = &Z, .values = &Z,
                       .edge_color = "k", .face_color = "w"});
}

int Plotter::pseudocolor(const Matrix& V) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = emptied_coordinates(), .values = &V});
}
int Plotter::pseudocolor(const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = emptied_coordinates(), .rgb = &rgb});
}
int Plotter::pseudocolor(const Sequence& x, const Sequence& y, const Matrix& V) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = row_coordinates(x, y), .values = &V});
}
int Plotter::pseudocolor(const Sequence& x, const Sequence& y, const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = row_coordinates(x, y), .rgb = &rgb});
}
int Plotter::pseudocolor(const Matrix& X, const Matrix& Y, const Matrix& V) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = full_coordinates(X, Y), .values = &V});
}
int Plotter::pseudocolor(const Matrix& X, const Matrix& Y, const RGBGrid& rgb) {
    return surface_data_call(*this, {.type = surface_flat, .coordinates = full_coordinates(X, Y), .rgb = &rgb});
}

int Plotter::contour(const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = emptied_coordinates(), .Z = &Z, .keep_colors = true,
                       .contour = true});
}
int Plotter::contour(const Matrix& Z, int n) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = emptied_coordinates(), .Z = &Z, .keep_colors = true,
                       .contour = true, .level_count = n});
}
int Plotter::contour(const Matrix& Z, const Sequence& levels) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = emptied_coordinates(), .Z = &Z, .keep_colors = true,
                       .contour = true, .level_count = static_cast<int>(levels.size()), .levels = &levels});
}
int Plotter::contour(const Sequence& x, const Sequence& y, const Matrix& Z) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = row_coordinates(x, y), .Z = &Z, .keep_colors = true,
                       .contour = true});
}
int Plotter::contour(const Sequence& x, const Sequence& y, const Matrix& Z, int n) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = row_coordinates(x, y), .Z = &Z, .keep_colors = true,
                       .contour = true, .level_count = n});
}
int Plotter::contour(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    return surface_data_call(*this, {.type = surface_contour, .coordinates = row_coordinates(x, y), .Z = &Z, .keep_colors = true,
                       .contour = true, .level_count = static_cast<int>(levels.size()), .levels = &levels});
}

namespace {

// Filled contours start without edges; EdgeColor adds the level lines.
SurfaceCall filled_call(Coordinates coordinates, const Matrix& Z, int level_count, const Sequence* levels) {
    return {.type = surface_filled_contour, .coordinates = coordinates, .Z = &Z, .keep_colors = true,
            .edge_color = "none", .contour = true, .level_count = level_count, .levels = levels};
}

}  // namespace

int Plotter::filled_contour(const Matrix& Z) {
    return surface_data_call(*this, filled_call(emptied_coordinates(), Z, levels_for_bands(0), nullptr));
}
int Plotter::filled_contour(const Matrix& Z, int n) {
    return surface_data_call(*this, filled_call(emptied_coordinates(), Z, levels_for_bands(n), nullptr));
}
int Plotter::filled_contour(const Matrix& Z, const Sequence& levels) {
    return surface_data_call(*this, filled_call(emptied_coordinates(), Z, static_cast<int>(levels.size()), &levels));
}
int Plotter::filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z) {
    return surface_data_call(*this, filled_call(row_coordinates(x, y), Z, levels_for_bands(0), nullptr));
}
int Plotter::filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z, int n) {
    return surface_data_call(*this, filled_call(row_coordinates(x, y), Z, levels_for_bands(n), nullptr));
}
int Plotter::filled_contour(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    return surface_data_call(*this, filled_call(row_coordinates(x, y), Z, static_cast<int>(levels.size()), &levels));
}

}  // namespace liveplot

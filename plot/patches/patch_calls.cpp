// Patches: get-or-create, the polygon and bar data calls, and value colouring.
#include "plotter.h"

#include "frame/color_limits.h"
#include "frame/creation.h"
#include "frame/data_range.h"

#include <algorithm>
#include <utility>

namespace liveplot {

namespace {

constexpr float default_bar_width = 0.8f;

// A patch given polygons is no histogram any more.
void forget_bins(Patch& patch) {
    patch.bin_edges.clear();
    patch.bin_counts.clear();
}

// Replaces a patch's polygons and fill colours. Arguments are taken by value so that
// data aliasing the patch's own lists is copied before those lists are replaced.
void store_flat(Patch& patch, Matrix x, Matrix y, ColorList colors) {
    patch.type = patch_2d;
    forget_bins(patch);
    patch.x_data = std::move(x);
    patch.y_data = std::move(y);
    patch.z_data.clear();
    patch.rgb_colors = std::move(colors);
}

// The same for polygons in the cube; the axes becomes three-dimensional.
void store_cube(Patch& patch, Axes* axes, Matrix x, Matrix y, Matrix z, ColorList colors) {
    if (axes) axes->view_type = view_3d;
    patch.type = patch_3d;
    forget_bins(patch);
    patch.x_data = std::move(x);
    patch.y_data = std::move(y);
    patch.z_data = std::move(z);
    patch.rgb_colors = std::move(colors);
}

// 1, 2, ..., n: the positions of n bars.
Sequence bar_positions(std::size_t n) {
    Sequence bx(n);
    for (std::size_t j = 0; j < n; ++j) bx[j] = static_cast<double>(j + 1);
    return bx;
}

}  // namespace

int Plotter::patch() {
    const int handle = get_or_create(*this, patch_list, patch_counter, current_patch, ObjectKind::Patch, "Patch",
                                     children_of(current_axes_record()))
                           .handle;
    take_chosen_y_axis(*this, current_patch_record());
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_flat(*p, x, y, {});
        widen_patch_range();
    }
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y, const Matrix& z) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_cube(*p, current_axes_record(), x, y, z, {});
        widen_patch_range();
    }
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y, const Sequence& c) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_flat(*p, x, y, colors_from_values(c));
        widen_patch_range();
    }
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y, const Matrix& z, const Sequence& c) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_cube(*p, current_axes_record(), x, y, z, colors_from_values(c));
        widen_patch_range();
    }
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y, const ColorList& rgb) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_flat(*p, x, y, rgb);
        widen_patch_range();
    }
    return handle;
}

int Plotter::patch(const Matrix& x, const Matrix& y, const Matrix& z, const ColorList& rgb) {
    const int handle = patch();
    if (Patch* p = current_patch_record()) {
        store_cube(*p, current_axes_record(), x, y, z, rgb);
        widen_patch_range();
    }
    return handle;
}

// One rectangle per value, from 0 up to by[j], centred on bx[j]. The bar width divides
// the span of bx by the number of positions; a position without a value draws no bar,
// a value without a position is ignored. The fill colours are kept.
int Plotter::bar(const Sequence& bx, const Sequence& by, float w) {
    const int handle = patch();
    Patch* p = current_patch_record();
    if (!p) return handle;
    const std::size_t n = bx.size();
    const std::size_t bars = std::min(n, by.size());
    const double span = sequence_max(bx) - sequence_min(bx);
    const double half = n == 0 ? 0 : static_cast<double>(w) * span / static_cast<double>(n) * 0.5;
    Matrix x, y;
    x.reserve(bars);
    y.reserve(bars);
    for (std::size_t j = 0; j < bars; ++j) {
        const double left = bx[j] - half, right = bx[j] + half;
        x.push_back({left, right, right, left});
        y.push_back({0, 0, by[j], by[j]});
    }
    // Built aside first: bx or by may be rows of this very patch.
    p->type = patch_2d;
    forget_bins(*p);
    p->x_data = std::move(x);
    p->y_data = std::move(y);
    p->z_data.clear();
    widen_patch_range();
    return handle;
}

int Plotter::bar(const Sequence& by) { return bar(bar_positions(by.size()), by, default_bar_width); }
int Plotter::bar(const Sequence& by, float w) { return bar(bar_positions(by.size()), by, w); }
int Plotter::bar(const Sequence& bx, const Sequence& by) { return bar(bx, by, default_bar_width); }

// The axes' colour limits are fixed by the first values that find them equal.
ColorList Plotter::colors_from_values(const Sequence& c) {
    const ValueSpan limits = color_limits(current_axes_record(), {sequence_min(c), sequence_max(c)});
    ColorList colors;
    colors.reserve(c.size());
    for (const double v : c) colors.push_back(value_to_color(v, limits.lo, limits.hi));
    return colors;
}

void Plotter::widen_patch_range() {
    Axes* a = axes_taking_data(*this);
    const Patch* p = current_patch_record();
    if (!a || !p) return;
    widen(*a, DataAxis::x, p->x_data);
    widen(*a, DataAxis::y, p->y_data);
    widen(*a, DataAxis::z, p->z_data);
}

}  // namespace liveplot

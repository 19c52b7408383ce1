// Long solid lines: reduced once per configuration pass to what the pixel columns of
// their axes show, and drawn from that reduction while it still fits.
#include "plotter.h"

#include "draw/mapping.h"
#include "lines/column_reduction.h"
#include "lines/line_internal.h"

#include <GL/gl.h>

#include <algorithm>

namespace liveplot {

namespace {

// More columns than any window has pixels: a larger export resolution adds nothing.
constexpr long long max_columns = 1 << 24;

// Only plain polylines reduce. Dash patterns, markers and error bars need every point:
// a stipple's phase follows the drawn length, and each point carries its own marker and
// bar. Lines wider than a pixel are drawn as quads, whose pixels depend on every point's
// position.
bool reducible(const Line& l) {
    return l.kind == line_plain && l.line_style == "-" && l.marker == "none" && l.errorbar == 0 && l.line_width <= 1;
}

ReductionKey reduction_key(const Line& l, const Axes& a, PixelGrid grid) {
    return {l.x_data.data(), l.y_data.data(), common_length({&l.x_data, &l.y_data}),
            {a.x_lim_min, a.x_lim_max, a.y_lim_min, a.y_lim_max}, a.x_log, a.y_log, grid};
}

int scaled(int pixels, long long per_pixel) { return static_cast<int>(std::min(pixels * per_pixel, max_columns)); }

// Whether the line's reduction can be continued: made for the same view, from points
// this pass left as they were.
bool continues(const Line& l, const ReductionKey& key) {
    const ReducedLine& r = l.reduced;
    return r.key.grid.columns != 0 && r.key.same_view(key) && r.progress.points == r.key.points &&
           r.progress.closed_floats <= r.vertices.size() && r.key.points <= l.history.kept_points &&
           r.key.points <= key.points;
}

// Fills the line's reduction, or leaves it empty when the line is drawn from every point.
// A line that only grew since its last reduction has just its new points reduced.
void reduce_line(Line& l, const Axes& a, PixelGrid grid) {
    ReducedLine& r = l.reduced;
    const std::size_t points = common_length({&l.x_data, &l.y_data});
    if (a.view_type != view_2d || !drawn_by_pixel_columns(l, points, grid)) {
        r.key = {};
        VertexList().swap(r.vertices);  // a line that stopped being long gives its storage back
        return;
    }
    const ReductionKey key = reduction_key(l, a, grid);
    const bool resume = continues(l, key);
    r.key = {};
    if (!resume) r.progress = {};
    // Past a quarter of the points the reduction saves too little to be worth its storage.
    if (continue_reduction(l.x_data.data(), l.y_data.data(), key.points, unit_map_x(a), unit_map_y(a), grid.columns,
                           grid.rows, key.points / 4, r.progress, r.vertices))
        r.key = key;
}

}  // namespace

bool drawn_by_pixel_columns(const Line& l, std::size_t points, PixelGrid grid) {
    return grid.rows > 0 && worth_reducing(points, grid.columns) && reducible(l);
}

PixelGrid reduction_grid(const Plotter& p, const Axes& a) {
    const long long per_pixel = p.capturing_export != 0 ? p.export_line_resolution : 1;
    if (per_pixel <= 0) return {};
    return {scaled(box_pixel_width(a, p.window_w), per_pixel), scaled(box_pixel_height(a, p.window_h), per_pixel)};
}

bool draw_reduced_polyline(const Line& l, const Axes& a, PixelGrid grid) {
    const ReducedLine& r = l.reduced;
    if (r.key.grid.columns == 0 || !(r.key == reduction_key(l, a, grid))) return false;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, r.vertices.data());
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(r.vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    return true;
}

void Plotter::reduce_long_lines() {
    for (Axes& a : axes_list) {
        const PixelGrid grid = reduction_grid(*this, a);
        for (const int child : a.children) {
            const auto index = static_cast<std::size_t>(index_of(child));
            if (kind_of(child) != static_cast<int>(ObjectKind::Line) || index >= line_list.size()) continue;
            const RightAxisMapping right(a, line_list[index].y_axis);
            reduce_line(line_list[index], a, grid);
        }
    }
}

}  // namespace liveplot

// Scatter plots: lines of markers only, each point with its own size and colour, drawn
// in one block of primitives per scatter.
#include "lines/scatter.h"

#include "draw/gl_mirror.h"
#include "style/style_codes.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>

namespace liveplot {

namespace {

// A scatter is a line of markers: circles unless set otherwise, no line between them.
// Sizes by value: they may be storage of the line the call matches and empties.
int scatter_line(Plotter& p, const Sequence& x, const Sequence& y, Sequence sizes) {
    const int handle = p.line(x, y);
    if (Line* l = p.current_line_record()) {
        // Named strings rather than literals: GCC 12 at -O3 mistakes the literal
        // assignments for overlapping copies (-Wrestrict).
        static const std::string no_line = "none", circles = "o";
        l->line_style = no_line;
        if (l->marker == "none") l->marker = circles;
        l->marker_sizes = std::move(sizes);
        l->marker_colors.clear();
    }
    return handle;
}

// Shapes whose outline closes around the point: "flat" fills them.
bool fillable(MarkerShape shape) {
    switch (shape) {
        case MarkerShape::diamond:
        case MarkerShape::triangle_up:
        case MarkerShape::triangle_down:
        case MarkerShape::circle:
        case MarkerShape::square: return true;
        default: return false;
    }
}

// What each point of a scatter looks like, decoded once per line.
struct PointStyle {
    const Line& line;
    Color line_color;
    std::size_t points;
    float x_per_size, y_per_size;  // marker extent per unit of size

    // Half extents of point k's marker; none for a size that is not a positive number.
    std::optional<MarkerExtent> extent(std::size_t k) const {
        const Sequence& s = line.marker_sizes;
        const double size = s.size() == 1 ? s[0] : s.size() == points ? s[k] : line.marker_size;
        if (!(size > 0) || !std::isfinite(size)) return std::nullopt;
        const auto f = static_cast<float>(size);
        return MarkerExtent{f * x_per_size, f * y_per_size};
    }
    const Color& color(std::size_t k) const { return k < line.marker_colors.size() ? line.marker_colors[k] : line_color; }
};

// Every filled marker as a fan of triangles from its centre, in one block.
void fill_markers(const PointStyle& s, const UnitMap& mx, const UnitMap& my, const std::vector<MarkerSegment>& outline) {
    glBegin(GL_TRIANGLES);
    for (std::size_t k = 0; k < s.points; ++k) {
        const auto e = s.extent(k);
        if (!e) continue;
        glColor3fv(s.color(k).data());
        const float px = mx(s.line.x_data[k]), py = my(s.line.y_data[k]);
        for (const MarkerSegment& g : outline) {
            glVertex2f(px, py);
            glVertex2f(px + g.from.x * e->half_width, py + g.from.y * e->half_height);
            glVertex2f(px + g.to.x * e->half_width, py + g.to.y * e->half_height);
        }
    }
    glEnd();
}

void outline_markers(const PointStyle& s, const UnitMap& mx, const UnitMap& my, const std::vector<MarkerSegment>& outline) {
    glBegin(GL_LINES);
    for (std::size_t k = 0; k < s.points; ++k) {
        const auto e = s.extent(k);
        if (!e) continue;
        glColor3fv(s.color(k).data());
        emit_outline(outline, mx(s.line.x_data[k]), my(s.line.y_data[k]), *e);
    }
    glEnd();
}

void dot_markers(const PointStyle& s, const UnitMap& mx, const UnitMap& my) {
    gl::point_size(s.line.line_width);
    glBegin(GL_POINTS);
    for (std::size_t k = 0; k < s.points; ++k) {
        if (!s.extent(k)) continue;
        glColor3fv(s.color(k).data());
        glVertex2f(mx(s.line.x_data[k]), my(s.line.y_data[k]));
    }
    glEnd();
}

}  // namespace

bool draws_point_styles(const Line& l) {
    return !l.marker_sizes.empty() || !l.marker_colors.empty() || l.marker_face_color == "flat";
}

void draw_point_styled_markers(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n, MarkerExtent per_size) {
    gl::stipple_off();
    const MarkerShape shape = marker_shape(l.marker);
    const MarkerOutline& outline = marker_outline(shape);
    const PointStyle s{l, color_spec_to_rgb(l.color), n, per_size.half_width, per_size.half_height};
    if (outline.point) {
        dot_markers(s, mx, my);
        return;
    }
    if (outline.segments.empty()) return;
    if (l.marker_face_color == "flat" && fillable(shape)) fill_markers(s, mx, my, outline.segments);
    outline_markers(s, mx, my, outline.segments);
}

int Plotter::scatter(const Sequence& x, const Sequence& y) { return scatter_line(*this, x, y, {}); }

int Plotter::scatter(const Sequence& x, const Sequence& y, const Sequence& sizes) { return scatter_line(*this, x, y, sizes); }

int Plotter::scatter(const Sequence& x, const Sequence& y, const Sequence& sizes, const Sequence& values) {
    // Coloured first: the values may be storage of the line the call matches and empties.
    ColorList colors = colors_from_values(values);
    const int handle = scatter_line(*this, x, y, sizes);
    if (Line* l = current_line_record()) l->marker_colors = std::move(colors);
    return handle;
}

int Plotter::scatter(const Sequence& x, const Sequence& y, const Sequence& sizes, const ColorList& rgb) {
    ColorList colors = rgb;
    const int handle = scatter_line(*this, x, y, sizes);
    if (Line* l = current_line_record()) l->marker_colors = std::move(colors);
    return handle;
}

}  // namespace liveplot

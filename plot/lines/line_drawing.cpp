// Drawing of the current line: styled polyline, markers and error bars in two
// dimensions, the plain polyline in the three-dimensional cube.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "lines/line_internal.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace liveplot {

std::optional<GLushort> stipple_pattern(const std::string& style) {
    if (style == "-") return GLushort{0};
    if (style == "- -") return gl::dashed_pattern;
    if (style == ":") return gl::dotted_pattern;
    if (style == "-.") return gl::dash_dot_pattern;
    return std::nullopt;
}

namespace {

// Marker outlines as offsets in units of the marker extent (cx, cy) around the point.
struct Outline {
    GLenum mode;
    std::vector<std::array<float, 2>> offsets;
};
using Shape = std::vector<Outline>;

constexpr int circle_vertices = 20;

Shape circle() {
    Outline loop{GL_LINE_LOOP, {}};
    for (int j = 0; j < circle_vertices; ++j) {
        const double angle = 2 * std::numbers::pi * j / circle_vertices;
        loop.offsets.push_back({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    }
    return {loop};
}

const Shape* marker_shape(const std::string& code) {
    static const Outline plus_h{GL_LINE_STRIP, {{-1, 0}, {1, 0}}};
    static const Outline plus_v{GL_LINE_STRIP, {{0, -1}, {0, 1}}};
    static const Outline cross_up{GL_LINE_STRIP, {{-1, -1}, {1, 1}}};
    static const Outline cross_down{GL_LINE_STRIP, {{1, -1}, {-1, 1}}};
    static const Shape point{{GL_POINTS, {{0, 0}}}};
    static const Shape plus{plus_h, plus_v};
    static const Shape cross{cross_up, cross_down};
    static const Shape star{plus_h, plus_v, cross_up, cross_down};
    static const Shape diamond{{GL_LINE_LOOP, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}}};
    static const Shape triangle_up{{GL_LINE_LOOP, {{0, 1}, {1, -1}, {-1, -1}}}};
    static const Shape triangle_down{{GL_LINE_LOOP, {{0, -1}, {1, 1}, {-1, 1}}}};
    static const Shape square{{GL_LINE_LOOP, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}};
    static const Shape round = circle();
    if (code == ".") return &point;
    if (code == "+") return &plus;
    if (code == "x") return &cross;
    if (code == "d") return &diamond;
    if (code == "^") return &triangle_up;
    if (code == "v") return &triangle_down;
    if (code == "o") return &round;
    if (code == "*") return &star;
    if (code == "s") return &square;
    return nullptr;  // ">", "<", "p", "h" and anything else draw nothing
}

// Window size in pixels as a reciprocal; a window not yet sized gives zero extents.
float per_pixel(float size, int pixels) { return pixels > 0 ? size / static_cast<float>(pixels) : 0.0f; }

struct Extent {
    float cx, cy;
};

void draw_polyline(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n) {
    if (n == 0) return;
    glBegin(GL_LINE_STRIP);
    for (std::size_t k = 0; k < n; ++k) glVertex2f(mx(l.x_data[k]), my(l.y_data[k]));
    glEnd();
}

void draw_markers(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n, Extent e) {
    gl::stipple_off();
    const Shape* shape = marker_shape(l.marker);
    if (!shape) return;
    if (l.marker == ".") gl::point_size(l.line_width);
    for (std::size_t k = 0; k < n; ++k) {
        const float px = mx(l.x_data[k]);
        const float py = my(l.y_data[k]);
        for (const Outline& o : *shape) {
            glBegin(o.mode);
            for (const auto& [ox, oy] : o.offsets) glVertex2f(px + ox * e.cx, py + oy * e.cy);
            glEnd();
        }
    }
}

void draw_strip(float x1, float y1, float x2, float y2) {
    glBegin(GL_LINE_STRIP);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

void draw_error_bars(const Line& l, const UnitMap& mx, const UnitMap& my, Extent e) {
    gl::stipple_off();
    const std::size_t n = common_length({&l.x_data, &l.y_data, &l.error_plus, &l.error_minus});
    for (std::size_t k = 0; k < n; ++k) {
        const double y = l.y_data[k];
        const float px = mx(l.x_data[k]);
        const float top = my(y + l.error_plus[k]);
        const float bottom = my(y - l.error_minus[k]);
        const float mid = my(y);
        draw_strip(px, top, px, bottom);
        draw_strip(px - e.cx, mid, px + e.cx, mid);
        draw_strip(px - e.cx, top, px + e.cx, top);
        draw_strip(px - e.cx, bottom, px + e.cx, bottom);
    }
}

void draw_line_2d(const Line& l, const Axes& a, Extent e) {
    const UnitMap mx = unit_map_x(a);
    const UnitMap my = unit_map_y(a);
    const std::size_t n = common_length({&l.x_data, &l.y_data});
    if (l.line_style != "none") {
        // An unknown style keeps whatever stipple the previous drawing left.
        if (const auto pattern = stipple_pattern(l.line_style)) apply_stipple(*pattern);
        draw_polyline(l, mx, my, n);
    }
    if (l.marker != "none") draw_markers(l, mx, my, n, e);
    if (l.errorbar != 0) draw_error_bars(l, mx, my, e);
}

// Styles, markers and error bars belong to two dimensions; the stipple is left alone.
void draw_line_3d(const Line& l, const Axes& a) {
    const CubeMap mx = cube_map_x(a);
    const CubeMap my = cube_map_y(a);
    const CubeMap mz = cube_map_z(a);
    const std::size_t n = common_length({&l.x_data, &l.y_data, &l.z_data});
    if (n == 0) return;
    glBegin(GL_LINE_STRIP);
    for (std::size_t k = 0; k < n; ++k) glVertex3d(mx(l.x_data[k]), my(l.y_data[k]), mz(l.z_data[k]));
    glEnd();
}

}  // namespace

void Plotter::draw_line() {
    const Line* l = current_line_record();
    const Axes* a = current_axes_record();
    if (!l || !a) return;
    if (debug) std::printf("mode: %d handle: %4d Line \n", mode, l->handle);
    const Color rgb = color_spec_to_rgb(l->color);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glLineWidth(l->line_width);
    glPointSize(l->line_width);
    gl2psLineWidth(l->line_width);
    gl2psPointSize(l->line_width);
    const Extent e{per_pixel(l->marker_size, window_w), per_pixel(l->marker_size, window_h)};
    if (a->view_type == view_2d) draw_line_2d(*l, *a, e);
    else if (a->view_type == view_3d) draw_line_3d(*l, *a);
}

}  // namespace liveplot

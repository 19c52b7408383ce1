// Patch drawing: faces as triangles, then each polygon's fill and outline.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace liveplot {

namespace {

// Outline and fill of a patch, decoded once for all its polygons.
struct PolygonStyle {
    bool outline = false, fill = false;
    Color edge{}, face{};
    float alpha = 1;  // of the fill
};

PolygonStyle decode_style(const Patch& p) {
    PolygonStyle s;
    s.outline = p.edge_color != "none";
    s.fill = p.face_color != "none";
    if (s.outline) s.edge = color_spec_to_rgb(p.edge_color);
    if (s.fill) s.face = color_spec_to_rgb(p.face_color);
    s.alpha = std::clamp(p.face_alpha, 0.0f, 1.0f);
    if (!(s.alpha >= 0)) s.alpha = 1;  // NaN
    return s;
}

// Polygon i of a two-dimensional patch, in the axes unit square.
struct FlatPolygons {
    const Patch& patch;
    UnitMap x, y;

    // Vertices both coordinate lists hold; 0 when y has no polygon i.
    std::size_t vertex_count(std::size_t i) const {
        if (i >= patch.y_data.size()) return 0;
        return std::min(patch.x_data[i].size(), patch.y_data[i].size());
    }
    void vertex(std::size_t i, std::size_t j) const {
        glVertex2d(x(patch.x_data[i][j]), y(patch.y_data[i][j]));
    }
};

// Polygon i of a three-dimensional patch, in the cube -1..1.
struct CubePolygons {
    const Patch& patch;
    CubeMap x, y, z;

    std::size_t vertex_count(std::size_t i) const {
        if (i >= patch.y_data.size() || i >= patch.z_data.size()) return 0;
        return std::min({patch.x_data[i].size(), patch.y_data[i].size(), patch.z_data[i].size()});
    }
    void vertex(std::size_t i, std::size_t j) const {
        glVertex3d(x(patch.x_data[i][j]), y(patch.y_data[i][j]), z(patch.z_data[i][j]));
    }
};


template <class Polygons>
void draw_vertices(GLenum primitive, const Polygons& polygons, std::size_t i, std::size_t n) {
    glBegin(primitive);
    for (std::size_t j = 0; j < n; ++j) polygons.vertex(i, j);
    glEnd();
}

// Each polygon, in order: its fill (its explicit colour when the patch has one for it,
// else the face colour), then its outline over it, so that a wide outline shows whole.
// A polygon takes the vertices that all its coordinate lists hold, so one missing from
// y (or z) or without vertices is skipped.
template <class Polygons>
void draw_polygons(const Patch& p, const Polygons& polygons) {
    const PolygonStyle style = decode_style(p);
    if (style.outline && !p.x_data.empty()) gl::line_width(p.line_width);
    const gl::Blending blending(style.fill && style.alpha < 1);
    for (std::size_t i = 0; i < p.x_data.size(); ++i) {
        const std::size_t n = polygons.vertex_count(i);
        if (n == 0) continue;
        if (style.fill) {
            const Color& c = i < p.rgb_colors.size() ? p.rgb_colors[i] : style.face;
            glColor4f(c[0], c[1], c[2], style.alpha);
            draw_vertices(GL_POLYGON, polygons, i, n);
        }
        if (style.outline) {
            glColor3fv(style.edge.data());
            draw_vertices(GL_LINE_LOOP, polygons, i, n);
        }
    }
}

// A face names at least three vertices, each present with at least x and y.
bool face_is_drawable(const std::vector<int>& face, const Matrix& vertices) {
    if (face.size() < 3) return false;
    for (std::size_t k = 0; k < 3; ++k) {
        const int v = face[k];
        if (v < 0 || static_cast<std::size_t>(v) >= vertices.size()) return false;
        if (vertices[static_cast<std::size_t>(v)].size() < 2) return false;
    }
    return true;
}

// Faces take whatever colour is current: none is set for them.
void draw_faces(const Patch& p, const UnitMap& x, const UnitMap& y) {
    if (p.faces.empty()) return;
    glBegin(GL_TRIANGLES);
    for (const std::vector<int>& face : p.faces) {
        if (!face_is_drawable(face, p.vertices)) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const Sequence& v = p.vertices[static_cast<std::size_t>(face[k])];
            glVertex2d(x(v[0]), y(v[1]));
        }
    }
    glEnd();
}

// A band is filled as one, then outlined along its two curves: every polygon side that
// does not stand at a single x (the cuts between its pieces and its ends) in one block.
void draw_band(const Patch& p, const UnitMap& x, const UnitMap& y) {
    const PolygonStyle style = decode_style(p);
    if (style.fill) {
        glColor4f(style.face[0], style.face[1], style.face[2], style.alpha);
        const gl::Blending blending(style.alpha < 1);
        const FlatPolygons polygons{p, x, y};
        for (std::size_t i = 0; i < p.x_data.size(); ++i)
            if (const std::size_t n = polygons.vertex_count(i); n > 0) draw_vertices(GL_POLYGON, polygons, i, n);
    }
    if (!style.outline) return;
    gl::line_width(p.line_width);
    glColor3fv(style.edge.data());
    glBegin(GL_LINES);
    for (std::size_t i = 0; i < p.x_data.size() && i < p.y_data.size(); ++i) {
        const Sequence &px = p.x_data[i], &py = p.y_data[i];
        const std::size_t n = std::min(px.size(), py.size());
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            if (px[k] == px[next]) continue;
            glVertex2d(x(px[k]), y(py[k]));
            glVertex2d(x(px[next]), y(py[next]));
        }
    }
    glEnd();
}

}  // namespace

void Plotter::draw_patch() {
    const Patch* p = current_patch_record();
    if (!p) return;
    if (debug)
        std::printf("display:%4d Patch :type %d, Faces.size %d\n", p->handle, p->type, static_cast<int>(p->faces.size()));
    if (p->type == patch_2d || p->type == patch_band) draw_patch_2d();
    else if (p->type == patch_3d) draw_patch_3d();
}

void Plotter::draw_patch_2d() {
    const Patch* p = current_patch_record();
    const Axes* a = current_axes_record();
    if (!p || !a) return;
    const UnitMap x = unit_map_x(*a), y = unit_map_y(*a);
    if (p->type == patch_band) {
        draw_band(*p, x, y);
        return;
    }
    draw_faces(*p, x, y);
    draw_polygons(*p, FlatPolygons{*p, x, y});
}

// The cube mapping is linear whatever the axes' logarithmic flags say.
void Plotter::draw_patch_3d() {
    const Patch* p = current_patch_record();
    const Axes* a = current_axes_record();
    if (!p || !a) return;
    draw_polygons(*p, CubePolygons{*p, cube_map_x(*a), cube_map_y(*a), cube_map_z(*a)});
}

}  // namespace liveplot

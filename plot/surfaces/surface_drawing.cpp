// Drawing of flat coloured grids and three-dimensional surfaces.
//
// A surface's arrays may disagree in shape (Z re-shaped while X and Y were kept, ragged
// rows, short coordinate rows); only the vertices that every array covers are drawn.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace liveplot {

namespace {

// How a surface colours its cells: one colour, or the stored colour of each cell's reference vertex.
class FaceColors {
public:
    FaceColors(const Surface& s) : rgb_(s.rgb_colors), per_vertex_(s.face_color == "flat"),
                                   fixed_(color_spec_to_rgb(s.face_color)) {}
    // Columns of row r that have a colour, capped at n.
    std::size_t width(std::size_t r, std::size_t n) const {
        if (!per_vertex_) return n;
        return r < rgb_.size() ? std::min(n, rgb_[r].size()) : 0;
    }
    void apply(std::size_t r, std::size_t c) const {
        const Color& k = per_vertex_ ? rgb_[r][c] : fixed_;
        glColor3f(k[0], k[1], k[2]);
    }

private:
    const RGBGrid& rgb_;
    bool per_vertex_;
    Color fixed_;
};

void set_edge_style(const Surface& s) {
    gl::line_width(s.line_width);
    const Color k = color_spec_to_rgb(s.edge_color);
    glColor3f(k[0], k[1], k[2]);
}

// Vertex positions of a grid, in the one-row layout (X and Y one row each) or the matrix
// layout (X and Y one value per vertex), with the covered columns of every row.
class GridVertices {
public:
    // z: heights (three-dimensional) or nullptr (flat: the grid comes from X and Y alone).
    GridVertices(const Surface& s, const Matrix* z) : s_(s), one_row_(s.X.size() == 1) {
        if (s.X.empty() || s.Y.empty()) return;
        std::size_t rows = one_row_ ? s.Y.front().size() : std::min(s.X.size(), s.Y.size());
        std::size_t columns = s.X.front().size();
        if (z) {
            rows = std::min(rows, z->size());
            columns = z->empty() ? 0 : std::min(columns, z->front().size());
        }
        widths_.resize(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            std::size_t w = one_row_ ? columns : std::min({columns, s.X[r].size(), s.Y[r].size()});
            if (z) w = std::min(w, (*z)[r].size());
            widths_[r] = w;
        }
    }
    bool one_row() const { return one_row_; }
    std::size_t rows() const { return widths_.size(); }
    std::size_t width(std::size_t r) const { return widths_[r]; }
    // Rows, counted from 0, through which column c runs without a gap.
    std::size_t column_height(std::size_t c) const {
        std::size_t r = 0;
        while (r < widths_.size() && c < widths_[r]) ++r;
        return r;
    }
    double x(std::size_t r, std::size_t c) const { return one_row_ ? s_.X[0][c] : s_.X[r][c]; }
    double y(std::size_t r, std::size_t c) const { return one_row_ ? s_.Y[0][r] : s_.Y[r][c]; }

private:
    const Surface& s_;
    bool one_row_;
    std::vector<std::size_t> widths_;
};

// Cells between rows r - 1 and r whose four vertices and colour all exist.
std::size_t cells_between(const GridVertices& g, const FaceColors& colors, std::size_t r) {
    const std::size_t shared = std::min(g.width(r - 1), g.width(r));
    return shared == 0 ? 0 : colors.width(r - 1, shared - 1);
}

// --- flat grids --------------------------------------------------------------

struct FlatMap {
    UnitMap x, y;
    void vertex(double vx, double vy) const { glVertex2f(x(vx), y(vy)); }
};

void flat_row_lines(const Surface& s, const FlatMap& m) {
    const Sequence& x = s.X[0];
    const Sequence& y = s.Y[0];
    glBegin(GL_LINES);
    if (!x.empty()) {
        for (const double yi : y) {
            m.vertex(x.front(), yi);
            m.vertex(x.back(), yi);
        }
    }
    if (!y.empty()) {
        for (const double xj : x) {
            m.vertex(xj, y.front());
            m.vertex(xj, y.back());
        }
    }
    glEnd();
}

void flat_row_faces(const Surface& s, const FlatMap& m, const FaceColors& colors) {
    const Sequence& x = s.X[0];
    const Sequence& y = s.Y[0];
    if (x.size() < 2 || y.size() < 2) return;
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i + 1 < y.size(); ++i) {
        const std::size_t cells = colors.width(i, x.size() - 1);
        for (std::size_t j = 0; j < cells; ++j) {
            colors.apply(i, j);
            m.vertex(x[j], y[i]);
            m.vertex(x[j], y[i + 1]);
            m.vertex(x[j + 1], y[i + 1]);
            m.vertex(x[j + 1], y[i]);
        }
    }
    glEnd();
}

void flat_matrix_lines(const GridVertices& g, const FlatMap& m) {
    for (std::size_t r = 0; r < g.rows(); ++r) {
        glBegin(GL_LINE_STRIP);
        for (std::size_t c = 0; c < g.width(r); ++c) m.vertex(g.x(r, c), g.y(r, c));
        glEnd();
    }
    const std::size_t columns = g.rows() == 0 ? 0 : g.width(0);
    for (std::size_t c = 0; c < columns; ++c) {
        glBegin(GL_LINE_STRIP);
        for (std::size_t r = 0, n = g.column_height(c); r < n; ++r) m.vertex(g.x(r, c), g.y(r, c));
        glEnd();
    }
}

void flat_matrix_faces(const GridVertices& g, const FlatMap& m, const FaceColors& colors) {
    glBegin(GL_QUADS);
    for (std::size_t r = 1; r < g.rows(); ++r) {
        const std::size_t cells = cells_between(g, colors, r);
        for (std::size_t c = 0; c < cells; ++c) {
            colors.apply(r - 1, c);
            m.vertex(g.x(r - 1, c), g.y(r - 1, c));
            m.vertex(g.x(r - 1, c + 1), g.y(r - 1, c + 1));
            m.vertex(g.x(r, c + 1), g.y(r, c + 1));
            m.vertex(g.x(r, c), g.y(r, c));
        }
    }
    glEnd();
}

// --- three-dimensional surfaces ---------------------------------------------------

struct CubeVertices {
    const GridVertices& g;
    const Matrix& Z;
    CubeMap x, y, z;
    void vertex(std::size_t r, std::size_t c) const { glVertex3f(x(g.x(r, c)), y(g.y(r, c)), z(Z[r][c])); }
};

// Each cell is split along its diagonal from (i - 1, j) to (i, j + 1).
void cube_faces(const CubeVertices& v, const FaceColors& colors) {
    const GridVertices& g = v.g;
    glBegin(GL_TRIANGLES);
    for (std::size_t i = 1; i < g.rows(); ++i) {
        const std::size_t cells = cells_between(g, colors, i);
        for (std::size_t j = 0; j < cells; ++j) {
            colors.apply(i - 1, j);
            if (g.one_row()) {
                v.vertex(i - 1, j), v.vertex(i, j), v.vertex(i, j + 1);
                v.vertex(i - 1, j), v.vertex(i - 1, j + 1), v.vertex(i, j + 1);
            } else {
                v.vertex(i - 1, j), v.vertex(i - 1, j + 1), v.vertex(i, j + 1);
                v.vertex(i - 1, j), v.vertex(i, j), v.vertex(i, j + 1);
            }
        }
    }
    glEnd();
}

void cube_lines(const CubeVertices& v) {
    const GridVertices& g = v.g;
    for (std::size_t r = 0; r < g.rows(); ++r) {
        glBegin(GL_LINE_STRIP);
        for (std::size_t c = 0; c < g.width(r); ++c) v.vertex(r, c);
        glEnd();
    }
    const std::size_t columns = g.rows() == 0 ? 0 : g.width(0);
    for (std::size_t c = 0; c < columns; ++c) {
        glBegin(GL_LINE_STRIP);
        for (std::size_t r = 0, n = g.column_height(c); r < n; ++r) v.vertex(r, c);
        glEnd();
    }
}

}  // namespace

void Plotter::draw_surface() {
    const Surface* s = current_surface_record();
    if (!s) return;
    if (debug)
        std::printf("mode: %d handle: %4d Surface type %d, Z.size %d\n", mode, s->handle, s->type,
                    static_cast<int>(s->Z.size()));
    switch (s->type) {
        case surface_flat: draw_flat_surface(); break;
        case surface_3d: draw_3d_surface(); break;
        case surface_contour: draw_contour(); break;
        case surface_filled_contour: draw_filled_contour(); break;
        case surface_image: draw_image(); break;
        default: break;
    }
}

// Faces first, grid lines over them, in the same order on screen and in the export.
void Plotter::draw_flat_surface() {
    const Surface* s = current_surface_record();
    const Axes* a = current_axes_record();
    if (!s || !a || s->X.empty() || s->Y.empty()) return;
    const FlatMap m{unit_map_x(*a), unit_map_y(*a)};
    const bool edges = s->edge_color != "none";
    const bool faces = s->face_color != "none";
    if (s->X.size() == 1) {
        if (faces) flat_row_faces(*s, m, FaceColors(*s));
        if (edges) {
            set_edge_style(*s);
            flat_row_lines(*s, m);
        }
        return;
    }
    const GridVertices g(*s, nullptr);
    if (faces) flat_matrix_faces(g, m, FaceColors(*s));
    if (edges) {
        set_edge_style(*s);
        flat_matrix_lines(g, m);
    }
}

void Plotter::draw_3d_surface() {
    const Surface* s = current_surface_record();
    const Axes* a = current_axes_record();
    if (!s || !a) return;
    const GridVertices g(*s, &s->Z);
    const CubeVertices v{g, s->Z, cube_map_x(*a), cube_map_y(*a), cube_map_z(*a)};
    if (s->face_color != "none") cube_faces(v, FaceColors(*s));
    if (s->edge_color != "none") {
        set_edge_style(*s);
        cube_lines(v);
    }
}

}  // namespace liveplot

// Drawing of flat grids, three-dimensional surfaces and contour lines, read back as
// OpenGL feedback.
#include "support/drawing_fixture.h"

#include "draw/gl_mirror.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

using namespace liveplot;
using test::Primitive;

namespace {

// Window size as floats for the pixel positions below. With limits 0..10 over the whole window, a
// data value v lands at v/10 of the width or height, so y = 4 is at 0.4 * H.
constexpr float W = test::window_width, H = test::window_height;

// One axes with limits 0..10 on every axis, drawn over the whole window.
struct DrawFixture : ::testing::Test {
    Plotter p;
    // Each test starts with one surface in the fixture's axes and then fills that surface's fields
    // directly, not through plotting calls.
    void SetUp() override { test::open_axes(p, [](Plotter& q) { q.surface(); }); }
    // The surface the plotter counts as current, looked up by index on each call so a reference is
    // never kept across changes to surface_list.
    Surface& s() { return p.surface_list[static_cast<std::size_t>(p.current_surface)]; }
    Axes& a() { return test::current_axes(p); }
    // Contour data go through the data call, which keeps the lines with the surface.
    void contour(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
        p.begin_pass(configuration_pass);
        p.contour(x, y, Z, levels);
    }

    std::vector<Primitive> flat() {
        // Maps the unit square over the window before capturing, so flat drawings follow the same
        // 0..10 to pixel mapping the segment checks use. Only what draw_surface emits is captured.
        gl::unit_square_view(0, 0, test::window_width, test::window_height);
        return test::capture([&] { p.draw_surface(); });
    }
    std::vector<Primitive> cube() {
        a().axis_on = 0;  // the view alone
        // Sets up the three-dimensional view outside the capture, so the returned primitives are
        // the surface's alone and test::projected can place cube coordinates in that view.
        p.draw_axes_3d();
        return test::capture([&] { p.draw_surface(); });
    }
};

// Positions may differ by up to 0.6 pixel, which allows for rounding in the feedback.
void expect_at(const test::Vertex& v, std::array<float, 2> at) {
    EXPECT_NEAR(v.x, at[0], 0.6f);
    EXPECT_NEAR(v.y, at[1], 0.6f);
}

// Compares only red, green and blue, each within 0.01.
void expect_color(const test::Vertex& v, Color c) {
    EXPECT_NEAR(v.r, c[0], 0.01f);
    EXPECT_NEAR(v.g, c[1], 0.01f);
    EXPECT_NEAR(v.b, c[2], 0.01f);
}

std::vector<Primitive::Kind> kinds(const std::vector<Primitive>& all) {
    std::vector<Primitive::Kind> out;
    for (const Primitive& q : all) out.push_back(q.kind);
    return out;
}

// Gives every cell a colour that names its place: red 0.1 * (r + 1), green 0.1 * (c + 1), blue
// 0.5. So rgb[1][3] is (0.2, 0.4, 0.5), and the values stay within 1 for up to ten rows and ten
// columns.
RGBGrid distinct_colors(std::size_t rows, std::size_t cols) {
    RGBGrid g(rows, ColorList(cols));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c)
            g[r][c] = {0.1f * static_cast<float>(r + 1), 0.1f * static_cast<float>(c + 1), 0.5f};
    return g;
}

// Cube coordinate of a value within 0..10.
float in_cube(double v) { return static_cast<float>(v / 5 - 1); }

}  // namespace

// One cell in the one-row layout gives two triangles, both in the colour of vertex (0, 0). Then
// comes one line strip per row and per column, each of two vertices, so four line segments.
TEST_F(DrawFixture, ThreeDimensionalTwoByTwoIsTwoTrianglesThenFourStrips) {
    s().type = surface_3d;
    s().X = {{2, 8}};
    s().Y = {{1, 9}};
    s().Z = {{0, 5}, {5, 10}};
    s().rgb_colors = distinct_colors(2, 2);
    s().edge_color = "k";
    const auto all = cube();
    using K = Primitive::Kind;
    ASSERT_EQ(kinds(all), (std::vector<K>{K::Polygon, K::Polygon, K::Line, K::Line, K::Line, K::Line}));
    // One-row layout: V(0,0), V(1,0), V(1,1), then V(0,0), V(0,1), V(1,1).
    const auto v = [&](std::size_t r, std::size_t c) {
        // In the one-row layout, column c takes its x from X[0][c], row r takes its y from
        // Y[0][r], and the height comes from Z[r][c].
        return test::projected(in_cube(s().X[0][c]), in_cube(s().Y[0][r]), in_cube(s().Z[r][c]));
    };
    expect_at(all[0].vertices[0], v(0, 0));
    expect_at(all[0].vertices[1], v(1, 0));
    expect_at(all[0].vertices[2], v(1, 1));
    expect_at(all[1].vertices[0], v(0, 0));
    expect_at(all[1].vertices[1], v(0, 1));
    expect_at(all[1].vertices[2], v(1, 1));
    for (int t = 0; t < 2; ++t)
        for (const auto& vertex : all[static_cast<std::size_t>(t)].vertices) expect_color(vertex, s().rgb_colors[0][0]);
    // Rows first, then columns.
    expect_at(all[2].vertices[0], v(0, 0));
    expect_at(all[2].vertices[1], v(0, 1));
    expect_at(all[3].vertices[0], v(1, 0));
    expect_at(all[4].vertices[0], v(0, 0));
    expect_at(all[4].vertices[1], v(1, 0));
    expect_at(all[5].vertices[1], v(1, 1));
    expect_color(all[2].vertices[0], color_spec_to_rgb("k"));
    // After the surface's edges are drawn, the line width stays at 0.5.
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 0.5f);
}

// With full X and Y matrices, the second vertices of the two triangles swap compared with the
// one-row case. The first triangle takes (0, 1) and the second takes (1, 0).
TEST_F(DrawFixture, ThreeDimensionalMatrixLayoutSplitsTheOtherWay) {
    s().type = surface_3d;
    s().X = {{2, 8}, {2, 8}};
    s().Y = {{1, 1}, {9, 9}};
    s().Z = {{0, 5}, {5, 10}};
    s().rgb_colors = distinct_colors(2, 2);
    s().edge_color = "none";
    const auto all = cube();
    ASSERT_EQ(all.size(), 2u);
    const auto v = [&](std::size_t r, std::size_t c) {
        // In the matrix layout every vertex reads X, Y and Z at the same (r, c).
        return test::projected(in_cube(s().X[r][c]), in_cube(s().Y[r][c]), in_cube(s().Z[r][c]));
    };
    expect_at(all[0].vertices[1], v(0, 1));
    expect_at(all[0].vertices[2], v(1, 1));
    expect_at(all[1].vertices[1], v(1, 0));
}

// A 3 by 3 grid has 2 by 2 cells of two triangles each, so 8 faces. Going through the faces in
// drawing order, the cell between rows i - 1 and i and columns j and j + 1 takes rgb_colors[i -
// 1][j]. The fifth and sixth faces, for example, take rgb_colors[1][0].
TEST_F(DrawFixture, EachCellTakesTheColourOfItsReferenceVertex) {
    s().type = surface_3d;
    s().X = {{1, 2, 3}};
    s().Y = {{1, 2, 3}};
    s().Z = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}};
    s().rgb_colors = distinct_colors(3, 3);
    s().edge_color = "none";
    const auto faces = test::only(cube(), Primitive::Polygon);
    ASSERT_EQ(faces.size(), 8u);
    std::size_t k = 0;
    for (std::size_t i = 1; i < 3; ++i)
        for (std::size_t j = 0; j < 2; ++j)
            for (int half = 0; half < 2; ++half, ++k)
                for (const auto& vertex : faces[k].vertices) expect_color(vertex, s().rgb_colors[i - 1][j]);
}

TEST_F(DrawFixture, FixedFaceColourAndSwitchedOffParts) {
    s().type = surface_3d;
    s().X = {{1, 2}};
    s().Y = {{1, 2}};
    s().Z = {{1, 2}, {2, 3}};
    // A fixed face colour replaces the per-vertex colours. With the edges off as well, only the
    // two triangles are drawn.
    s().face_color = "w";
    s().edge_color = "none";
    const auto faces = cube();
    ASSERT_EQ(faces.size(), 2u);
    expect_color(faces[0].vertices[0], color_spec_to_rgb("w"));
    // With faces and edges both off, neither layout emits anything.
    s().face_color = "none";
    EXPECT_TRUE(cube().empty());
    s().type = surface_flat;
    EXPECT_TRUE(flat().empty());
}

// A single row has no cells, so there are no faces. The captured lines are segments: two for a row
// of three vertices.
TEST_F(DrawFixture, ThreeDimensionalSingleRowDrawsLinesOnly) {
    s().type = surface_3d;
    s().X = {{1, 2, 3}};
    s().Y = {{1}};
    s().Z = {{1, 2, 3}};
    const auto all = cube();
    EXPECT_TRUE(test::only(all, Primitive::Polygon).empty());
    EXPECT_EQ(test::only(all, Primitive::Line).size(), 2u);  // one row strip of three vertices
}

TEST_F(DrawFixture, FlatMatrixLayoutThreeByFive) {
    s().type = surface_flat;
    s().X.assign(3, Sequence{1, 2, 3, 4, 5});
    s().Y = {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {4, 4, 4, 4, 4}};
    s().rgb_colors = distinct_colors(3, 5);
    const auto all = flat();
    const auto lines = test::only(all, Primitive::Line);
    const auto faces = test::only(all, Primitive::Polygon);
    // The matrix layout draws each strip as its separate segments: 3 rows of 4 segments plus 5
    // columns of 2. Each of the 2 by 4 cells adds two triangles.
    ASSERT_EQ(lines.size(), 3u * 4 + 5u * 2);
    ASSERT_EQ(faces.size(), 2u * 4 * 2);
    EXPECT_EQ(all.front().kind, Primitive::Polygon) << "faces before grid lines, which lie over them";
    // The first line comes straight after the last face.
    EXPECT_EQ(all[faces.size()].kind, Primitive::Line);
    // Row strip 2 runs along y = 4; column strip 4 runs at x = 5 from y = 1 to y = 4.
    EXPECT_EQ(test::count_segments(lines, 0.1f * W, 0.4f * H, 0.2f * W, 0.4f * H), 1);
    EXPECT_EQ(test::count_segments(lines, 0.5f * W, 0.2f * H, 0.5f * W, 0.4f * H), 1);
    // Column 0 lies at x = 1, and its first segment runs from y = 1 to y = 2.
    EXPECT_EQ(test::count_segments(lines, 0.1f * W, 0.1f * H, 0.1f * W, 0.2f * H), 1);
    // The cell between rows 1 and 2, columns 3 and 4, coloured by its vertex (1, 3).
    const Primitive& cell = faces[2 * (4 + 3)];
    expect_color(cell.vertices[0], s().rgb_colors[1][3]);
}

// In the one-row flat layout, each row line spans the whole grid as one segment, and so does each
// column line. Two rows and three columns therefore give 5 lines; for example y = 3 runs from x =
// 1 to x = 4.
TEST_F(DrawFixture, FlatOneRowLayoutSpansTheGrid) {
    s().type = surface_flat;
    s().X = {{1, 2, 4}};
    s().Y = {{1, 3}};
    s().rgb_colors = distinct_colors(1, 2);
    const auto all = flat();
    const auto lines = test::only(all, Primitive::Line);
    ASSERT_EQ(lines.size(), 2u + 3u);
    EXPECT_EQ(test::count_segments(lines, 0.1f * W, 0.3f * H, 0.4f * W, 0.3f * H), 1);
    EXPECT_EQ(test::count_segments(lines, 0.2f * W, 0.1f * H, 0.2f * W, 0.3f * H), 1);
    const auto faces = test::only(all, Primitive::Polygon);
    ASSERT_EQ(faces.size(), 4u);
    // Faces 2 and 3 form the second cell, coloured by rgb_colors[0][1].
    expect_color(faces[2].vertices[0], s().rgb_colors[0][1]);
    // One y value: lines, no faces.
    s().Y = {{1}};
    const auto single = flat();
    EXPECT_TRUE(test::only(single, Primitive::Polygon).empty());
    // With one y value, the single row line and the three column lines remain.
    EXPECT_EQ(test::only(single, Primitive::Line).size(), 1u + 3u);
}

TEST_F(DrawFixture, MismatchedShapesDrawOnlyTheCoveredPart) {
    struct Case {
        const char* name;
        int type;
        Matrix X, Y, Z;
        RGBGrid rgb;
        std::size_t faces, lines;
    };
    // Each case gives the counts for drawing only the part that every array covers. For "colours
    // smaller than the grid", only the cell that has a colour gets faces, while 3 row strips and 3
    // column strips still give 2 segments each.
    const Case cases[] = {
        // Z grew to 3 x 4 while the generated coordinates stayed 2 x 2: the 2 x 2 part is drawn.
        {"Z larger than coordinates", surface_3d, {{1, 2}}, {{1, 2}}, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
         distinct_colors(3, 4), 2, 4},
        {"colours smaller than the grid", surface_3d, {{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
         distinct_colors(1, 1), 2, 3 * 2 + 3 * 2},
        {"ragged Z", surface_3d, {{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}, {1}, {1, 2, 3}}, distinct_colors(3, 3), 0,
         2 + 0 + 2 + 2},
        {"short matrix coordinates", surface_3d, {{1, 2, 3}, {1, 2}}, {{1, 1, 1}, {2, 2, 2}}, {{1, 2, 3}, {1, 2, 3}},
         distinct_colors(2, 3), 2, 2 + 1 + 1 + 1},
        {"flat: short colour rows", surface_flat, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {},
         {{{0, 0, 0}}, {}}, 2, 3 * 2 + 3 * 2},
        {"flat: fewer Y rows than X rows", surface_flat, {{1, 2}, {1, 2}, {1, 2}}, {{1, 1}, {2, 2}}, {},
         distinct_colors(3, 2), 2, 1 + 1 + 1 + 1},
        {"no coordinates", surface_3d, {}, {}, {{1, 2}, {3, 4}}, distinct_colors(2, 2), 0, 0},
    };
    // Each case overwrites the same surface and draws it in its own layout.
    for (const Case& c : cases) {
        s().type = c.type;
        s().X = c.X, s().Y = c.Y, s().Z = c.Z, s().rgb_colors = c.rgb;
        const auto all = c.type == surface_3d ? cube() : flat();
        EXPECT_EQ(test::only(all, Primitive::Polygon).size(), c.faces) << c.name;
        EXPECT_EQ(test::only(all, Primitive::Line).size(), c.lines) << c.name;
    }
}

TEST_F(DrawFixture, ContourDrawsBlackWideStripsWithoutStipple) {
    // Z rises from 0 to 2 across x in 0..2 and y in 0..4, so level 0.5 crosses from (1, 0) to (0,
    // 2). In pixels that is 0.1 * W, 0 to 0, 0.2 * H.
    contour({0, 2}, {0, 4}, {{0, 1}, {1, 2}}, {0.5});
    // The edge colour, the width and an enabled stipple are set to show that contour lines ignore
    // them: the lines come out black, at width 2, with stipple off.
    s().edge_color = "r";
    s().line_width = 7;
    glEnable(GL_LINE_STIPPLE);
    const auto all = flat();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(test::count_segments(all, 0.1f * W, 0, 0, 0.2f * H), 1);
    expect_color(all[0].vertices[0], {0, 0, 0});
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 2);
}

TEST_F(DrawFixture, ContourRingIsOneClosedStrip) {
    // A single peak of 1 in the middle gives one diamond per level. Level 0.5 passes (1, 0.5) and
    // (0.5, 1), which is the checked segment. The levels are passed unsorted.
    contour({0, 1, 2}, {0, 1, 2}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {0.5, 0.25});
    const auto lines = test::only(flat(), Primitive::Line);
    ASSERT_EQ(lines.size(), 8u);  // two rings of four segments
    EXPECT_EQ(test::count_segments(lines, 0.1f * W, 0.05f * H, 0.05f * W, 0.1f * H), 1);
}

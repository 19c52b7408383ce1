// Patch drawing: faces, fill then outline per polygon, colours, the cube, bad data.
#include "patches/patch_fixture.h"

#include <GL/gl.h>

#include <array>
#include <functional>

using namespace liveplot;
using test::Primitive;

namespace {

// Window size as floats, so expected pixel positions can be written as fractions such as W / 2.
constexpr float W = test::window_width, H = test::window_height;
// Cyan is made current before each draw, so any primitive that takes no colour of its own shows up
// as cyan.
const Color green = {0, 1, 0}, blue = {0, 0, 1}, cyan = {0, 1, 1};

struct PatchDrawing : test::PatchFixture {
    // Draws the current patch onto the whole window, which shows lo..hi on both axes
    // (the unit square by default), with cyan as the colour left by earlier drawing.
    std::vector<Primitive> draw(double lo = 0, double hi = 1) {
        // Everything drawn inside the lambda comes back as primitives in drawing order, with
        // window coordinates and per-vertex colour.
        return test::capture([&] {
            glViewport(0, 0, test::window_width, test::window_height);
            glLoadIdentity();
            // With the default unit square, 0.5 lands on pixel W / 2; the fixture's axes limits
            // 0..10 put data value 5 there.
            glOrtho(lo, hi, lo, hi, -1, 1);
            glColor3fv(cyan.data());
            p.draw_patch();
        });
    }
};

// Kinds in drawing order, as a string: 'L' a line segment, 'P' a triangle.
std::string kinds(const std::vector<Primitive>& all) {
    std::string s;
    // Any other kind becomes '?', so an unexpected primitive makes the string comparison fail.
    for (const Primitive& q : all) s += q.kind == Primitive::Line ? 'L' : q.kind == Primitive::Polygon ? 'P' : '?';
    return s;
}

// Reads the first vertex only, since every primitive is checked here as one flat colour.
Color color_of(const Primitive& q) { return {q.vertices[0].r, q.vertices[0].g, q.vertices[0].b}; }

// The vertex of a triangle at window pixel (x, y); feedback may rotate a triangle's vertices.
const test::Vertex* vertex_at(const Primitive& q, float x, float y) {
    // Matches each vertex within test::near's tolerance, so the check does not depend on vertex
    // order; returns null when no vertex lies at (x, y).
    for (const test::Vertex& v : q.vertices)
        if (test::near(v.x, x) && test::near(v.y, y)) return &v;
    return nullptr;
}

}  // namespace

TEST_F(PatchDrawing, FreshPatchFillsInRedThenOutlinesInBlack) {
    p.patch(Matrix{{0, 5, 5}}, Matrix{{0, 0, 5}});
    const auto out = draw();
    // One filled triangle, then one segment per edge, including the closing edge from (W/2, H/2)
    // back to (0, 0).
    ASSERT_EQ(kinds(out), "PLLL");
    for (int k = 1; k < 4; ++k) EXPECT_EQ(color_of(out[k]), (Color{0, 0, 0}));
    EXPECT_EQ(test::count_segments(out, 0, 0, W / 2, 0), 1);
    EXPECT_EQ(test::count_segments(out, W / 2, 0, W / 2, H / 2), 1);
    EXPECT_EQ(test::count_segments(out, W / 2, H / 2, 0, 0), 1);
    EXPECT_EQ(color_of(out[0]), (Color{1, 0, 0}));
    EXPECT_TRUE(vertex_at(out[0], 0, 0));
    EXPECT_TRUE(vertex_at(out[0], W / 2, 0));
    EXPECT_TRUE(vertex_at(out[0], W / 2, H / 2));
}

TEST_F(PatchDrawing, EachPolygonIsFilledInItsOwnColourThenOutlined) {
    // A triangle and a quad with one colour each; the quad fills as two triangles and is outlined
    // by four segments.
    p.patch(Matrix{{0, 1, 1}, {2, 4, 4, 2}}, Matrix{{0, 0, 1}, {0, 0, 3, 3}}, ColorList{green, blue});
    p.set("EdgeColor", "m");
    const auto out = draw();
    ASSERT_EQ(kinds(out), "PLLL" "PPLLLL");
    const Color magenta = {1, 0, 1};
    // Indices of the seven outline segments in "PLLLPPLLLL".
    for (const std::size_t k : {1u, 2u, 3u, 6u, 7u, 8u, 9u}) EXPECT_EQ(color_of(out[k]), magenta) << k;
    EXPECT_EQ(color_of(out[0]), green);  // the explicit colours win over face colour "r"
    EXPECT_EQ(color_of(out[4]), blue);
    EXPECT_EQ(color_of(out[5]), blue);
    // The quad's edge from data (4, 3) to (2, 3), which the 0..10 limits place at 0.4 and 0.3 of
    // the window.
    EXPECT_EQ(test::count_segments(out, W * 0.4f, H * 0.3f, W * 0.2f, H * 0.3f), 1);
}

TEST_F(PatchDrawing, MissingColourFallsBackToFaceColour) {
    // Two polygons but only one colour, so the second takes the FaceColor set below, yellow (1, 1,
    // 0).
    p.patch(Matrix{{0, 1, 1}, {2, 4, 4}}, Matrix{{0, 0, 1}, {0, 0, 3}}, ColorList{green});
    p.set("FaceColor", "y");
    const auto fills = test::only(draw(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(color_of(fills[0]), green);
    EXPECT_EQ(color_of(fills[1]), (Color{1, 1, 0}));
}

TEST_F(PatchDrawing, NoneSwitchesOffOnlyWhenSpelledExactly) {
    struct Case { const char* edge; const char* face; const char* expected; };
    const Case cases[] = {
        {"none", "none", "P"},       // the face still draws
        {"k", "none", "PLLL"},
        {"none", "r", "PP"},
        {"None", "None", "PPLLL"},   // unknown codes: white
    };
    // The polygon from the x/y data gives a fill and an outline; the face set next adds a separate
    // triangle, drawn before them.
    p.patch(Matrix{{0, 1, 1}}, Matrix{{0, 0, 1}});
    patch().vertices = {{5, 5}, {6, 5}, {5, 6}};
    patch().faces = {{0, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edge) + "/" + c.face);
        // The fields are assigned directly, so each case sees exactly the string it gives.
        patch().edge_color = c.edge;
        patch().face_color = c.face;
        const auto out = draw();
        // The face triangle comes first, then the polygon's fill unless FaceColor is "none", then
        // its three segments unless EdgeColor is "none"; for example "k"/"none" gives "PLLL".
        ASSERT_EQ(kinds(out), c.expected);
        EXPECT_EQ(color_of(out[0]), cyan);  // faces take the colour already current
        // "None" is not the off switch, so both the fill and the outline are drawn, in white.
        if (std::string(c.edge) == "None") {
            EXPECT_EQ(color_of(out[1]), (Color{1, 1, 1}));
            EXPECT_EQ(color_of(out[2]), (Color{1, 1, 1}));
        }
    }
}

TEST_F(PatchDrawing, FacesAreTrianglesThroughTheirFirstThreeVertices) {
    p.patch();
    // The fourth vertex carries a third coordinate, 99, yet it still lands on pixel (0, H).
    patch().vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10, 99}};
    // The second face lists four indices and only 0, 2 and 3 are used, giving (0,0), (10,10),
    // (0,10), which are pixels (0,0), (W,H) and (0,H).
    patch().faces = {{0, 1, 2}, {0, 2, 3, 1}};
    // Fill and outline are both off, so only the two face triangles are drawn.
    patch().face_color = patch().edge_color = "none";
    const auto out = draw();
    ASSERT_EQ(kinds(out), "PP");
    EXPECT_TRUE(vertex_at(out[1], 0, 0));
    EXPECT_TRUE(vertex_at(out[1], W, H));
    EXPECT_TRUE(vertex_at(out[1], 0, H));
}

TEST_F(PatchDrawing, OutlineWidthIsThePatchWidthAndGoesOnlyWithAnOutline) {
    p.patch(Matrix{{0, 1, 1}}, Matrix{{0, 0, 1}});
    p.set("LineWidth", 3.0f);
    const auto width_after = [&] {
        // Reset to 1 before each draw so that the width read afterwards is the one the draw left
        // behind.
        glLineWidth(1);
        draw();
        GLfloat w = 0;
        glGetFloatv(GL_LINE_WIDTH, &w);
        return w;
    };
    EXPECT_EQ(width_after(), 3.0f);
    patch().edge_color = "none";
    // With no outline, the width set beforehand stays at 1.
    EXPECT_EQ(width_after(), 1.0f);
}

TEST_F(PatchDrawing, ThreeDimensionalPatchIsDrawnInTheCube) {
    Axes& a = axes();
    p.patch(Matrix{{0, 10, 10}}, Matrix{{0, 0, 10}}, Matrix{{0, 5, 10}});
    // The log flags on x and y must not move the cube positions checked below.
    a.x_log = a.y_log = 1;  // the cube is linear whatever the flags say
    // With z limits -10..10, data z 0, 5 and 10 lands at cube z 0, 0.5 and 1, while x and y 0..10
    // span the cube's -1..1, which is pixels 0..W and 0..H.
    a.z_lim_min = -10;
    const auto out = draw(-1, 1);
    ASSERT_EQ(kinds(out), "PLLL");
    // glOrtho(.., -1, 1): window depth = (1 - z) / 2 for cube z = 0, 0.5, 1
    const std::array<float, 3> corners[] = {{0, 0, 0.5f}, {W, 0, 0.25f}, {W, H, 0}};
    for (const auto& [x, y, depth] : corners) {
        const test::Vertex* v = vertex_at(out[0], x, y);
        ASSERT_TRUE(v) << x << "," << y;
        EXPECT_NEAR(v->z, depth, 1e-4);
    }
}

TEST_F(PatchDrawing, BadDataIsSkippedNeverRead) {
    struct Case { const char* name; std::function<void(Patch&)> make; const char* expected; };
    const Matrix three = {{0, 1, 1}}, two_polygons = {{0, 1, 1}, {2, 3, 3}};
    const Case cases[] = {
        {"face of two indices", [](Patch& q) { q.faces = {{0, 1}}; }, ""},
        {"index past the vertices", [](Patch& q) { q.faces = {{0, 1, 3}}; }, ""},
        {"negative index", [](Patch& q) { q.faces = {{0, -1, 2}}; }, ""},
        {"vertex of one coordinate", [](Patch& q) { q.faces = {{0, 1, 2}}; q.vertices[1] = {10}; }, ""},
        {"only the first three indices count", [](Patch& q) { q.faces = {{0, 1, 2, 7}}; }, "P"},
        {"good face after a bad one", [](Patch& q) { q.faces = {{0, 1}, {0, 1, 2}}; }, "P"},
        {"polygon missing from y", [&](Patch& q) { q.x_data = two_polygons; q.y_data = three; }, "PLLL"},
        {"y shorter than x: common length", [](Patch& q) { q.x_data = {{0, 1, 1, 0}}; q.y_data = {{0, 0, 1}}; }, "PLLL"},
        {"empty polygon", [&](Patch& q) { q.x_data = {{}, {0, 1, 1}}; q.y_data = {{}, {0, 0, 1}}; }, "PLLL"},
        {"polygon missing from z", [&](Patch& q) { q.type = patch_3d; q.x_data = q.y_data = two_polygons; q.z_data = three; }, "PLLL"},
        {"z shorter than x", [&](Patch& q) { q.type = patch_3d; q.x_data = q.y_data = {{0, 1, 1, 0}}; q.z_data = three; }, "PLLL"},
        {"unknown type", [&](Patch& q) { q.type = 99; q.x_data = q.y_data = three; }, ""},
    };
    p.patch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a default Patch, so no data from an earlier case carry over.
        patch() = Patch{};
        // Three vertices, so the valid face indices are 0, 1 and 2.
        patch().vertices = {{0, 0}, {10, 0}, {0, 10}};
        c.make(patch());
        EXPECT_EQ(kinds(draw(-1, 1)), c.expected);  // cube coordinates stay in view too
    }
}

TEST_F(PatchDrawing, DebugTrace) {
    p.patch();
    patch().faces = {{0, 1}};
    p.debug = 1;
    testing::internal::CaptureStdout();
    draw();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "display:   7 Patch :type 0, Faces.size 1\n");
}

// Through the whole redraw: the patch is drawn in the view its axes set up.
TEST(PatchRedraw, PolygonsAreDrawnInsideTheAxesBox) {
    struct Scene : Plotter {
        void scene() override {
            patch(Matrix{{0, 1, 1}, {2, 4, 4, 2}}, Matrix{{0, 0, 1}, {0, 0, 3, 3}}, ColorList{green, blue});
        }
    } s;
    // Sizes the plotter to the test window before the first display.
    s.reshape(test::window_width, test::window_height);
    s.display();
    // Records the primitives of a redraw of the scene displayed above.
    const auto out = test::capture_redraw(s);
    int green_fills = 0, blue_fills = 0;
    for (const Primitive& q : test::only(out, Primitive::Polygon)) {
        if (color_of(q) == green) ++green_fills;
        if (color_of(q) == blue) ++blue_fills;
        for (const test::Vertex& v : q.vertices) {
            // Every fill vertex must lie within these fractions of the window, with half a pixel
            // of slack, which is inside the axes box.
            EXPECT_GE(v.x, 0.13f * W - 0.5f);
            EXPECT_LE(v.x, 0.905f * W + 0.5f);
            EXPECT_GE(v.y, 0.11f * H - 0.5f);
            EXPECT_LE(v.y, 0.925f * H + 0.5f);
        }
    }
    // The green triangle fills once and the blue quad fills as two triangles.
    EXPECT_EQ(green_fills, 1);
    EXPECT_EQ(blue_fills, 2);
}

// Three-dimensional axes (view, edge choice, ticks) and colour bars (bands, frame, ticks).
#include "support/drawing_fixture.h"
#include "support/scene_plotter.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace liveplot;
using test::Primitive;

namespace {

// Window size as floats, so that a position given as a fraction of the window times W or H lands
// in pixels.
constexpr float W = test::window_width, H = test::window_height;

// Each test gets a fresh Plotter whose axes are opened with an empty scene; a() hands back the
// current axes, so tests change its fields and then call a draw method directly.
struct DecorationFixture : ::testing::Test {
    Plotter p;
    void SetUp() override { test::open_axes(p, [](Plotter&) {}); }
    Axes& a() { return test::current_axes(p); }
};

// Projects both 3-D points with test::projected into window coordinates and counts the captured
// segments between them, passing 0.6 to count_segments as its tolerance.
int segments_between(const std::vector<Primitive>& all, std::array<float, 3> from, std::array<float, 3> to) {
    const auto a = test::projected(from[0], from[1], from[2]);
    const auto b = test::projected(to[0], to[1], to[2]);
    return test::count_segments(all, a[0], a[1], b[0], b[1], 0.6f);
}

}  // namespace

TEST_F(DecorationFixture, ViewFromAzimuthAndElevation) {
    p.draw_axes_3d();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The orthographic volume scales depth by -2 / 4.5; the look-at puts the eye direction in row 2.
    const float depth = -2.0f / 4.5f;
    // GL matrices are column-major, so entries 2, 6 and 10 form the third row; each expected entry
    // is a component of the eye direction times the depth scale.
    EXPECT_NEAR(m[2], depth * 0.75f, 1e-4);
    EXPECT_NEAR(m[6], depth * 0.4330127f, 1e-4);
    EXPECT_NEAR(m[10], depth * 0.5f, 1e-4);
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ(view[2], test::window_width);

    // Moving the cell to the right half and lower half sets the viewport from the cell. The
    // expected {400, 0, 400, 300} is 0.5 × 800 and 0.5 × 600 for an 800 × 600 window.
    a().cell_x = 0.5f, a().cell_y = 0, a().cell_w = 0.5f, a().cell_h = 0.5f;
    p.draw_axes_3d();
    glGetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ((std::array<GLint, 4>{view[0], view[1], view[2], view[3]}), (std::array<GLint, 4>{400, 0, 400, 300}));
}

TEST_F(DecorationFixture, AxisEdgesFollowTheAzimuth) {
    // xa is the y side where the x axis line runs, ya is the x side of the y axis line, and the z
    // axis stands at (xa, za). -30 gives the same sides as 30, and 450 the same as 120.
    struct Case { float azimuth, xa, ya, za; };
    const Case cases[] = {
        {30, 1, 1, -1}, {-30, 1, 1, -1}, {200, -1, -1, 1}, {300, -1, 1, -1}, {450, 1, -1, 1}, {120, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.azimuth);
        a().azimuth = c.azimuth;
        // One x tick, no y ticks and two z ticks, so six lines are expected: three axis lines, one
        // x tick and two z ticks.
        a().x_ticks = {5};
        a().y_ticks = {};
        a().z_ticks = {0, 10};
        const auto all = test::capture([&] { p.draw_axes_3d(); });
        const auto lines = test::only(all, Primitive::Line);
        ASSERT_EQ(lines.size(), 3u + 1 + 2);
        EXPECT_EQ(segments_between(lines, {-1, c.xa, -1}, {1, c.xa, -1}), 1);
        EXPECT_EQ(segments_between(lines, {c.ya, -1, -1}, {c.ya, 1, -1}), 1);
        EXPECT_EQ(segments_between(lines, {c.xa, c.za, -1}, {c.xa, c.za, 1}), 1);
        // The tick at 5 of the limits 0..10 lands at the box middle, x = 0, and points outward by
        // 5 % of the half-width.
        EXPECT_EQ(segments_between(lines, {0, c.xa, -1}, {0, c.xa * 1.05f, -1}), 1);   // x tick 5 of 0..10
        EXPECT_EQ(segments_between(lines, {c.xa, c.za, 1}, {c.xa * 1.05f, c.za, 1}), 1);  // z tick 10
        // Every axis and tick line is black: the colour channels of the first vertex sum to zero.
        for (const Primitive& l : lines) EXPECT_EQ(l.vertices[0].r + l.vertices[0].g + l.vertices[0].b, 0);
    }
}

TEST_F(DecorationFixture, ThreeDimensionalAxisOffSetsTheViewOnly) {
    // With the axis off nothing is drawn, yet the viewport is still set; its height equals the
    // window's.
    a().axis_on = 0;
    EXPECT_TRUE(test::capture([&] { p.draw_axes_3d(); }).empty());
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ(view[3], test::window_height);
}

namespace {

// The colour bar is made in the scene with z limits 0..10, then placed at x 0.8, y 0.1, 0.05 wide
// and 0.64 high. Three ticks and a line width of 3 feed the frame and tick tests.
struct ColorbarFixture : DecorationFixture {
    void SetUp() override {
        test::open_axes(p, [](Plotter& q) {
            test::current_axes(q).z_lim_min = 0;
            test::current_axes(q).z_lim_max = 10;
            q.colorbar();
        });
        a().position_x = 0.8f, a().position_y = 0.1f, a().position_w = 0.05f, a().position_h = 0.64f;
        a().z_ticks = {0, 5, 10};
        a().line_width = 3;
    }
};

}  // namespace

TEST_F(ColorbarFixture, SixtyFourBandsFromTheBottom) {
    const auto all = test::capture([&] { p.draw_colorbar(); });
    const auto bands = test::only(all, Primitive::Polygon);
    // Each of the 64 bands is drawn as two polygons, so 128 in all.
    ASSERT_EQ(bands.size(), 2u * 64);
    for (std::size_t i = 0; i < 64; ++i) {
        const Color& c = a().colorbar_cmap[i];
        // low starts at the top and high at the bottom, so the first vertex replaces both.
        float low = H, high = 0;
        for (std::size_t t = 2 * i; t < 2 * i + 2; ++t)
            for (const test::Vertex& v : bands[t].vertices) {
                EXPECT_NEAR(v.r, c[0], 0.01f);
                EXPECT_NEAR(v.g, c[1], 0.01f);
                EXPECT_NEAR(v.b, c[2], 0.01f);
                low = std::min(low, v.y);
                high = std::max(high, v.y);
            }
        // The bar height 0.64 split into 64 bands gives 0.01 per band. Band 0 spans 0.10 H to 0.11
        // H and band 63 spans 0.73 H to 0.74 H.
        EXPECT_NEAR(low, (0.1f + 0.01f * static_cast<float>(i)) * H, 0.01f);
        EXPECT_NEAR(high, (0.1f + 0.01f * static_cast<float>(i + 1)) * H, 0.01f);
    }
}

TEST_F(ColorbarFixture, FrameAndTicksOnTheRight) {
    glEnable(GL_LINE_STIPPLE);
    const auto lines = test::only(test::capture([&] { p.draw_colorbar(); }), Primitive::Line);
    // Four frame sides plus one tick per z tick (0, 5, 10).
    ASSERT_EQ(lines.size(), 4u + 3);
    EXPECT_EQ(test::count_segments(lines, 0.8f * W, 0.1f * H, 0.85f * W, 0.1f * H), 1);  // frame bottom
    EXPECT_EQ(test::count_segments(lines, 0.85f * W, 0.1f * H, 0.86f * W, 0.1f * H), 1);  // tick 0
    // Value 5 of 0..10 is halfway up the bar: 0.1 + 0.64 × 0.5 = 0.42. Ticks run 0.01 W right of
    // the bar's right edge at 0.85 W.
    EXPECT_EQ(test::count_segments(lines, 0.85f * W, 0.42f * H, 0.86f * W, 0.42f * H), 1);  // tick 5
    // The left side runs from the top, at 0.1 + 0.64 = 0.74, down to the bottom.
    EXPECT_EQ(test::count_segments(lines, 0.8f * W, 0.74f * H, 0.8f * W, 0.1f * H), 1);  // closing side
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // The line width left after drawing is the fixture's line_width of 3.
    EXPECT_FLOAT_EQ(width, 3);
}

TEST_F(ColorbarFixture, AxisOffOrNoTicksLeaveTheBands) {
    a().z_ticks.clear();
    // Without ticks only the four frame lines remain.
    EXPECT_EQ(test::only(test::capture([&] { p.draw_colorbar(); }), Primitive::Line).size(), 4u);
    a().axis_on = 0;
    a().z_ticks = {0, 5};
    const auto all = test::capture([&] { p.draw_colorbar(); });
    // With the axis off only the 128 band polygons are drawn; ticks and frame are left out.
    EXPECT_EQ(all.size(), 128u);
    EXPECT_TRUE(test::only(all, Primitive::Line).empty());
}

TEST_F(DecorationFixture, LettersStayWhenTickLabelsAreOff) {
    a().x_ticks = {5};
    a().y_ticks = {0, 10};
    a().z_ticks = {};
    // Each call redraws and counts bitmaps, so it reflects the flags as they are at that moment.
    const auto bitmaps = [&] { return test::only(test::capture([&] { p.draw_axes_3d(); }), Primitive::Bitmap).size(); };
    const std::size_t with_labels = bitmaps();
    a().tick_labels_on = 0;
    const std::size_t letters_only = bitmaps();
    // Three one-letter strings; the labels add three strings (" 5.0", " 0.0", "10.0").
    EXPECT_EQ(letters_only, 3u);
    EXPECT_EQ(with_labels - letters_only, 3u);
}

TEST_F(ColorbarFixture, LabelsBesideTheTicks) {
    const auto labels = [&] { return test::only(test::capture([&] { p.draw_colorbar(); }), Primitive::Bitmap); };
    const auto drawn = labels();
    ASSERT_EQ(drawn.size(), 3u);  // " 0.0", " 5.0", "10.0"
    // The middle label, for 5, starts at the tick's outer end (0.86 W) at the tick's height (0.42
    // H).
    EXPECT_NEAR(drawn[1].vertices[0].x, 0.86f * W, 0.6f);
    EXPECT_NEAR(drawn[1].vertices[0].y, 0.42f * H, 0.6f);
    a().axis_on = 0;
    EXPECT_TRUE(labels().empty());
}

// The 3-D view keeps to the part of its cell left of a colour bar, on every redraw.
TEST(ColorbarBeside3d, ViewStopsAtTheBar) {
    struct Scene : Plotter {
        void scene() override {
            // The 3-D surface sits in the right half, and its colour bar is added to the same
            // cell.
            subplot(1, 2, 2);
            surface(Matrix{{0, 1}, {1, 2}});
            colorbar();
        }
    } p;
    p.reshape(test::window_width, test::window_height);
    p.display();
    p.display();
    const Axes& bar = p.axes_list.back();
    ASSERT_EQ(bar.view_type, view_colorbar);
    // The bar is the last axes, and the 3-D axes just before it is made current.
    p.current_axes = static_cast<int>(p.axes_list.size()) - 2;
    ASSERT_EQ(test::current_axes(p).view_type, view_3d);
    p.draw_axes_3d();
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    // The view starts at the cell's left edge (half of 800), ends at the bar's left pixel and
    // keeps the full height.
    EXPECT_EQ(view[0], 400);
    EXPECT_EQ(view[0] + view[2], static_cast<int>(bar.position_x * W));
    EXPECT_EQ(view[3], static_cast<int>(H));
}

// A window that draws once: the colour bar's very first redraw shows the limits the
// colours of that pass were mapped with.
TEST(ColorbarScene, FirstRedrawSpansTheParentsColourLimits) {
    test::ScenePlotter p([](test::ScenePlotter& s) {
        s.surface(Matrix{{-0.5, 1}, {2, 3}});
        s.colorbar();
    });
    const auto lines = test::only(test::capture_redraw(p), Primitive::Line);
    const Axes& bar = p.axes_list.at(2);
    ASSERT_EQ(bar.view_type, view_colorbar);
    // The bar's limits are the data's minimum and maximum, -0.5 and 3.
    EXPECT_EQ(bar.z_lim_min, -0.5f);
    EXPECT_EQ(bar.z_lim_max, 3.0f);
    EXPECT_EQ(bar.z_ticks, tick_values(bar.z_lim_min, bar.z_lim_max));
    // The tick mark of the value 3 sits at the top of the bar (of 10 it would be a third up).
    const float right = (bar.position_x + bar.position_w) * W;
    const float top = (bar.position_y + bar.position_h) * H;
    // The tick for value 3 runs from the bar's top right corner 0.01 W outward.
    EXPECT_EQ(test::count_segments(lines, right, top, right + 0.01f * W, top), 1);
}

// Every kind that colours by value: the bar spans the values its colours stand for.
TEST(ColorbarScene, SpansTheColourLimitsOfEveryKind) {
    // Each case draws one kind and names the limits the bar must take. Surface heights 5..9 and
    // the second grid's 7..9 must not move them.
    const Matrix V = {{-1, 0, 0.25}, {0.5, 1, 0}};
    struct Case {
        const char* kind;
        std::function<void(test::ScenePlotter&)> data;
        float lo, hi;
    };
    const Case cases[] = {
        {"flat grid", [&](test::ScenePlotter& s) { s.pseudocolor(V); }, -1, 1},
        {"surface coloured by other values", [&](test::ScenePlotter& s) { s.surface(Matrix{{5, 6, 7}, {8, 9, 9}}, V); }, -1, 1},
        {"patches", [](test::ScenePlotter& s) { s.patch(Matrix{{0, 1, 1}, {2, 3, 3}}, Matrix{{0, 0, 1}, {0, 0, 1}}, Sequence{-2, 4}); }, -2, 4},
        {"scatter", [](test::ScenePlotter& s) { s.scatter(Sequence{1, 2}, Sequence{1, 2}, Sequence{}, Sequence{-3, 5}); }, -3, 5},
        {"image", [&](test::ScenePlotter& s) { s.imagesc(V); }, -1, 1},
        {"limits set by the first of two", [&](test::ScenePlotter& s) { s.pseudocolor(V); s.pseudocolor(Matrix{{7, 9}}); }, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::ScenePlotter p([&](test::ScenePlotter& s) {
            c.data(s);
            s.colorbar();
        });
        p.display();
        const Axes& bar = p.axes_list.back();
        ASSERT_EQ(bar.view_type, view_colorbar);
        EXPECT_EQ(bar.z_lim_min, c.lo);
        EXPECT_EQ(bar.z_lim_max, c.hi);
        // The ticks must exist and lie within the limits.
        ASSERT_FALSE(bar.z_ticks.empty());
        EXPECT_GE(bar.z_ticks.front(), c.lo);
        EXPECT_LE(bar.z_ticks.back(), c.hi);
    }
}

// A value's cell shows exactly the colour the bar paints at the height of that value.
TEST(ColorbarScene, CellsShowTheColourTheBarShowsAtTheirValue) {
    // Values in the middle of the bands of entries 0, 10, 31, 32, 50 and 63 of -1..1.
    Sequence values;
    // Over -1..1 the 64 bands are 2/64 = 1/32 wide, so k + 0.5 is the middle of band k. For k = 32
    // that gives -1 + 32.5/32 = 0.015625.
    for (const int k : {0, 10, 31, 32, 50, 63}) values.push_back(-1 + (k + 0.5) / 32);
    const auto cells = static_cast<double>(values.size());
    test::ScenePlotter p([&](test::ScenePlotter& s) {
        Sequence x;
        // Seven column edges, 0..6, for six cells.
        for (std::size_t j = 0; j <= values.size(); ++j) x.push_back(static_cast<double>(j));
        // Both rows get seven entries to match the edges; the first row is padded with a 0 that is
        // not drawn.
        Sequence first = values, second(values.size() + 1, 0.0);
        first.push_back(0);
        second[0] = -1;  // the second row's values are not drawn: they set the limits to -1..1
        second[1] = 1;
        s.pseudocolor(x, Sequence{0, 1}, Matrix{first, second});
        // No edge lines, so the sampled pixels show only the fill.
        s.set("EdgeColor", "none");
        // The x limits 0..cells put cell j at fractions j/cells to (j + 1)/cells of the box width.
        s.axis(0, cells, 0, 1);
        s.colorbar();
    });
    p.display();
    // Draws the frame without swapping, so the pixel reads below see it.
    test::draw_without_swap(p);
    const Axes& box = p.axes_list.at(1);
    const Axes& bar = p.axes_list.at(2);
    ASSERT_EQ(bar.view_type, view_colorbar);
    for (std::size_t j = 0; j < values.size(); ++j) {
        SCOPED_TRACE(values[j]);
        // Samples the middle of cell j, halfway up the box.
        const auto cell = test::pixel(static_cast<int>((box.position_x + box.position_w * (static_cast<double>(j) + 0.5) / cells) * W),
                                      static_cast<int>((box.position_y + box.position_h / 2) * H));
        // Maps -1..1 to 0..1 along the bar; 0.015625 gives t ≈ 0.508, inside band 32.
        const double t = (values[j] + 1) / 2;
        const auto painted = test::pixel(static_cast<int>((bar.position_x + bar.position_w / 2) * W),
                                         static_cast<int>((bar.position_y + bar.position_h * t) * H));
        // The colours must match exactly, not within a tolerance.
        EXPECT_EQ(cell, painted);
    }
}

// Texts set while the bar is the current axes are drawn around the bar, not dropped: the
// y label beside the tick labels where the window has room, else above the title.
TEST(ColorbarScene, TitleAboveAndLabelsAroundTheBar) {
    struct Case {
        int columns;
        // Whether the y label is expected to the right of the tick labels (true) or above the
        // title (false).
        bool label_beside;
    };
    // With two columns the bar's cell leaves room to its right; with one column it does not.
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.columns);
        test::ScenePlotter p([&](test::ScenePlotter& s) {
            s.subplot(1, c.columns, 1);
            s.pseudocolor(Matrix{{0, 1}, {2, 3}});
            s.colorbar();
            s.title("kelvin");
            s.y_label("temperature");
            s.x_label("T");
        });
        p.display();
        const auto bitmaps = test::only(test::capture_redraw(p), Primitive::Bitmap);
        const Axes& bar = p.axes_list.back();
        const float left = bar.position_x * W, right = (bar.position_x + bar.position_w) * W;
        const float bottom = bar.position_y * H, top = (bar.position_y + bar.position_h) * H;
        int title = 0, below = 0, beside = 0, over_title = 0;
        for (const Primitive& b : bitmaps) {
            const test::Vertex& v = b.vertices[0];
            // A text counts as over the bar within 40 pixels of either side.
            const bool over_bar = v.x > left - 40 && v.x < right + 40;
            // The title must lie within 14 pixels above the bar's top; anything higher counts as
            // over the title.
            if (v.y > top && v.y < top + 14 && over_bar) ++title;
            if (v.y > top + 14) ++over_title;
            // More than 22 pixels below the bottom clears the tick labels, and the text stays
            // within 10 pixels of the bar's sides.
            if (v.y < bottom - 22 && v.x > left - 10 && v.x < right + 10) ++below;  // under the parent's tick labels
            // Beside means more than 24 pixels right of the bar, past its tick labels, and within
            // the middle fifth of its height.
            if (v.x > right + 24 && v.y > bottom + 0.4f * (top - bottom) && v.y < bottom + 0.6f * (top - bottom)) ++beside;
        }
        EXPECT_EQ(title, 1);  // "kelvin"
        EXPECT_EQ(below, 1);  // "T"
        // "temperature", starting inside the window either way.
        EXPECT_EQ(beside, c.label_beside ? 1 : 0);
        EXPECT_EQ(over_title, c.label_beside ? 0 : 1);
    }
}

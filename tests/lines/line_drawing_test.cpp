// Drawing lines: polylines, stipples, markers, error bars, log mapping, the 3-D branch.
#include "support/ten_by_ten.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// Marker size 6 in 400 x 300: 0.015 and 0.02 of the box.
constexpr float extent_x = 0.015f * box_w, extent_y = 0.02f * box_h;

// Draws the lines a script makes (styled red, to tell them from the black decoration)
// and returns the red primitives.
std::vector<Primitive> red_primitives(ScenePlotter& p) {
    // Bitmaps are left out; only red primitives of other kinds count as the line's drawing.
    std::vector<Primitive> out;
    for (const Primitive& prim : capture_redraw(p))
        if (prim.kind != Primitive::Bitmap && is_red(prim)) out.push_back(prim);
    return out;
}

std::size_t count_kind(const std::vector<Primitive>& all, Primitive::Kind kind) { return only(all, kind).size(); }

}  // namespace

namespace {

// A marker's expected segments as offsets (x1, y1, x2, y2) in units of its half-extent.
using Offsets = std::array<float, 4>;

// The closed outline through the corners in order.
std::vector<Offsets> closed(const std::vector<std::array<float, 2>>& corners) {
    std::vector<Offsets> out;
    // The (k + 1) % size index joins the last corner back to the first, so n corners make n
    // segments.
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const auto& a = corners[k];
        const auto& b = corners[(k + 1) % corners.size()];
        out.push_back({a[0], a[1], b[0], b[1]});
    }
    return out;
}

std::vector<std::array<float, 2>> circle_corners() {
    std::vector<std::array<float, 2>> corners;
    // Twenty corners in 18-degree steps starting at (1, 0), so a circle marker is 20 segments.
    for (int j = 0; j < 20; ++j)
        corners.push_back({static_cast<float>(std::cos(2 * M_PI * j / 20)), static_cast<float>(std::sin(2 * M_PI * j / 20))});
    return corners;
}

const std::vector<Offsets> plus = {{-1, 0, 1, 0}, {0, -1, 0, 1}};
const std::vector<Offsets> cross = {{-1, -1, 1, 1}, {1, -1, -1, 1}};

}  // namespace

// Every marker code, drawn at data (5, 4): the exact outline around the point, or the point.
TEST(LineDrawing, EveryMarkerShapeAroundItsPoint) {
    struct Case { const char* code; std::vector<Offsets> segments; std::size_t points; };
    // The star is the plus and the cross together: four segments.
    std::vector<Offsets> star = plus;
    star.insert(star.end(), cross.begin(), cross.end());
    const Case cases[] = {
        {".", {}, 1},
        {"+", plus, 0},
        {"x", cross, 0},
        {"*", star, 0},
        {"d", closed({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}), 0},
        {"^", closed({{0, 1}, {1, -1}, {-1, -1}}), 0},
        {"v", closed({{0, -1}, {1, 1}, {-1, 1}}), 0},
        {"s", closed({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}), 0},
        {"o", closed(circle_corners()), 0},
        {">", {}, 0}, {"<", {}, 0}, {"p", {}, 0}, {"h", {}, 0},  // set, but drawn as nothing
        {"Q", {}, 0}, {"none", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto p = in_axes([&](ScenePlotter& s) {
            s.plot(Sequence{5}, Sequence{4});
            s.set("r");
            s.set("Marker", c.code);
            // With no line style, only the marker is drawn for the single point.
            s.set("LineStyle", "none");
        });
        const auto drawn = red_primitives(p);
        const auto points = only(drawn, Primitive::Point);
        EXPECT_EQ(count_kind(drawn, Primitive::Line), c.segments.size());
        ASSERT_EQ(points.size(), c.points);
        if (c.points == 1) {
            // A '.' marker is one point at window (52 + 155, 33 + 97.6), i.e. (207, 130.6).
            EXPECT_NEAR(points[0].vertices[0].x, wx(5), 0.02);
            EXPECT_NEAR(points[0].vertices[0].y, wy(4), 0.02);
        }
        // Offsets are scaled by the half-extents 4.65 and 4.88; the plus's horizontal bar, for
        // example, runs from (202.35, 130.6) to (211.65, 130.6).
        for (const Offsets& o : c.segments)
            EXPECT_EQ(count_segments(drawn, wx(5) + o[0] * extent_x, wy(4) + o[1] * extent_y,
                                     wx(5) + o[2] * extent_x, wy(4) + o[3] * extent_y, 0.02f), 1)
                << o[0] << " " << o[1] << " " << o[2] << " " << o[3];
    }
}

TEST(LineDrawing, StyleAndMarkerDecideWhatIsDrawn) {
    struct Case { const char* style; const char* marker; std::size_t segments; };
    // With three points, a drawn style gives two segments, 'o' gives 3 × 20 = 60 and '+' adds 3 ×
    // 2 = 6.
    const Case cases[] = {
        {"-", "none", 2},        // the polyline through three points
        {"- -", "none", 2},
        {"none", "o", 60},       // circles only
        {"-", "+", 2 + 6},
        {"none", "none", 0},
        {"bogus", "none", 2},    // an unknown style still draws, with the inherited stipple
    };
    for (const Case& c : cases) {
        auto p = in_axes([&](ScenePlotter& s) {
            s.plot(Sequence{1, 5, 9}, Sequence{2, 8, 2});
            s.set("r");
            s.set("LineStyle", c.style);
            s.set("Marker", c.marker);
        });
        const auto drawn = red_primitives(p);
        EXPECT_EQ(drawn.size(), c.segments) << c.style << " " << c.marker;
        // Positions are checked only when the polyline alone is drawn.
        if (std::string(c.marker) == "none" && c.segments == 2) {
            EXPECT_EQ(count_segments(drawn, wx(1), wy(2), wx(5), wy(8)), 1);
            EXPECT_EQ(count_segments(drawn, wx(5), wy(8), wx(9), wy(2)), 1);
        }
    }
}

TEST(LineDrawing, OnePointDrawsNoSegmentButItsMarker) {
    auto p = in_axes([](ScenePlotter& s) {
        s.plot(Sequence{5}, Sequence{5});
        s.set("r");
        s.plot(Sequence{5}, Sequence{5});
        s.set("r");
        s.set("Marker", "s");
    });
    // Neither one-point line draws a segment, and the first has no marker set, so the four
    // primitives are the square marker's four sides.
    EXPECT_EQ(red_primitives(p).size(), 4u);
}

TEST(LineDrawing, StippleLeftForTheNextObject) {
    struct Case { const char* style; const char* marker; bool enabled; GLint pattern; };
    // 0xCCCC is the pattern the dotted first line leaves. A solid style and the 'o' and 'h'
    // markers leave stipple disabled, while an unknown style or none leaves the previous pattern
    // on.
    const Case cases[] = {
        {":", "none", true, 0xCCCC},   {"- -", "none", true, 0xF0F0}, {"-.", "none", true, 0x087F},
        {"-", "none", false, 0xCCCC},  {"bogus", "none", true, 0xCCCC}, {"none", "none", true, 0xCCCC},
        {":", "o", false, 0xCCCC},     {":", "h", false, 0xCCCC},
    };
    for (const Case& c : cases) {
        // A dotted line first, then the line under test.
        auto p = in_axes([&](ScenePlotter& s) {
            s.plot(Sequence{1, 2}, Sequence{1, 2});
            s.set(":");
            s.plot(Sequence{1, 2}, Sequence{1, 2});
            s.set("LineStyle", c.style);
            s.set("Marker", c.marker);
        });
        // The GL state is read after a full display, so it shows what the last line drew with.
        p.display();
        GLint pattern = 0;
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        EXPECT_EQ(glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE, c.enabled) << c.style << " " << c.marker;
        if (c.enabled) {
            EXPECT_EQ(pattern, c.pattern) << c.style << " " << c.marker;
        }
    }
}

TEST(LineDrawing, ColourWidthAndPointSize) {
    auto p = in_axes([](ScenePlotter& s) {
        s.plot(Sequence{1, 2}, Sequence{1, 2});
        s.set("ubr");
        s.set("LineWidth", 2.5f);
        s.set(".");
    });
    const auto drawn = capture_redraw(p);
    // Both points carry the colour the style string set. The width 2.5 must show in both the line
    // width and the point size read back from GL.
    const auto points = only(drawn, Primitive::Point);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].vertices[0].r, 0.4, 0.01);
    EXPECT_NEAR(points[0].vertices[0].g, 0.2, 0.01);
    EXPECT_NEAR(points[0].vertices[0].b, 0, 0.01);
    GLfloat width = 0, size = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(width, 2.5f);
    EXPECT_EQ(size, 2.5f);
}

TEST(LineDrawing, ErrorBarsFourStripsPerPoint) {
    auto p = in_axes([](ScenePlotter& s) {
        s.plot_error_bars(Sequence{2, 6}, Sequence{5, 5}, Sequence{1, 2}, Sequence{3, 1});
        s.set("r");
    });
    const auto drawn = red_primitives(p);
    // One polyline segment between the two points, plus four segments per point: the vertical bar,
    // a mid tick and two caps.
    EXPECT_EQ(drawn.size(), 1u + 2 * 4);
    // First point (2, 5) with plus 1 and minus 3: the bar runs from y 6 down to 2.
    const float px = wx(2), top = wy(6), bottom = wy(2), mid = wy(5);
    EXPECT_EQ(count_segments(drawn, px, top, px, bottom), 1);
    EXPECT_EQ(count_segments(drawn, px - extent_x, mid, px + extent_x, mid, 0.02f), 1);
    EXPECT_EQ(count_segments(drawn, px - extent_x, top, px + extent_x, top, 0.02f), 1);
    EXPECT_EQ(count_segments(drawn, px - extent_x, bottom, px + extent_x, bottom, 0.02f), 1);
    // Second point (6, 5) with plus 2 and minus 1: the bar runs from y 7 down to 4.
    EXPECT_EQ(count_segments(drawn, wx(6), wy(7), wx(6), wy(4)), 1);
}

TEST(LineDrawing, UnequalSequencesDrawTheCommonLength) {
    auto p = in_axes([](ScenePlotter& s) {
        s.plot(Sequence{1, 2, 3, 4, 5}, Sequence{1, 2, 3});
        s.set("r");
        s.set("o");
        s.plot_error_bars(Sequence{1, 2, 3}, Sequence{1, 2, 3}, Sequence{1, 1, 1});
        s.set("r");
        Line* l = s.current_line_record();
        l->error_minus.pop_back();  // two complete error bars
        l->x_data.push_back(4);     // a polyline of four points
        l->y_data.push_back(4);
    });
    const auto drawn = red_primitives(p);
    // The first line has three common points drawn as circles only (60 segments). The error-bar
    // line draws a three-segment polyline through four points and two complete error bars (8).
    EXPECT_EQ(drawn.size(), 3u * 20 + 3 + 2 * 4);
}

TEST(LineDrawing, LogarithmicMapping) {
    // Log limits 1..100 and 1..1000: x of 10 lies halfway (wx(5)), and y of 10 lies a third of the
    // way up (wy(10 / 3)).
    auto p = ScenePlotter(
        [](ScenePlotter& s) {
            s.axis(1, 100, 1, 1000);
            s.plot_log_xy(Sequence{1, 10, 100}, Sequence{1000, 10, 1});
            s.set("r");
        },
        400, 300);
    const auto drawn = red_primitives(p);
    EXPECT_EQ(count_segments(drawn, wx(0), wy(10), wx(5), wy(10.0 / 3)), 1);
    EXPECT_EQ(count_segments(drawn, wx(5), wy(10.0 / 3), wx(10), wy(0)), 1);
}

namespace {

// A plotter holding one line in one axes, drawn directly in the cube view -1..1.
struct DirectLine : ::testing::Test {
    // The line lists are filled directly and draw_line is called without a scene; z holds only two
    // values against three for x and y.
    Plotter p;
    void SetUp() override {
        p.reshape(window_width, window_height);
        Axes a;
        a.view_type = view_3d;
        a.z_lim_max = 10;
        p.axes_list.push_back(a);
        Line l;
        l.color = "r";
        l.line_style = ":";
        l.marker = "o";
        l.x_data = {0, 5, 10};
        l.y_data = {0, 5, 10};
        l.z_data = {5, 5};
        p.line_list.push_back(l);
        p.current_axes = p.current_line = 0;
    }
    std::vector<Primitive> draw() {
        return capture([&] {
            glViewport(0, 0, window_width, window_height);
            glLoadIdentity();
            glOrtho(-1, 1, -1, 1, -2, 2);
            p.draw_line();
        });
    }
};

}  // namespace

TEST_F(DirectLine, ThreeDimensionsDrawThePlainPolylineOnly) {
    for (const bool stipple : {true, false}) {
        // draw_line must leave the stipple state exactly as the test set it.
        if (stipple) glEnable(GL_LINE_STIPPLE);
        else glDisable(GL_LINE_STIPPLE);
        const auto drawn = draw();
        ASSERT_EQ(drawn.size(), 1u) << "no circles, and the polyline stops where z does";
        EXPECT_EQ(count_segments(drawn, 0, 0, 400, 300), 1);
        // The test expects depth 0.5 for the second vertex, whose z is 5.
        EXPECT_NEAR(drawn[0].vertices[1].z, 0.5, 1e-3);
        EXPECT_EQ(glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE, stipple);
    }
    // GL state outlives the test, so stipple is switched off for whatever runs next.
    glDisable(GL_LINE_STIPPLE);
}

TEST_F(DirectLine, OtherAxesKindsDrawNothing) {
    // A colorbar view draws no line at all.
    p.axes_list[0].view_type = view_colorbar;
    EXPECT_TRUE(draw().empty());
}

TEST_F(DirectLine, DebugTraceEndsWithABlank) {
    p.debug = 1;
    p.mode = display_pass;
    p.line_list[0].handle = 103;
    ::testing::internal::CaptureStdout();
    draw();
    // stdout is flushed so the buffered trace reaches the capture before it is read; the trace
    // must end with a blank before the newline.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "mode: 2 handle:  103 Line \n");
}

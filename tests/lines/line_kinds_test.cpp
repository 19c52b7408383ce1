// Steps, stems, vector fields and reference lines: their data calls and what they draw.
#include "support/ten_by_ten.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The red line segments a redraw draws (the objects under test are styled red).
std::vector<Primitive> red_segments(ScenePlotter& p) {
    std::vector<Primitive> out;
    for (const Primitive& prim : capture_redraw(p))
        if (prim.kind == Primitive::Line && is_red(prim)) out.push_back(prim);
    return out;
}

// The segments of an arrow from (x, y) to (x + u, y + v), data units, with its head shaped
// in window pixels: back a quarter of the shaft, out a tenth of it to each side.
std::array<std::array<float, 4>, 3> arrow_segments(double x, double y, double u, double v) {
    const float tx = wx(x), ty = wy(y), hx = wx(x + u), hy = wy(y + v);
    const float dx = hx - tx, dy = hy - ty;
    const float bx = hx - 0.25f * dx, by = hy - 0.25f * dy;
    return {{{tx, ty, hx, hy}, {bx - 0.1f * dy, by + 0.1f * dx, hx, hy}, {bx + 0.1f * dy, by - 0.1f * dx, hx, hy}}};
}

void expect_arrow(const std::vector<Primitive>& drawn, double x, double y, double u, double v) {
    for (const auto& s : arrow_segments(x, y, u, v))
        EXPECT_EQ(count_segments(drawn, s[0], s[1], s[2], s[3], 0.05f), 1)
            << "arrow from " << x << "," << y << ": " << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
}

}  // namespace

// A 2 x 2 grid with spacing 2 on both axes; the longest arrow (0, 2) is one spacing long,
// the arrow (1, 0) half of one, the arrow (0, 0) draws nothing.
TEST(Quiver, ArrowsScaledToTheGridOrDrawnAtDataLength) {
    struct Case { const char* name; const char* auto_scale; float factor; double scale; };
    const Case cases[] = {
        {"automatic", nullptr, 0, 0.9},
        {"factor", nullptr, 2, 2},
        {"off", "off", 0, 1},
        {"off ignores the factor", "off", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = in_axes([&](ScenePlotter& s) {
            s.quiver(Matrix{{2, 4}, {2, 4}}, Matrix{{2, 2}, {4, 4}}, Matrix{{1, 0}, {0, 0}}, Matrix{{0, 0}, {0, 2}});
            s.set("r");
            if (c.auto_scale) s.set("AutoScale", c.auto_scale);
            if (c.factor > 0) s.set("AutoScaleFactor", c.factor);
        });
        const auto drawn = red_segments(p);
        EXPECT_EQ(drawn.size(), 6u);  // two arrows, three segments each
        expect_arrow(drawn, 2, 2, c.scale * 1, 0);
        expect_arrow(drawn, 4, 4, 0, c.scale * 2);
    }
}

// The grid is read from the tails' distinct values, so a grid of unequal spacings (1 along
// x, 4 along y) scales an arrow by its length in cells of each axis.
TEST(Quiver, UnequalSpacingsMeasureArrowsInCells) {
    auto p = in_axes([](ScenePlotter& s) {
        s.quiver(Sequence{1, 2, 1, 2}, Sequence{1, 1, 5, 5}, Sequence{0.5, 0, 0, 0}, Sequence{0, 0, 0, 1});
        s.set("r");
        s.set("AutoScaleFactor", 1.0f);
    });
    // (0.5, 0) is half an x cell, (0, 1) a quarter of a y cell: the first is the longest.
    const auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 6u);
    expect_arrow(drawn, 1, 1, 1, 0);
    expect_arrow(drawn, 2, 5, 0, 2);
}

TEST(Quiver, ComponentsThatAreNotFiniteOrZeroDrawNothing) {
    struct Case { const char* name; Sequence x, y, u, v; std::size_t arrows; };
    const Case cases[] = {
        {"NaN u", {1, 2, 3}, {1, 1, 1}, {not_a_number, 1, 1}, {1, 1, 1}, 2},
        {"infinite v", {1, 2, 3}, {1, 1, 1}, {1, 1, 1}, {1, -infinity, 1}, 2},
        {"NaN tail", {1, not_a_number, 3}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 2},
        {"all zero", {1, 2, 3}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0},
        {"mismatched lengths: the common part", {1, 2, 3, 4}, {1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1}, 3},
        {"empty", {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = in_axes([&](ScenePlotter& s) {
            s.quiver(c.x, c.y, c.u, c.v);
            s.set("r");
        });
        EXPECT_EQ(red_segments(p).size(), 3 * c.arrows);
    }
}

TEST(Quiver, ComponentsAloneStandOnColumnAndRowNumbers) {
    auto p = in_axes([](ScenePlotter& s) {
        s.quiver(Matrix{{1, 1, 1}, {1, 1, 1}}, Matrix{{0, 0, 0}, {0, 0, 0}});
        s.set("r");
        s.set("AutoScale", "off");
    });
    const auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 18u);
    for (const double row : {1.0, 2.0})
        for (const double column : {1.0, 2.0, 3.0}) expect_arrow(drawn, column, row, 1, 0);
}

// Matrices of different shapes give the rows and columns all of them hold.
TEST(Quiver, MismatchedMatricesDrawTheirCommonPart) {
    auto p = in_axes([](ScenePlotter& s) {
        s.quiver(Matrix{{1, 2, 3}, {1, 2}}, Matrix{{1, 1, 1}, {2, 2, 2}, {3}}, Matrix{{1, 1, 1}, {1, 1, 1}}, Matrix{{0, 0, 0}, {0, 0, 0}});
        s.set("r");
    });
    EXPECT_EQ(red_segments(p).size(), 3u * 5);
}

// Automatic limits take in the tips, so that the arrows at the edge show whole.
TEST(Quiver, AutomaticLimitsHoldTheTips) {
    ScenePlotter p([](ScenePlotter& s) { s.quiver(Sequence{0, 1}, Sequence{0, 0}, Sequence{3, 0}, Sequence{0, -2}); }, 400, 300);
    p.display();
    const Axes& a = p.axes_list.back();
    // Spacing 1 along both axes (y has one value): the longest arrow (3, 0) becomes 0.9 long.
    EXPECT_LE(a.x_lim_min, 0.0);
    EXPECT_GE(a.x_lim_max, 1.0);
    EXPECT_LE(a.y_lim_min, -0.6);
    EXPECT_GE(a.y_lim_max, 0.0);
}

TEST(Stairs, EachValueHoldsUntilTheNextX) {
    auto p = in_axes([](ScenePlotter& s) {
        s.stairs(Sequence{1, 3, 6}, Sequence{2, 5, 4});
        s.set("r");
    });
    const auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(count_segments(drawn, wx(1), wy(2), wx(3), wy(2)), 1);
    EXPECT_EQ(count_segments(drawn, wx(3), wy(2), wx(3), wy(5)), 1);
    EXPECT_EQ(count_segments(drawn, wx(3), wy(5), wx(6), wy(5)), 1);
    EXPECT_EQ(count_segments(drawn, wx(6), wy(5), wx(6), wy(4)), 1);
}

// A point that is not finite ends a run of steps; the next finite point starts another.
TEST(Stairs, NaNBreaksTheSteps) {
    auto p = in_axes([](ScenePlotter& s) {
        s.stairs(Sequence{1, 2, 3, 4, 5}, Sequence{1, 2, not_a_number, 4, 5});
        s.set("r");
    });
    const auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(count_segments(drawn, wx(2), wy(1), wx(2), wy(2)), 1);
    EXPECT_EQ(count_segments(drawn, wx(4), wy(4), wx(5), wy(4)), 1);
    EXPECT_EQ(count_segments(drawn, wx(2), wy(2), wx(4), wy(2)), 0);
}

TEST(Stairs, MarkersAtThePointsOnLogAxes) {
    auto p = in_axes([](ScenePlotter& s) {
        s.stairs(Sequence{1, 3}, Sequence{1, 100});
        s.set("r");
        s.set("Marker", "+");
        if (Axes* a = s.current_axes_record()) {
            a->y_log = 1;
            a->y_lim_min = 1;
            a->y_lim_max = 1e4;  // 100 sits half way up
        }
        s.axis(0, 10, 1, 1e4);
    });
    const auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 2u + 2 * 2);  // across and up, and two plus markers
    EXPECT_EQ(count_segments(drawn, wx(3), box_y, wx(3), box_y + box_h / 2), 1);
}

TEST(Stem, StemsFromTheBaseValueWithCirclesOnTop) {
    struct Case { const char* name; float base; std::size_t marker_segments; };
    const Case cases[] = {{"base 0, circles", 0, 2 * 20}, {"base 3", 3, 2 * 20}, {"restyled marker", 0, 2 * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = in_axes([&](ScenePlotter& s) {
            s.stem(Sequence{2, 6}, Sequence{5, 8});
            s.set("r");
            if (c.base != 0) s.set("BaseValue", c.base);
            if (c.marker_segments == 4) s.set("Marker", "+");
        });
        const auto drawn = red_segments(p);
        EXPECT_EQ(drawn.size(), 2 + c.marker_segments);
        EXPECT_EQ(count_segments(drawn, wx(2), wy(c.base), wx(2), wy(5)), 1);
        EXPECT_EQ(count_segments(drawn, wx(6), wy(c.base), wx(6), wy(8)), 1);
    }
}

TEST(Stem, AutomaticLimitsReachTheBase) {
    ScenePlotter p([](ScenePlotter& s) { s.stem(Sequence{1, 2}, Sequence{5, 8}); }, 400, 300);
    p.display();
    EXPECT_LE(p.axes_list.back().y_lim_min, 0.0);
}

namespace {

// A line over x and y 0..10 with automatic limits, then the reference lines under test.
ScenePlotter beside_data(std::function<void(ScenePlotter&)> references) {
    return ScenePlotter(
        [references](ScenePlotter& s) {
            s.plot(Sequence{0, 10}, Sequence{0, 10});
            references(s);
        },
        400, 300);
}

}  // namespace

// Values far outside, NaN and infinite ones leave the limits where the data put them.
TEST(ReferenceLines, NeverWidenTheLimits) {
    auto plain = beside_data([](ScenePlotter&) {});
    plain.display();
    const Axes expected = plain.axes_list.back();
    auto p = beside_data([](ScenePlotter& s) {
        s.xline(Sequence{-50, 5, not_a_number, infinity});
        s.yline(1e9);
    });
    p.display();
    const Axes& a = p.axes_list.back();
    EXPECT_EQ(a.x_lim_min, expected.x_lim_min);
    EXPECT_EQ(a.x_lim_max, expected.x_lim_max);
    EXPECT_EQ(a.y_lim_min, expected.y_lim_min);
    EXPECT_EQ(a.y_lim_max, expected.y_lim_max);
}

// Lines span the box whatever the limits, and move with a zoom; the values that are not
// finite draw nothing.
TEST(ReferenceLines, AcrossTheBoxAndFollowingTheZoom) {
    auto p = in_axes([](ScenePlotter& s) {
        s.xline(Sequence{4, not_a_number, -infinity});
        s.set("r");
        s.yline(Sequence{2, 6});
        s.set("r");
        s.set(":");
    });
    auto drawn = red_segments(p);
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(count_segments(drawn, wx(4), box_y, wx(4), box_y + box_h), 1);
    EXPECT_EQ(count_segments(drawn, box_x, wy(2), box_x + box_w, wy(2)), 1);
    EXPECT_EQ(count_segments(drawn, box_x, wy(6), box_x + box_w, wy(6)), 1);

    // The user zooms to x 2..7 and y 0..5: the line at x = 4 moves, the one at y = 6 leaves.
    Axes& a = p.axes_list.back();
    a.view.x = AxisView{1, 2, 7, 0, 10};
    a.view.y = AxisView{1, 0, 5, 0, 10};
    drawn = red_segments(p);
    EXPECT_EQ(count_segments(drawn, box_x + box_w * 0.4f, box_y, box_x + box_w * 0.4f, box_y + box_h), 1);
    EXPECT_EQ(count_segments(drawn, box_x, box_y + box_h * 0.4f, box_x + box_w, box_y + box_h * 0.4f), 1);
}

// A label is drawn beside each line the limits show, in the export too.
TEST(ReferenceLines, LabelsBesideTheLinesInTheExport) {
    ScratchDir dir;
    auto p = in_axes([](ScenePlotter& s) {
        s.xline(Sequence{3, 20}, "onset");
        s.yline(5, "threshold");
    });
    p.display();
    ASSERT_TRUE(p.export_file("out.eps"));
    const std::string eps = dir.read("out.eps");
    std::size_t onsets = 0;
    for (std::size_t at = eps.find("(onset)"); at != std::string::npos; at = eps.find("(onset)", at + 1)) ++onsets;
    EXPECT_EQ(onsets, 1u);  // x = 20 lies outside the limits
    EXPECT_NE(eps.find("(threshold)"), std::string::npos);
}

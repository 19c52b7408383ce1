// Data tips: the nearest drawn point within 5 pixels of the resting pointer, shown from
// the frame drawn once it has rested, pinned by a click, never exported.
#include "support/ten_by_ten.h"

#include "interact/data_tips.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr int window_h = 300;

// The window pixel (y downwards, as the mouse reports it) of data (x, y) plus an offset.
int mouse_x(double x, int dx = 0) { return static_cast<int>(std::lround(wx(x))) + dx; }
int mouse_y(double y, int dy = 0) { return window_h - static_cast<int>(std::lround(wy(y))) + dy; }

// A line through (1, 1) ... (9, 9), red, and whatever else the test adds.
ScenePlotter diagonal(std::function<void(ScenePlotter&)> more = {}) {
    return in_axes([more](ScenePlotter& s) {
        s.plot(Sequence{1, 2, 3, 4, 5, 6, 7, 8, 9}, Sequence{1, 2, 3, 4, 5, 6, 7, 8, 9});
        s.set("r");
        if (more) more(s);
    });
}

// The pointer moves to (x, y) and has rested there long enough once the next frame is drawn.
void rest_at(Plotter& p, int x, int y) {
    p.passive_motion(x, y);
    p.data_tip_rest_ms = 0;
}

// Whether a redraw shows a tip: its box, filled in pale yellow.
bool tip_drawn(ScenePlotter& p) {
    for (const Primitive& prim : only(capture_redraw(p), Primitive::Polygon))
        if (near(prim.vertices[0].r, 1, 0.01f) && near(prim.vertices[0].g, 1, 0.01f) && near(prim.vertices[0].b, 0.85f, 0.01f))
            return true;
    return false;
}

}  // namespace

TEST(DataTips, TheNearestPointWithinFivePixels) {
    struct Case { const char* name; int dx, dy; bool shown; };
    const Case cases[] = {
        {"on the point", 0, 0, true},
        {"4 pixels away", 3, 3, true},
        {"5 pixels above (4.8 from the point)", 0, -5, true},
        {"just beyond 5 pixels", 4, 4, false},
        {"6 pixels across", 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = diagonal();
        p.display();
        rest_at(p, mouse_x(3, c.dx), mouse_y(3, c.dy));
        p.display();
        EXPECT_EQ(p.data_tip.line >= 0, c.shown);
        if (c.shown) {
            EXPECT_EQ(p.data_tip.point, 2u);
            EXPECT_EQ(p.data_tip_text(), "x = 3.0, y = 3.0");
        }
    }
}

TEST(DataTips, ATimeAxisTipReadsItsTime) {
    auto p = diagonal([](ScenePlotter& s) { s.x_time("utc"); });
    p.display();
    rest_at(p, mouse_x(3), mouse_y(3));
    p.display();
    EXPECT_EQ(p.data_tip_text(), "x = 1970-01-01 00:00:03.000, y = 3.0");
}

// On a reversed y axis ("ij") the tip is found, and its marker drawn, where the point is
// drawn: (3, 3) lies where (3, 7) would lie on an upward axis.
TEST(DataTips, WhereThePointIsDrawnOnAReversedYAxis) {
    auto p = diagonal([](ScenePlotter& s) { s.axis("ij"); });
    p.display();
    rest_at(p, mouse_x(3), mouse_y(7));
    p.display();
    ASSERT_GE(p.data_tip.line, 0);
    EXPECT_EQ(p.data_tip.point, 2u);
    const auto marker = p.data_tip_pixel();
    ASSERT_TRUE(marker);
    EXPECT_NEAR((*marker)[0], mouse_x(3), 1);
    EXPECT_NEAR((*marker)[1], mouse_y(7), 1);
}

// Of two lines with points near the pointer, the nearer point wins; arrows and reference
// lines carry no tips, steps and stems do.
TEST(DataTips, NearerPointOfAnyLineThatMarksPoints) {
    auto p = diagonal([](ScenePlotter& s) {
        s.stem(Sequence{5.05}, Sequence{5});
        s.quiver(Sequence{5}, Sequence{5}, Sequence{1}, Sequence{0});
        s.xline(5);
    });
    p.display();
    rest_at(p, mouse_x(5.05), mouse_y(5));
    p.display();
    ASSERT_GE(p.data_tip.line, 0);
    EXPECT_EQ(p.line_list[static_cast<std::size_t>(p.data_tip.line)].kind, line_stem);

    auto arrows = in_axes([](ScenePlotter& s) {
        s.quiver(Sequence{5}, Sequence{5}, Sequence{1}, Sequence{0});
        s.yline(5);
    });
    arrows.display();
    rest_at(arrows, mouse_x(5), mouse_y(5));
    arrows.display();
    EXPECT_LT(arrows.data_tip.line, 0);
}

// Decided when a frame is drawn: not before the pointer has rested half a second, and a
// motion hides it again.
TEST(DataTips, ShownOnlyOnceThePointerHasRested) {
    auto p = diagonal();
    p.display();
    p.passive_motion(mouse_x(4), mouse_y(4));
    EXPECT_FALSE(tip_drawn(p));
    p.data_tip.moved_at_ms -= p.data_tip_rest_ms;  // as if half a second went by
    EXPECT_TRUE(tip_drawn(p));
    p.passive_motion(mouse_x(4), mouse_y(4));
    EXPECT_FALSE(tip_drawn(p));
}

// A click while a tip shows pins it; the pointer may leave; the next click elsewhere, or
// "h", lets it go.
TEST(DataTips, PinnedByAClickUntilAClickElsewhereOrH) {
    auto p = diagonal();
    p.display();
    rest_at(p, mouse_x(6), mouse_y(6));
    p.display();
    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, mouse_x(6), mouse_y(6));
    p.mouse(GLUT_LEFT_BUTTON, GLUT_UP, mouse_x(6), mouse_y(6));
    EXPECT_EQ(p.data_tip.pinned, 1);
    p.passive_motion(mouse_x(1, 2), mouse_y(9));
    p.data_tip_rest_ms = 500;
    EXPECT_TRUE(tip_drawn(p));
    EXPECT_EQ(p.data_tip.point, 5u);

    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, mouse_x(1, 2), mouse_y(9));
    p.mouse(GLUT_LEFT_BUTTON, GLUT_UP, mouse_x(1, 2), mouse_y(9));
    EXPECT_FALSE(tip_drawn(p));

    rest_at(p, mouse_x(6), mouse_y(6));
    p.display();
    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, mouse_x(6), mouse_y(6));
    p.mouse(GLUT_LEFT_BUTTON, GLUT_UP, mouse_x(6), mouse_y(6));
    p.passive_motion(0, 0);
    p.data_tip_rest_ms = 500;
    p.keyboard('h', 0, 0);
    EXPECT_FALSE(tip_drawn(p));
}

TEST(DataTips, NeverInAnExport) {
    ScratchDir dir;
    auto p = diagonal();
    p.display();
    rest_at(p, mouse_x(6), mouse_y(6));
    p.display();
    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, mouse_x(6), mouse_y(6));  // pinned as well
    ASSERT_TRUE(p.export_file("tip.eps"));
    ASSERT_TRUE(p.export_file("tip.svg"));
    EXPECT_EQ(dir.read("tip.eps").find("x = "), std::string::npos);
    EXPECT_EQ(dir.read("tip.svg").find("x = "), std::string::npos);
    EXPECT_TRUE(tip_drawn(p));  // still on screen
}

// The binary search over increasing x finds what measuring every point finds, on log axes
// too; x that is not increasing is measured point by point.
TEST(NearestPoint, AgreesWithMeasuringEveryPoint) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(0, 0.02), value(1, 9);
    Line increasing, shuffled;
    for (double x = 1; x < 9; x += step(random)) {
        increasing.x_data.push_back(x);
        increasing.y_data.push_back(value(random));
    }
    increasing.x_increasing = 1;
    shuffled = increasing;
    std::shuffle(shuffled.x_data.begin(), shuffled.x_data.end(), random);
    shuffled.x_increasing = 0;
    for (const int logarithmic : {0, 1}) {
        Axes a;
        a.x_lim_min = a.y_lim_min = 1;
        a.x_lim_max = a.y_lim_max = 10;
        a.x_log = logarithmic;
        for (const Line* l : {&increasing, &shuffled}) {
            for (int trial = 0; trial < 50; ++trial) {
                const BoxPixel pointer{value(random) * 30, value(random) * 20};
                Line every = *l;
                every.x_increasing = 0;
                const auto fast = nearest_point(*l, a, 300, 200, pointer, 5);
                const auto slow = nearest_point(every, a, 300, 200, pointer, 5);
                ASSERT_EQ(fast.has_value(), slow.has_value());
                if (fast) {
                    EXPECT_EQ(*fast, *slow);
                }
            }
        }
    }
}

TEST(NearestPoint, IncreasingOnlyWithoutDescentOrNaN) {
    constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
    struct Case { Sequence x; bool increasing; };
    const Case cases[] = {
        {{}, true}, {{1}, true}, {{1, 1, 2}, true}, {{1, 3, 2}, false},
        {{1, not_a_number, 3}, false}, {{not_a_number, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(x_increasing(c.x), c.increasing) << ::testing::PrintToString(c.x);
}

// A second y axis: data, limits, ticks and labels of its own on the right side, in the
// colour of its first line; zoom, pan and home act on both y axes.
#include "support/ten_by_ten.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// Temperature on the left (15..25), pressure on the right (990..1030), over hours 0..10.
ScenePlotter two_axes(std::function<void(ScenePlotter&)> more = {}) {
    return ScenePlotter(
        [more](ScenePlotter& s) {
            s.plot(Sequence{0, 10}, Sequence{15, 25});
            s.set("r");
            s.y_label("temperature");
            s.yyaxis("right");
            s.plot(Sequence{0, 10}, Sequence{990, 1030});
            s.set("b");
            s.y_label("pressure");
            if (more) more(s);
        },
        400, 300);
}

const Axes& scene_axes(const Plotter& p) { return p.axes_list.back(); }

}  // namespace

TEST(RightAxis, LimitsOfItsOwnAndLinesMappedThroughThem) {
    auto p = two_axes();
    const auto drawn = capture_redraw(p);
    const Axes& a = scene_axes(p);
    EXPECT_EQ(a.y2_on, 1);
    EXPECT_NEAR(a.y_lim_min, 15 - 0.3, 1e-6);  // the margin is held in single precision
    EXPECT_NEAR(a.y_lim_max, 25 + 0.3, 1e-6);
    EXPECT_NEAR(a.y2_lim_min, 990 - 1.2, 1e-6);
    EXPECT_NEAR(a.y2_lim_max, 1030 + 1.2, 1e-6);
    EXPECT_EQ(a.y2_label, "pressure");
    EXPECT_EQ(a.y_label, "temperature");
    // Both lines run from the same corner region to the other: each spans its own axis.
    const float bottom = box_y + box_h * (0.3f / 10.6f), top = box_y + box_h * (10.3f / 10.6f);
    const float left = box_x + box_w * (0.3f / 10.6f), right = box_x + box_w * (10.3f / 10.6f);
    EXPECT_EQ(count_segments(drawn, left, bottom, right, top, 0.6f), 2);
}

// Ticks and labels on the right, in the colour of the right axis' first line, on screen and
// in the EPS; the left axis keeps its own.
TEST(RightAxis, TickLabelsOnBothSidesInTheExport) {
    ScratchDir dir;
    auto p = two_axes();
    const auto drawn = capture_redraw(p);
    const Axes& a = scene_axes(p);
    ASSERT_FALSE(a.y2_ticks.empty());
    EXPECT_EQ(a.y2_ticks.front(), 990);
    int blue_labels = 0;
    for (const Primitive& b : only(drawn, Primitive::Bitmap))
        if (b.vertices[0].x > box_x + box_w && near(b.vertices[0].b, 1, 0.01f) && near(b.vertices[0].r, 0, 0.01f))
            ++blue_labels;
    EXPECT_GE(blue_labels, static_cast<int>(a.y2_ticks.size()));
    ASSERT_TRUE(p.export_file("two.eps"));
    const std::string eps = dir.read("two.eps");
    EXPECT_NE(eps.find("(1000.0)"), std::string::npos);
    EXPECT_NE(eps.find("(20.0)"), std::string::npos);
    EXPECT_NE(eps.find("(pressure)"), std::string::npos);
    EXPECT_EQ(render_eps(dir.path() + "/two.eps", dir.path() + "/two.png"), 0);
}

// A right axis set by axis() and logarithmic by plot_log_y, while the left stays automatic.
TEST(RightAxis, ManualAndLogarithmicOnTheRightOnly) {
    auto p = ScenePlotter(
        [](ScenePlotter& s) {
            s.plot(Sequence{0, 10}, Sequence{0, 1});
            s.yyaxis("right");
            s.plot_log_y(Sequence{0, 10}, Sequence{1, 1000});
            s.axis(0, 0, 1, 1e4);
            s.yyaxis("left");
            s.plot(Sequence{0, 10}, Sequence{-1, 2});
        },
        400, 300);
    p.display();
    const Axes& a = scene_axes(p);
    EXPECT_EQ(a.y_log, 0);
    EXPECT_EQ(a.y2_log, 1);
    EXPECT_EQ(a.y2_lim_min, 1);
    EXPECT_EQ(a.y2_lim_max, 1e4);
    EXPECT_LT(a.y_lim_min, -1);  // the third line went to the left axis
    EXPECT_GT(a.y_lim_max, 2);
    EXPECT_EQ(p.line_list[p.line_list.size() - 1].y_axis, 0);
}

// The wheel zooms both y axes about the same fraction of the box; home brings both back.
TEST(RightAxis, ZoomPanAndHomeActOnBoth) {
    auto p = two_axes();
    p.display();
    const Axes before = scene_axes(p);
    const int x = 200, y = 300 - static_cast<int>(box_y + box_h / 4);
    p.mouse(3, GLUT_DOWN, x, y);
    const Axes a = scene_axes(p);
    const double f_left = (a.y_lim_min - before.y_lim_min) / (before.y_lim_max - before.y_lim_min);
    const double f_right = (a.y2_lim_min - before.y2_lim_min) / (before.y2_lim_max - before.y2_lim_min);
    EXPECT_GT(f_left, 0);
    EXPECT_NEAR(f_left, f_right, 1e-9);
    // A drag down by a quarter of the box moves both by a quarter of their spans.
    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, 150);
    p.motion(x, 150 + static_cast<int>(box_h / 4));
    p.mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, 150 + static_cast<int>(box_h / 4));
    p.display();
    const Axes& panned = scene_axes(p);
    EXPECT_GT(panned.y2_lim_min, a.y2_lim_min);
    p.keyboard('h', 0, 0);
    EXPECT_NEAR(scene_axes(p).y2_lim_min, before.y2_lim_min, 1e-9);
    EXPECT_NEAR(scene_axes(p).y_lim_max, before.y_lim_max, 1e-9);
}

// A right axis without data keeps its default limits, and one with no left data leaves the
// left axis at its own.
TEST(RightAxis, NoDataOnOneSide) {
    auto p = ScenePlotter(
        [](ScenePlotter& s) {
            s.plot(Sequence{0, 1}, Sequence{0, 1});
            s.yyaxis("right");
        },
        400, 300);
    const auto drawn = capture_redraw(p);
    const Axes& a = scene_axes(p);
    EXPECT_EQ(a.y2_on, 1);
    EXPECT_EQ(a.y2_lim_min, 0);
    EXPECT_EQ(a.y2_lim_max, 10);
    EXPECT_FALSE(a.y2_ticks.empty());
}

// A second y axis: data, limits, ticks and labels of its own on the right side, in the
// colour of its first line and with room for them beside the box; zoom, pan, home and
// data tips act on both y axes.
#include "support/scene_plotter.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr int W = 400, H = 300;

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
        W, H);
}

const Axes& scene_axes(const Plotter& p) { return p.axes_list.back(); }

// The box in window pixels (origin bottom-left).
struct Box {
    float x, y, w, h;
};
Box box_of(const Axes& a) { return {a.position_x * W, a.position_y * H, a.position_w * W, a.position_h * H}; }

bool is_blue(const Vertex& v) { return near(v.b, 1, 0.01f) && near(v.r, 0, 0.01f) && near(v.g, 0, 0.01f); }

}  // namespace

TEST(RightAxis, LimitsOfItsOwnAndLinesMappedThroughThem) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "ij" : "xy");
        auto p = two_axes([reversed](ScenePlotter& s) { s.axis(reversed ? "ij" : "xy"); });
        const auto drawn = capture_redraw(p);
        const Axes& a = scene_axes(p);
        EXPECT_EQ(a.y2_on, 1);
        EXPECT_NEAR(a.y_lim_min, 15 - 0.3, 1e-6);  // the margin is held in single precision
        EXPECT_NEAR(a.y_lim_max, 25 + 0.3, 1e-6);
        EXPECT_NEAR(a.y2_lim_min, 990 - 1.2, 1e-6);
        EXPECT_NEAR(a.y2_lim_max, 1030 + 1.2, 1e-6);
        EXPECT_EQ(a.y2_label, "pressure");
        EXPECT_EQ(a.y_label, "temperature");
        // Both lines run between the same two corners of the box: each spans its own axis.
        const Box b = box_of(a);
        float bottom = b.y + b.h * (0.3f / 10.6f), top = b.y + b.h * (10.3f / 10.6f);
        if (reversed) std::swap(bottom, top);
        const float left = b.x + b.w * (0.3f / 10.6f), right = b.x + b.w * (10.3f / 10.6f);
        EXPECT_EQ(count_segments(drawn, left, bottom, right, top, 0.6f), 2);
    }
}

// Ticks and labels on the right, in the colour of the right axis' first line, inside the
// window on screen and in the EPS: the box leaves room for them. The left axis keeps its own.
TEST(RightAxis, TickLabelsAndLabelOnTheRightHaveRoom) {
    ScratchDir dir;
    auto p = two_axes();
    const auto drawn = capture_redraw(p);
    const Axes& a = scene_axes(p);
    const Box b = box_of(a);
    ASSERT_FALSE(a.y2_ticks.empty());
    EXPECT_EQ(a.y2_ticks.front(), 990);
    int blue_texts = 0;
    float rightmost = 0;
    for (const Primitive& t : only(drawn, Primitive::Bitmap))
        if (t.vertices[0].x > b.x + b.w && is_blue(t.vertices[0])) {
            ++blue_texts;
            rightmost = std::max(rightmost, t.vertices[0].x);
        }
    EXPECT_EQ(blue_texts, static_cast<int>(a.y2_ticks.size()) + 1);  // tick labels and the label
    EXPECT_LT(rightmost, static_cast<float>(W)) << rightmost;
    // Without the right axis the box reaches further right.
    auto left_only = ScenePlotter([](ScenePlotter& s) { s.plot(Sequence{0, 10}, Sequence{15, 25}); }, W, H);
    left_only.display();
    const Box wide = box_of(scene_axes(left_only));
    EXPECT_LT(b.x + b.w, wide.x + wide.w) << b.x + b.w;
    ASSERT_TRUE(p.export_file("two.eps"));
    const std::string eps = dir.read("two.eps");
    for (const char* text : {"(1000.0)", "(990.0)", "(20.0)", "(pressure)", "(temperature)"})
        EXPECT_NE(eps.find(text), std::string::npos) << text;
    EXPECT_EQ(render_eps(dir.path() + "/two.eps", dir.path() + "/two.png"), 0);
}

// Patches and images follow the right axis too: a bar of height 1000 and an image of rows
// 1000..1010 fill the box drawn against the right limits, where the left ones (0..1) would
// put them far above it.
TEST(RightAxis, PatchesAndImagesDrawnAgainstIt) {
    for (const bool bars : {true, false}) {
        SCOPED_TRACE(bars ? "bar" : "image");
        auto p = ScenePlotter(
            [bars](ScenePlotter& s) {
                s.plot(Sequence{0, 10}, Sequence{0, 1});
                s.yyaxis("right");
                if (bars) {
                    s.bar(Sequence{5}, Sequence{1010}, 20.0f);
                } else {
                    s.imagesc(Sequence{0, 10}, Sequence{1000, 1010}, Matrix{{1, 1}, {1, 1}});
                }
                s.axis(0, 10, 1000, 1010);
            },
            W, H);
        p.display();
        draw_without_swap(p);
        const Box b = box_of(scene_axes(p));
        const auto centre = pixel(static_cast<int>(b.x + b.w / 2), static_cast<int>(b.y + b.h / 2));
        EXPECT_NE(centre, (std::array<unsigned char, 3>{255, 255, 255}));
    }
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
        W, H);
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

// The wheel zooms both y axes about the same fraction of the box, a drag pans both by the
// same fraction; home brings both back.
TEST(RightAxis, ZoomPanAndHomeActOnBoth) {
    auto p = two_axes();
    p.display();
    const Axes before = scene_axes(p);
    const Box b = box_of(before);
    const int x = static_cast<int>(b.x + b.w / 2), y = H - static_cast<int>(b.y + b.h / 4);
    p.mouse(3, GLUT_DOWN, x, y);
    const Axes zoomed = scene_axes(p);
    const auto fraction = [](double v, double lo, double hi) { return (v - lo) / (hi - lo); };
    const double f_left = fraction(zoomed.y_lim_min, before.y_lim_min, before.y_lim_max);
    EXPECT_GT(f_left, 0);
    EXPECT_NEAR(f_left, fraction(zoomed.y2_lim_min, before.y2_lim_min, before.y2_lim_max), 1e-9);
    // A drag down by a quarter of the box moves both up by a quarter of their spans.
    const int quarter = static_cast<int>(std::lround(b.h / 4));
    p.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, 150);
    p.motion(x, 150 + quarter);
    p.mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, 150 + quarter);
    p.display();
    const Axes& panned = scene_axes(p);
    const double moved = quarter / static_cast<double>(b.h);
    EXPECT_NEAR(fraction(panned.y_lim_min, zoomed.y_lim_min, zoomed.y_lim_max), moved, 1e-6);
    EXPECT_NEAR(fraction(panned.y2_lim_min, zoomed.y2_lim_min, zoomed.y2_lim_max), moved, 1e-6);
    p.keyboard('h', 0, 0);
    EXPECT_NEAR(scene_axes(p).y2_lim_min, before.y2_lim_min, 1e-9);
    EXPECT_NEAR(scene_axes(p).y_lim_max, before.y_lim_max, 1e-9);
}

// A data tip finds a point of a right-axis line where that line draws it, and reads its
// value as the right axis' labels do (the left axis' format would round it to 0.00).
TEST(RightAxis, DataTipsFindPointsOfTheRightAxisWhereTheyAreDrawn) {
    auto p = ScenePlotter(
        [](ScenePlotter& s) {
            s.plot(Sequence{0, 10}, Sequence{0, 10});
            s.yyaxis("right");
            s.plot(Sequence{2, 5, 8}, Sequence{0.001, 0.003, 0.002});
        },
        W, H);
    p.display();
    const Axes& a = scene_axes(p);
    const Box b = box_of(a);
    const double fx = (5 - a.x_lim_min) / (a.x_lim_max - a.x_lim_min), fy = (0.003 - a.y2_lim_min) / (a.y2_lim_max - a.y2_lim_min);
    p.passive_motion(static_cast<int>(std::lround(b.x + b.w * fx)), H - static_cast<int>(std::lround(b.y + b.h * fy)));
    p.data_tip_rest_ms = 0;
    p.display();
    ASSERT_EQ(p.data_tip.line, 1);
    EXPECT_EQ(p.data_tip.point, 1u);
    EXPECT_NE(p.data_tip_text().find("y = 0.003"), std::string::npos) << p.data_tip_text();
}

// A right axis without data keeps its default limits; a left axis without data keeps its own.
TEST(RightAxis, NoDataOnOneSide) {
    struct Case {
        const char* name;
        bool left_data, right_data;
    };
    for (const Case& c : {Case{"no right data", true, false}, Case{"no left data", false, true}}) {
        SCOPED_TRACE(c.name);
        auto p = ScenePlotter(
            [&c](ScenePlotter& s) {
                if (c.left_data) s.plot(Sequence{0, 1}, Sequence{0, 1});
                s.yyaxis("right");
                if (c.right_data) s.plot(Sequence{0, 1}, Sequence{100, 200});
            },
            W, H);
        const auto drawn = capture_redraw(p);
        const Axes& a = scene_axes(p);
        EXPECT_EQ(a.y2_on, 1);
        if (c.right_data) {
            EXPECT_LT(a.y2_lim_min, 100);
            EXPECT_GT(a.y2_lim_max, 200);
        } else {
            EXPECT_EQ(a.y2_lim_min, 0);
            EXPECT_EQ(a.y2_lim_max, 10);
        }
        if (!c.left_data) {
            EXPECT_EQ(a.y_lim_min, 0);
            EXPECT_EQ(a.y_lim_max, 10);
        }
        EXPECT_FALSE(a.y2_ticks.empty());
        EXPECT_FALSE(a.y_ticks.empty());
    }
}

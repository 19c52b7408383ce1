// Looking closer with the mouse and keys: wheel zoom, pan, box zoom, home, the grid key,
// 3-D zoom, the pointer readout, and the view surviving the scene's redraws.
#include "support/gl_test.h"
#include "draw/tick_label.h"
#include "support/scene_plotter.h"
#include "text/layout.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <regex>

using namespace liveplot;
using test::Primitive;
using test::ScenePlotter;

namespace {

// Halfway between two event coordinates, which may lie anywhere in the int range.
int midpoint(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }

constexpr int left = GLUT_LEFT_BUTTON, right = GLUT_RIGHT_BUTTON, down = GLUT_DOWN, up = GLUT_UP;
// Wheel notches arrive through the mouse callback as buttons 3 and 4.
constexpr int wheel_up = 3, wheel_down = 4;
constexpr int W = test::window_width, H = test::window_height;
// Index of the subplot's axes in axes_list; indices 0 and 1 are the built-in ones.
constexpr std::size_t plotted = 2;  // the scene's axes, after the two built-in ones

// One axis' mapping between data and window pixels (x rightwards, y downwards).
struct AxisPixels {
    // lo and hi are the axis limits; start is the pixel of lo, and extent is the box size in
    // pixels.
    double lo, hi, start, extent;  // limits; box start and extent in pixels
    bool log, downwards;
    // On a log axis positions are linear in log10, so 10 on 1..1000 sits one third of the way
    // along.
    double t(double v) const { return log ? std::log10(v) : v; }
    // The value's share of the transformed span times the extent; downwards subtracts because
    // window y grows down while data y grows up, so 5 on 0..10 lands at start - extent/2.
    double pixel(double v) const {
        const double f = (t(v) - t(lo)) / (t(hi) - t(lo));
        return downwards ? start - f * extent : start + f * extent;
    }
    // Inverts pixel: the pixel's share of the extent mapped back onto the transformed span, then
    // out of the log domain when needed.
    double value(double px) const {
        const double f = downwards ? (start - px) / extent : (px - start) / extent;
        const double tv = t(lo) + f * (t(hi) - t(lo));
        return log ? std::pow(10.0, tv) : tv;
    }
};

AxisPixels x_pixels(const Axes& a) {
    // Box fractions are of the window, so multiplying by W gives pixels; x always grows
    // rightwards.
    return {a.x_lim_min, a.x_lim_max, double{a.position_x} * W, double{a.position_w} * W, a.x_log != 0, false};
}
AxisPixels y_pixels(const Axes& a) {
    // position_y counts from the window's bottom, so the box's bottom edge is (1 - position_y) * H
    // pixels from the top.
    const double bottom = (1 - double{a.position_y}) * H, extent = double{a.position_h} * H;
    // A reversed axis ("ij") has its lower limit at the top of the box.
    if (a.y_reverse != 0) return {a.y_lim_min, a.y_lim_max, bottom - extent, extent, a.y_log != 0, false};
    // A normal axis starts at the box bottom and its values climb as the pixel y falls.
    return {a.y_lim_min, a.y_lim_max, bottom, extent, a.y_log != 0, true};
}

// Whether some drawn line has a vertex within tol pixels of window pixel (x, y), y downwards.
bool line_vertex_near(const std::vector<Primitive>& prims, double x, double y, float tol = 1.0f) {
    // Drawn vertices have y upwards, so H - y converts the downward event pixel before the
    // comparison.
    for (const Primitive& p : test::only(prims, Primitive::Line))
        for (const test::Vertex& v : p.vertices)
            if (test::near(v.x, static_cast<float>(x), tol) && test::near(v.y, static_cast<float>(H - y), tol)) return true;
    return false;
}

// Both limits must be finite and strictly increasing: NaN fails isfinite, and equal limits such as
// 3..3 fail lo < hi.
bool sound(double lo, double hi) { return std::isfinite(lo) && std::isfinite(hi) && lo < hi; }

// One axes with manual limits 0..10 x 0..100 that the scene sets again on every pass,
// and a line through (2, 20), (5, 50), (8, 80); log_x / log_y make the axes logarithmic
// (1..1000), scale stretches the linear limits, ij reverses the y axis.
class Navigation : public ::testing::Test {
protected:
    ScenePlotter p;
    // The script reads these on every pass, so a test changes them and then calls home and display
    // for the new limits to apply.
    bool log_x = false, log_y = false, ij = false;
    double scale = 1;  // of the linear limits
    void SetUp() override {
        p.script = [this](ScenePlotter& s) {
            s.subplot(1, 1, 1);
            s.plot(Sequence{2, 5, 8}, Sequence{20, 50, 80});
            // Log axes take 1..1000 because a log axis needs positive limits; scale multiplies
            // only the linear upper limits.
            s.axis(log_x ? 1 : 0, log_x ? 1000 : 10 * scale, log_y ? 1 : 0, log_y ? 1000 : 100 * scale);
            s.axis(ij ? "ij" : "xy");
            s.axes_list[plotted].x_log = log_x ? 1 : 0;
            s.axes_list[plotted].y_log = log_y ? 1 : 0;
        };
        p.display();
    }
    // The plotted axes; taken afresh each time because a rebuild can replace the list's elements.
    Axes& a() { return p.axes_list.at(plotted); }
    std::array<double, 4> limits() { return {a().x_lim_min, a().x_lim_max, a().y_lim_min, a().y_lim_max}; }
    void drag(int button, int x0, int y0, int x1, int y1) {
        p.mouse(button, down, x0, y0);
        // The midpoint is computed in long long, so drags to the ends of the int range do not
        // overflow.
        p.motion(midpoint(x0, x1), midpoint(y0, y1));
        p.motion(x1, y1);
        p.mouse(button, up, x1, y1);
    }
    void expect_limits(std::array<double, 4> expected, double tol = 1e-9) {
        const auto got = limits();
        // The tolerance is relative to each limit; the 1e-12 floor lets a limit of zero pass, and
        // tol 0 asks for equality up to that floor.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], tol * std::fabs(expected[i]) + 1e-12) << "limit " << i;
    }
};

}  // namespace

TEST_F(Navigation, WheelZoomKeepsTheDataUnderThePointer) {
    struct Case { int button; double data_x, data_y; bool log_x, log_y, ij = false; };
    const Case cases[] = {{wheel_up, 5, 50, false, false}, {wheel_down, 5, 50, false, false},
                          {wheel_up, 2, 20, false, false}, {wheel_down, 8, 80, false, false},
                          {wheel_up, 5, 50, true, false},  {wheel_down, 8, 80, true, true},
                          {wheel_up, 2, 20, false, false, true}, {wheel_down, 8, 80, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.data_x << "," << c.data_y << " log " << c.log_x << c.log_y
                                        << (c.ij ? " ij" : ""));
        log_x = c.log_x;
        log_y = c.log_y;
        ij = c.ij;
        // home drops any view left by the previous case, and display reruns the script with the
        // new flags.
        p.home();
        p.display();
        const AxisPixels before_x = x_pixels(a()), before_y = y_pixels(a());
        // Events carry whole pixels, so the pointer is the rounded pixel, and the checks compare
        // the data under that pixel.
        const int px = static_cast<int>(std::lround(before_x.pixel(c.data_x)));
        const int py = static_cast<int>(std::lround(before_y.pixel(c.data_y)));
        const double t_span_x = before_x.t(a().x_lim_max) - before_x.t(a().x_lim_min);
        p.mouse(c.button, down, px, py);
        p.mouse(c.button, up, px, py);  // the release of the notch changes nothing
        const auto prims = test::capture_redraw(p);
        const AxisPixels after_x = x_pixels(a()), after_y = y_pixels(a());
        // The data under the pointer stays put: with 0..10 and the pointer at 5, a notch in gives
        // a span of 10/1.25 = 8, hence 1..9.
        EXPECT_NEAR(after_x.value(px), before_x.value(px), 1e-9 * std::fabs(before_x.value(px)));
        EXPECT_NEAR(after_y.value(py), before_y.value(py), 1e-9 * std::fabs(before_y.value(py)));
        // On a log axis the span is measured in decades, so 1..1000 zoomed in spans 3/1.25 = 2.4
        // decades.
        const double factor = c.button == wheel_up ? 1 / 1.25 : 1.25;  // the logarithm's span on a log axis
        EXPECT_NEAR(after_x.t(a().x_lim_max) - after_x.t(a().x_lim_min), t_span_x * factor, 1e-9 * t_span_x);
        // The plotted point under the pointer stays within a pixel of it after the redraw.
        EXPECT_TRUE(line_vertex_near(prims, px, py)) << "the line's point left the pointer";
        // The ticks follow the limits drawn.
        ASSERT_FALSE(a().x_ticks.empty());
        // The ticks are recomputed from the zoomed limits, so the first and last fall inside them.
        EXPECT_GE(a().x_ticks.front(), a().x_lim_min);
        EXPECT_LE(a().x_ticks.back(), a().x_lim_max);
    }
}

TEST_F(Navigation, WheelOverTickLabelsZoomsThatAxisAlone) {
    const Axes& b = a();
    const int box_left = static_cast<int>(b.position_x * W), box_bottom = static_cast<int>((1 - b.position_y) * H);
    const auto home = limits();
    // Twelve pixels below the box is where x tick labels sit; a notch there changes x alone.
    p.mouse(wheel_up, down, 400, box_bottom + 12);  // over the x tick labels
    EXPECT_LT(a().x_lim_max - a().x_lim_min, 10);
    EXPECT_EQ(a().y_lim_min, home[2]);
    EXPECT_EQ(a().y_lim_max, home[3]);
    // 'h' homes between cases so that each starts from the scene's limits.
    p.keyboard('h', 0, 0);
    p.mouse(wheel_up, down, box_left - 20, 300);  // over the y tick labels
    EXPECT_EQ(a().x_lim_min, home[0]);
    EXPECT_EQ(a().x_lim_max, home[1]);
    EXPECT_LT(a().y_lim_max - a().y_lim_min, 100);
    p.keyboard('h', 0, 0);
    // Left of and below the box together is over no axis, so the limits stay exactly home.
    p.mouse(wheel_up, down, box_left - 200, box_bottom + 100);  // beside every axes
    expect_limits(home, 0);
}

TEST_F(Navigation, WheelCallbackActsLikeTheWheelButtons) {
    struct Case { int wheel, direction, button; };
    // A positive direction acts as the up button, a negative one as the down button; 3 counts as a
    // single notch like the button, while wheel 1 or direction 0 does nothing.
    const Case cases[] = {{0, 1, wheel_up}, {0, -1, wheel_down}, {0, 3, wheel_up}, {1, 1, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wheel << "," << c.direction);
        p.home();
        p.display();
        const auto home = limits();
        // Without a matching button, by_button stays equal to home.
        if (c.button >= 0) p.mouse(c.button, down, 300, 200);
        const auto by_button = limits();
        p.home();
        p.display();
        p.mouse_wheel(c.wheel, c.direction, 300, 200);
        // Both routes start from home, so the wheel callback must match the button's limits
        // exactly.
        expect_limits(by_button, 0);
        if (c.button < 0) expect_limits(home, 0);  // another wheel, or no turn, changes nothing
    }
}

TEST_F(Navigation, LeftDragPansByThePixelsMoved) {
    struct Case { int dx, dy; bool log, ij = false; };
    const Case cases[] = {{62, 0, false}, {0, -49, false}, {-100, 30, false}, {124, 98, true},
                          {0, -49, false, true}, {124, 98, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " log " << c.log << (c.ij ? " ij" : ""));
        log_x = log_y = c.log;
        ij = c.ij;
        p.home();
        p.display();
        const AxisPixels x0 = x_pixels(a()), y0 = y_pixels(a());
        // The drag starts at 400,300, inside the box, and ends dx, dy pixels away.
        drag(left, 400, 300, 400 + c.dx, 300 + c.dy);
        const auto prims = test::capture_redraw(p);
        // The data under the press is now under the release.
        EXPECT_NEAR(x_pixels(a()).pixel(x0.value(400)), 400 + c.dx, 1e-3);
        EXPECT_NEAR(y_pixels(a()).pixel(y0.value(300)), 300 + c.dy, 1e-3);
        // The line moved with it.
        const double vx = x0.pixel(5), vy = y0.pixel(50);
        // The point (5, 50) is drawn moved by the same offsets as the pointer.
        EXPECT_TRUE(line_vertex_near(prims, vx + c.dx, vy + c.dy));
    }
}

TEST_F(Navigation, PressAndReleaseWithoutMovingStaysAClick) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "ij" : "xy");
        ij = reversed;
        p.display();
        const auto home = limits();
        p.mouse(left, down, 400, 300);
        // The first click only selects, so the second press can capture.
        p.mouse(left, up, 400, 300);
        EXPECT_EQ(p.selected_axes, static_cast<int>(plotted));
        p.mouse(left, down, 400, 300);
        // Two pixels each way stay under the drag threshold, so limits remain exactly home.
        p.motion(402, 298);  // a hand's tremor is no drag
        p.mouse(left, up, 402, 298);
        expect_limits(home, 0);
        // The second press captured its data coordinates as before.
        EXPECT_NEAR(a().capture_x, x_pixels(a()).value(400), 0.02);
        EXPECT_NEAR(a().capture_y, y_pixels(a()).value(300), 0.2);
        // A press beside the axes clears the selection, so the next iteration's first press
        // selects rather than captures.
        p.mouse(left, down, 790, 10);  // beside the axes: the next press selects again
        p.mouse(left, up, 790, 10);
    }
}

TEST_F(Navigation, RightDragZoomsToTheBox) {
    struct Case { int x0, y0, x1, y1; bool zooms_x, zooms_y; };
    // Each limit is the value at a box edge under the view before the drag; an axis whose side
    // spans only 2 to 4 pixels keeps its limits.
    const Case cases[] = {
        {200, 100, 500, 400, true, true},
        {500, 400, 200, 100, true, true},    // drawn from the other corner
        {200, 300, 500, 302, true, false},   // thin: only x
        {300, 100, 303, 400, false, true},   // thin: only y
        {300, 300, 304, 296, false, false},  // thin both ways: nothing
    };
    // The five cases run unreversed, then the full box and the y-only box run again with "ij".
    for (const auto& [c, reversed] : {std::pair{cases[0], false}, {cases[1], false}, {cases[2], false}, {cases[3], false},
                                      {cases[4], false}, {cases[0], true}, {cases[3], true}}) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1 << (reversed ? " ij" : ""));
        ij = reversed;
        p.home();
        p.display();
        const auto home = limits();
        const AxisPixels x0 = x_pixels(a()), y0 = y_pixels(a());
        drag(right, c.x0, c.y0, c.x1, c.y1);
        // A redraw after the zoom checks that the scene's limits, set again on every pass, do not
        // undo it.
        p.display();
        if (c.zooms_x) {
            EXPECT_NEAR(a().x_lim_min, x0.value(std::min(c.x0, c.x1)), 1e-9);
            EXPECT_NEAR(a().x_lim_max, x0.value(std::max(c.x0, c.x1)), 1e-9);
        } else {
            EXPECT_EQ(a().x_lim_min, home[0]);
            EXPECT_EQ(a().x_lim_max, home[1]);
        }
        if (c.zooms_y) {
            // y uses min and max of the two values because on a reversed axis the lower pixel
            // holds the lower value.
            EXPECT_NEAR(a().y_lim_min, std::min(y0.value(c.y0), y0.value(c.y1)), 1e-9);
            EXPECT_NEAR(a().y_lim_max, std::max(y0.value(c.y0), y0.value(c.y1)), 1e-9);
        } else {
            EXPECT_EQ(a().y_lim_min, home[2]);
            EXPECT_EQ(a().y_lim_max, home[3]);
        }
    }
}

TEST_F(Navigation, BoxBeyondTheAxesIsCutToIt) {
    // The box runs past the axes' right and bottom edges, so it is cut at 10 and 0 there.
    drag(right, 400, 300, 790, 590);
    EXPECT_NEAR(a().x_lim_max, 10, 1e-9);
    EXPECT_NEAR(a().y_lim_min, 0, 1e-9);
    EXPECT_LT(a().x_lim_min, a().x_lim_max);
}

TEST_F(Navigation, ZoomBoxIsDrawnWhileDraggingOnly) {
    p.mouse(right, down, 200, 100);
    p.motion(500, 400);
    const auto during = test::capture_redraw(p);
    // Box edges are looked up with y flipped into drawing space: the top edge from 200 to 500 and
    // the right edge from y 100 to 400.
    EXPECT_EQ(test::count_segments(during, 200, H - 100, 500, H - 100), 1);
    EXPECT_EQ(test::count_segments(during, 500, H - 100, 500, H - 400), 1);
    p.mouse(right, up, 500, 400);
    // Once released, the box is drawn no more.
    EXPECT_EQ(test::count_segments(test::capture_redraw(p), 200, H - 100, 500, H - 100), 0);
}

TEST_F(Navigation, HomeReturnsToTheScenesLimitsAfterEveryGesture) {
    const auto home = limits();
    const std::function<void()> gestures[] = {
        [&] { p.mouse(wheel_up, down, 300, 200); },
        [&] { p.mouse(wheel_down, down, 300, 200); },
        [&] { drag(left, 400, 300, 450, 250); },
        [&] { drag(right, 200, 100, 500, 400); },
    };
    for (const auto& gesture : gestures) {
        gesture();
        p.display();
        // Every gesture must move the limits, or the homing that follows proves nothing.
        EXPECT_NE(limits(), home);
        p.keyboard('h', 0, 0);
        expect_limits(home, 0);
        gesture();
        // Two right clicks in quick succession form a double click, which homes like 'h'.
        p.mouse(right, down, 400, 300);  // right double click
        p.mouse(right, up, 400, 300);
        p.mouse(right, down, 400, 300);
        p.mouse(right, up, 400, 300);
        expect_limits(home, 0);
    }
}

TEST_F(Navigation, HomeFindsTheLimitsOfASceneThatSetsThemOnce) {
    p.script = [](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot(Sequence{2, 5, 8}, Sequence{20, 50, 80});
        // The limits are set in the allocation pass only, so home must take them from that pass
        // rather than from later ones.
        if (s.mode == allocation_pass) s.axis(0, 10, 0, 100);
    };
    // Forcing an allocation pass makes the first display run it, so the manual limits are set
    // once.
    p.mode = allocation_pass;
    p.display();
    p.mouse(wheel_up, down, 300, 200);
    p.display();
    p.keyboard('h', 0, 0);
    expect_limits({0, 10, 0, 100}, 0);
}

TEST_F(Navigation, ViewSurvivesTheScenesRedrawsAndRebuilds) {
    bool extra_line = false;
    p.script = [&](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot(Sequence{2, 5, 8}, Sequence{20, 50, 80});
        s.axis(0, 10, 0, 100);
        if (extra_line) s.plot(Sequence{1, 2}, Sequence{1, 2});
    };
    p.display();
    drag(right, 200, 100, 500, 400);
    const auto zoomed = limits();
    p.display();
    p.display();
    expect_limits(zoomed, 0);
    // The script then issues a call its lists lack, so this display needs more than one pass.
    extra_line = true;  // the scene no longer matches its lists: an allocation pass rebuilds them
    const int calls = p.scene_calls;
    p.display();
    // More than one pass shows that the rebuild ran; the zoomed view must survive it.
    ASSERT_GT(p.scene_calls, calls + 1);
    expect_limits(zoomed, 0);
    p.keyboard('h', 0, 0);
    expect_limits({0, 10, 0, 100}, 0);
}

TEST_F(Navigation, ZoomFollowsAutomaticLimitsUntilHome) {
    double top = 80;
    p.script = [&](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot(Sequence{2, 5, 8}, Sequence{20, 50, top});
    };
    // The new script sets no limits, so after the rebuild the limits are automatic.
    p.mode = allocation_pass;  // rebuilt without the fixture's manual limits
    p.display();
    p.mouse(wheel_up, down, 400, 300);
    const auto zoomed = limits();
    // Raising the data would widen automatic limits, but the zoomed view holds.
    top = 800;  // live data would move the automatic limits
    p.display();
    expect_limits(zoomed, 0);
    p.keyboard('h', 0, 0);
    // Home returns to automatic limits, which now cover the new top of 800.
    EXPECT_GT(a().y_lim_max, 800);
}

TEST_F(Navigation, LimitsStopAtTheLastSoundValues) {
    // From limits near the end of the double range, zooming out overflows within a few
    // dozen notches; zooming in runs out of digits within about 130.
    struct Case { int button; bool log; double scale; };
    // scale 1e300 puts the linear limits near the top of the double range, where zooming out
    // overflows.
    const Case cases[] = {{wheel_up, false, 1}, {wheel_down, false, 1e300}, {wheel_up, true, 1}, {wheel_down, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " log " << c.log);
        log_x = log_y = c.log;
        scale = c.scale;
        p.home();
        p.display();
        std::array<double, 4> last = limits();
        for (int i = 0; i < 200; ++i) {
            // last holds the limits from before the final notch, so equality afterwards means that
            // notch changed nothing.
            last = limits();
            p.mouse(c.button, down, 311, 207);
        }
        EXPECT_EQ(limits(), last) << "the zoom did not stop";
        EXPECT_TRUE(sound(a().x_lim_min, a().x_lim_max));
        EXPECT_TRUE(sound(a().y_lim_min, a().y_lim_max));
        if (c.log) {
            // A log axis may never reach zero or below.
            EXPECT_GT(a().x_lim_min, 0);
        }
    }
    // Pans to the ends of int.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (const auto& [x, y] : {std::pair{lo, lo}, std::pair{hi, hi}, std::pair{hi, lo}}) {
        // Each drag continues from the view left by the previous one.
        drag(left, 400, 300, x, y);
        EXPECT_TRUE(sound(a().x_lim_min, a().x_lim_max));
        EXPECT_TRUE(sound(a().y_lim_min, a().y_lim_max));
    }
}

TEST_F(Navigation, AxesWithoutSoundLimitsAreLeftAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::array<double, 2> x : {std::array{3.0, 3.0}, std::array{nan, 1.0}}) {
        p.script = [x](ScenePlotter& s) {
            s.subplot(1, 1, 1);
            s.plot(Sequence{2, 5, 8}, Sequence{20, 50, 80});
            // Limits are written straight into the axes, so they can be equal or NaN.
            s.axes_list[plotted].x_lim_manual = s.axes_list[plotted].y_lim_manual = 1;
            s.axes_list[plotted].x_lim_min = s.axes_list[plotted].y_lim_min = x[0];
            s.axes_list[plotted].x_lim_max = s.axes_list[plotted].y_lim_max = x[1];
        };
        p.home();
        p.display();
        p.mouse(wheel_up, down, 400, 300);
        drag(left, 400, 300, 500, 200);
        drag(right, 200, 100, 500, 400);
        // view.x.set and view.y.set stay 0: no gesture stored a view for limits that are not
        // sound.
        EXPECT_EQ(a().view.x.set, 0);
        EXPECT_EQ(a().view.y.set, 0);
    }
}

TEST(NavigationBadInput, OddEventsLeaveSoundLimits) {
    ScenePlotter p([](ScenePlotter& s) {
        s.subplot(2, 1, 1);
        s.plot(Sequence{0, 1, 2}, Sequence{2, 1, 3});
        s.subplot(2, 1, 2);
        s.plot_log_y(Sequence{1, 2}, Sequence{1, 100});
    });
    p.display();
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    struct Event { int button, state, x, y; };
    // Releases without a press, unknown buttons 7 and -1, state 9, and coordinates at the ends of
    // int or outside the window.
    const Event events[] = {{right, up, 100, 100}, {left, up, 5, 5}, {wheel_up, down, lo, hi}, {wheel_down, down, -5, 900},
                            {7, down, 300, 200}, {-1, down, 300, 200}, {left, 9, 300, 200}, {right, down, 300, 200},
                            {left, down, 300, 200}, {right, up, hi, lo}, {left, up, lo, lo}, {left, down, 10, 590},
                            {wheel_up, down, 400, 150}, {wheel_down, down, 400, 450}};
    for (const int size : {600, 0}) {
        // The second round runs in a 0 by 0 window.
        p.reshape(size == 0 ? 0 : W, size);
        for (const Event& e : events) {
            p.mouse(e.button, e.state, e.x, e.y);
            // x and y are swapped here, which adds more out-of-range positions.
            p.motion(e.y, e.x);
            p.passive_motion(e.x, e.y);
            for (const unsigned char key : {'g', 'h'}) p.keyboard(key, e.x, e.y);
            for (const Axes& a : p.axes_list) {
                EXPECT_TRUE(sound(a.x_lim_min, a.x_lim_max)) << a.x_lim_min << " " << a.x_lim_max;
                EXPECT_TRUE(sound(a.y_lim_min, a.y_lim_max)) << a.y_lim_min << " " << a.y_lim_max;
            }
        }
    }
}

TEST(NavigationTarget, WheelActsOnTheAxesUnderThePointerDrawnLast) {
    ScenePlotter p([](ScenePlotter& s) {
        s.subplot(2, 1, 1);
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        // Axes 3 lies over axes 2 in the same cell; the lower subplot is axes 4.
        s.subplot(2, 1, 1);  // drawn over the first in the same cell
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.subplot(2, 1, 2);
        s.plot(Sequence{0, 1}, Sequence{0, 1});
    });
    p.display();
    const auto spans = [&] {
        std::vector<double> s;
        for (std::size_t i = 2; i < 5; ++i) s.push_back(p.axes_list[i].x_lim_max - p.axes_list[i].x_lim_min);
        return s;
    };
    const auto home = spans();
    // y 150 is in the upper cell, where only axes 3, drawn last, zooms.
    p.mouse(wheel_up, down, 400, 150);
    EXPECT_EQ(spans()[0], home[0]);
    EXPECT_LT(spans()[1], home[1]);
    EXPECT_EQ(spans()[2], home[2]);
    // A right double click homes the axes under the pointer only.
    p.mouse(wheel_up, down, 400, 450);
    p.mouse(right, down, 400, 150);
    p.mouse(right, up, 400, 150);
    // The second right press completes the double click.
    p.mouse(right, down, 400, 150);
    EXPECT_EQ(spans()[1], home[1]);
    EXPECT_LT(spans()[2], home[2]);
    // 'h' homes every axes at once, whatever the pointer.
    p.keyboard('h', 0, 0);
    EXPECT_EQ(spans(), home);
}

TEST_F(Navigation, GridKeyTogglesTheAxesUnderThePointer) {
    p.script = [](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot(Sequence{2, 5, 8}, Sequence{20, 50, 80});
        s.axis(0, 10, 0, 100);
        // The scene turns the grid on in every pass, yet a toggle from the key must outlast those
        // passes.
        s.grid("on");  // the scene asks for the grid on every pass
    };
    p.display();
    // 4 is a tick on 0..10, so a vertical grid line runs through it.
    const float x_at_4 = static_cast<float>(x_pixels(a()).pixel(4));  // a tick
    // The box's bottom and top in drawing space, y upwards, so the grid line can be matched end to
    // end.
    const float bottom = static_cast<float>(H - y_pixels(a()).start), top = bottom + static_cast<float>(a().position_h * H);
    const auto grid_lines = [&] { return test::count_segments(test::capture_redraw(p), x_at_4, bottom, x_at_4, top); };
    ASSERT_EQ(grid_lines(), 1);
    // The key acts on the axes under the pointer; (10, 10) is outside every box.
    p.keyboard('g', 10, 10);  // outside every axes: nothing
    EXPECT_EQ(grid_lines(), 1);
    p.keyboard('g', 400, 300);
    EXPECT_EQ(grid_lines(), 0);
    EXPECT_EQ(a().x_grid, 0);
    // Home restores limits only; the grid stays off.
    p.keyboard('h', 0, 0);  // home is about limits, not the grid
    EXPECT_EQ(grid_lines(), 0);
    p.keyboard('g', 400, 300);
    EXPECT_EQ(grid_lines(), 1);
}

TEST(Navigation3d, WheelScalesTheCubeAndHomeRestoresScaleAndAngles) {
    ScenePlotter p([](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot_3d(Sequence{0, 1}, Sequence{0, 1}, Sequence{0, 1});
    });
    p.display();
    Axes& a = p.axes_list[plotted];
    // The drawn length of the cube's first axis line.
    const auto axis_length = [&] {
        const auto lines = test::only(test::capture_redraw(p), Primitive::Line);
        const test::Vertex& v0 = lines.at(0).vertices[0];
        const test::Vertex& v1 = lines.at(0).vertices[1];
        return std::hypot(v1.x - v0.x, v1.y - v0.y);
    };
    const float home_length = axis_length();
    // Zoomed out, so that the view does not cut the line.
    p.mouse(wheel_down, down, 400, 300);
    // A notch out scales the cube by 1/1.25, and the drawn length with it, within half a pixel.
    EXPECT_NEAR(axis_length(), home_length / 1.25f, 0.5f);
    p.mouse_wheel(0, -1, 400, 300);
    // One more notch out then two in return the cube to scale 1; the final notch out leaves it at
    // 1/1.25 again.
    p.mouse_wheel(0, 1, 400, 300);
    p.mouse_wheel(0, 1, 400, 300);
    EXPECT_NEAR(axis_length(), home_length, 0.5f);
    p.mouse_wheel(0, -1, 400, 300);
    // Turn it, then home: the angles and the scale of the scene come back.
    p.mouse(left, down, 400, 300);
    p.motion(440, 320);
    p.mouse(left, up, 440, 320);
    ASSERT_NE(a.azimuth, 30);
    p.keyboard('h', 0, 0);
    EXPECT_EQ(a.azimuth, 30);
    EXPECT_EQ(a.elevation, 30);
    // Home restores the scene's angles and also the cube scale of 1 that the notches changed.
    EXPECT_NEAR(axis_length(), home_length, 0.01f);
    for (int i = 0; i < 100; ++i) p.mouse(wheel_down, down, 400, 300);
    // A hundred notches out leave the scale positive and the drawing finite.
    EXPECT_GT(a.view.cube_scale, 0);
    EXPECT_TRUE(std::isfinite(axis_length()));
}

TEST_F(Navigation, ReadoutShowsThePointersDataAtTheLowerRightCorner) {
    const auto bitmaps = [&] { return test::only(test::capture_redraw(p), Primitive::Bitmap); };
    // Outside every axes no readout is drawn; the count without it is the base.
    p.passive_motion(790, 590);  // outside every axes
    const auto without = bitmaps();
    p.passive_motion(400, 300);
    const auto with = bitmaps();
    // The readout is the data under the pointer, x then y, with the same value_label formatting as
    // the ticks.
    const std::string expected = value_label(x_pixels(a()).value(400)) + ", " + value_label(y_pixels(a()).value(300));
    ASSERT_EQ(with.size(), without.size() + 1);
    // The readout ends 4 pixels inside the box's right edge, its baseline 4 above the bottom.
    const float box_bottom = static_cast<float>(H - y_pixels(a()).start);
    const float box_right = static_cast<float>(x_pixels(a()).start + x_pixels(a()).extent);
    // The text is right-aligned, so its left x is the box's right edge less 4 and less the text
    // width at size 10.
    const float width = text::text_width(expected, {.size = 10});
    bool found = false;
    for (const Primitive& b : with) {
        const test::Vertex& v = b.vertices[0];
        if (test::near(v.x, box_right - 4 - width, 1.0f) && test::near(v.y, box_bottom + 4, 1.0f)) found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(Navigation, ExportLeavesOutTheReadoutAndTheZoomBox) {
    test::ScratchDir dir;
    ASSERT_TRUE(p.export_file("plain.eps"));
    // A pointer inside the axes and an open zoom box are both present in the second export.
    p.passive_motion(400, 300);
    p.mouse(right, down, 200, 100);
    p.motion(500, 400);
    ASSERT_TRUE(p.export_file("aids.eps"));
    // Only these header lines differ from file to file, so they are removed before comparison.
    const std::regex date("%%(CreationDate|Title)[^\n]*\n");  // the date, and the title named after the file
    EXPECT_EQ(std::regex_replace(dir.read("aids.eps"), date, ""), std::regex_replace(dir.read("plain.eps"), date, ""));
    // The exported picture is the zoomed view.
    p.mouse(right, up, 500, 400);
    ASSERT_TRUE(p.export_file("zoomed.eps"));
    // After the release, the view is zoomed, so the text (10.0), present in the home view's
    // export, must be absent.
    EXPECT_EQ(dir.read("zoomed.eps").find("(10.0)"), std::string::npos);
    EXPECT_NE(dir.read("plain.eps").find("(10.0)"), std::string::npos);
}

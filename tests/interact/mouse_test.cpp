// Mouse handling: layer menu, axes selection and capture, rotation, degenerate windows.
#include "support/gl_test.h"
#include "support/scene_plotter.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

using namespace liveplot;
using test::ScenePlotter;

namespace {

// Shorthand for the freeglut button and state codes that every event call below passes.
constexpr int left = GLUT_LEFT_BUTTON, right = GLUT_RIGHT_BUTTON, down = GLUT_DOWN, up = GLUT_UP;

// Collects each layer's visible flag in list order, so a hidden middle layer of three reads {1, 0,
// 1}.
std::vector<int> layer_flags(const Plotter& p) {
    std::vector<int> flags;
    for (const Layer& l : p.layer_list) flags.push_back(l.visible);
    return flags;
}

// Three layers: the built-in one and two named ones.
class LayerMenu : public ::testing::Test {
protected:
    ScenePlotter p;
    void SetUp() override {
        // The script runs on every pass, so the two named layers become rows 1 and 2 after the
        // built-in row 0.
        p.script = [](ScenePlotter& s) {
            s.layer("a", 1);
            s.layer("b", 1);
        };
        // The window is sized before the first display, so the menu and the axes have pixel
        // positions to hit.
        p.reshape(400, 300);
        p.display();
    }
};

// An upper and a lower subplot with known limits, in a 400 x 300 window.
class Selection : public ::testing::Test {
protected:
    ScenePlotter p;
    // Indexes into axes_list: the two built-in axes take 0 and 1, so the two subplots follow as 2
    // and 3.
    static constexpr std::size_t upper = 2, lower = 3;
    static constexpr int upper_x = 200, upper_y = 72;   // inside the upper box only (and the built-in ones)
    static constexpr int lower_x = 200, lower_y = 240;  // inside the lower box only
    void SetUp() override {
        p.script = [](ScenePlotter& s) {
            s.subplot(2, 1, 1);
            s.axis(0, 10, 0, 100);
            s.subplot(2, 1, 2);
            s.axis(-1, 1, -1, 1);
        };
        p.reshape(400, 300);
        p.display();
    }
    // Sends a press only; no release follows, which is all that selection and capture react to.
    void press(int x, int y) { p.mouse(left, down, x, y); }
    const Axes& axes(std::size_t i) const { return p.axes_list.at(i); }
};

}  // namespace

TEST_F(LayerMenu, PressTogglesTheRowUnderThePointer) {
    struct Case { int x, y; std::optional<std::size_t> row; };
    // The cases probe the menu's edges: x 2 and 19 land in a row while 1 and 20 do not, and y 1
    // and 59 are inside while 0, 20, 60, 65 and -5 hit no row.
    const Case cases[] = {{10, 25, 1}, {10, 20, {}}, {20, 5, {}}, {1, 5, {}}, {2, 1, 0}, {19, 59, 2},
                          {10, 0, {}}, {10, 60, {}}, {10, 65, {}}, {10, -5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A new plotter for each case keeps an earlier toggle, and the timing of an earlier click,
        // from reaching the next case.
        ScenePlotter fresh;
        fresh.script = p.script;
        fresh.reshape(400, 300);
        fresh.display();
        fresh.mouse(left, down, c.x, c.y);  // a first click is never a double click
        std::vector<int> expected{1, 1, 1};
        if (c.row) expected[*c.row] = 0;
        EXPECT_EQ(layer_flags(fresh), expected);
    }
}

TEST_F(LayerMenu, OnlyALeftPressToggles) {
    // A right press and a left release each hit row 1, and neither may toggle it.
    p.mouse(right, down, 10, 25);
    p.mouse(left, up, 10, 25);
    EXPECT_EQ(layer_flags(p), (std::vector<int>{1, 1, 1}));
}

TEST_F(LayerMenu, QuickSecondClickLeavesOnlyThatLayer) {
    // Straight to the menu, without the redraws in between, so the clicks stay close.
    p.layer_menu_click(10, 25);
    EXPECT_EQ(layer_flags(p), (std::vector<int>{1, 0, 1}));
    // The second quick click on row 1 keeps that layer alone: {1, 0, 1} becomes {0, 1, 0}.
    p.layer_menu_click(10, 25);
    EXPECT_EQ(layer_flags(p), (std::vector<int>{0, 1, 0}));
    // Once the clicks are far apart, a click toggles only.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // After the pause, y 5 falls in row 0 and toggles it alone, so {0, 1, 0} becomes {1, 1, 0}.
    p.mouse(left, down, 10, 5);
    EXPECT_EQ(layer_flags(p), (std::vector<int>{1, 1, 0}));
}

TEST_F(LayerMenu, HiddenLayerHidesItsAxesAfterTheRedraw) {
    // Row 2 at y 45 hides layer "b"; index_of maps each child handle to its place in axes_list.
    p.mouse(left, down, 10, 45);
    for (const int h : p.layer_list[2].children) EXPECT_EQ(p.axes_list[static_cast<std::size_t>(index_of(h))].visible, 0);
    // Axes under the built-in layer stay visible, so hiding reaches only the hidden layer's
    // children.
    for (const int h : p.layer_list[0].children) EXPECT_EQ(p.axes_list[static_cast<std::size_t>(index_of(h))].visible, 1);
}

TEST(LayerMenuPicture, HidingTheOnlyLayerHidesEveryLine) {
    ScenePlotter p;
    p.script = [](ScenePlotter& s) {
        s.subplot(1, 1, 1);
        s.plot(Sequence{0, 1, 2}, Sequence{0, 1, 0});
    };
    p.reshape(400, 300);
    p.display();
    // Each call draws afresh and counts only the line primitives, so it shows the current
    // visibility.
    const auto lines = [&] { return test::only(test::capture_redraw(p), test::Primitive::Line).size(); };
    ASSERT_GT(lines(), 0u);
    // The only layer is the built-in row 0, so this click hides every line.
    p.mouse(left, down, 10, 10);
    EXPECT_EQ(lines(), 0u);
    // The wait keeps the next click from counting as a double click, so it toggles the layer back
    // on.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    p.mouse(left, down, 10, 10);
    EXPECT_GT(lines(), 0u);
}

TEST_F(Selection, PressSelectsEveryAxesUnderItAndNamesTheLast) {
    press(upper_x, upper_y);
    EXPECT_EQ(p.selected_axes, 2);
    // The upper point also lies in the built-in axes' box, so a press can select several axes;
    // selected_axes names the last one hit, 2.
    EXPECT_EQ(axes(0).selected, 1);  // the built-in axes share the default box
    EXPECT_EQ(axes(upper).selected, 1);
    EXPECT_EQ(axes(lower).selected, 0);
    EXPECT_EQ(p.press_x, upper_x);
    EXPECT_EQ(p.press_y, upper_y);
    EXPECT_EQ(axes(upper).capture_x, 0);  // not selected before: nothing captured
    // A press in another box moves the selection: the upper axes is cleared and selected_axes
    // becomes 3.
    press(lower_x, lower_y);
    EXPECT_EQ(p.selected_axes, 3);
    EXPECT_EQ(axes(upper).selected, 0);
}

TEST_F(Selection, SecondPressInTheSelectedAxesCapturesDataCoordinates) {
    press(upper_x, upper_y);
    // The second press lands in the axes that the first one selected, which is when capture
    // happens.
    press(upper_x, upper_y);
    const Axes& a = axes(upper);
    // The pointer's share of the box width: window fraction 200/400 = 0.5, less the box's left
    // edge, over the box width.
    const double fx = (upper_x / 400.0 - a.position_x) / a.position_w;
    // Window y grows downwards, so 300 - y turns it into a fraction from the bottom before the
    // box's offset and height apply.
    const double fy = ((300 - upper_y) / 300.0 - a.position_y) / a.position_h;
    EXPECT_NEAR(a.capture_x, fx * 10.0, 1e-6);
    EXPECT_NEAR(a.capture_y, fy * 100.0, 1e-6);
    // With the box at 0.13 and 0.775 wide, x 200 captures (0.5 - 0.13) / 0.775 * 10, about 4.774.
    EXPECT_NEAR(a.capture_x, (0.5 - 0.13) / 0.775 * 10, 1e-3);
}

// A click on a logarithmic axis lands where the pointer readout and the zoom put that
// pixel: at the same share of the decades, not of the values.
TEST(CaptureOnLogAxes, ClicksMapAlongTheLogarithm) {
    const Sequence xs{1, 1000}, ys{0.01, 100};
    const struct {
        const char* name;
        std::function<void(Plotter&)> plot;
        bool x_log, y_log;
    } cases[] = {
        {"linear", [&](Plotter& s) { s.plot(xs, ys); }, false, false},
        {"log x", [&](Plotter& s) { s.plot_log_x(xs, ys); }, true, false},
        {"log y", [&](Plotter& s) { s.plot_log_y(xs, ys); }, false, true},
        {"log x and y", [&](Plotter& s) { s.plot_log_xy(xs, ys); }, true, true},
    };
    // A fixed pixel inside the box, where the linear and logarithmic mappings give clearly
    // different values.
    constexpr int x = 120, y = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlotter p([&](ScenePlotter& s) {
            s.subplot(1, 1, 1);
            c.plot(s);
            s.axis(1, 1000, 0.01, 100);
        }, 400, 300);
        p.display();
        p.mouse(left, down, x, y);
        // Two presses: the first selects, the second captures.
        p.mouse(left, down, x, y);
        const Axes& a = p.axes_list.at(2);
        const double fx = (x / 400.0 - a.position_x) / a.position_w;
        const double fy = ((300 - y) / 300.0 - a.position_y) / a.position_h;
        // Log axes interpolate in decades: f = 0.5 on 1..1000 gives 1000^0.5, about 31.6, where a
        // linear axis gives 500.5.
        const auto along = [](bool log, double lo, double hi, double f) {
            return log ? lo * std::pow(hi / lo, f) : lo + f * (hi - lo);
        };
        // The tolerance scales with the largest limit, so values near 1000 and near 1 use the same
        // relative precision.
        EXPECT_NEAR(a.capture_x, along(c.x_log, 1, 1000, fx), 1e-9 * 1000);
        EXPECT_NEAR(a.capture_y, along(c.y_log, 0.01, 100, fy), 1e-9 * 100);
    }
}

TEST_F(Selection, CaptureNeedsTheAxesOfThePreviousPress) {
    press(lower_x, lower_y);
    press(upper_x, upper_y);  // the lower axes was selected: nothing captured
    EXPECT_EQ(axes(upper).capture_x, 0);
    EXPECT_EQ(axes(lower).capture_x, 0);
    // A press outside every box resets selected_axes to -1 and clears every axes' flag.
    press(10, 295);           // outside every box
    EXPECT_EQ(p.selected_axes, -1);
    for (const Axes& a : p.axes_list) EXPECT_EQ(a.selected, 0);
    // Since the previous press selected nothing, this one only selects again and captures nothing.
    press(upper_x, upper_y);
    EXPECT_EQ(axes(upper).capture_x, 0);
}

TEST_F(Selection, CaptureCanBeSwitchedOff) {
    press(upper_x, upper_y);
    // With mouse_capture off, even a second press in the selected axes leaves capture_x at 0.
    p.axes_list[upper].mouse_capture = 0;
    press(upper_x, upper_y);
    EXPECT_EQ(axes(upper).capture_x, 0);
}

TEST_F(Selection, OtherButtonsAndReleasesOnlyRedraw) {
    press(upper_x, upper_y);
    const int calls = p.scene_calls;
    p.mouse(right, down, lower_x, lower_y);
    p.mouse(left, up, lower_x, lower_y);
    EXPECT_EQ(p.selected_axes, 2);
    EXPECT_EQ(axes(upper).selected, 1);
    EXPECT_EQ(axes(upper).capture_x, 0);
    // Each event still runs one configuration pass, so two ignored events raise scene_calls by
    // exactly 2.
    EXPECT_EQ(p.scene_calls, calls + 2);  // one configuration pass per event
}

TEST_F(Selection, StaleSelectionAfterRebuildIsSkipped) {
    // An index past the end of axes_list; the next press has to skip it rather than read it.
    p.selected_axes = 40;  // as left by a scene that had more axes
    press(upper_x, upper_y);
    EXPECT_EQ(p.selected_axes, 2);
}

TEST_F(Selection, WindowWithoutAreaHasNothingUnderThePointer) {
    press(upper_x, upper_y);
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{400, 0}, std::pair{0, 300}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        p.reshape(w, h);
        // select_axes is called directly, so the zero-area window is tested without any redraw in
        // between.
        p.select_axes(left, down, upper_x, upper_y);
        EXPECT_EQ(p.selected_axes, -1);
        // The upper axes was selected before, yet with no area nothing is under the pointer, so
        // nothing is captured.
        EXPECT_EQ(axes(upper).capture_x, 0);
        for (const Axes& a : p.axes_list) EXPECT_EQ(a.selected, 0);
    }
}

// Window systems report positions far outside the window while dragging off it.
TEST_F(Selection, PositionsAtTheEndsOfIntFindNothing) {
    press(upper_x, upper_y);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (const auto& [x, y] : {std::pair{upper_x, lo}, std::pair{upper_x, hi}, std::pair{lo, upper_y}, std::pair{hi, hi}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        // No box contains these coordinates, so the selection clears.
        p.select_axes(left, down, x, y);
        EXPECT_EQ(p.selected_axes, -1);
        // Motion handlers get the same extreme coordinates; the test only requires that they
        // return.
        p.motion(x, y);
        p.passive_motion(x, y);
    }
}

TEST_F(Selection, DebugLinesTraceTheClick) {
    p.debug_mouse = 1;
    testing::internal::CaptureStdout();
    press(upper_x, upper_y);
    press(upper_x, upper_y);
    const std::string out = testing::internal::GetCapturedStdout();
    // The printed position is the window fraction: 200/400 = 0.5 and (300 - 72)/300 = 0.76.
    EXPECT_NE(out.find("Left click: 0.5 0.76\n"), std::string::npos) << out;
    EXPECT_NE(out.find("selected axes2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("mouse capture: "), std::string::npos) << out;
}

TEST(Rotation, DraggingTurnsTheSelected3dAxes) {
    struct Case { int dx, dy; float azimuth, elevation; };
    // Azimuth falls by dx and wraps into 0..360 (30 - 40 gives 350, 30 + 340 gives 10); elevation
    // rises by dy and stops at ±90 (30 + 100 gives 90).
    const Case cases[] = {{10, 5, 20, 35}, {40, 0, 350, 30}, {-340, 0, 10, 30}, {0, 100, 30, 90}, {0, -200, 30, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        ScenePlotter p;
        p.script = [](ScenePlotter& s) {
            s.subplot(1, 1, 1);
            // Six limits give the subplot a z range as well, which makes it a 3-D axes that a drag
            // can turn.
            s.axis(0, 1, 0, 1, 0, 1);
        };
        p.reshape(400, 300);
        p.display();
        p.mouse(left, down, 200, 150);
        ASSERT_EQ(p.selected_axes, 2);
        p.motion(200 + c.dx, 150 + c.dy);
        EXPECT_FLOAT_EQ(p.axes_list[2].azimuth, c.azimuth);
        EXPECT_FLOAT_EQ(p.axes_list[2].elevation, c.elevation);
        // The built-in axes 1 is selected by the same press, but a drag turns only 3-D axes, so it
        // keeps 30.
        EXPECT_EQ(p.axes_list[1].azimuth, 30);  // selected too, but two-dimensional
    }
}

TEST(Rotation, FirstAxesIsNeverTurned) {
    Plotter p;
    // No display runs, so only the lone built-in axes exists; its 3-D view and selection are set
    // by hand.
    p.axes_list.resize(1);
    p.axes_list[0].view_type = view_3d;
    p.axes_list[0].selected = 1;
    p.motion(300, 300);
    // Index 0 keeps the default 30 and 30 although it is 3-D and selected.
    EXPECT_EQ(p.axes_list[0].azimuth, 30);
    EXPECT_EQ(p.axes_list[0].elevation, 30);
}

TEST(PointerTracking, PassiveMotionStoresThePointer) {
    Plotter p;
    // No axes is needed; the position is stored as given.
    p.passive_motion(12, 34);
    EXPECT_EQ(p.pointer_x, 12);
    EXPECT_EQ(p.pointer_y, 34);
}

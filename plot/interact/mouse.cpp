// Mouse handling: the layer menu, axes selection with data capture, 3-D rotation, and
// the entry points of zoom, pan and home (navigation.cpp).
#include "plotter.h"

#include "draw/layer_menu.h"
#include "interact/navigation.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>

namespace liveplot {

namespace {

// freeglut reports the wheel as these buttons, a press and a release per notch.
constexpr int wheel_up_button = 3;
constexpr int wheel_down_button = 4;

// A second click on the menu within this time makes its layer the only one shown.
constexpr std::int64_t double_click_ms = 50;

using ClickClock = std::chrono::steady_clock;
const ClickClock::time_point click_clock_start = ClickClock::now();

// Wall time since start-up in milliseconds, as a positive 32-bit value: a click
// clock of 0 means "no click yet". Processor time would stand still while the
// program sleeps in its idle callback.
int click_clock_now() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(ClickClock::now() - click_clock_start);
    return static_cast<int>(elapsed.count() % std::numeric_limits<int>::max()) + 1;
}

bool is_double_click(int now, int last) {
    if (last <= 0) return false;  // the first click
    const std::int64_t gap = std::int64_t{now} - last;
    return gap >= 0 && gap < double_click_ms;
}

}  // namespace

void Plotter::mouse(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        layer_menu_click(x, y);
        click_data_tip(x, y);
    }
    select_axes(button, state, x, y);
    if (state == GLUT_DOWN) {
        if (button == wheel_up_button) zoom_by_wheel(x, y, 1);
        else if (button == wheel_down_button) zoom_by_wheel(x, y, -1);
        else if (drag.button < 0 && button == GLUT_LEFT_BUTTON) start_drag(button, x, y);
        else if (drag.button < 0 && button == GLUT_RIGHT_BUTTON) right_press(x, y);
    } else if (state == GLUT_UP) {
        finish_drag(button, x, y);
    }
    display();  // every button event redraws, also while the application is paused
}

void Plotter::layer_menu_click(int x, int y) {
    if (layer_list.empty() || x < layer_menu::click_first_x || x > layer_menu::click_last_x) return;
    const std::optional<std::size_t> row = layer_menu::row_at(y, layer_list.size());
    if (!row) return;
    Layer& clicked = layer_list[*row];
    const int shown = clicked.visible == 0 ? 1 : 0;
    clicked.visible = shown;

    click_clock = click_clock_now();
    if (is_double_click(click_clock, last_click_clock)) {
        for (Layer& l : layer_list) l.visible = 0;
        clicked.visible = 1;
    }
    last_click_clock = click_clock;

    // Only the selection of this same click sees it: the next configuration pass
    // copies each layer's flag into its axes again.
    for (Axes& a : axes_list) a.visible = shown;
}

void Plotter::select_axes(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    const std::optional<nav::Point> point = nav::figure_point(x, y, window_w, window_h);
    press_x = static_cast<float>(x);
    press_y = static_cast<float>(y);
    if (debug_mouse && point) std::cout << "Left click: " << point->x << " " << point->y << std::endl;

    // A click inside the axes selected by the previous click is captured in data units.
    // After an allocation pass the index may name no axes any more.
    if (selected_axes >= 0 && selected_axes < static_cast<int>(axes_list.size())) {
        current_axes = selected_axes;
        Axes& a = axes_list[static_cast<std::size_t>(selected_axes)];
        // Mapped as the pointer readout shows it (along the logarithm on a log axis).
        if (point && a.visible != 0 && nav::in_box(a, *point) && a.mouse_capture == 1) {
            const nav::Point data = nav::data_at(a, *point);
            a.capture_x = data.x;
            a.capture_y = data.y;
            if (debug_mouse) std::cout << "mouse capture: " << a.capture_x << " " << a.capture_y << std::endl;
        }
    }

    selected_axes = -1;
    for (std::size_t i = 0; i < axes_list.size(); ++i) {
        current_axes = static_cast<int>(i);
        Axes& a = axes_list[i];
        a.selected = 0;
        if (!point || a.visible == 0 || !nav::in_box(a, *point)) continue;
        selected_axes = static_cast<int>(i);
        a.selected = 1;
        if (a.view_type == view_3d) {
            press_azimuth = a.azimuth;
            press_elevation = a.elevation;
        }
    }
    if (debug_mouse) std::cout << "selected axes" << selected_axes << std::endl;
}

void Plotter::motion(int x, int y) {
    // The first axes of the list is never rotated.
    for (std::size_t i = 1; i < axes_list.size(); ++i) {
        current_axes = static_cast<int>(i);
        Axes& a = axes_list[i];
        if (a.selected == 0 || a.view_type != view_3d) continue;
        float azimuth = press_azimuth - (static_cast<float>(x) - press_x);
        if (azimuth > 360) azimuth -= 360;
        else if (azimuth < 0) azimuth += 360;
        const float elevation = (static_cast<float>(y) - press_y) + press_elevation;
        if (a.view.angles_saved == 0) {  // home returns to the angles before the first turn
            a.view.angles_saved = 1;
            a.view.home_azimuth = press_azimuth;
            a.view.home_elevation = press_elevation;
        }
        a.azimuth = azimuth;
        a.elevation = std::clamp(elevation, -90.0f, 90.0f);
    }
    pointer_moved(x, y);
    follow_drag(x, y);
}

void Plotter::passive_motion(int x, int y) { pointer_moved(x, y); }

}  // namespace liveplot

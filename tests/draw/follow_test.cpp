// Following axes: x limits at the newest finite x, y over what the window shows, and
// the user's zoom or pan stopping it until home.
#include "support/allocation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Sequence ramp(int from, int to) {
    Sequence s;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1) s.push_back(v);
    return s;
}

Sequence with(Sequence s, double v) {
    s.push_back(v);
    return s;
}

struct FollowCase {
    const char* name;
    Sequence x, y;
    double x_min, x_max;  // expected x limits
};

using Following = AllocationPass;

TEST_F(Following, XLimitsEndAtTheNewestFiniteX) {
    const FollowCase cases[] = {
        {"no data: the limits stay", {}, {}, 0, 10},
        {"one sample", {5}, {2}, -5, 5},
        {"NaN at the end", with(ramp(0, 30), nan_value), with(ramp(0, 30), 1), 20, 30},
        {"an infinity at the end", with(ramp(0, 30), inf), with(ramp(0, 30), 1), 20, 30},
        {"backwards x", ramp(30, 0), ramp(30, 0), 20, 30},
        {"only NaN", {nan_value, nan_value}, {1, 2}, 0, 10},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        p.begin_pass(allocation_pass);
        p.plot(c.x, c.y);
        p.follow_x(10);
        p.update_all_limits_and_ticks();
        EXPECT_EQ(axes().x_lim_min, c.x_min);
        EXPECT_EQ(axes().x_lim_max, c.x_max);
    }
}

TEST_F(Following, YSpansOnlyWhatTheWindowShowsOfEveryLine) {
    p.plot(ramp(0, 100), ramp(0, 100));       // y = x: 90..100 in the window
    p.plot(Sequence{95, 300}, Sequence{-50, 1000});  // x = 300 is the newest: window 290..300
    p.follow_x(10);
    p.update_all_limits_and_ticks();
    EXPECT_EQ(axes().x_lim_min, 290);
    EXPECT_EQ(axes().x_lim_max, 300);
    EXPECT_EQ(axes().data_y_min, 1000);  // only the newest point is in view

    p.begin_pass(allocation_pass);
    p.plot(ramp(0, 100), ramp(0, 100));
    p.follow_x(10);
    p.update_all_limits_and_ticks();
    EXPECT_NEAR(axes().y_lim_min, 90 - 0.3, 1e-6);  // with the usual margin
    EXPECT_NEAR(axes().y_lim_max, 100 + 0.3, 1e-6);
}

TEST_F(Following, TheUsersZoomStopsItUntilHome) {
    const auto redraw = [&](double newest) {
        rematch();
        p.plot(Sequence{0, newest}, Sequence{0, 1});
        p.follow_x(5);
        p.update_all_limits_and_ticks();
    };
    p.line();  // the line each redraw matches
    redraw(20);
    EXPECT_EQ(axes().x_lim_max, 20);
    axes().view.x = {1, 2, 4, axes().x_lim_min, axes().x_lim_max};  // as a zoom leaves it
    redraw(30);
    EXPECT_EQ(axes().x_lim_min, 2);
    EXPECT_EQ(axes().x_lim_max, 4);
    p.home();
    redraw(40);
    EXPECT_EQ(axes().x_lim_min, 35);
    EXPECT_EQ(axes().x_lim_max, 40);

    p.follow_x(0);  // off: automatic limits over all the data again
    p.update_all_limits_and_ticks();
    EXPECT_LT(axes().x_lim_min, 0);
    for (const double width : {-1.0, nan_value, inf}) {
        p.follow_x(width);
        EXPECT_EQ(axes().follow_width, 0) << width;
    }
}

}  // namespace

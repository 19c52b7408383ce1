// Colour maps and the value lookup.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace liveplot;

TEST(Colormap, Endpoints) {
    struct Case { const char* name; Color first, last; };
    const Case cases[] = {
        {"Jet", {0, 0, 0.5f}, {0.5f, 0, 0}},
        {"HSV", {1, 0, 0}, {1, 0, 0}},
        {"Hot", {0, 0, 0}, {1, 1, 1}},
        {"Gray", {0, 0, 0}, {1, 1, 1}},
        {"Winter", {0, 0, 1}, {0, 1, 0}},
        {"jet", {0, 0, 0}, {1, 0, 1}},  // names are case-sensitive: the fallback ramp
    };
    Plotter p;
    for (const Case& c : cases) {
        p.colormap(c.name);
        ASSERT_EQ(p.cmap.size(), 64u);
        EXPECT_EQ(p.cmap.front(), c.first) << c.name;
        EXPECT_EQ(p.cmap.back(), c.last) << c.name;
    }
    p.colormap("jet");
    EXPECT_FLOAT_EQ(p.cmap[21][0], 21.0f / 63.0f);
}

TEST(Colormap, JetBreakpointsAreContinuous) {
    EXPECT_EQ(colormap_color("Jet", 0.125f), (Color{0, 0, 1}));
    EXPECT_EQ(colormap_color("Jet", 0.375f), (Color{0, 1, 1}));
    EXPECT_EQ(colormap_color("Jet", 0.625f), (Color{1, 1, 0}));
    EXPECT_EQ(colormap_color("Jet", 0.875f), (Color{1, 0, 0}));
    EXPECT_EQ(colormap_color("Jet", 2.0f), colormap_color("Jet", 1.0f));
}

TEST(ValueToColor, ClampsAndStaysInsideTheTable) {
    Plotter p;
    EXPECT_EQ(p.value_to_color(0, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(10, 0, 10), p.cmap[63]);
    EXPECT_EQ(p.value_to_color(5, 0, 10), p.cmap[31]);
    EXPECT_EQ(p.value_to_color(1e9, 0, 10), p.cmap[63]);
    EXPECT_EQ(p.value_to_color(-1e9, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(3, 1e99, -1e99), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(4, 4, 4), p.cmap[0]);      // 0 / 0
    EXPECT_EQ(p.value_to_color(NAN, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(1, -INFINITY, INFINITY), p.cmap[0]);
}

// Colour maps and the value lookup.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace liveplot;

// Each table has 64 entries, and only its two ends are checked here.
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
    // The fallback ramp rises evenly over its 64 entries, so entry k has red k/63: entry 21 has
    // 21/63.
    p.colormap("jet");
    EXPECT_FLOAT_EQ(p.cmap[21][0], 21.0f / 63.0f);
}

TEST(Colormap, JetBreakpointsAreContinuous) {
    // Jet's breakpoints fall on eighths: blue at 0.125, cyan at 0.375, yellow at 0.625 and red at
    // 0.875. A position beyond 1 clamps to 1.
    EXPECT_EQ(colormap_color("Jet", 0.125f), (Color{0, 0, 1}));
    EXPECT_EQ(colormap_color("Jet", 0.375f), (Color{0, 1, 1}));
    EXPECT_EQ(colormap_color("Jet", 0.625f), (Color{1, 1, 0}));
    EXPECT_EQ(colormap_color("Jet", 0.875f), (Color{1, 0, 0}));
    EXPECT_EQ(colormap_color("Jet", 2.0f), colormap_color("Jet", 1.0f));
}

// With range 0..10, value 5 gives 5/10 × 64 = entry 32, and value 10 gives 64, which clamps to 63.
// A reversed, zero-width or infinite range, or a NaN value, all give entry 0.
TEST(ValueToColor, ClampsAndStaysInsideTheTable) {
    Plotter p;
    EXPECT_EQ(p.value_to_color(0, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(10, 0, 10), p.cmap[63]);
    EXPECT_EQ(p.value_to_color(5, 0, 10), p.cmap[32]);
    EXPECT_EQ(p.value_to_color(1e9, 0, 10), p.cmap[63]);
    EXPECT_EQ(p.value_to_color(-1e9, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(3, 1e99, -1e99), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(4, 4, 4), p.cmap[0]);      // 0 / 0
    EXPECT_EQ(p.value_to_color(NAN, 0, 10), p.cmap[0]);
    EXPECT_EQ(p.value_to_color(1, -INFINITY, INFINITY), p.cmap[0]);
}

// Entry k of n covers the k-th n-th of the range, as the colour bar paints it.
TEST(ValueToColor, EntryKCoversTheKthShareOfTheRange) {
    // With range -3..3 each entry spans 6/64 = 0.09375: entry 10 covers -2.0625 to -1.96875. The
    // probes sit 1e-5 inside each end, so rounding at the boundaries cannot change the entry.
    Plotter p;
    for (std::size_t k = 0; k < 64; ++k) {
        const double from = -3 + 6.0 * static_cast<double>(k) / 64, to = -3 + 6.0 * static_cast<double>(k + 1) / 64;
        EXPECT_EQ(p.value_to_color(from + 1e-5, -3, 3), p.cmap[k]) << k;
        EXPECT_EQ(p.value_to_color(to - 1e-5, -3, 3), p.cmap[k]) << k;
    }
}

// Ends and middle of the perceptual maps against their published 256-entry tables:
// entries 0, 128 and 255, which positions 0, 0.5 and 1 select.
TEST(Colormap, PerceptualMapsMatchThePublishedTables) {
    // Each map is checked through colormap_color at 0, 0.5 and 1, with 7 clamping to the last
    // entry and -1 and NaN to the first. Then the named shortcut and colormap(name) must fill the
    // same 64-entry table, whose ends match the table's ends.
    struct Case { const char* name; void (Plotter::*shortcut)(); Color first, middle, last; };
    const Case cases[] = {
        {"Viridis", &Plotter::viridis, {0.267004f, 0.004874f, 0.329415f}, {0.127568f, 0.566949f, 0.550556f}, {0.993248f, 0.906157f, 0.143936f}},
        {"Plasma", &Plotter::plasma, {0.050383f, 0.029803f, 0.527975f}, {0.798216f, 0.280197f, 0.469538f}, {0.940015f, 0.975158f, 0.131326f}},
        {"Inferno", &Plotter::inferno, {0.001462f, 0.000466f, 0.013866f}, {0.735683f, 0.215906f, 0.330245f}, {0.988362f, 0.998364f, 0.644924f}},
        {"Magma", &Plotter::magma, {0.001462f, 0.000466f, 0.013866f}, {0.716387f, 0.214982f, 0.47529f}, {0.987053f, 0.991438f, 0.749504f}},
        {"Cividis", &Plotter::cividis, {0.0f, 0.135112f, 0.304751f}, {0.488697f, 0.485318f, 0.471008f}, {0.995737f, 0.909344f, 0.217772f}},
        {"Turbo", &Plotter::turbo, {0.18995f, 0.07176f, 0.23217f}, {0.64362f, 0.98999f, 0.23356f}, {0.4796f, 0.01583f, 0.01055f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colormap_color(c.name, 0), c.first);
        EXPECT_EQ(colormap_color(c.name, 0.5f), c.middle);
        EXPECT_EQ(colormap_color(c.name, 1), c.last);
        EXPECT_EQ(colormap_color(c.name, 7), c.last);
        EXPECT_EQ(colormap_color(c.name, -1), c.first);
        EXPECT_EQ(colormap_color(c.name, NAN), c.first);
        Plotter p;
        (p.*c.shortcut)();
        const ColorList by_shortcut = p.cmap;
        p.colormap(c.name);
        EXPECT_EQ(p.cmap, by_shortcut);
        ASSERT_EQ(p.cmap.size(), 64u);
        EXPECT_EQ(p.cmap.front(), c.first);
        EXPECT_EQ(p.cmap.back(), c.last);
    }
}

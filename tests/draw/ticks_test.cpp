// Tick generation, automatic limits and the coordinate mappings.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace liveplot;

TEST(TickValues, Table) {
    struct Case { double a, b; Sequence ticks; };
    const Case cases[] = {
        {-0.3, 10.3, {0, 2, 4, 6, 8, 10}},
        {0, 1, {0, 0 + 1 * 0.2, 0 + 2 * 0.2, 0 + 3 * 0.2, 0 + 4 * 0.2, 0 + 5 * 0.2}},
        {0, 0.05, {0, 0.02, 0.04}},
        {0, 0.3, {0, 0.2}},
        {10, 0, {10, 8, 6, 4, 2, 0}},
        {-1.3, 1.3, {-1, -0.5, 0, 0.5, 1}},
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        const Sequence got = tick_values(c.a, c.b);
        ASSERT_EQ(got.size(), c.ticks.size()) << c.a << ".." << c.b;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-12) << c.a << ".." << c.b;
    }
}

TEST(TickValues, NonFiniteLimitsGiveNoTicks) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [a, b] : {std::pair{0.0, inf}, std::pair{-inf, 0.0}, std::pair{nan, 1.0}, std::pair{-1e308, 1e308}})
        EXPECT_TRUE(tick_values(a, b).empty()) << a << ".." << b;
    EXPECT_FALSE(tick_values(1e300, 3e300).empty());
    EXPECT_FALSE(tick_values(0, 1e-320).empty());
}

// The ticks as the plain formula gives them, with pow and fmod called every time.
Sequence ticks_by_formula(double a, double b) {
    Sequence ticks;
    const double d = std::fabs(b - a);
    const int p = static_cast<int>(std::trunc(std::log10(d)));
    const double power = std::pow(10.0, p);
    const double q = d / power;
    const double step = q < 2 ? 0.2 * power : q < 5 ? 0.5 * power : power;
    const double start = a - std::fmod(a, step);
    for (int k = -2; k < 1000; ++k) {
        const double v = a < b ? start + k * step : start - k * step;
        if (a < b ? v > b : v < b) break;
        if (a < b ? v >= a : v <= a) ticks.push_back(v);
    }
    return ticks;
}

std::vector<std::uint64_t> bits_of(const Sequence& s) {
    std::vector<std::uint64_t> bits;
    for (const double v : s) bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// Every decade from 1e-40 to 1e40, spans just off the step thresholds, both directions
// and offsets of either sign: every tick must be the very double of the formula.
TEST(TickValues, SameDoublesAsThePlainFormula) {
    for (int p = -40; p <= 40; ++p) {
        for (const double m : {1.0, 1.0000000000000002, 1.5, 1.9999999999999998, 2.0, 3.7, 4.999999999999999, 5.0,
                               7.25, 9.999999999999998}) {
            const double span = m * std::pow(10.0, p);
            for (const double offset : {0.0, -0.37, 0.5, -3.0, 12.345}) {
                const double a = offset * span;
                for (const auto& [lo, hi] : {std::pair{a, a + span}, std::pair{a + span, a}})
                    ASSERT_EQ(bits_of(tick_values(lo, hi)), bits_of(ticks_by_formula(lo, hi)))
                        << lo << ".." << hi;
            }
        }
    }
}

TEST(AutomaticLimits, MarginInSinglePrecision) {
    Axes a;
    a.data_x_min = 0;
    a.data_x_max = 10;
    a.update_limits_and_ticks();
    const double e = 10 * static_cast<double>(0.03f);
    EXPECT_EQ(a.x_lim_min, -e);
    EXPECT_EQ(a.x_lim_max, 10 + e);
    EXPECT_EQ(a.x_ticks, (Sequence{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(a.y_lim_max, 10);  // empty range keeps the limits
}

// One infinite value, or a span past the double range, would make the limits infinite and
// map every point, finite or not, to NaN.
TEST(AutomaticLimits, RangesWithoutFiniteLimitsKeepTheLastLimits) {
    const double inf = std::numeric_limits<double>::infinity();
    Axes a;
    a.data_x_min = 1;
    a.data_x_max = inf;
    a.data_y_min = -1e308;
    a.data_y_max = 1e308;
    a.data_z_min = -inf;
    a.data_z_max = 2;
    a.x_lim_min = a.y_lim_min = a.z_lim_min = 1;
    a.x_lim_max = a.y_lim_max = a.z_lim_max = 5;
    a.update_limits_and_ticks();
    for (const auto& [lo, hi] : {std::pair{a.x_lim_min, a.x_lim_max}, std::pair{a.y_lim_min, a.y_lim_max},
                                 std::pair{a.z_lim_min, a.z_lim_max}}) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 5);
    }
    EXPECT_EQ(a.x_ticks, (Sequence{1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}));
}

TEST(AutomaticLimits, ZMarginFollowsXAndY) {
    Axes a;
    a.x_lim_manual = a.y_lim_manual = 1;
    a.data_x_min = a.data_y_min = a.data_z_min = 0;
    a.data_x_max = a.data_y_max = a.data_z_max = 1;
    a.update_limits_and_ticks();
    EXPECT_EQ(a.z_lim_min, 0);
    EXPECT_EQ(a.z_lim_max, 1);
    Axes b;
    b.y_log = 1;
    b.data_x_min = b.data_y_min = b.data_z_min = 1;
    b.data_x_max = b.data_y_max = b.data_z_max = 2;
    b.update_limits_and_ticks();
    EXPECT_EQ(b.z_lim_min, 1);  // a logarithmic y axis removes the z margin
    EXPECT_EQ(b.y_lim_max, 2);
    EXPECT_LT(b.x_lim_min, 1);
}

TEST(Mappings, LinearLogarithmicAndCube) {
    Plotter p;
    p.begin_pass(allocation_pass);
    Axes& a = p.axes_list[static_cast<std::size_t>(p.current_axes)];
    a.x_lim_min = 0;
    a.x_lim_max = 10;
    EXPECT_FLOAT_EQ(p.normalized_x(2.5), 0.25f);
    EXPECT_FLOAT_EQ(p.figure_x(10), 0.13f + 0.775f);
    EXPECT_FLOAT_EQ(p.cube_x(5), 0.0f);
    EXPECT_FLOAT_EQ(p.cube_z(10), 1.0f);
    a.x_log = 1;
    a.x_lim_min = 1;
    a.x_lim_max = 100;
    EXPECT_FLOAT_EQ(p.normalized_x(10), 0.5f);
    EXPECT_FLOAT_EQ(p.normalized_x(0), -1.0f);
    EXPECT_FLOAT_EQ(p.normalized_x(-3), -1.0f);
    EXPECT_FLOAT_EQ(p.figure_x(0), 0.13f - 0.775f);  // one box width to the left
    EXPECT_FLOAT_EQ(p.cube_x(100), 1.0f);           // the cube is always linear
}

// Log axes over a decade or more: majors at powers of ten (thinned to the linear rule's
// count), unlabelled minor marks between; less than a decade, or limits that have no
// logarithm, keep the linear rule and no minor marks.
TEST(DecadeTicks, SpansAndThinning) {
    struct Case { double lo, hi; Sequence major; std::size_t minor; };
    const Case cases[] = {
        {1, 1e4, {1, 10, 100, 1000, 1e4}, 4 * 8},
        {1e-3, 1e2, {1e-3, 1e-2, 1e-1, 1, 10, 100}, 5 * 8},
        {3, 400, {10, 100}, 7 + 8 + 3},                       // 3..9, 20..90, 200..400
        {1e-10, 1e10, {1e-10, 1e-5, 1, 1e5, 1e10}, 16},       // every fifth; the others as minor marks
        {1e-150, 1e150, {1e-100, 1, 1e100}, 0},              // every hundredth: no minor marks
        {1e4, 1, {1e4, 1000, 100, 10, 1}, 4 * 8},             // reversed limits keep their direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        Axes a;
        a.x_log = a.y_log = 1;
        a.x_lim_manual = a.y_lim_manual = 1;
        a.x_lim_min = c.lo, a.x_lim_max = c.hi;
        a.y_lim_min = c.lo, a.y_lim_max = c.hi;
        a.update_limits_and_ticks();
        ASSERT_EQ(a.x_ticks.size(), c.major.size());
        for (std::size_t i = 0; i < c.major.size(); ++i) EXPECT_DOUBLE_EQ(a.x_ticks[i], c.major[i]);
        EXPECT_EQ(a.x_minor_ticks.size(), c.minor);
        EXPECT_LE(a.x_ticks.size(), tick_values(c.lo, c.hi).size()) << "no more labels than the linear rule";
        EXPECT_EQ(a.y_ticks, a.x_ticks);
        for (const double m : a.x_minor_ticks) {
            EXPECT_GE(m, std::min(c.lo, c.hi));
            EXPECT_LE(m, std::max(c.lo, c.hi));
        }
    }
}

TEST(DecadeTicks, LinearRuleWhereThereIsNoDecade) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { int log; double lo, hi; };
    const Case cases[] = {{1, 2, 15}, {0, 1, 1e4}, {1, 0, 1e4}, {1, -5, 1e4}, {1, 1, inf}, {1, NAN, 1e4}};
    for (const Case& c : cases) {
        Axes a;
        a.x_log = c.log;
        a.x_lim_manual = 1;
        a.x_lim_min = c.lo, a.x_lim_max = c.hi;
        a.update_limits_and_ticks();
        EXPECT_EQ(a.x_ticks, tick_values(c.lo, c.hi)) << c.lo << ".." << c.hi;
        EXPECT_TRUE(a.x_minor_ticks.empty());
    }
}

// Line objects and the plotting calls that fill them.
#include "support/allocation_fixture.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace liveplot;
using liveplot::test::ScenePlotter;

namespace {

struct Allocating : test::AllocationPass {
    Line& line() { return *p.current_line_record(); }
};

}  // namespace

TEST_F(Allocating, PlottingCallsReturnHandlesOrZero) {
    EXPECT_EQ(p.plot(Sequence{1, 2}, Sequence{3, 4}), 3);
    EXPECT_EQ(p.plot(Sequence{1, 2}), 103);
    EXPECT_EQ(p.plot(Array{1.0, 2.0}, Array{3.0, 4.0}), 203);
    EXPECT_EQ(p.plot_log_x({1}, {1}), 303);
    EXPECT_EQ(p.plot_log_y({1}, {1}), 403);
    EXPECT_EQ(p.plot_log_xy({1}, {1}), 503);
    EXPECT_EQ(p.plot_error_bars({1}, {1}, {1}), 0);
    EXPECT_EQ(p.plot_error_bars({1}, {1}, {1}, {1}), 0);
    EXPECT_EQ(p.gco(), 703);
    EXPECT_EQ(p.plot_3d({1}, {1}, {1}), 0);
    EXPECT_EQ(p.line_list.size(), 9u);
    EXPECT_EQ(axes().children, (std::vector<int>{3, 103, 203, 303, 403, 503, 603, 703, 803}));
    EXPECT_EQ(line().x_data, Sequence{1});
    EXPECT_EQ(line().z_data, Sequence{1});
    EXPECT_EQ(axes().view_type, view_3d);
    EXPECT_EQ(p.line_list[2].y_data, (Sequence{3, 4}));
}

TEST_F(Allocating, EvenlySpreadX) {
    struct Case { Sequence y, x; };
    const Case cases[] = {
        {{7, 7, 7, 7, 7}, {0, 0.25, 0.5, 0.75, 1}},
        {{7}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        p.plot(c.y);
        EXPECT_EQ(line().x_data, c.x);
        EXPECT_EQ(line().y_data, c.y);
    }
}

TEST_F(Allocating, DataRangesTakeEveryFiniteValue) {
    const double nan = std::nan("");
    p.line({3, nan, -1}, {nan, 4, 2}, {5, 6});
    EXPECT_EQ(axes().data_x_min, -1);
    EXPECT_EQ(axes().data_x_max, 3);
    EXPECT_EQ(axes().data_y_min, 2);
    EXPECT_EQ(axes().data_y_max, 4);
    EXPECT_EQ(axes().data_z_min, 5);
    EXPECT_EQ(axes().data_z_max, 6);
}

TEST_F(Allocating, LogarithmicXIgnoresNonPositiveMinimum) {
    p.plot_log_x({-1, 2, 5}, {-3, 1, 1});
    EXPECT_EQ(axes().x_log, 1);
    EXPECT_EQ(axes().data_x_min, 2);
    EXPECT_EQ(axes().data_x_max, 5);
    p.plot_log_xy({0, 1}, {-3, 0});
    EXPECT_EQ(axes().data_x_min, 1);
    EXPECT_EQ(axes().data_y_min, -3);  // the y range takes every value
    // Point-wise appends do not look at the logarithmic flags.
    p.add_point(-4, 1);
    EXPECT_EQ(axes().data_x_min, -4);
}

// Long series are scanned several values at a time; the range must still be what one
// pass in order gives, down to which zero (+0 or -0) is met first.
struct ScannedInBlocks : Allocating {
    void expect_one_pass_range(const Sequence& x) {
        for (const int log_x : {0, 1}) {
            Axes& a = axes();
            a.reset_data_range();
            a.x_log = log_x;
            p.line(x, x);
            double lo = empty_min, hi = empty_max, y_lo = empty_min;
            for (const double v : x) {
                if (v < lo && (log_x == 0 || v > 0)) lo = v;
                if (v > hi) hi = v;
                if (v < y_lo) y_lo = v;
            }
            SCOPED_TRACE(::testing::PrintToString(x) + " log_x " + std::to_string(log_x));
            EXPECT_EQ(a.data_x_min, lo);
            EXPECT_EQ(std::signbit(a.data_x_min), std::signbit(lo));
            EXPECT_EQ(a.data_x_max, hi);
            EXPECT_EQ(std::signbit(a.data_x_max), std::signbit(hi));
            EXPECT_EQ(a.data_y_min, y_lo);
            EXPECT_EQ(std::signbit(a.data_y_min), std::signbit(y_lo));
        }
    }
};

TEST_F(ScannedInBlocks, DataRangesOfLongSeriesMatchOnePassInOrder) {
    const double nan = std::nan("");
    const Sequence cases[] = {
        {5, 4, 3, 2, 1, 0, -0.0, 7, 8, 9},
        {-0.0, 1, 2, 3, 0, 5, 6, 7, 8},
        {1, 2, 3, -0.0, 5, 0, 7, 8, -9, 10, 11},
        {nan, nan, nan, nan, nan, 3, nan, nan, -2},
        {0, -0.0, 0, -0.0, 0, -0.0, 0, -0.0, 0},
        {-0.0, -1, -2, -3, -4, -5, 0},
        {1, -0.0, 2, 3, 0},
        {-1, 0, -2, -3, -0.0},
    };
    for (const Sequence& x : cases) expect_one_pass_range(x);
}

// Every length through two blocks of the widest packs and the narrower ones after
// them, with the special value in every position, so that each lane of each pack and
// the tail meet it: a NaN, the lone extreme, and a pair of zeros.
TEST_F(ScannedInBlocks, EveryLengthAndPositionMatchesOnePassInOrder) {
    const double nan = std::nan("");
    for (std::size_t n = 1; n <= 40; ++n) {
        for (std::size_t k = 0; k < n; ++k) {
            Sequence x(n);
            for (std::size_t i = 0; i < n; ++i) x[i] = 1.0 + static_cast<double>(i % 3);
            for (const double special : {nan, -7.0, 9.0, 0.5}) {
                x[k] = special;
                expect_one_pass_range(x);
            }
            x[k] = -0.0;
            x[(k + 5) % n] = 0.0;
            expect_one_pass_range(x);
            x[k] = 0.0;
            x[(k + 5) % n] = -0.0;
            expect_one_pass_range(x);
            x.assign(n, nan);
            x[k] = -3;
            expect_one_pass_range(x);
        }
    }
}

TEST_F(Allocating, ErrorPointWidensByBarEnds) {
    p.line();
    p.add_error_point(1, 5, 2, 3);
    EXPECT_EQ(axes().data_x_min, 1);
    EXPECT_EQ(axes().data_y_min, 2);
    EXPECT_EQ(axes().data_y_max, 7);
    EXPECT_EQ(line().error_plus, Sequence{2});
    EXPECT_EQ(line().error_minus, Sequence{3});
}

TEST_F(Allocating, HiddenLayerStoresOnlyErrorBars) {
    p.layer_list[0].visible = 0;
    EXPECT_EQ(p.plot(Sequence{1, 2}, Sequence{3, 4}), 3);
    EXPECT_TRUE(line().x_data.empty());
    p.add_point(1, 2);
    p.add_point(1, 2, 3);
    EXPECT_TRUE(line().x_data.empty());
    EXPECT_EQ(axes().data_x_min, empty_min);
    EXPECT_EQ(axes().data_y_max, empty_max);
    p.plot_error_bars({1}, {5}, {2});
    EXPECT_EQ(line().x_data, Sequence{1});
    EXPECT_EQ(line().errorbar, 1);
    EXPECT_EQ(axes().data_y_max, 7);
}

TEST_F(Allocating, UnequalLengthsUseTheCommonLength) {
    p.plot_3d({1, 2, 3}, {4, 5}, {6, 7, 8, 9});
    EXPECT_EQ(line().x_data, (Sequence{1, 2}));
    EXPECT_EQ(line().z_data, (Sequence{6, 7}));
    p.plot_error_bars({1, 2, 3}, {4, 5, 6}, {1, 1}, {1, 1, 1});
    EXPECT_EQ(line().x_data, (Sequence{1, 2}));
    EXPECT_EQ(line().error_minus, (Sequence{1, 1}));
    // Data calls store what they are given; the drawing copes with the difference.
    p.plot(Sequence{1, 2, 3}, Sequence{4});
    EXPECT_EQ(line().x_data.size(), 3u);
}

TEST(LineCalls, WithoutLinesPointsAndStylesGoNowhere) {
    Plotter p;
    p.mode = configuration_pass;  // a configuration pass meeting a line the list does not have
    p.add_point(1, 2);
    p.add_point(1, 2, 3);
    p.add_error_point(1, 2, 3, 4);
    EXPECT_EQ(p.plot(Sequence{1}, Sequence{2}), 3);
    p.set("r");
    p.set("LineWidth", 3.0f);
    EXPECT_EQ(p.plot_3d({1}, {2}, {3}), 0);
    EXPECT_EQ(p.plot_error_bars({1}, {2}, {3}), 0);
    EXPECT_TRUE(p.line_list.empty());
    EXPECT_EQ(p.current_line_record(), nullptr);
}

TEST(LineCalls, SeriesOfChangingLengthsAreStoredExactly) {
    const Sequence passes[] = {{1, 2, 3}, {4, 5, 6, 7, 8}, {9}, {}, {1, 2, 3, 4, 5, 6}};
    std::size_t pass = 0;
    ScenePlotter p([&](ScenePlotter& s) {
        s.plot(passes[pass], passes[pass]);
        s.line(passes[pass], Sequence{7, 8});
    });
    for (; pass < std::size(passes); ++pass) {
        p.display();
        EXPECT_EQ(p.line_list[0].x_data, passes[pass]);
        EXPECT_EQ(p.line_list[0].y_data, passes[pass]);
        EXPECT_EQ(p.line_list[1].x_data, passes[pass]);
        EXPECT_EQ(p.line_list[1].y_data, (Sequence{7, 8}));
    }
}

TEST(LineCalls, StylesPersistAndDataAreRefilledEachPass) {
    int pass = 0;
    ScenePlotter p([&](ScenePlotter& s) {
        s.plot(Sequence{1, 2}, Sequence{3, 4});
        if (pass++ == 0) s.set("r");
        s.line();
        s.add_point(5, 6);
    });
    for (int i = 0; i < 3; ++i) p.display();
    ASSERT_EQ(p.line_list.size(), 2u);
    EXPECT_EQ(p.line_list[0].color, "r");
    EXPECT_EQ(p.line_list[0].x_data, (Sequence{1, 2}));
    EXPECT_EQ(p.line_list[1].x_data, Sequence{5});  // appends start from an empty line
    EXPECT_EQ(p.axes_list[1].data_x_max, 5);
}

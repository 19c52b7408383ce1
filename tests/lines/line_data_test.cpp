// Line objects and the plotting calls that fill them.
#include "support/allocation_fixture.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace liveplot;
using liveplot::test::ScenePlotter;

namespace {

// line() dereferences the current line record unchecked, so it is only valid after a plotting call
// has made a line.
struct Allocating : test::AllocationPass {
    Line& line() { return *p.current_line_record(); }
};

}  // namespace

TEST_F(Allocating, PlottingCallsReturnHandlesOrZero) {
    // Handles start at 3 and step by 100 for each line made. The error-bar and 3-D calls return 0,
    // yet each still makes a line (603, 703 and 803), as gco and children show.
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
    // The last line is the 3-D one, so it holds z as well, and the 3-D call switched the axes'
    // view type.
    EXPECT_EQ(line().x_data, Sequence{1});
    EXPECT_EQ(line().z_data, Sequence{1});
    EXPECT_EQ(axes().view_type, view_3d);
    // The Array call's data are stored as a Sequence like any other.
    EXPECT_EQ(p.line_list[2].y_data, (Sequence{3, 4}));
}

TEST_F(Allocating, EvenlySpreadX) {
    struct Case { Sequence y, x; };
    // With only y given, x is spread evenly over 0..1: five points step by 1 / (5 - 1) = 0.25, one
    // point gets 0, and an empty series gives an empty x.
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
    // NaN is skipped in each range: x {3, NaN, -1} gives -1..3 and y {NaN, 4, 2} gives 2..4. z
    // sets its range from its own two values even though x and y hold three.
    p.line({3, nan, -1}, {nan, 4, 2}, {5, 6});
    EXPECT_EQ(axes().data_x_min, -1);
    EXPECT_EQ(axes().data_x_max, 3);
    EXPECT_EQ(axes().data_y_min, 2);
    EXPECT_EQ(axes().data_y_max, 4);
    EXPECT_EQ(axes().data_z_min, 5);
    EXPECT_EQ(axes().data_z_max, 6);
}

TEST_F(Allocating, LogarithmicCallsSetTheirFlags) {
    // Only x is logarithmic here, so -1 is left out of the x minimum (giving 2), while y keeps -3.
    p.plot_log_x({-1, 2, 5}, {-3, 1, 1});
    EXPECT_EQ(axes().x_log, 1);
    EXPECT_EQ(axes().y_log, 0);
    EXPECT_EQ(axes().data_x_min, 2);
    EXPECT_EQ(axes().data_y_min, -3);
    p.plot_log_y({1}, {1});
    EXPECT_EQ(axes().y_log, 1);
}

TEST_F(Allocating, ErrorPointWidensByBarEnds) {
    p.line();
    // Point (1, 5) with plus 2 and minus 3: y spans 5 - 3 = 2 to 5 + 2 = 7.
    p.add_error_point(1, 5, 2, 3);
    EXPECT_EQ(axes().data_x_min, 1);
    EXPECT_EQ(axes().data_y_min, 2);
    EXPECT_EQ(axes().data_y_max, 7);
    EXPECT_EQ(line().error_plus, Sequence{2});
    EXPECT_EQ(line().error_minus, Sequence{3});
}

TEST_F(Allocating, HiddenLayerStoresOnlyErrorBars) {
    p.layer_list[0].visible = 0;
    // Hiding layer 0 still yields a handle, but the line stores no data and the ranges stay at
    // their empty sentinels.
    EXPECT_EQ(p.plot(Sequence{1, 2}, Sequence{3, 4}), 3);
    EXPECT_TRUE(line().x_data.empty());
    p.add_point(1, 2);
    p.add_point(1, 2, 3);
    EXPECT_TRUE(line().x_data.empty());
    EXPECT_EQ(axes().data_x_min, empty_min);
    EXPECT_EQ(axes().data_y_max, empty_max);
    // Error bars are stored even when hidden, but they do not widen the ranges.
    p.plot_error_bars({1}, {5}, {2});
    EXPECT_EQ(line().x_data, Sequence{1});
    EXPECT_EQ(line().errorbar, 1);
    EXPECT_EQ(axes().data_y_max, empty_max);  // stored, but hidden data widen nothing
}

TEST_F(Allocating, UnequalLengthsUseTheCommonLength) {
    // The 3-D and error-bar calls cut every series to the shortest one given (two values here).
    p.plot_3d({1, 2, 3}, {4, 5}, {6, 7, 8, 9});
    EXPECT_EQ(line().x_data, (Sequence{1, 2}));
    EXPECT_EQ(line().z_data, (Sequence{6, 7}));
    p.plot_error_bars({1, 2, 3}, {4, 5, 6}, {1, 1}, {1, 1, 1});
    EXPECT_EQ(line().x_data, (Sequence{1, 2}));
    EXPECT_EQ(line().error_minus, (Sequence{1, 1}));
    // Data calls store what they are given; the drawing copes with the difference.
    p.plot(Sequence{1, 2, 3}, Sequence{4});
    // A plain plot with lengths 3 and 1 keeps all three x values.
    EXPECT_EQ(line().x_data.size(), 3u);
}

TEST(LineCalls, WithoutLinesPointsAndStylesGoNowhere) {
    Plotter p;
    // In a configuration pass with an empty line list, no call below creates a line: plot still
    // returns handle 3, the other calls return 0, and points and styles are dropped.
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
    // Lengths go 3, 5, 1, 0 and 6, so the stored series must both shrink and grow between passes.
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
        // The colour is set only on the first pass, yet it must survive the two later passes.
        if (pass++ == 0) s.set("r");
        s.line();
        s.add_point(5, 6);
    });
    for (int i = 0; i < 3; ++i) p.display();
    ASSERT_EQ(p.line_list.size(), 2u);
    EXPECT_EQ(p.line_list[0].color, "r");
    EXPECT_EQ(p.line_list[0].x_data, (Sequence{1, 2}));
    // The line made by line() gets a fresh single point on each pass instead of piling up three.
    EXPECT_EQ(p.line_list[1].x_data, Sequence{5});  // appends start from an empty line
    EXPECT_EQ(p.axes_list[1].data_x_max, 5);
}

TEST(LineCalls, SeriesThatAreTheLinesOwnStorageAreKept) {
    // Series taken by reference may be the very storage that matching the line empties.
    ScenePlotter p([](ScenePlotter& s) {
        // From the second pass on, each line is handed its own stored series with x and y swapped,
        // so the call reads storage it is also refilling.
        if (s.line_list.empty()) s.plot(Sequence{1, 2}, Sequence{3, 4});
        else s.plot(s.line_list[0].y_data, s.line_list[0].x_data);
        if (s.line_list.size() < 2) s.plot(Sequence{5});
        else s.plot(s.line_list[1].y_data);
    });
    p.display();  // allocation, then one configuration pass that swaps the series
    EXPECT_EQ(p.line_list[0].x_data, (Sequence{3, 4}));
    EXPECT_EQ(p.line_list[0].y_data, (Sequence{1, 2}));
    EXPECT_EQ(p.line_list[1].y_data, (Sequence{5}));
    // The second line's x is spread from a single point, which gives 0, so the x maximum 4 comes
    // from the swapped first line.
    EXPECT_EQ(p.axes_list[1].data_x_max, 4);
}

// Series handed over again are compared with what the line holds: unchanged or only
// longer ones keep the line's ranges and count no change. Whatever changed, the stored
// series, the data ranges (down to the sign of a zero) and the change count must be what
// storing from nothing gives.
namespace {

// Whether two series hold the same values bit for bit (NaN and the sign of zero included).
bool bitwise_equal(const Sequence& a, const Sequence& b) {
    // == would call NaN unequal to itself and -0.0 equal to 0.0, hence the byte compare. The empty
    // check keeps memcmp off the data pointer of an empty vector, which may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

TEST(LineCalls, SeriesHandedOverAgainKeepRangesAndCountTheirChanges) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::vector<Sequence> passes;
        int log = 0;
    };
    // n ones with a 2 at index k; the long case changes index 150 of 200, then grows the series to
    // 201.
    const auto changed_at = [](std::size_t n, std::size_t k) {
        Sequence s(n, 1.0);
        s[k] = 2;
        return s;
    };
    const Case cases[] = {
        {"the same every pass", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
        {"growing by appends", {{1, 2}, {1, 2, -0.0, 5}, {1, 2, -0.0, 5, 0}, {1, 2, -0.0, 5, 0, -8}}},
        {"a middle value changed", {{1, 2, 3}, {1, 9, 3}}},
        {"the minimum replaced", {{-5, 1, 2}, {0, 1, 2}}},
        {"the maximum dropped from the end", {{1, 2, 7}, {1, 2}}},
        {"emptied and refilled", {{1, 2}, {}, {1, 2}}},
        {"not numbers that stay", {{nan, 1, nan}, {nan, 1, nan}}},
        {"a zero that changes sign", {{0, 1}, {-0.0, 1}, {-0.0, 1, 0}}},
        {"a logarithmic axis", {{-1, 0.5, 2}, {-1, 0.5, 2, 0.1}, {3, 0.5, 2, 0.1}}, 1},
        {"long, a value changed past the first blocks", {Sequence(200, 1.0), changed_at(200, 150), changed_at(201, 150)}},
    };
    for (const Case& c : cases) {
        std::size_t pass = 0;
        ScenePlotter p([&](ScenePlotter& s) {
            // The log case marks the current axes' x as logarithmic directly before every plot
            // call.
            if (c.log != 0) s.current_axes_record()->x_log = 1;
            const Sequence& series = c.passes[pass];
            s.plot(series, series);
        });
        std::uint64_t changes = 0;
        for (; pass < c.passes.size(); ++pass) {
            const Sequence& series = c.passes[pass];
            p.display();
            SCOPED_TRACE(std::string(c.what) + ", pass " + std::to_string(pass));
            const Line& l = p.line_list[0];
            const Axes& a = p.axes_list[1];
            ASSERT_EQ(l.x_data.size(), series.size());
            EXPECT_TRUE(bitwise_equal(l.x_data, series));
            // The expected range is rebuilt from scratch each pass: NaN fails both comparisons,
            // and on a log axis only positive values can lower the minimum.
            double lo = empty_min, hi = empty_max;
            for (const double v : series) {
                if (v < lo && (c.log == 0 || v > 0)) lo = v;
                if (v > hi) hi = v;
            }
            EXPECT_EQ(a.data_x_min, lo);
            // signbit is checked separately because -0.0 == 0.0 passes EXPECT_EQ.
            EXPECT_EQ(std::signbit(a.data_x_min), std::signbit(lo));
            EXPECT_EQ(a.data_x_max, hi);
            EXPECT_EQ(std::signbit(a.data_x_max), std::signbit(hi));
            // The change counter must stay put exactly when the series is bit-for-bit the previous
            // pass's; any other series, including a longer one, must move it.
            const bool same = pass > 0 && bitwise_equal(series, c.passes[pass - 1]);
            if (pass > 0) {
                EXPECT_EQ(l.changes == changes, same);
            }
            changes = l.changes;
        }
    }
}

// Data ranges: every data call widens the current axes by one rule.
#include "support/allocation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace liveplot;

namespace {

// One data call of each kind, offering the values x and y to the x and y ranges.
struct DataCall {
    const char* name;
    std::function<void(Plotter&, const Sequence&, const Sequence&)> offer;
};

Matrix ones_like(const Sequence& x) { return {Sequence(x.size(), 1.0)}; }

const DataCall data_calls[] = {
    {"line", [](Plotter& p, const Sequence& x, const Sequence& y) { p.line(x, y); }},
    {"add_point",
     [](Plotter& p, const Sequence& x, const Sequence& y) {
         p.line();
         for (std::size_t k = 0; k < x.size(); ++k) p.add_point(x[k], y[k]);
     }},
    {"add_point 3-D",
     [](Plotter& p, const Sequence& x, const Sequence& y) {
         p.line();
         for (std::size_t k = 0; k < x.size(); ++k) p.add_point(x[k], y[k], 1);
     }},
    {"add_error_point",
     [](Plotter& p, const Sequence& x, const Sequence& y) {
         p.line();
         for (std::size_t k = 0; k < x.size(); ++k) p.add_error_point(x[k], y[k], 0, 0);
     }},
    {"surface", [](Plotter& p, const Sequence& x, const Sequence& y) { p.surface(x, y, ones_like(x)); }},
    {"pseudocolor", [](Plotter& p, const Sequence& x, const Sequence& y) { p.pseudocolor(x, y, ones_like(x)); }},
    {"contour", [](Plotter& p, const Sequence& x, const Sequence& y) { p.contour(x, y, ones_like(x)); }},
    {"patch", [](Plotter& p, const Sequence& x, const Sequence& y) { p.patch(Matrix{x}, Matrix{y}); }},
};

struct Range {
    double lo, hi;
};

struct DataRanges : test::AllocationPass {
    void expect_ranges(Range x, Range y, const char* call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(axes().data_x_min, x.lo);
        EXPECT_EQ(axes().data_x_max, x.hi);
        EXPECT_EQ(axes().data_y_min, y.lo);
        EXPECT_EQ(axes().data_y_max, y.hi);
    }
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr Range untouched{empty_min, empty_max};

}  // namespace

TEST_F(DataRanges, HiddenDataWidenNothingWhateverTheKind) {
    for (const DataCall& call : data_calls) {
        for (const int visible : {1, 0}) {
            axes().reset_data_range();
            p.layer_list[0].visible = visible;
            call.offer(p, {2, 1}, {3, 4});
            if (visible) expect_ranges({1, 2}, {3, 4}, call.name);
            else expect_ranges(untouched, untouched, call.name);
        }
    }
}

TEST_F(DataRanges, OnLogarithmicAxesOnlyPositiveValuesLowerTheMinimum) {
    for (const DataCall& call : data_calls) {
        axes().reset_data_range();
        axes().x_log = axes().y_log = 1;
        call.offer(p, {-1, 0, 2, 5}, {0, -3, 4, 8});
        expect_ranges({2, 5}, {4, 8}, call.name);
    }
}

TEST_F(DataRanges, NaNWidensNothingAndInfinitiesWiden) {
    const double nan = std::nan("");
    for (const DataCall& call : data_calls) {
        axes().reset_data_range();
        call.offer(p, {nan, -inf, 1, 2}, {3, nan, inf, 4});
        expect_ranges({-inf, 2}, {3, inf}, call.name);
    }
}

// Long series are scanned several values at a time; the range must still be what one
// pass in order gives, down to which zero (+0 or -0) is met first.
struct ScannedInBlocks : test::AllocationPass {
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
            // The extremes of sequences follow the same scan.
            EXPECT_EQ(sequence_min(x), y_lo);
            EXPECT_EQ(std::signbit(sequence_min(x)), std::signbit(y_lo));
            EXPECT_EQ(sequence_max(x), hi);
            EXPECT_EQ(std::signbit(sequence_max(x)), std::signbit(hi));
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

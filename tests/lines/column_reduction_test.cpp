// Reduction of long polylines to the ends and extremes of each pixel column's run of points.
#include "lines/column_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace liveplot;

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Ten columns over limits 0..10 on both axes: column c holds x in [c, c + 1).
const UnitMap ten{0, 10, false};

// Indices of the kept points, found by their exact vertices in the original order.
std::vector<std::size_t> kept_indices(const std::vector<double>& x, const std::vector<double>& y, const UnitMap& mx,
                                      const UnitMap& my, const VertexList& out) {
    // Indices of matched points collect here; k only moves forward, so each vertex must match a
    // later point than the one before it, which is how out-of-order output is caught.
    std::vector<std::size_t> kept;
    std::size_t k = 0;
    // The output holds x and y floats interleaved, so v steps by two; a lone trailing float is
    // ignored by the v + 1 bound.
    for (std::size_t v = 0; v + 1 < out.size(); v += 2) {
        // NaN never equals itself, so a kept NaN point would match no vertex without this rule.
        const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        while (k < x.size() && !(same(mx(x[k]), out[v]) && same(my(y[k]), out[v + 1]))) ++k;
        // No remaining point matches this vertex: return what was found so the comparison with the
        // expected indices fails and shows where.
        if (k == x.size()) {
            ADD_FAILURE() << "vertex " << v / 2 << " is no point of the line, or out of order";
            return kept;
        }
        // Post-increment keeps two identical neighbouring points from both matching the same
        // vertex.
        kept.push_back(k++);
    }
    return kept;
}

// A labelled input line and the indices of its points that must survive, in order.
struct Case {
    const char* what;
    std::vector<double> x, y;
    std::vector<std::size_t> kept;
};

}  // namespace

// Worked first case: all six x lie in column 0, y is 5 1 3 9 4 6, so the first (0), the lowest 1
// (index 1), the highest 9 (index 3) and the last (index 5) give {0, 1, 3, 5}.
TEST(ColumnReduction, KeepsEndsAndExtremesOfEveryRunInOrder) {
    const Case cases[] = {
        {"one column: first, lowest, highest, last", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, {5, 1, 3, 9, 4, 6}, {0, 1, 3, 5}},
        {"highest before lowest keeps their order", {0.1, 0.2, 0.3, 0.4, 0.5}, {5, 9, 3, 1, 6}, {0, 1, 3, 4}},
        {"ends that are the extremes are kept once", {0.1, 0.2, 0.3, 0.4}, {1, 4, 5, 9}, {0, 3}},
        {"ties keep the earliest", {0.1, 0.2, 0.3, 0.4, 0.5}, {5, 9, 9, 9, 5}, {0, 1, 3, 4}},
        {"and the point deepest into the centre's diamond", {0.1, 0.2, 0.5, 0.9}, {5, 1.2, 1.3, 5}, {0, 1, 2, 3}},
        {"or the segment crossing the centre line deepest", {0.05, 0.1, 0.3, 0.7, 0.8, 0.95}, {1.2, 3, 1.3, 1.25, 3, 5},
         {0, 2, 3, 5}},
        {"each column separately", {0.1, 0.5, 0.9, 1.1, 1.5, 1.9}, {1, 7, 2, 3, 0, 3}, {0, 1, 2, 3, 4, 5}},
        {"two columns, middles dropped", {0.1, 0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.7, 1.9},
         {1, 2, 9, 3, 4, 5, 5, 0, 5, 5}, {0, 2, 4, 5, 6, 7, 9}},
        {"x going back within a column starts a run", {0.1, 0.2, 0.3, 0.15, 0.25, 0.35}, {1, 2, 3, 4, 5, 6},
         {0, 2, 3, 5}},
        {"NaN ends a run and stays", {0.1, 0.2, 0.3, 0.4, nan_value, 0.6, 0.7, 0.8}, {1, 2, 3, 4, 5, 6, 7, 8},
         {0, 3, 4, 5, 7}},
        {"infinity and values beyond the float range stay, with their neighbours",
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, {1, 2, inf, 3, 4, 1e300, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"left and right of the limits: one column each side", {-5, -4, -3, -2, 0.5, 11, 12, 13, 14},
         {1, 9, 0, 5, 5, 5, 9, 0, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"points far left collapse to ends and extremes", {-5, -4.5, -4, -3.5, -3, -2.5, -2}, {5, 5, 9, 5, 0, 5, 5},
         {0, 2, 4, 6}},
        {"a point on a column's left edge draws into the column on its left", {9.5, 10, 10, 10, 10.5, 11, 12},
         {1, 1, 5, 2, 1, 1, 1}, {0, 2, 3, 4, 6}},
        {"points that may snap to either side of an edge stay", {0.5, 0.6, 1.001953125, 1.4, 1.5, 1.6},
         {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 5}},
    };
    // The last argument caps how many points may be kept; passing the full count means these cases
    // never give up for lack of room.
    for (const Case& c : cases) {
        VertexList out;
        ASSERT_TRUE(reduce_to_columns(c.x.data(), c.y.data(), c.x.size(), ten, ten, 10, 10, c.x.size(), out)) << c.what;
        // Comparing indices rather than raw vertices makes a failure name the points that were
        // lost or gained.
        EXPECT_EQ(kept_indices(c.x, c.y, ten, ten, out), c.kept) << c.what;
    }
}

TEST(ColumnReduction, KeptVerticesAreThoseTheFullLineDraws) {
    // Limits that make single-precision rounding matter: vertices must come from the
    // same mapping as the full drawing, not from the cheaper column arithmetic.
    const UnitMap mx{1e6, 1e6 + 3, false}, my{-1.3, 2.9, false};
    // x steps by 0.003 from 1e6, so 1000 points span 2.997 of the 3-wide limits, about 20 points
    // in each of the 50 columns, with y swinging on a sine.
    std::vector<double> x, y;
    for (int k = 0; k < 1000; ++k) {
        x.push_back(1e6 + k * 0.003);
        y.push_back(std::sin(k * 0.7));
    }
    VertexList out;
    ASSERT_TRUE(reduce_to_columns(x.data(), y.data(), x.size(), mx, my, 50, 50, x.size(), out));
    const auto kept = kept_indices(x, y, mx, my, out);
    // Every vertex matched a point exactly, so each vertex was computed with the same
    // single-precision mapping that kept_indices applies.
    EXPECT_EQ(kept.size(), out.size() / 2);
    // The count stays within a fixed allowance per column, far below the 1000 inputs.
    EXPECT_LE(kept.size(), 8u * 51);
    // The line's two ends are always kept.
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 999u);
}

TEST(ColumnReduction, LogarithmicAxesPlaceColumnsByTheLogarithm) {
    // Columns of a log axis 1..1e10 over 10 columns are decades: 2 to 10 share one (10 on
    // its right edge), 30 starts the next. Values not above zero sit one box left of the axis.
    const UnitMap decades{1, 1e10, true};
    // Worked: x 2 to 10 share the first decade column, so from y 1 7 2 3 3 the first (also
    // lowest), the highest 7 and the last give 0, 1, 4. 30 and 90 form a two-point run in the next
    // column, and 0 and -1 sit in the box left of the axis, so every one of them is an end.
    const std::vector<double> x{2, 3, 5, 9, 10, 30, 90, 0, -1};
    const std::vector<double> y{1, 7, 2, 3, 3, 8, 3, 4, 5};
    VertexList out;
    ASSERT_TRUE(reduce_to_columns(x.data(), y.data(), x.size(), decades, ten, 10, 10, x.size(), out));
    EXPECT_EQ(kept_indices(x, y, decades, ten, out), (std::vector<std::size_t>{0, 1, 4, 5, 6, 7, 8}));

    // Both axes logarithmic, all x in one decade, and the same y as the first table case; the
    // logarithm keeps the order of the values, so the same four points survive.
    const std::vector<double> x2{2, 3, 4, 5, 6, 7};
    const std::vector<double> y2{5, 1, 3, 9, 4, 6};
    ASSERT_TRUE(reduce_to_columns(x2.data(), y2.data(), x2.size(), decades, decades, 10, 10, x2.size(), out));
    EXPECT_EQ(kept_indices(x2, y2, decades, decades, out), (std::vector<std::size_t>{0, 1, 3, 5}));
}

TEST(ColumnReduction, GivesUpWhenItWouldKeepTooMuch) {
    struct Bad {
        const char* what;
        std::vector<double> x, y;
    };
    // The budget is a quarter of the points (2 for eight, 1 for six). Backwards x starts a new run
    // at every point, and each NaN stays and ends a run, so both inputs need more than the budget.
    const Bad cases[] = {
        {"x going backwards", {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"every other point NaN", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, {1, nan_value, 3, nan_value, 5, nan_value, 7, nan_value}},
        {"all NaN", {nan_value, nan_value, nan_value, nan_value, nan_value, nan_value}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Bad& c : cases) {
        VertexList out;
        EXPECT_FALSE(reduce_to_columns(c.x.data(), c.y.data(), c.x.size(), ten, ten, 10, 10, c.x.size() / 4, out)) << c.what;
        // Even on failure the output stops at two floats per allowed point instead of growing.
        EXPECT_LE(out.size(), 2 * (c.x.size() / 4)) << c.what << ": grows no further than allowed";
    }
}

TEST(ColumnReduction, DegenerateLimitsAndWindowsKeepEveryPointOrNone) {
    const std::vector<double> x{1, 1, 1, 1, 1, 1}, y{1, 2, 3, 2, 1, 0};
    VertexList out;
    // Zero-width limits map nothing to a number: every point stays, so the reduction gives up.
    const UnitMap flat{1, 1, false};
    // Budget 3 against six points that all stay: gives up.
    EXPECT_FALSE(reduce_to_columns(x.data(), y.data(), x.size(), flat, ten, 10, 10, 3, out));
    // A zero window width gives up even though the budget covers every point.
    EXPECT_FALSE(reduce_to_columns(x.data(), y.data(), x.size(), ten, ten, 0, 10, x.size(), out));
    // x all equal: one column, a vertical line from 0 to 3.
    ASSERT_TRUE(reduce_to_columns(x.data(), y.data(), x.size(), ten, ten, 10, 10, x.size(), out));
    // y is 1 2 3 2 1 0 in one column: the first (index 0), the highest 3 (index 2) and the lowest
    // 0, which is also the last (index 5).
    EXPECT_EQ(kept_indices(x, y, ten, ten, out), (std::vector<std::size_t>{0, 2, 5}));
}

TEST(ColumnReduction, ReducingAgainReusesTheStorage) {
    std::vector<double> x(100000), y(100000);
    // 100000 points over 640 columns is about 156 points per column.
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = 10.0 * static_cast<double>(k) / static_cast<double>(x.size());
        y[k] = std::sin(static_cast<double>(k));
    }
    VertexList out;
    ASSERT_TRUE(reduce_to_columns(x.data(), y.data(), x.size(), ten, ten, 640, 480, x.size(), out));
    const float* storage = out.data();
    const std::size_t kept = out.size();
    // Two floats each for up to eight points per column in each of the 640 columns.
    EXPECT_LE(kept, 2u * 8 * 640);
    ASSERT_TRUE(reduce_to_columns(x.data(), y.data(), x.size(), ten, ten, 640, 480, x.size(), out));
    // The same data pointer shows that the second call refilled the existing buffer instead of
    // allocating a new one.
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.size(), kept);
}

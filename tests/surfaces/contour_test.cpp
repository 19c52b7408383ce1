// Contour lines: crossings, joining order, the matrix layout, and agreement with the
// plain full-list search on many fields.
#include "support/gl_test.h"
#include "surfaces/contour_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace liveplot;

namespace {

// Both rows are empty: this is the result when no level yields any crossing.
const Matrix empty_lines(2);

}  // namespace

TEST(ContourLines, SmallCases) {
    struct Case {
        const char* name;
        Sequence x, y;
        Matrix Z;
        Sequence levels;
        Matrix expected;
    };
    // In each expected matrix, a line adds its level and point count, then its x and y values;
    // {{0.5, 1, 0}, {2, 0, 2}} is one line at 0.5 through (1, 0) and (0, 2). In the corner case,
    // only the left column crosses level 1, at y = 0.5, because edges ending at the value 1 give
    // no crossing.
    const Case cases[] = {
        {"two crossings in one cell: row edge first, then column edge",
         {0, 2}, {0, 4}, {{0, 1}, {1, 2}}, {0.5}, {{0.5, 1, 0}, {2, 0, 2}}},
        {"closed ring repeats its start",
         {0, 1, 2}, {0, 1, 2}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {0.5},
         {{0.5, 1, 0.5, 1, 1.5, 1}, {5, 0.5, 1, 1.5, 1, 0.5}}},
        {"a level equal to a corner crosses no edge ending there",
         {0, 1}, {0, 1}, {{0, 1}, {2, 3}}, {1}, {{1, 0}, {1, 0.5}}},
        {"a level above every value", {0, 1}, {0, 1}, {{0, 1}, {1, 2}}, {5}, empty_lines},
        {"levels keep their order", {0, 2}, {0, 4}, {{0, 1}, {1, 2}}, {1.5, 0.5},
         {{1.5, 2, 1, 0.5, 1, 0}, {2, 2, 4, 2, 0, 2}}},
        {"no levels", {0, 1}, {0, 1}, {{0, 1}, {1, 2}}, {}, empty_lines},
        {"no rows", {0, 1}, {0, 1}, {}, {0.5}, empty_lines},
        {"empty rows", {0, 1}, {0, 1}, {{}, {}}, {0.5}, empty_lines},
        {"NaN gives no crossing", {0, 1}, {0, 1}, {{std::nan(""), 1}, {1, 1}}, {0.5}, empty_lines},
    };
    for (const Case& c : cases) EXPECT_EQ(contour_lines(c.x, c.y, c.Z, c.levels), c.expected) << c.name;
}

TEST(ContourLines, ShortCoordinatesAndRaggedRowsSkipMissingEdges) {
    const Matrix Z = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    // Only the first two columns have an x, only the first two rows a y: one cell is left.
    const Matrix lines = contour_lines({0, 1}, {0, 1}, Z, {0.5});
    EXPECT_EQ(lines, contour_lines({0, 1}, {0, 1}, {{0, 1}, {1, 0}}, {0.5}));
    // A short middle row cuts the edges that would need its missing values.
    const Matrix ragged = {{0, 1, 0}, {1}, {0, 1, 0}};
    // The ragged case is checked against the reference, whose bounds-checked reads skip every edge
    // touching the one-value middle row.
    EXPECT_EQ(contour_lines({0, 1, 2}, {0, 1, 2}, ragged, {0.5}),
              test::reference_contour_lines({0, 1, 2}, {0, 1, 2}, ragged, {0.5}));
}

namespace {

// One comparison input: coordinates, values and the levels to trace, named for failure messages.
struct Field {
    std::string name;
    Sequence x, y;
    Matrix Z;
    Sequence levels;
};

// Returns n increasing coordinates from 0, with unit steps or, when uneven, random steps between
// 0.1 and 2.
Sequence axis(std::size_t n, std::mt19937& rng, bool uneven) {
    Sequence v(n);
    std::uniform_real_distribution<double> step(0.1, 2.0);
    double at = 0;
    for (double& e : v) {
        e = at;
        at += uneven ? step(rng) : 1.0;
    }
    return v;
}

// Small integers make plateaus, values equal to levels and many saddles.
Matrix integer_field(std::size_t rows, std::size_t cols, int top, std::mt19937& rng) {
    // Each value is a whole number from 0 to top inclusive.
    std::uniform_int_distribution<int> v(0, top);
    Matrix Z(rows, Sequence(cols));
    for (Sequence& row : Z)
        for (double& e : row) e = v(rng);
    return Z;
}

// Each value is a sine times a cosine, so every value lies in [-1, 1].
Matrix smooth_field(std::size_t rows, std::size_t cols, double phase) {
    Matrix Z(rows, Sequence(cols));
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) Z[i][j] = std::sin(0.4 * j + phase) * std::cos(0.3 * i - phase);
    return Z;
}

std::vector<Field> fields() {
    std::vector<Field> out;
    // A fixed seed makes every run build the same fields.
    std::mt19937 rng(20240611);
    const Sequence integer_levels = {2.5, 0.5, 1, 1.5, 2, 3, 0, 1};  // unsorted, repeated, equal to values
    // Sizes run from 1 to 24; x is uneven for odd k and y for every third k.
    for (int k = 0; k < 40; ++k) {
        std::uniform_int_distribution<std::size_t> size(1, 24);
        const std::size_t rows = size(rng), cols = size(rng);
        out.push_back({"integers " + std::to_string(k), axis(cols, rng, k % 2 == 1), axis(rows, rng, k % 3 == 0),
                       integer_field(rows, cols, 1 + k % 3, rng), integer_levels});
    }
    for (int k = 0; k < 10; ++k) {
        // Values alternate between 0 and 1 from neighbour to neighbour, and k flips the parity, so
        // every cell is a saddle at level 0.5.
        Field f{"checkerboard saddles " + std::to_string(k), axis(12, rng, false), axis(9, rng, false), {}, {0.5}};
        f.Z.assign(9, Sequence(12));
        for (std::size_t i = 0; i < 9; ++i)
            for (std::size_t j = 0; j < 12; ++j) f.Z[i][j] = ((i + j + static_cast<std::size_t>(k)) % 2) ? 1 : 0;
        out.push_back(f);
    }
    for (int k = 0; k < 10; ++k) {
        Field f{"smooth " + std::to_string(k), axis(40, rng, true), axis(35, rng, true),
                smooth_field(35, 40, 0.37 * k), {}};
        // Nine levels from -0.9 to 0.7 in steps of 0.2.
        for (int l = 0; l < 9; ++l) f.levels.push_back(-0.9 + 0.2 * l);
        out.push_back(f);
    }
    for (int k = 0; k < 10; ++k) {
        Field f{"NaN holes " + std::to_string(k), axis(20, rng, false), axis(20, rng, false),
                smooth_field(20, 20, 0.5 * k), {-0.5, 0, 0.5}};
        std::uniform_int_distribution<std::size_t> at(0, 19);
        // Thirty random positions, repeats possible, become NaN.
        for (int h = 0; h < 30; ++h) f.Z[at(rng)][at(rng)] = std::numeric_limits<double>::quiet_NaN();
        out.push_back(f);
    }
    // A single row or column has edges in one direction only, so no cell exists.
    out.push_back({"one row", axis(30, rng, false), {0}, integer_field(1, 30, 2, rng), integer_levels});
    out.push_back({"one column", {0}, axis(30, rng, false), integer_field(30, 1, 2, rng), integer_levels});
    for (int k = 0; k < 10; ++k) {
        Field f{"ragged " + std::to_string(k), axis(15, rng, false), axis(12, rng, false), {}, integer_levels};
        std::uniform_int_distribution<std::size_t> len(0, 18);
        // There are fourteen rows of 0 to 18 values but only twelve y values, so the last two rows
        // contribute no edges.
        for (int r = 0; r < 14; ++r) f.Z.push_back(integer_field(1, len(rng), 3, rng)[0]);
        f.x.resize(len(rng));  // sometimes shorter than the rows
        out.push_back(f);
    }
    // Wider than a block of the crossing scan, which skips blocks the level cannot cross.
    for (int k = 0; k < 6; ++k) {
        Field f{"wide with holes " + std::to_string(k), axis(101, rng, k % 2 == 1), axis(23, rng, false),
                smooth_field(23, 101, 0.29 * k), {-0.7, -0.1, 0, 0.3, 0.95}};
        std::uniform_int_distribution<std::size_t> row(0, 22), column(0, 100);
        // k % 3 gives 0, 40 or 80 NaN holes.
        for (int h = 0; h < 40 * (k % 3); ++h) f.Z[row(rng)][column(rng)] = std::numeric_limits<double>::quiet_NaN();
        out.push_back(f);
    }
    // Each column gives two fields: a step field, where every row jumps from 0 to 1 at that
    // column, and a bump field holding a single 1 in the middle row.
    for (const std::size_t at : {31, 32, 33, 63, 64}) {
        Field step{"step at column " + std::to_string(at), axis(70, rng, false), axis(3, rng, false), {}, {0.5}};
        step.Z.assign(3, Sequence(70, 0.0));
        for (Sequence& row : step.Z) std::fill(row.begin() + static_cast<std::ptrdiff_t>(at), row.end(), 1.0);
        out.push_back(step);
        Field bump{"bump at column " + std::to_string(at), axis(70, rng, false), axis(3, rng, false), {}, {0.5}};
        bump.Z.assign(3, Sequence(70, 0.0));
        bump.Z[1][at] = 1;
        out.push_back(bump);
    }
    for (int k = 0; k < 6; ++k) {
        Field f{"wide ragged " + std::to_string(k), axis(90, rng, false), axis(16, rng, false), {}, integer_levels};
        std::uniform_int_distribution<std::size_t> len(0, 95);
        for (int r = 0; r < 16; ++r) f.Z.push_back(integer_field(1, len(rng), 3, rng)[0]);
        out.push_back(f);
    }
    return out;
}

}  // namespace

// Matrices compare exactly, so every line must match in level, point count, order and coordinates.
TEST(ContourLines, SameLinesAsTheFullListSearch) {
    for (const Field& f : fields()) {
        const Matrix expected = test::reference_contour_lines(f.x, f.y, f.Z, f.levels);
        EXPECT_EQ(contour_lines(f.x, f.y, f.Z, f.levels), expected) << f.name;
    }
}

TEST(ContourLines, FieldsExerciseClosingAndFrontExtension) {
    // Guard the strength of the comparison above: the fields must produce closed lines
    // and lines extended at the front, not only open lines from an edge.
    int closed = 0, long_lines = 0;
    for (const Field& f : fields()) {
        const Matrix m = contour_lines(f.x, f.y, f.Z, f.levels);
        // Walks the layout: position k holds a line's level and its count n, its points sit at k +
        // 1 to k + n, and the next line begins at k + n + 1.
        for (std::size_t k = 0; k < m[0].size();) {
            const auto n = static_cast<std::size_t>(m[1][k]);
            // A closed line repeats its first point last. The reference rejoins a start only once
            // three crossings are queued, so such a line has at least four points.
            if (n >= 4 && m[0][k + 1] == m[0][k + n] && m[1][k + 1] == m[1][k + n]) ++closed;
            if (n >= 10) ++long_lines;
            k += n + 1;
        }
    }
    // Both are strict lower bounds, counted over all fields together.
    EXPECT_GT(closed, 20);
    EXPECT_GT(long_lines, 20);
}

TEST(ContourLines, OpenLineThroughTheInteriorIsOnePolylineWithoutFolds) {
    // A valley open at the top: the level's one line starts at its lowest crossing,
    // runs up one side at the back and up the other side at the front.
    Matrix Z(6, Sequence(7));
    for (std::size_t i = 0; i < Z.size(); ++i)
        for (std::size_t j = 0; j < Z[i].size(); ++j) Z[i][j] = (double(j) - 3.2) * (double(j) - 3.2) - double(i) + 2;
    const Sequence x = {1, 2, 3, 4, 5, 6, 7}, y = {1, 2, 3, 4, 5, 6};
    const Matrix m = contour_lines(x, y, Z, {1.5});
    ASSERT_FALSE(m[0].empty());
    const auto n = static_cast<std::size_t>(m[1][0]);
    // A single line means its header plus n points fill the whole first row.
    EXPECT_EQ(n + 1, m[0].size()) << "the line was cut in pieces";
    // No point appears twice: the front never steps back onto the start.
    for (std::size_t a = 1; a <= n; ++a)
        for (std::size_t b = a + 1; b <= n; ++b)
            EXPECT_FALSE(m[0][a] == m[0][b] && m[1][a] == m[1][b]) << a << " and " << b;
}

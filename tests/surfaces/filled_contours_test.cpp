// Filled contours: ring shapes and orientation, band areas against a cell-by-cell
// computation and against contourpy's filled contours, and bad input.
#include "plotter.h"
#include "surfaces/filled_contour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace liveplot;

namespace {

using Ring = std::vector<std::array<double, 2>>;
const double not_a_number = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

double signed_area(const Ring& r) {
    double twice = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const auto& a = r[k];
        const auto& b = r[(k + 1) % r.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2;
}

double band_area(const FilledBand& b) {
    double sum = 0;
    for (const Ring& r : b.rings) sum += signed_area(r);
    return sum;
}

// ---------------------------------------------------------------------------
// The reference: each band's area as the area at or above its lower level minus the
// area above its upper level, both summed cell by cell from the polygon each cell holds
// (marching squares; a saddle joins its high corners when the cell's mean is high).
// ---------------------------------------------------------------------------

struct Grid {
    Sequence x, y;
    Matrix Z;
};

bool finite_cell(const Grid& g, std::size_t i, std::size_t j) {
    if (i + 1 >= std::min(g.y.size(), g.Z.size())) return false;
    const std::size_t w = std::min({g.x.size(), g.Z[i].size(), g.Z[i + 1].size()});
    if (j + 1 >= w) return false;
    for (const double v : {g.x[j], g.x[j + 1], g.y[i], g.y[i + 1], g.Z[i][j], g.Z[i][j + 1], g.Z[i + 1][j],
                           g.Z[i + 1][j + 1]})
        if (!std::isfinite(v)) return false;
    return true;
}

// Area of the part of cell (i, j) where the field is above L (at or above unless strict).
double cell_area_above(const Grid& g, std::size_t i, std::size_t j, double L, bool strict) {
    const std::array<double, 2> p[4] = {{g.x[j], g.y[i]}, {g.x[j + 1], g.y[i]}, {g.x[j + 1], g.y[i + 1]}, {g.x[j], g.y[i + 1]}};
    const double z[4] = {g.Z[i][j], g.Z[i][j + 1], g.Z[i + 1][j + 1], g.Z[i + 1][j]};
    auto high = [&](double v) { return strict ? v > L : v >= L; };
    auto cut = [&](int a, int b) {
        const double t = (L - z[a]) / (z[b] - z[a]);
        return std::array<double, 2>{p[a][0] + t * (p[b][0] - p[a][0]), p[a][1] + t * (p[b][1] - p[a][1])};
    };
    Ring around;  // the high corners and the crossings, counter-clockwise
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        if (high(z[k])) {
            around.push_back(p[k]);
            ++count;
        }
        if (high(z[k]) != high(z[n])) around.push_back(cut(k, n));
    }
    const bool saddle = count == 2 && high(z[0]) == high(z[2]);
    if (!saddle || high((z[0] + z[1] + z[2] + z[3]) / 4)) return std::fabs(signed_area(around));
    double sum = 0;  // two separate corners, each with the crossings beside it
    for (int k = 0; k < 4; ++k)
        if (high(z[k])) sum += std::fabs(signed_area({cut(k, (k + 3) % 4), p[k], cut(k, (k + 1) % 4)}));
    return sum;
}

std::vector<double> reference_band_areas(const Grid& g, const Sequence& levels) {
    std::vector<double> areas(levels.size() - 1, 0.0);
    for (std::size_t i = 0; i + 1 < g.Z.size(); ++i)
        for (std::size_t j = 0; j + 1 < g.x.size(); ++j) {
            if (!finite_cell(g, i, j)) continue;
            for (std::size_t b = 0; b + 1 < levels.size(); ++b) {
                const bool top = b + 2 == levels.size();
                areas[b] += cell_area_above(g, i, j, levels[b], false) - cell_area_above(g, i, j, levels[b + 1], top);
            }
        }
    return areas;
}

double finite_cells_area(const Grid& g) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < g.Z.size(); ++i)
        for (std::size_t j = 0; j + 1 < g.x.size(); ++j)
            if (finite_cell(g, i, j)) sum += std::fabs((g.x[j + 1] - g.x[j]) * (g.y[i + 1] - g.y[i]));
    return sum;
}

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

Sequence axis(std::size_t n, double lo, double hi, double bend) {
    Sequence v(n);
    for (std::size_t k = 0; k < n; ++k) v[k] = lo + (hi - lo) * std::pow(static_cast<double>(k) / static_cast<double>(n - 1), bend);
    return v;
}

template <class F>
Grid sampled(Sequence x, Sequence y, F f) {
    Grid g{std::move(x), std::move(y), {}};
    for (const double yi : g.y) {
        Sequence row;
        for (const double xj : g.x) row.push_back(f(xj, yi));
        g.Z.push_back(row);
    }
    return g;
}

double waves(double x, double y) { return std::sin(x) * std::cos(y); }
double hills(double x, double y) {
    return std::exp(-((x - 1) * (x - 1) + y * y)) - 0.7 * std::exp(-((x + 1) * (x + 1) + (y - 0.5) * (y - 0.5)) / 0.5);
}

// On the integer grid 0..14: signs alternate from vertex to vertex, so most cells are saddles.
double alternating(double x, double y) {
    const double sign = std::lround(x + y) % 2 ? -1 : 1;
    return sign * (0.5 + 0.45 * std::sin(1.3 * y + 0.7 * x)) + 0.3 * std::cos(0.9 * y - 0.4 * x);
}

Sequence even(double lo, double hi, int n) {
    Sequence v;
    for (int k = 0; k <= n; ++k) v.push_back(lo + (hi - lo) * k / n);
    return v;
}

struct Field {
    std::string name;
    Grid grid;
    Sequence levels;  // sorted; the first at or below every value, the last at or above
};

std::vector<Field> fields() {
    std::mt19937 rng(17);
    std::vector<Field> out;
    out.push_back({"smooth", sampled(axis(40, 0, 10, 1), axis(30, 0, 10, 1.4), waves), even(-1, 1, 10)});
    std::uniform_real_distribution<double> any(-1, 1);
    out.push_back({"random", sampled(axis(25, 0, 5, 1), axis(20, 0, 3, 0.7), [&](double, double) { return any(rng); }),
                   even(-1, 1, 7)});
    // Small integers: plateaus at levels, values equal to levels, many saddles.
    std::uniform_int_distribution<int> small(0, 4);
    out.push_back({"plateaus", sampled(axis(30, 0, 3, 1), axis(30, 0, 3, 1), [&](double, double) { return small(rng); }),
                   {0, 1, 2, 3, 4}});
    out.push_back({"plateaus between levels",
                   sampled(axis(20, 0, 2, 1), axis(20, 0, 2, 1), [&](double, double) { return small(rng); }),
                   {0, 0.5, 1.5, 2.5, 3, 4}});
    Field holes{"NaN holes", sampled(axis(30, 0, 6, 1), axis(25, 0, 5, 1), waves), even(-1, 1, 8)};
    for (auto [i, j] : {std::pair{3, 4}, {3, 5}, {10, 10}, {0, 0}, {24, 29}, {12, 0}, {15, 16}, {16, 15}})
        holes.grid.Z[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = not_a_number;
    out.push_back(holes);
    // Checkerboard: every cell a saddle, resolved both ways by the cell means.
    Field checker{"saddles", sampled(axis(12, 0, 1, 1), axis(12, 0, 1, 1), [](double, double) { return 0.0; }), {}};
    for (std::size_t i = 0; i < 12; ++i)
        for (std::size_t j = 0; j < 12; ++j) checker.grid.Z[i][j] = (i + j) % 2 ? 1 + 0.3 * std::sin(double(i * j)) : 0;
    checker.levels = {0, 0.2, 0.45, 0.5, 0.6, 1.3};
    out.push_back(checker);
    // x running backwards: rings still counter-clockwise around their band.
    Sequence backwards = axis(30, 0, 6, 1);
    std::reverse(backwards.begin(), backwards.end());
    out.push_back({"x decreasing", sampled(backwards, axis(20, 0, 4, 1), hills), even(-0.8, 1, 9)});
    return out;
}

}  // namespace

TEST(FilledContours, RingsOfSmallGrids) {
    // One cell, z = 0, 1 / 1, 2: the band below 0.5 is the corner triangle at (0, 0).
    const auto corner = filled_contours({0, 1}, {0, 1}, {{0, 1}, {1, 2}}, {0, 0.5, 2});
    ASSERT_EQ(corner.size(), 2u);
    ASSERT_EQ(corner[0].rings.size(), 1u);
    EXPECT_EQ(corner[0].rings[0], (Ring{{0.5, 0}, {0, 0.5}, {0, 0}}));
    EXPECT_DOUBLE_EQ(band_area(corner[1]), 0.875);

    // A peak in the middle of zeros: the lower band is a square with a diamond hole.
    const auto peak = filled_contours({0, 1, 2}, {0, 1, 2}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {0, 0.5, 1});
    ASSERT_EQ(peak.size(), 2u);
    ASSERT_EQ(peak[0].rings.size(), 2u);
    double outer = 0, hole = 0;
    for (const Ring& r : peak[0].rings) (signed_area(r) > 0 ? outer : hole) += signed_area(r);
    EXPECT_DOUBLE_EQ(outer, 4);
    EXPECT_DOUBLE_EQ(hole, -0.5);
    ASSERT_EQ(peak[1].rings.size(), 1u);
    EXPECT_EQ(peak[1].rings[0].size(), 4u);
    EXPECT_DOUBLE_EQ(signed_area(peak[1].rings[0]), 0.5);
}

TEST(FilledContours, BandAreasMatchTheCellByCellComputation) {
    for (const Field& f : fields()) {
        const auto bands = filled_contours(f.grid.x, f.grid.y, f.grid.Z, f.levels);
        const std::vector<double> expected = reference_band_areas(f.grid, f.levels);
        const double whole = finite_cells_area(f.grid);
        ASSERT_EQ(bands.size(), expected.size()) << f.name;
        double covered = 0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            EXPECT_NEAR(band_area(bands[b]), expected[b], 1e-9 * whole) << f.name << ", band " << b;
            covered += band_area(bands[b]);
            for (const Ring& r : bands[b].rings) {
                EXPECT_GE(r.size(), 3u) << f.name;
                for (const auto& p : r) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1])) << f.name;
            }
        }
        EXPECT_NEAR(covered, whole, 1e-9 * whole) << f.name << ": the bands cover every finite cell once";
    }
}

TEST(FilledContours, LevelLinesRunAlongTheBandBoundaries) {
    for (const Field& f : fields()) {
        const auto bands = filled_contours(f.grid.x, f.grid.y, f.grid.Z, f.levels);
        const Matrix lines = filled_contour_lines(f.grid.x, f.grid.y, f.grid.Z, f.levels);
        std::size_t points = 0;
        for (std::size_t k = 0; k < lines[0].size(); k += static_cast<std::size_t>(lines[1][k]) + 1) {
            const auto l = static_cast<std::size_t>(std::find(f.levels.begin(), f.levels.end(), lines[0][k]) - f.levels.begin());
            ASSERT_LT(l, f.levels.size()) << f.name;
            const auto n = static_cast<std::size_t>(lines[1][k]);
            EXPECT_GE(n, 2u) << f.name;
            // Every point is a point of the band below or above the level (when there is one).
            for (std::size_t c = k + 1; c <= k + n; ++c) {
                const std::array<double, 2> p = {lines[0][c], lines[1][c]};
                bool found = false;
                for (std::size_t b : {l - 1, l})
                    if (b < bands.size())
                        for (const Ring& r : bands[b].rings) found |= std::find(r.begin(), r.end(), p) != r.end();
                EXPECT_TRUE(found) << f.name << " level " << lines[0][k] << " at " << p[0] << ", " << p[1] << " n " << n;
                ++points;
            }
        }
        EXPECT_GT(points, 0u) << f.name;
    }
    // A level that the field meets on a whole grid column still gets its line.
    const Matrix ramp = {{0, 1, 2}, {0, 1, 2}};
    EXPECT_EQ(filled_contour_lines({0, 1, 2}, {0, 1}, ramp, {1}), (Matrix{{1, 1, 1}, {2, 1, 0}}));
}

TEST(FilledContours, FieldsAgreeWithContourpy) {
    // Band areas of contourpy's filled contours on the same fields (data/contourpy_bands.py);
    // on "saddles" this shows both resolve a saddle cell by the mean of its corners.
    struct Reference {
        std::string name;
        std::vector<double> areas;
    };
    const Reference references[] = {
#include "surfaces/data/contourpy_bands.inc"
    };
    const Field ours[] = {
        {"waves", sampled(axis(61, 0.05, 10, 1), axis(47, 0, 10, 1), waves), even(-1, 1, 10)},
        {"hills", sampled(axis(53, -3, 3, 1.3), axis(41, -2, 2.5, 0.8), hills),
         {-0.7, -0.5, -0.3, -0.1, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0}},
        {"saddles", sampled(axis(15, 0, 14, 1), axis(15, 0, 14, 1), alternating),
         {-1.3, -0.62, -0.21, 0.13, 0.48, 0.9, 1.3}},
    };
    for (const Field& f : ours) {
        const Reference* r = nullptr;
        for (const Reference& c : references)
            if (c.name == f.name) r = &c;
        ASSERT_NE(r, nullptr) << f.name;
        const auto bands = filled_contours(f.grid.x, f.grid.y, f.grid.Z, f.levels);
        ASSERT_EQ(bands.size(), r->areas.size()) << f.name;
        const double whole = finite_cells_area(f.grid);
        for (std::size_t b = 0; b < bands.size(); ++b)
            EXPECT_NEAR(band_area(bands[b]), r->areas[b], 1e-9 * whole) << f.name << ", band " << b;
    }
}

TEST(FilledContours, BadInputGivesNoBrokenRings) {
    const Matrix small = {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}};
    const Sequence x = {0, 1, 2}, y = {0, 1, 2};
    struct Case {
        const char* name;
        Sequence x, y;
        Matrix Z;
        Sequence levels;
        std::size_t bands;
        double area;  // of all bands together
    };
    const Case cases[] = {
        {"all NaN", x, y, Matrix(3, Sequence(3, not_a_number)), {0, 1, 2}, 2, 0},
        {"all equal to a level", x, y, Matrix(3, Sequence(3, 1.0)), {0, 1, 2}, 2, 4},
        {"all equal to the top level", x, y, Matrix(3, Sequence(3, 2.0)), {0, 1, 2}, 2, 4},
        {"one row", x, {0}, {{0, 1, 2}}, {0, 1, 2}, 2, 0},
        {"one column", {0}, y, {{0}, {1}, {2}}, {0, 1, 2}, 2, 0},
        {"levels unsorted, repeated and NaN", x, y, small, {4, not_a_number, 0, 2, 2, 0}, 2, 4},
        {"a single level", x, y, small, {2}, 0, 0},
        {"no levels", x, y, small, {}, 0, 0},
        {"infinite outer levels", x, y, small, {-inf, 2, inf}, 2, 4},
        {"infinite values and coordinates leave their cells out", {0, 1, inf}, y, {{0, 1, 2}, {1, inf, 3}, {2, 3, 4}},
         {0, 4}, 1, 0},
        {"ragged rows and short coordinates", {0, 1}, y, {{0, 1, 2}, {1}, {2, 3, 4}}, {0, 4}, 1, 0},
        {"empty", {}, {}, {}, {0, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        const auto bands = filled_contours(c.x, c.y, c.Z, c.levels);
        EXPECT_EQ(bands.size(), c.bands) << c.name;
        double area = 0;
        for (const FilledBand& b : bands) {
            EXPECT_LT(b.lower, b.upper) << c.name;
            area += band_area(b);
            for (const Ring& r : b.rings) EXPECT_GE(r.size(), 3u) << c.name;
        }
        EXPECT_NEAR(area, c.area, 1e-12) << c.name;
    }
}

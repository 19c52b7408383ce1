// Surface data calls: what each call keeps, replaces and empties, and the common update
// (coordinates, data ranges, colour limits, vertex colours, contour levels).
#include "support/allocation_fixture.h"
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace liveplot;

namespace {

// Tests reach the record the last call made current through surface(), so each check follows
// whichever record the plotter chose rather than a fixed index.
struct SurfaceFixture : test::AllocationPass {
    Surface& surface() { return p.surface_list[static_cast<std::size_t>(p.current_surface)]; }
};

// Builds the one-row matrix 1..n that generated coordinates are expected to equal, e.g.
// counting(3) is {{1, 2, 3}}; counting(0) is one empty row, not an empty matrix.
Matrix counting(std::size_t n) {
    Sequence row;
    for (std::size_t i = 1; i <= n; ++i) row.push_back(static_cast<double>(i));
    return {row};
}

// A rows by cols grid filled with the single colour c.
RGBGrid grid_of(std::size_t rows, std::size_t cols, Color c) { return RGBGrid(rows, ColorList(cols, c)); }

// Arguments of the calls, and what a surface holds before the call.
const Matrix Z = {{1, 2, 3}, {4, 5, 6}};
// Same 2 by 3 shape as Z but other values, so a test can tell whether the colour values came from
// Z or from V.
const Matrix V = {{10, 20, 30}, {40, 50, 60}};
const RGBGrid RGB = grid_of(2, 3, {0.5f, 0.25f, 0.75f});
// x has one entry per column of Z and y one per row.
const Sequence x = {1.5, 2.5, 3.5}, y = {0.5, 1.5};
const Matrix X = {{0, 1, 2}, {0, 1, 2}}, Y = {{0, 0, 0}, {1, 1, 1}};
const Sequence given_levels = {2, 4};

// Contents placed in the record before each call; their shapes and values differ from every
// argument, so a field that was kept cannot be mistaken for one the call replaced.
const Matrix old_X = {{7, 8, 9, 10}}, old_Y = {{7, 8, 9}};
const Matrix old_Z = {{-1, -2}}, old_values = {{-5, -6, -7, -8}, {-5, -6, -7, -8}};
const RGBGrid old_rgb = grid_of(1, 1, {0.1f, 0.2f, 0.3f});
const Sequence old_levels = {42};

// What a case expects afterwards: kept means the old contents above; rows means x and y stored as
// one-row matrices; full means X and Y as given; generated means counting over the grid's columns
// and rows; z, v and rgb mean the arguments Z, V and RGB; emptied means an empty matrix;
// from_values means colours computed from the colour values through the map.
enum class Coords { kept, rows, full, generated };
enum class Field { kept, z, v, rgb, emptied, from_values };
enum class Levels { kept, ten, three, given };

// One data call and what it should leave; edge and face default to the "b" and "flat" written
// before the call, so a case that leaves them out expects them unchanged.
struct CallCase {
    const char* name;
    std::function<int(Plotter&)> call;
    int type;
    int view_type;
    Coords coords;
    Field z, values, colors;
    Levels levels;
    const char* edge = "b";
    const char* face = "flat";
};

}  // namespace

TEST_F(SurfaceFixture, DataCallsKeepReplaceAndEmptyTheirFields) {
    using F = Field;
    // Every surface, faceted_surface, wire_mesh, pseudocolor and contour form; contour keeps the
    // old colour values and colours, while surface given neither V nor RGB takes Z as its colour
    // values.
    const CallCase cases[] = {
        {"surface(Z)", [](Plotter& q) { return q.surface(Z); }, surface_3d, view_3d, Coords::kept, F::z, F::z, F::from_values, Levels::kept},
        {"surface(Z, V)", [](Plotter& q) { return q.surface(Z, V); }, surface_3d, view_3d, Coords::kept, F::z, F::v, F::from_values, Levels::kept},
        {"surface(Z, RGB)", [](Plotter& q) { return q.surface(Z, RGB); }, surface_3d, view_3d, Coords::kept, F::z, F::emptied, F::rgb, Levels::kept},
        {"surface(x, y, Z)", [](Plotter& q) { return q.surface(x, y, Z); }, surface_3d, view_3d, Coords::rows, F::z, F::z, F::from_values, Levels::kept},
        {"surface(x, y, Z, V)", [](Plotter& q) { return q.surface(x, y, Z, V); }, surface_3d, view_3d, Coords::rows, F::z, F::v, F::from_values, Levels::kept},
        {"surface(x, y, Z, RGB)", [](Plotter& q) { return q.surface(x, y, Z, RGB); }, surface_3d, view_3d, Coords::rows, F::z, F::emptied, F::rgb, Levels::kept},
        {"surface(X, Y, Z)", [](Plotter& q) { return q.surface(X, Y, Z); }, surface_3d, view_3d, Coords::full, F::z, F::z, F::from_values, Levels::kept},
        {"surface(X, Y, Z, V)", [](Plotter& q) { return q.surface(X, Y, Z, V); }, surface_3d, view_3d, Coords::full, F::z, F::v, F::from_values, Levels::kept},
        {"surface(X, Y, Z, RGB)", [](Plotter& q) { return q.surface(X, Y, Z, RGB); }, surface_3d, view_3d, Coords::full, F::z, F::emptied, F::rgb, Levels::kept},
        {"faceted_surface", [](Plotter& q) { return q.faceted_surface(x, y, Z); }, surface_3d, view_3d, Coords::rows, F::z, F::z, F::from_values, Levels::kept, "k", "flat"},
        {"wire_mesh", [](Plotter& q) { return q.wire_mesh(x, y, Z); }, surface_3d, view_3d, Coords::rows, F::z, F::z, F::from_values, Levels::kept, "k", "w"},
        {"pseudocolor(V)", [](Plotter& q) { return q.pseudocolor(V); }, surface_flat, view_2d, Coords::generated, F::emptied, F::v, F::from_values, Levels::kept},
        {"pseudocolor(RGB)", [](Plotter& q) { return q.pseudocolor(RGB); }, surface_flat, view_2d, Coords::generated, F::emptied, F::emptied, F::rgb, Levels::kept},
        {"pseudocolor(x, y, V)", [](Plotter& q) { return q.pseudocolor(x, y, V); }, surface_flat, view_2d, Coords::rows, F::emptied, F::v, F::from_values, Levels::kept},
        {"pseudocolor(x, y, RGB)", [](Plotter& q) { return q.pseudocolor(x, y, RGB); }, surface_flat, view_2d, Coords::rows, F::emptied, F::emptied, F::rgb, Levels::kept},
        {"pseudocolor(X, Y, V)", [](Plotter& q) { return q.pseudocolor(X, Y, V); }, surface_flat, view_2d, Coords::full, F::emptied, F::v, F::from_values, Levels::kept},
        {"pseudocolor(X, Y, RGB)", [](Plotter& q) { return q.pseudocolor(X, Y, RGB); }, surface_flat, view_2d, Coords::full, F::emptied, F::emptied, F::rgb, Levels::kept},
        {"contour(Z)", [](Plotter& q) { return q.contour(Z); }, surface_contour, view_2d, Coords::generated, F::z, F::kept, F::kept, Levels::ten},
        {"contour(Z, n)", [](Plotter& q) { return q.contour(Z, 3); }, surface_contour, view_2d, Coords::generated, F::z, F::kept, F::kept, Levels::three},
        {"contour(Z, levels)", [](Plotter& q) { return q.contour(Z, given_levels); }, surface_contour, view_2d, Coords::generated, F::z, F::kept, F::kept, Levels::given},
        {"contour(x, y, Z)", [](Plotter& q) { return q.contour(x, y, Z); }, surface_contour, view_2d, Coords::rows, F::z, F::kept, F::kept, Levels::ten},
        {"contour(x, y, Z, n)", [](Plotter& q) { return q.contour(x, y, Z, 3); }, surface_contour, view_2d, Coords::rows, F::z, F::kept, F::kept, Levels::three},
        {"contour(x, y, Z, levels)", [](Plotter& q) { return q.contour(x, y, Z, given_levels); }, surface_contour, view_2d, Coords::rows, F::z, F::kept, F::kept, Levels::given},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pass with a record made by p.surface(), then every field overwritten; type 99
        // and the 2-D view are placeholders, so a matching type and view afterwards come from the
        // call, and the colour limits 0..100 are set first so the colours the call computes are
        // predictable.
        p.begin_pass(allocation_pass);
        p.surface();
        Surface& s = surface();
        s.type = 99;
        s.X = old_X, s.Y = old_Y, s.Z = old_Z, s.color_values = old_values, s.rgb_colors = old_rgb;
        s.levels = old_levels;
        s.edge_color = "b", s.face_color = "flat";
        axes().view_type = view_2d;
        axes().c_lim_min = 0, axes().c_lim_max = 100;

        rematch();  // the data call meets the record just filled with old contents
        // The returned handle must be that of the filled record, so the call reused it instead of
        // making another.
        ASSERT_EQ(c.call(p), s.handle);
        const Surface& t = surface();
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(axes().view_type, c.view_type);

        // The grid size comes from the colour values, else Z, else RGB's shape: for
        // pseudocolor(RGB) both are empty, and a 2 by 3 zero matrix gives X = counting(3) and Y =
        // counting(2).
        const Matrix& values = t.color_values.empty() ? t.Z : t.color_values;
        const Matrix& sized = values.empty() ? Matrix(RGB.size(), Sequence(RGB[0].size())) : values;
        switch (c.coords) {
            case Coords::kept: EXPECT_EQ(t.X, old_X); EXPECT_EQ(t.Y, old_Y); break;
            case Coords::rows: EXPECT_EQ(t.X, Matrix{x}); EXPECT_EQ(t.Y, Matrix{y}); break;
            case Coords::full: EXPECT_EQ(t.X, X); EXPECT_EQ(t.Y, Y); break;
            case Coords::generated:
                EXPECT_EQ(t.X, counting(sized[0].size()));
                EXPECT_EQ(t.Y, counting(sized.size()));
                break;
        }
        // No case keeps old_Z: each call either sets Z or empties it.
        EXPECT_EQ(t.Z, c.z == F::z ? Z : Matrix{});
        const Matrix expected_values = c.values == F::z ? Z : c.values == F::v ? V : c.values == F::kept ? old_values : Matrix{};
        EXPECT_EQ(t.color_values, expected_values);
        // from_values goes through the limits 0..100 set before the call, not the values' own
        // range; e.g. V's 50 must be value_to_color(50, 0, 100).
        switch (c.colors) {
            case F::rgb: EXPECT_EQ(t.rgb_colors, RGB); break;
            case F::kept: EXPECT_EQ(t.rgb_colors, old_rgb); break;
            default:
                ASSERT_EQ(t.rgb_colors.size(), expected_values.size());
                for (std::size_t r = 0; r < expected_values.size(); ++r)
                    for (std::size_t k = 0; k < expected_values[r].size(); ++k)
                        EXPECT_EQ(t.rgb_colors[r][k], p.value_to_color(expected_values[r][k], 0, 100));
        }
        switch (c.levels) {
            case Levels::kept: EXPECT_EQ(t.levels, old_levels); break;
            // Ten is the default count; three levels spread evenly over Z's range 1..6 give 1, 3.5
            // and 6.
            case Levels::ten: EXPECT_EQ(t.levels.size(), 10u); EXPECT_EQ(t.level_count, 10); break;
            case Levels::three: EXPECT_EQ(t.levels, (Sequence{1, 3.5, 6})); EXPECT_EQ(t.level_count, 3); break;
            case Levels::given: EXPECT_EQ(t.levels, given_levels); EXPECT_EQ(t.level_count, 2); break;
        }
        // Only faceted_surface and wire_mesh change these: both set edge "k", with faces "flat"
        // and "w".
        EXPECT_EQ(t.edge_color, c.edge);
        EXPECT_EQ(t.face_color, c.face);
    }
}

TEST_F(SurfaceFixture, SurfaceOfZCountsColumnsAndRowsAndFixesColourLimits) {
    const Matrix z = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}};
    // On fresh axes the values' own range 0..11 becomes the colour limits, so 0 takes the first
    // map colour and 11 the last, and the generated coordinates give x from 1 to 4 and y up to 3.
    p.surface(z);
    EXPECT_EQ(surface().X, counting(4));
    EXPECT_EQ(surface().Y, counting(3));
    EXPECT_EQ(surface().color_values, z);
    EXPECT_EQ(axes().c_lim_min, 0);
    EXPECT_EQ(axes().c_lim_max, 11);
    ASSERT_EQ(surface().rgb_colors.size(), 3u);
    EXPECT_EQ(surface().rgb_colors[0][0], p.cmap.front());
    EXPECT_EQ(surface().rgb_colors[2][3], p.cmap.back());
    EXPECT_EQ(axes().data_x_min, 1);
    EXPECT_EQ(axes().data_x_max, 4);
    EXPECT_EQ(axes().data_y_max, 3);
    EXPECT_EQ(axes().data_z_min, 0);
    EXPECT_EQ(axes().data_z_max, 11);

    // A second surface in the same axes is coloured with the limits the first one fixed.
    p.surface(Matrix{{-50, 5}, {5, 50}});
    // Values outside 0..11 land on the map's ends: -50 takes the first colour and 50 the last.
    EXPECT_EQ(axes().c_lim_min, 0);
    EXPECT_EQ(axes().c_lim_max, 11);
    EXPECT_EQ(surface().rgb_colors[0][0], p.cmap.front());
    EXPECT_EQ(surface().rgb_colors[1][1], p.cmap.back());
    EXPECT_EQ(surface().rgb_colors[0][1], p.value_to_color(5, 0, 11));
}

TEST_F(SurfaceFixture, CallsWithoutColourValuesIntoFreshAxesLeaveAnEmptyColourRange) {
    // contour carries no colour values, so the fresh axes keep an empty colour range; the surface
    // that follows then colours each of 0..3 with the first map colour.
    p.contour(Matrix{{0, 1}, {1, 2}});
    EXPECT_EQ(axes().c_lim_min, empty_min);
    EXPECT_EQ(axes().c_lim_max, empty_max);
    p.surface(Matrix{{0, 1}, {2, 3}});
    for (const ColorList& row : surface().rgb_colors)
        for (const Color& c : row) EXPECT_EQ(c, p.cmap.front());
}

TEST_F(SurfaceFixture, ContourLevelRequests) {
    const Matrix z = {{0, 4}, {8, 2}};
    struct Case { std::function<int(Plotter&)> call; Sequence levels; };
    // Z spans 0..8, so ten levels step by 8/9; no count, a count of 0, a negative count and an
    // empty list all give these ten, a count of five steps by 2, and a given list is kept in its
    // own order, unsorted.
    const Sequence ten = {0, 8.0 / 9, 16.0 / 9, 24.0 / 9, 32.0 / 9, 40.0 / 9, 48.0 / 9, 56.0 / 9, 64.0 / 9, 8};
    const Case cases[] = {
        {[&](Plotter& q) { return q.contour(z); }, ten},
        {[&](Plotter& q) { return q.contour(z, 0); }, ten},
        {[&](Plotter& q) { return q.contour(z, -5); }, ten},
        {[&](Plotter& q) { return q.contour(z, Sequence{}); }, ten},
        {[&](Plotter& q) { return q.contour(z, 5); }, {0, 2, 4, 6, 8}},
        {[&](Plotter& q) { return q.contour(z, 1); }, {4}},  // a single level sits midway
        {[&](Plotter& q) { return q.contour(z, Sequence{3, 1}); }, {3, 1}},
    };
    for (const Case& c : cases) {
        c.call(p);
        ASSERT_EQ(surface().levels.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_DOUBLE_EQ(surface().levels[i], c.levels[i]) << i;
    }
}

// The contour lines are kept with the surface: recomputed when a call changes what they
// come from, kept (the same storage) when it does not, dropped by other kinds.
TEST_F(SurfaceFixture, ContourLinesFollowTheDataAndOnlyThem) {
    const Sequence x = {0, 1, 2}, y = {0, 1};
    const Matrix z = {{0, 1, 2}, {1, 2, 3}};
    const Sequence levels = {0.5, 1.5};
    struct Case {
        const char* name;
        std::function<int(Plotter&)> call;
        bool recomputed;
        Matrix expected;  // empty: computed here from the stored data
    };
    const Case cases[] = {
        {"the same call again", [&](Plotter& q) { return q.contour(x, y, z, levels); }, false, {}},
        {"another Z", [&](Plotter& q) { return q.contour(x, y, Matrix{{0, 1, 2}, {1, 2, 0}}, levels); }, true, {}},
        {"another x", [&](Plotter& q) { return q.contour(Sequence{0, 1, 5}, y, z, levels); }, true, {}},
        {"another level", [&](Plotter& q) { return q.contour(x, y, z, Sequence{0.5}); }, true, {}},
        {"a level count", [&](Plotter& q) { return q.contour(x, y, z, 3); }, true, {}},
        {"generated coordinates", [&](Plotter& q) { return q.contour(z, levels); }, true, {}},
        {"a -0 in Z", [&](Plotter& q) { return q.contour(x, y, Matrix{{-0.0, 1, 2}, {1, 2, 3}}, levels); }, true, {}},
        {"a pseudo-colour grid", [&](Plotter& q) { return q.pseudocolor(x, y, z); }, true, Matrix{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.begin_pass(allocation_pass);
        // Each case starts from the same contour, so its lines and their storage address are known
        // before the call.
        p.contour(x, y, z, levels);
        ASSERT_EQ(surface().contour_matrix, contour_lines(x, y, z, levels));
        const double* before = surface().contour_matrix[0].data();
        rematch();
        c.call(p);
        const Surface& t = surface();
        // While the record stays a contour, the expected lines are recomputed from what it now
        // holds; the pseudo-colour case expects none.
        const Matrix expected = c.expected.empty() && t.type == surface_contour
                                    ? contour_lines(t.X[0], t.Y[0], t.Z, t.levels) : c.expected;
        EXPECT_EQ(t.contour_matrix, expected);
        // Only cases not marked recomputed check that the storage address is unchanged; the others
        // compare the lines' contents alone.
        if (!c.recomputed) {
            EXPECT_EQ(t.contour_matrix[0].data(), before);
        }
    }
}

// A count from arithmetic gone wrong must not allocate gigabytes or stall every redraw.
TEST_F(SurfaceFixture, GeneratedContourLevelsStopAtAThousand) {
    const Matrix z = {{0, 4}, {8, 2}};
    // A count of 1000 or more, up to the int maximum, gives exactly 1000 levels still spanning Z's
    // 0..8; the same holds with given coordinates.
    for (const int n : {1000, 1001, std::numeric_limits<int>::max()}) {
        p.contour(z, n);
        EXPECT_EQ(surface().level_count, 1000) << n;
        ASSERT_EQ(surface().levels.size(), 1000u) << n;
        EXPECT_EQ(surface().levels.front(), 0);
        EXPECT_EQ(surface().levels.back(), 8);
    }
    p.contour(Sequence{1, 2}, Sequence{1, 2}, z, std::numeric_limits<int>::max());
    EXPECT_EQ(surface().levels.size(), 1000u);
}

TEST_F(SurfaceFixture, SingleColumnOrRowSitsAtOne) {
    // A dimension of size one gives {{1}}, the same as counting(1); an empty matrix gives {{1}} on
    // both axes rather than counting(0)'s empty row.
    p.pseudocolor(Matrix{{3}, {4}, {5}});
    EXPECT_EQ(surface().X, (Matrix{{1}}));
    EXPECT_EQ(surface().Y, counting(3));
    p.pseudocolor(Matrix{{3, 4}});
    EXPECT_EQ(surface().X, counting(2));
    EXPECT_EQ(surface().Y, (Matrix{{1}}));
    p.pseudocolor(Matrix{});
    EXPECT_EQ(surface().X, (Matrix{{1}}));
    EXPECT_EQ(surface().Y, (Matrix{{1}}));
}

TEST_F(SurfaceFixture, PseudocolorOfColoursTakesItsGridFromTheColours) {
    // The 2 by 5 colours alone set the grid: five columns and two rows.
    p.pseudocolor(grid_of(2, 5, {1, 0, 0}));
    EXPECT_EQ(surface().X, counting(5));
    EXPECT_EQ(surface().Y, counting(2));
    EXPECT_EQ(axes().data_x_max, 5);
    EXPECT_EQ(axes().data_y_max, 2);
}

TEST_F(SurfaceFixture, GridSizeComesFromColourValuesBeforeZ) {
    // Z is 1 by 2 but V is 2 by 3, and the grid follows V.
    p.surface(Matrix{{1, 2}}, Matrix{{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(surface().X, counting(3));
    EXPECT_EQ(surface().Y, counting(2));
}

TEST_F(SurfaceFixture, DataRangesIgnoreNaN) {
    const double nan = std::nan("");
    // NaN entries are skipped: x leaves 2..5, y only -1, and Z 1..4.
    p.surface(Sequence{nan, 2, 5}, Sequence{nan, -1}, Matrix{{nan, 1, 2}, {3, nan, 4}});
    EXPECT_EQ(axes().data_x_min, 2);
    EXPECT_EQ(axes().data_x_max, 5);
    EXPECT_EQ(axes().data_y_min, -1);
    EXPECT_EQ(axes().data_y_max, -1);
    EXPECT_EQ(axes().data_z_min, 1);
    EXPECT_EQ(axes().data_z_max, 4);
}

TEST_F(SurfaceFixture, RaggedColourValuesColourOnlyWhatTheyHold) {
    // Ragged values give rows of colours with the same lengths, 3 and 1.
    p.pseudocolor(Matrix{{1, 2, 3}, {4}});
    ASSERT_EQ(surface().rgb_colors.size(), 2u);
    EXPECT_EQ(surface().rgb_colors[0].size(), 3u);
    EXPECT_EQ(surface().rgb_colors[1].size(), 1u);
}

TEST_F(SurfaceFixture, ConfigurationPassMatchesByOrderAndSurplusGoesToTheLastMatched) {
    // Two calls make two records whose handles 4 and 104 become the axes' children.
    p.surface(Matrix{{1}});
    p.pseudocolor(Matrix{{2}});
    ASSERT_EQ(p.surface_list.size(), 2u);
    EXPECT_EQ(axes().children, (std::vector<int>{4, 104}));
    rematch();
    // After rematch the first call meets the first record whatever its kind, so the contour takes
    // handle 4 and the record's type changes.
    EXPECT_EQ(p.contour(Matrix{{7, 8}}), 4);
    EXPECT_EQ(p.surface_list[0].type, surface_contour);
    p.surface(Matrix{{9}});
    EXPECT_EQ(p.pseudocolor(Matrix{{5, 6}}), 204);  // no third record: the second one takes it
    // The list and the axes' children stay at two, and the second record holds the last call's
    // values.
    EXPECT_EQ(p.surface_list.size(), 2u);
    EXPECT_EQ(p.surface_list[1].color_values, (Matrix{{5, 6}}));
    EXPECT_EQ(axes().children.size(), 2u);
}

TEST(SurfaceCalls, NoSurfaceMatchedYetDoesNothing) {
    Plotter p;
    p.mode = configuration_pass;  // a configuration pass over empty lists
    // With no record to match, the calls still return handles and set current_object, but no
    // record is made and current_surface stays -1.
    EXPECT_EQ(p.surface(Matrix{{1, 2}}), 4);
    EXPECT_EQ(p.pseudocolor(Matrix{{1, 2}}), 104);
    EXPECT_EQ(p.current_object, 104);
    EXPECT_TRUE(p.surface_list.empty());
    EXPECT_EQ(p.current_surface, -1);
}

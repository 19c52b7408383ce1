// Axes placement, limits and switches.
#include "support/allocation_fixture.h"
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace liveplot;

namespace {

using AxesFixture = test::AllocationPass;

}  // namespace

// Each expected box is the default box (0.13, 0.11, 0.775, 0.815) scaled into its cell. For 2×2
// index 4, the bottom-right cell is {0.5, 0, 0.5, 0.5}, so x = 0.5 + 0.13·0.5 = 0.565 and w =
// 0.775·0.5 = 0.3875. Indices count from the top row.
TEST_F(AxesFixture, SubplotBoxesAndCells) {
    struct Case { int rows, cols, index; std::array<float, 4> box, cell; };
    const Case cases[] = {
        {2, 1, 1, {0.13f, 0.555f, 0.775f, 0.4075f}, {0, 0.5f, 1, 0.5f}},
        {2, 1, 2, {0.13f, 0.055f, 0.775f, 0.4075f}, {0, 0, 1, 0.5f}},
        {2, 2, 4, {0.565f, 0.055f, 0.3875f, 0.4075f}, {0.5f, 0, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        p.subplot(c.rows, c.cols, c.index);
        const Axes& a = p.axes_list[static_cast<std::size_t>(p.current_axes)];
        EXPECT_FLOAT_EQ(a.position_x, c.box[0]);
        EXPECT_FLOAT_EQ(a.position_y, c.box[1]);
        EXPECT_FLOAT_EQ(a.position_w, c.box[2]);
        EXPECT_FLOAT_EQ(a.position_h, c.box[3]);
        EXPECT_FLOAT_EQ(a.cell_x, c.cell[0]);
        EXPECT_FLOAT_EQ(a.cell_y, c.cell[1]);
        EXPECT_FLOAT_EQ(a.cell_w, c.cell[2]);
        EXPECT_FLOAT_EQ(a.cell_h, c.cell[3]);
    }
}

// A grid with no rows or no columns, including a negative count, still returns the current axes'
// handle and keeps the whole-figure cell and the default box.
TEST_F(AxesFixture, SubplotWithEmptyGridLeavesBoxAlone) {
    for (const auto& [rows, cols] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-2, 3}}) {
        const int h = p.subplot(rows, cols, 1);
        const Axes& a = p.axes_list[static_cast<std::size_t>(p.current_axes)];
        EXPECT_EQ(h, a.handle);
        EXPECT_FLOAT_EQ(a.position_x, 0.13f);
        EXPECT_FLOAT_EQ(a.cell_w, 1.0f);
    }
}

// The expected numbers put the bar just right of the parent box, which ends at 0.13 + 0.775 =
// 0.905. They give a gap of 0.00775 and a width of 0.03875, which are 1% and 5% of the parent
// width. The bar takes the parent's y and height, and its y limits copy the parent's z limits.
TEST_F(AxesFixture, ColorbarStandsBesideItsParent) {
    Axes& parent = p.axes_list[static_cast<std::size_t>(p.current_axes)];
    parent.z_lim_min = 0;
    parent.z_lim_max = 10;
    p.colorbar();
    const Axes& bar = p.axes_list.back();
    EXPECT_EQ(bar.view_type, view_colorbar);
    EXPECT_NEAR(bar.position_x, 0.91275, 1e-6);
    EXPECT_NEAR(bar.position_y, 0.11, 1e-6);
    EXPECT_NEAR(bar.position_w, 0.03875, 1e-6);
    EXPECT_NEAR(bar.position_h, 0.815, 1e-6);
    EXPECT_EQ(bar.y_lim_min, 0);
    EXPECT_EQ(bar.y_lim_max, 10);
    EXPECT_EQ(bar.colorbar_cmap, p.cmap);
}

// Four limits switch a 3-D view to 2-D, and six switch it back. An equal pair leaves that axis
// automatic with its default limits.
TEST_F(AxesFixture, AxisWithEqualPairLeavesThatAxisAutomatic) {
    Axes& a = p.axes_list[static_cast<std::size_t>(p.current_axes)];
    a.view_type = view_3d;
    p.axis(0, 0, 1, 5);
    EXPECT_EQ(a.x_lim_manual, 0);
    EXPECT_EQ(a.x_lim_max, 10);
    EXPECT_EQ(a.y_lim_manual, 1);
    EXPECT_EQ(a.y_lim_min, 1);
    EXPECT_EQ(a.y_lim_max, 5);
    EXPECT_EQ(a.view_type, view_2d);
    p.axis(NAN, NAN, 2, 2);  // NaN counts as different
    EXPECT_EQ(a.x_lim_manual, 1);
    p.axis(0, 1, 0, 2, 0, 3);
    EXPECT_EQ(a.view_type, view_3d);
    EXPECT_EQ(a.z_lim_manual, 1);
}

// Wrong case, spacing and the empty string all fail the match, so neither switch moves. grid("on")
// sets all three grids, and any non-zero number turns tick labels on.
TEST_F(AxesFixture, SwitchesTakeOnlyExactStrings) {
    Axes& a = p.axes_list[static_cast<std::size_t>(p.current_axes)];
    for (const char* ignored : {"On", "OFF", " on", ""}) {
        p.axis(std::string(ignored));
        p.grid(std::string(ignored));
    }
    EXPECT_EQ(a.axis_on, 1);
    EXPECT_EQ(a.x_grid, 0);
    p.axis(std::string("off"));
    p.grid(std::string("on"));
    EXPECT_EQ(a.axis_on, 0);
    EXPECT_EQ(a.x_grid + a.y_grid + a.z_grid, 3);
    p.grid(0);
    p.tick_labels(7);
    EXPECT_EQ(a.y_grid, 0);
    EXPECT_EQ(a.tick_labels_on, 1);
}

// rematch resets data_x_min only on the axes it matches. The third axes keeps 3 until a repeated
// axes() call matches it and resets it too.
TEST_F(AxesFixture, ConfigurationPassResetsOnlyTheMatchedDataRange) {
    p.axes();  // the scene's axes, after the frame cycle's two
    for (Axes& a : p.axes_list) a.data_x_min = 3;
    rematch();  // matches the frame cycle's two
    EXPECT_EQ(p.axes_list[1].data_x_min, empty_min);
    EXPECT_EQ(p.axes_list[2].data_x_min, 3);
    EXPECT_EQ(p.axes(), 202);
    EXPECT_EQ(p.axes_list[2].data_x_min, empty_min);
}

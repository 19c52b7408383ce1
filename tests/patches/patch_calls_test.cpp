// Patch and bar data calls: stored polygons, colours, data ranges and matching.
#include "patches/patch_fixture.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace liveplot;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

using PatchCalls = test::PatchFixture;

// Two triangles, one per row: (0,0), (1,0), (1,1) and (2,0), (3,0), (3,1).
const Matrix two_x = {{0, 1, 1}, {2, 3, 3}};
const Matrix two_y = {{0, 0, 1}, {0, 0, 1}};

}  // namespace

TEST_F(PatchCalls, TwoTrianglesAreStoredAndWidenTheDataRange) {
    // In this fixture the first patch gets handle 7 and the second gets 107. The same handle
    // becomes the current object and the axes' only child.
    const int h = p.patch(two_x, two_y);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(p.gco(), 7);
    EXPECT_EQ(axes().children, std::vector<int>{7});
    const Patch& r = patch();
    EXPECT_EQ(r.handle, 7);
    EXPECT_EQ(r.type, patch_2d);
    EXPECT_EQ(r.x_data, two_x);
    EXPECT_EQ(r.y_data, two_y);
    EXPECT_TRUE(r.z_data.empty());
    EXPECT_TRUE(r.rgb_colors.empty());
    // With no colour argument, the record keeps a "k" edge and an "r" face and stores no
    // per-polygon colours.
    EXPECT_EQ(r.edge_color, "k");
    EXPECT_EQ(r.face_color, "r");
    EXPECT_EQ(axes().data_x_min, 0);
    EXPECT_EQ(axes().data_x_max, 3);
    EXPECT_EQ(axes().data_y_min, 0);
    EXPECT_EQ(axes().data_y_max, 1);
    EXPECT_EQ(axes().data_z_min, empty_min);
    EXPECT_EQ(axes().data_z_max, empty_max);
    EXPECT_EQ(axes().view_type, view_2d);
    EXPECT_EQ(p.patch(two_x, two_y), 107);  // the next call gets the next patch
}

TEST_F(PatchCalls, WideningPassesOverValuesThatAreNotNumbers) {
    // The NaN x value and the NaN maximum are skipped, so x spans -2..5. The only y value is NaN,
    // so y keeps its empty sentinels.
    axes().data_x_max = not_a_number;  // a range operand that is not a number is ignored too
    p.patch(Matrix{{not_a_number, -2, 5}}, Matrix{{not_a_number}});
    EXPECT_EQ(axes().data_x_min, -2);
    EXPECT_EQ(axes().data_x_max, 5);
    EXPECT_EQ(axes().data_y_min, empty_min);
    EXPECT_EQ(axes().data_y_max, empty_max);
}

TEST_F(PatchCalls, ThreeDimensionalCallsMakeTheAxesThreeDimensional) {
    const Matrix z = {{-1, 0, 4}, {0, 0, 0}};
    const ColorList rgb = {{0, 1, 0}, {0, 0, 1}};
    // The three 3-D forms: z alone, z with values mapped through the colour map, and z with
    // explicit RGB colours.
    const std::function<void()> calls[] = {
        [&] { p.patch(two_x, two_y, z); },
        [&] { p.patch(two_x, two_y, z, Sequence{1, 2}); },
        [&] { p.patch(two_x, two_y, z, rgb); },
    };
    for (const auto& call : calls) {
        // Resetting to 2-D before each call proves that each form turns the view 3-D by itself.
        p.axis(0, 1, 0, 1);  // 2-D again, earlier in the same pass
        ASSERT_EQ(axes().view_type, view_2d);
        call();
        EXPECT_EQ(axes().view_type, view_3d);
        const Patch& r = p.patch_list.back();
        EXPECT_EQ(r.type, patch_3d);
        EXPECT_EQ(r.z_data, z);
        EXPECT_EQ(axes().data_z_min, -1);
        EXPECT_EQ(axes().data_z_max, 4);
    }
    EXPECT_TRUE(patch(0).rgb_colors.empty());
    // The values 1 and 2 are the first this axes sees, so they fix the limits and map to the two
    // ends of the map.
    EXPECT_EQ(patch(1).rgb_colors, (ColorList{p.cmap.front(), p.cmap.back()}));
    EXPECT_EQ(patch(2).rgb_colors, rgb);
}

TEST_F(PatchCalls, FlatCallsEmptyWhatTheyDoNotOwn) {
    const ColorList rgb = {{0, 1, 0}, {0, 0, 1}};
    // A 3-D patch with colours. The flat call that matches it clears z and the colours, but the
    // 3-D view it set stays.
    p.patch(two_x, two_y, two_y, rgb);
    rematch();
    p.patch(two_x, two_y);
    EXPECT_EQ(patch().type, patch_2d);
    EXPECT_TRUE(patch().z_data.empty());
    EXPECT_TRUE(patch().rgb_colors.empty());
    rematch();
    p.patch(two_x, two_y, rgb);
    EXPECT_EQ(patch().rgb_colors, rgb);
    EXPECT_EQ(axes().view_type, view_3d);  // flat calls leave the view alone
}

TEST_F(PatchCalls, ColourLimitsAreFixedByTheFirstValues) {
    const Color first = p.cmap.front(), last = p.cmap.back();
    p.patch(two_x, two_y, Sequence{5, 10});
    EXPECT_EQ(axes().c_lim_min, 5);
    EXPECT_EQ(axes().c_lim_max, 10);
    EXPECT_EQ(patch(0).rgb_colors, (ColorList{first, last}));
    p.patch(two_x, two_y, Sequence{0, 20});  // clamped to the ends of the map
    EXPECT_EQ(axes().c_lim_min, 5);
    EXPECT_EQ(axes().c_lim_max, 10);
    EXPECT_EQ(patch(1).rgb_colors, (ColorList{first, last}));
    rematch();  // the limits stay with the axes across passes
    // The limits are still 5..10. Taking 63 as the last index, (7.5 - 5) / 5 × 63 = 31.5 lands on
    // entry 32.
    p.patch(two_x, two_y, Sequence{7.5, 10});
    EXPECT_EQ(patch(0).rgb_colors[0], p.cmap[32]);
    EXPECT_EQ(axes().c_lim_min, 5);
}

TEST_F(PatchCalls, EqualValuesGiveEqualLimitsAndStayInsideTheMap) {
    // Equal values give a zero-width range, yet both colours are still produced from within the
    // map.
    const ColorList colors = p.colors_from_values(Sequence{3, 3});
    EXPECT_EQ(axes().c_lim_min, 3);
    EXPECT_EQ(axes().c_lim_max, 3);
    ASSERT_EQ(colors.size(), 2u);
    // Equal limits are replaced by the next values. Here 3 maps to (3 - 1) / 8 × 63 = 15.75, entry
    // 16.
    const ColorList again = p.colors_from_values(Sequence{1, 3, 9});  // still equal: fixed anew
    EXPECT_EQ(axes().c_lim_min, 1);
    EXPECT_EQ(axes().c_lim_max, 9);
    EXPECT_EQ(again, (ColorList{p.cmap.front(), p.cmap[16], p.cmap.back()}));
}

TEST_F(PatchCalls, BarOfValuesSpreadsBarsOverOneToN) {
    p.bar(Sequence{3, 1, 2});
    const Patch& r = patch();
    ASSERT_EQ(r.x_data.size(), 3u);
    ASSERT_EQ(r.y_data.size(), 3u);
    // The default width is 0.8 times the span of the positions divided by their count: 0.8 × (3 -
    // 1) / 3. 0.8f is a float, so the expected values repeat the same expression to compare
    // exactly.
    const double half = 0.8f * 2.0 / 3 * 0.5;
    EXPECT_NEAR(half, 0.2667, 1e-4);
    EXPECT_EQ(r.x_data[0], (Sequence{1 - half, 1 + half, 1 + half, 1 - half}));
    EXPECT_NEAR(r.x_data[0][0], 0.7333, 1e-4);
    EXPECT_EQ(r.y_data[0], (Sequence{0, 0, 3, 3}));
    EXPECT_EQ(r.x_data[2][1], 3 + half);
    EXPECT_EQ(r.y_data[1], (Sequence{0, 0, 1, 1}));
    EXPECT_EQ(axes().data_y_min, 0);  // the baseline is data
    EXPECT_EQ(axes().data_y_max, 3);
    // The x range covers the bar edges, not only the positions.
    EXPECT_EQ(axes().data_x_min, 1 - half);
}

TEST_F(PatchCalls, BarShapes) {
    struct Case {
        const char* name;
        std::function<int(Plotter&)> call;
        std::size_t bars;
        double first_left, first_right, first_top;
    };
    const double default_half = 0.8f * 2.0 / 3 * 0.5;
    const Case cases[] = {
        {"single value has no width", [](Plotter& q) { return q.bar(Sequence{4}, Sequence{2}); }, 1, 4, 4, 2},
        {"own width", [](Plotter& q) { return q.bar(Sequence{3, 1, 2}, 0.5f); }, 3, 1 - 0.5 / 3, 1 + 0.5 / 3, 3},
        {"positions in any order", [](Plotter& q) { return q.bar(Sequence{10, 0}, Sequence{-1, 5}); }, 2, 10 - 0.8f * 10.0 / 2 / 2,
         10 + 0.8f * 10.0 / 2 / 2, -1},
        // the width still comes from the three positions; only two have values
        {"fewer values than positions", [](Plotter& q) { return q.bar(Sequence{1, 2, 3}, Sequence{7, 8}); }, 2, 1 - default_half,
         1 + default_half, 7},
        {"extra values ignored", [](Plotter& q) { return q.bar(Sequence{1, 2, 3}, Sequence{7, 8, 9, 10}); }, 3, 1 - default_half,
         1 + default_half, 7},
        {"no positions", [](Plotter& q) { return q.bar(Sequence{}, Sequence{1}); }, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plotter q;
        // A fresh plotter in its allocation pass, so each call creates patch 0 with handle 7.
        q.begin_pass(allocation_pass);
        EXPECT_EQ(c.call(q), 7);
        const Patch& r = q.patch_list.at(0);
        ASSERT_EQ(r.x_data.size(), c.bars);
        ASSERT_EQ(r.y_data.size(), c.bars);
        if (c.bars == 0) continue;
        EXPECT_DOUBLE_EQ(r.x_data[0][0], c.first_left);
        EXPECT_DOUBLE_EQ(r.x_data[0][1], c.first_right);
        EXPECT_DOUBLE_EQ(r.y_data[0][2], c.first_top);
    }
}

TEST_F(PatchCalls, BarKeepsColoursAndFlattens) {
    // A fresh bar stores no colours. A bar that matches a coloured 3-D patch keeps its colours but
    // drops z and becomes 2-D.
    p.bar(Sequence{1});
    EXPECT_TRUE(patch().rgb_colors.empty());  // a fresh bar chart fills with the face colour
    const ColorList rgb = {{0, 1, 0}, {0, 0, 1}};
    rematch();
    p.patch(two_x, two_y, two_y, rgb);
    rematch();
    p.bar(Sequence{1, 2});
    EXPECT_EQ(patch().rgb_colors, rgb);
    EXPECT_EQ(patch().type, patch_2d);
    EXPECT_TRUE(patch().z_data.empty());
    EXPECT_EQ(patch().x_data.size(), 2u);
}

TEST_F(PatchCalls, DataMayComeFromThePatchItself) {
    p.patch(two_x, Matrix{{5, 6, 7}, {8, 9, 9}});
    rematch();
    // The arguments come from the record that this call rewrites, yet the stored result is exactly
    // the swapped data.
    p.patch(patch().y_data, patch().x_data);  // swapped
    EXPECT_EQ(patch().x_data, (Matrix{{5, 6, 7}, {8, 9, 9}}));
    EXPECT_EQ(patch().y_data, two_x);
    rematch();
    // The positions are 5, 6, 7 and the values are 0, 1, 1, so the first bar has zero height.
    p.bar(patch().x_data[0], patch().y_data[0]);
    EXPECT_EQ(patch().y_data[0], (Sequence{0, 0, 0, 0}));
    EXPECT_EQ(patch().y_data[2], (Sequence{0, 0, 1, 1}));
}

TEST_F(PatchCalls, CallsWithoutACurrentPatchDoNothing) {
    // In this pass the calls still return handles, but they create nothing and change neither the
    // current patch nor the axes.
    p.mode = configuration_pass;  // a configuration pass that finds no patch to match
    const Axes before = axes();
    EXPECT_EQ(p.patch(two_x, two_y, two_y, Sequence{1, 2}), 7);
    EXPECT_EQ(p.bar(Sequence{1, 2}), 107);
    EXPECT_TRUE(p.patch_list.empty());
    EXPECT_EQ(p.current_patch, -1);
    EXPECT_EQ(axes().view_type, before.view_type);
    EXPECT_EQ(axes().c_lim_max, before.c_lim_max);
    EXPECT_EQ(axes().data_x_max, before.data_x_max);
}

TEST_F(PatchCalls, DebugTrace) {
    p.debug = 1;
    testing::internal::CaptureStdout();
    p.patch();
    p.mode = configuration_pass;
    p.patch();
    // Each call prints its pass mode and its handle, right-aligned, followed by the kind.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mode: 0 handle:    7 Patch\nmode: 1 handle:  107 Patch\n");
}

TEST(PatchScene, RedrawsRefillTheSamePatch) {
    struct BarScene : Plotter {
        double top = 3;
        // display runs the scene again, so changing top between displays changes the bar.
        void scene() override { bar(Sequence{top, 1, 2}); }
    } s;
    s.reshape(400, 300);
    s.display();
    s.top = 5;
    s.display();
    // The second display matched the existing patch instead of adding one.
    ASSERT_EQ(s.patch_list.size(), 1u);
    EXPECT_EQ(s.patch_list[0].y_data[0][2], 5);
    const Axes& a = s.axes_list.at(1);  // the axes after the layer's own
    EXPECT_EQ(a.children, std::vector<int>{7});
    EXPECT_EQ(a.data_y_min, 0);  // rebuilt in every pass, not accumulated
    EXPECT_EQ(a.data_y_max, 5);
}

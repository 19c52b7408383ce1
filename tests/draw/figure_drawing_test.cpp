// The drawing walk over figure, layers and axes, and the layer menu.
#include "support/gl_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

using namespace liveplot;
using test::Primitive;

namespace {

struct ScenePlotter : Plotter {
    std::function<void(ScenePlotter&)> script;
    void scene() override {
        if (script) script(*this);
    }
};

// Window pixel y of a menu coordinate (menu y grows downwards from the top).
float menu_y(int window_h, float y) { return static_cast<float>(window_h) - y; }

}  // namespace

TEST(DrawingWalk, EmptySceneDrawsNothingButTheClear) {
    ScenePlotter p;
    p.reshape(400, 300);
    EXPECT_TRUE(test::capture_redraw(p).empty());
    test::draw_without_swap(p);
    EXPECT_EQ(test::pixel(200, 150), (std::array<unsigned char, 3>{255, 255, 255}));
}

TEST(DrawingWalk, LayerMenuShowsOnlyNearTheLeftEdge) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) { s.layer("hidden", 0); };
    EXPECT_TRUE(test::capture_redraw(p).empty());  // pointer_x starts at 100

    p.passive_motion(10, 50);
    const auto lines = test::only(test::capture_redraw(p), Primitive::Line);
    // Two layers: each has a 4-segment box; only the visible first one has a 2-segment check mark.
    ASSERT_EQ(lines.size(), 4u + 2u + 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.vertices[0].b, 1.0f);
        EXPECT_EQ(l.vertices[0].r, 0.0f);
    }
    const int h = p.window_h;
    for (int j = 0; j < 2; ++j) {
        const float base = 17.0f + 20.0f * static_cast<float>(j);
        EXPECT_EQ(test::count_segments(lines, 4, menu_y(h, base - 14), 4, menu_y(h, base)), 1) << j;
        EXPECT_EQ(test::count_segments(lines, 18, menu_y(h, base), 18, menu_y(h, base - 14)), 1) << j;
    }
    EXPECT_EQ(test::count_segments(lines, 10, menu_y(h, 5), 9, menu_y(h, 15)), 1);  // check mark of layer 0
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST(DrawingWalk, MenuLabelsAreDrawnCharacterByCharacter) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) { s.layer("abc", 1); };
    p.passive_motion(0, 0);
    const auto bitmaps = test::only(test::capture_redraw(p), Primitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 3u);  // the built-in layer has an empty name
    EXPECT_NEAR(bitmaps[0].vertices[0].x, 22, 0.5);
    EXPECT_NEAR(bitmaps[0].vertices[0].y, 300 - (37 - 3), 0.5);
}

TEST(DrawingWalk, HiddenFigureOnlySwaps) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.passive_motion(0, 0);
    p.display();
    p.figure_list[0].visible = 0;
    EXPECT_TRUE(test::capture_redraw(p).empty());
}

TEST(DrawingWalk, HiddenLayerIsSkippedWithEverythingInIt) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) {
        s.layer("shown", 1);
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.layer("hidden", 0);
        s.plot(Sequence{0, 1}, Sequence{1, 0});
        s.text(0.5, 0.5, "hidden text");
    };
    const auto shown = test::capture_redraw(p);
    EXPECT_FALSE(test::only(shown, Primitive::Line).empty());
    p.layer_list[1].visible = 0;  // hide the first scene layer as well
    const auto nothing = test::capture_redraw(p);
    EXPECT_TRUE(test::only(nothing, Primitive::Line).empty());
    EXPECT_TRUE(test::only(nothing, Primitive::Bitmap).empty());
}

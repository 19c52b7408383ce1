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

TEST(DrawingWalk, MenuLabelsSitBesideTheirBoxes) {
    ScenePlotter p;
    p.reshape(400, 300);
    p.script = [](ScenePlotter& s) { s.layer("abc", 1); };
    p.passive_motion(0, 0);
    const auto bitmaps = test::only(test::capture_redraw(p), Primitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);  // the built-in layer has an empty name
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

// What is drawn later lies on top where depths are equal, as in the export; in 3-D axes
// the nearer surface still hides the farther one whatever the order.
TEST(DrawingWalk, LaterDrawingOnTopAtEqualDepthNearerOnTopIn3d) {
    using Rgb = std::array<unsigned char, 3>;
    struct Case { const char* name; std::function<void(ScenePlotter&)> script; int x, y; Rgb expected; };
    const auto flat_surface = [](ScenePlotter& s, double z, const char* color) {
        s.surface(Sequence{-1, 1}, Sequence{-1, 1}, Matrix{{z, z}, {z, z}});
        s.set("FaceColor", color);
        s.set("EdgeColor", "none");
    };
    const Case cases[] = {
        {"second line over the first",
         [](ScenePlotter& s) {
             s.axis(0, 1, 0, 1);
             for (const char* color : {"r", "b"}) {
                 s.plot(Sequence{0, 1}, Sequence{0.5, 0.5});
                 s.set(color);
                 s.set("LineWidth", 5.0f);
             }
         },
         400, 310, {0, 0, 255}},
        {"line over the grid",
         [](ScenePlotter& s) {
             s.axis(0, 10, 0, 10);
             s.plot(Sequence{0, 10}, Sequence{6, 6});
             s.set("r");
             s.set("LineWidth", 5.0f);
             s.grid("on");
             s.current_axes_record()->grid_style = std::string("-");  // built first: GCC 12 at -O3 warns falsely on a literal
         },
         476, 359, {255, 0, 0}},
        {"nearer surface drawn first still hides the farther one",
         [&](ScenePlotter& s) {
             s.axis(-1, 1, -1, 1, -1, 1);
             s.current_axes_record()->elevation = 60;  // the centre's ray meets both planes inside the grid
             flat_surface(s, 0.8, "r");
             flat_surface(s, -0.8, "b");
         },
         400, 300, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        ScenePlotter p;
        p.reshape(test::window_width, test::window_height);
        p.script = c.script;
        test::draw_without_swap(p);
        EXPECT_EQ(test::pixel(c.x, c.y), c.expected) << c.name;
    }
}

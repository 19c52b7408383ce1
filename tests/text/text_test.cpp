// Text objects and the string drawers.
#include "support/scene_plotter.h"
#include "text/layout.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// Texts in an 800 x 600 window whose axes span 0..10; the box is (104, 66, 620, 489).
// Tick labels are off and there is no title, so every string comes from the texts. Under
// feedback each string leaves one zero-size bitmap at its origin.
ScenePlotter texts(std::function<void(ScenePlotter&)> make) {
    // Fixes the axes to 0..10 and turns tick labels off before the caller's scene, so any glyph
    // captured comes from the caller's texts.
    return ScenePlotter([make](ScenePlotter& s) {
        s.axis(0, 10, 0, 10);
        s.tick_labels(0);
        make(s);
    });
}

}  // namespace

TEST(Texts, HandlesChildrenAndDefaultPosition) {
    ScenePlotter p([](ScenePlotter& s) {
        // Without arguments, text() still makes an object and returns its handle. Both handles
        // appear as children of axes 1, in the order they were created.
        EXPECT_EQ(s.text(), 5);
        EXPECT_EQ(s.text(1, 2, "ab"), 105);
    });
    p.display();
    ASSERT_EQ(p.text_list.size(), 2u);
    // The text made without arguments sits at the origin with empty content.
    EXPECT_EQ(p.text_list[0].x, 0);
    EXPECT_EQ(p.text_list[0].y, 0);
    EXPECT_EQ(p.text_list[0].content, "");
    EXPECT_EQ(p.text_list[1].content, "ab");
    EXPECT_EQ(p.text_list[1].x, 1);
    EXPECT_EQ(p.axes_list[1].children, (std::vector<int>{5, 105}));
    // empty_max shows the data limits were never widened by the texts.
    EXPECT_EQ(p.axes_list[1].data_x_max, empty_max);  // texts do not widen the limits
}

TEST(Texts, TextSitsAtItsDataPositionInBlack) {
    auto p = texts([](ScenePlotter& s) { s.text(2, 5, "abc"); });
    const auto bitmaps = only(capture_redraw(p), Primitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    // x = 2 on 0..10 is 0.2 of the 620-wide box from its left at 104, which gives 228. y = 5 gives
    // 66 + 244.5 = 310.5, the same point the EPS export writes.
    EXPECT_NEAR(bitmaps[0].vertices[0].x, 104 + 620 * 0.2, 0.5);
    EXPECT_NEAR(bitmaps[0].vertices[0].y, 66 + 489 * 0.5, 0.5);
    // A colour sum of zero means black.
    EXPECT_EQ(bitmaps[0].vertices[0].r + bitmaps[0].vertices[0].g + bitmaps[0].vertices[0].b, 0);
}

TEST(Texts, OutsideTheLimitsOrEmptyShowsNothing) {
    auto p = texts([](ScenePlotter& s) {
        // x = 11 lies past the maximum of 10 and y = -1 below the minimum of 0. Together with the
        // empty string, none of the three draws a bitmap.
        s.text(11, 5, "out");
        s.text(5, -1, "below");
        s.text(5, 5, "");
    });
    EXPECT_TRUE(only(capture_redraw(p), Primitive::Bitmap).empty());
}

TEST(Texts, EveryCharacterIsExportedInAFontOfTheSameMetrics) {
    ScratchDir dir;
    auto p = texts([](ScenePlotter& s) { s.text(2, 5, "hello (x)"); });
    p.display();
    p.export_eps();
    // PostScript needs its parentheses escaped. The origin 228 310.5 matches the screen position,
    // drawn in Helvetica at size 12.
    EXPECT_NE(dir.read("out.eps").find("(hello \\(x\\)) 228 310.5 12 /Helvetica S"), std::string::npos);
}

TEST(StringDrawing, FigureNormalisedPositionAndWholeWindowView) {
    Plotter p;
    p.reshape(window_width, window_height);
    const auto bitmaps = only(capture([&] {
        // A small viewport is set first to show that draw_string_at ignores it and measures in
        // whole-window fractions: 0.5 × 800 = 400 and 0.25 × 600 = 150.
        glViewport(10, 10, 20, 20);
        p.draw_string_at(0.5f, 0.25f, "abcd");
    }), Primitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_NEAR(bitmaps[0].vertices[0].x, 400, 0.01);
    EXPECT_NEAR(bitmaps[0].vertices[0].y, 150, 0.01);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // After drawing, the viewport is left covering the whole window.
    EXPECT_EQ(viewport[2], window_width);
    EXPECT_EQ(viewport[3], window_height);
}

TEST(StringDrawing, ThreeDimensionalStringsAreCentredOnTheirPoint) {
    Plotter p;
    p.reshape(window_width, window_height);
    const auto bitmaps = only(capture([&] {
        glViewport(0, 0, window_width, window_height);
        glLoadIdentity();
        // With this projection, x = 0.5 maps to window x 600 and y = 0 to window y 300, the points
        // the expectations below start from.
        glOrtho(-1, 1, -1, 1, -1, 1);
        p.draw_string_3d(0.5f, 0, 0, "abcd");
    }), Primitive::Bitmap);
    // Centred across by its measured width, and up by half its capital height.
    ASSERT_EQ(bitmaps.size(), 1u);
    const text::TextBlock b = text::lay_out("abcd", {});
    EXPECT_NEAR(bitmaps[0].vertices[0].x, 600 - b.width / 2, 0.01);
    EXPECT_NEAR(bitmaps[0].vertices[0].y, 300 - b.ascent / 2, 0.01);
}

TEST(StringDrawing, DebugTraceOfTextDrawing) {
    auto p = texts([](ScenePlotter& s) { s.text(1, 1, "a"); });
    p.display();
    // The first display runs untraced. Only the second, with debug set, is captured.
    p.debug = 1;
    ::testing::internal::CaptureStdout();
    p.display();
    // Flushes so that the printed trace reaches the captured stdout before it is read.
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("mode: 1 handle:    5 Text\n"), std::string::npos);
    EXPECT_NE(out.find("display:   5 Text\n"), std::string::npos);
}

TEST(StringDrawing, AFramesStringsAreDrawnTogetherAfterEverythingElse) {
    ScenePlotter p([](ScenePlotter& s) {
        for (int i = 1; i <= 2; ++i) {
            s.subplot(2, 1, i);
            s.plot(Sequence{0, 1, 2}, Sequence{2, 0, 1});
            s.title("area");
            s.text(1, 1, "note");
        }
    });
    const auto drawn = capture_redraw(p);
    // first_glyph starts at drawn.size(), so if no bitmap is drawn, only the count check fails.
    std::size_t last_other = 0, first_glyph = drawn.size(), glyphs = 0;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const bool glyph = drawn[k].kind == Primitive::Bitmap;
        if (glyph) {
            first_glyph = std::min(first_glyph, k);
            ++glyphs;
        } else {
            last_other = k;
        }
    }
    EXPECT_GT(glyphs, 4u);  // two titles, two notes, tick labels
    // Every non-glyph primitive comes before the first glyph, across both subplots.
    EXPECT_LT(last_other, first_glyph);
    // The queue holds one text per bitmap drawn, and it stays filled after the frame.
    EXPECT_EQ(p.text_queue.texts.size(), glyphs);  // kept until the next frame
    EXPECT_FALSE(p.text_queue.open);
}

TEST(StringDrawing, StringsStayReadableOverTheDataTheyCover) {
    // A text drawn before a thick line in the scene's order, and one after it: both show
    // their glyphs over the line.
    auto p = texts([](ScenePlotter& s) {
        s.text(2, 5, "MMMM");
        s.plot(Sequence{0, 10}, Sequence{5.1, 5.1});
        s.set("r");
        // The 24-pixel-wide red line at y = 5.1 runs under both strings, and the second text comes
        // after it in scene order.
        s.set("LineWidth", 24.0f);
        s.text(6, 5, "MMMM");
    });
    draw_without_swap(p);
    for (const double x : {2.0, 6.0}) {
        int black = 0, red = 0;
        // One data unit is about 62 pixels, 620 / 10, so this is each string's left edge in window
        // pixels.
        const int left = 104 + static_cast<int>(62 * x);
        for (int wx = left; wx < left + 40; ++wx)
            for (int wy = 66 + 244; wy < 66 + 244 + 9; ++wy) {
                const auto rgb = pixel(wx, wy);
                // Dark pixels count as glyph ink, while pure red pixels count as the line showing
                // around the letters.
                black += rgb[0] < 100 && rgb[1] < 100 ? 1 : 0;
                red += rgb[0] == 255 && rgb[1] == 0 ? 1 : 0;
            }
        EXPECT_GT(black, 25) << "text at x = " << x;
        EXPECT_GT(red, 40) << "line around the text at x = " << x;
    }
}

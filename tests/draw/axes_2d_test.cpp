// Two-dimensional axes decoration and the view it leaves for the children.
#include "support/scene_plotter.h"
#include "text/layout.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// In 800 x 600 a new axes spans (104, 66)-(724, 555); with limits 0..10 the tick t
// sits at x = 104 + 62 t and y = 66 + 48.9 t.
float tick_x(double t) { return static_cast<float>(104 + 62 * t); }
float tick_y(double t) { return static_cast<float>(66 + 48.9 * t); }

// An axes with one child that draws nothing, so every primitive is decoration.
ScenePlotter decorated(std::function<void(ScenePlotter&)> configure) {
    return ScenePlotter([configure](ScenePlotter& s) {
        s.axis(0, 10, 0, 10);
        s.plot(Sequence{5}, Sequence{5});
        s.set("LineStyle", "none");
        configure(s);
    });
}

Axes& scene_axes(Plotter& p) { return p.axes_list[1]; }

float width_of(const char* s) { return text::text_width(s); }

}  // namespace

TEST(Axes2d, FrameOfANewAxesAndTheChildrensViewport) {
    auto p = decorated([](ScenePlotter&) {});
    const auto drawn = capture_redraw(p);
    EXPECT_EQ(count_segments(drawn, 104, 66, 724, 66), 1);
    EXPECT_EQ(count_segments(drawn, 724, 66, 724, 555), 1);
    EXPECT_EQ(count_segments(drawn, 724, 555, 104, 555), 1);
    EXPECT_EQ(count_segments(drawn, 104, 555, 104, 66), 1);
    for (const Primitive& prim : only(drawn, Primitive::Line))
        EXPECT_EQ(prim.vertices[0].r + prim.vertices[0].g + prim.vertices[0].b, 0) << "decorations are black";
    p.current_axes = 1;
    p.draw_axes_2d();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{104, 66, 620, 489}));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST(Axes2d, TicksPointInwardsUnlessOut) {
    struct Case { const char* dir; float sign; };
    const Case cases[] = {{"in", 1}, {"out", -1}, {"", 1}, {"Out", 1}};
    for (const Case& c : cases) {
        auto p = decorated([&](ScenePlotter& s) { s.set(s.gca(), "TickDir", c.dir); });
        const auto drawn = capture_redraw(p);
        EXPECT_EQ(count_segments(drawn, tick_x(4), 66, tick_x(4), 66 + c.sign * 6), 1) << c.dir;
        EXPECT_EQ(count_segments(drawn, 104, tick_y(4), 104 + c.sign * 8, tick_y(4)), 1) << c.dir;
        EXPECT_EQ(count_segments(drawn, tick_x(4), 555, tick_x(4), 555 - c.sign * 6), 0) << "bottom edge only";
    }
}

TEST(Axes2d, GridLinesAtEveryTick) {
    for (const bool on : {true, false}) {
        auto p = decorated([&](ScenePlotter& s) { s.grid(on ? "on" : "off"); });
        const auto drawn = capture_redraw(p);
        for (int t = 0; t <= 10; t += 2) {
            const int lines = (on ? 1 : 0) + (t == 0 || t == 10 ? 1 : 0);  // the outer ones lie on the frame
            EXPECT_EQ(count_segments(drawn, tick_x(t), 66, tick_x(t), 555), lines) << t;
            EXPECT_EQ(count_segments(drawn, 104, tick_y(t), 724, tick_y(t)), lines) << t;
        }
    }
}

TEST(Axes2d, GridStipplePerStyleSwitchedOffAfterwards) {
    struct Case { const char* style; GLint pattern; };
    const Case cases[] = {{"-", 0x1234}, {"- -", 0xF0F0}, {":", 0xCCCC}, {"-.", 0x087F}, {"--", 0xCCCC}, {"", 0xCCCC}};
    for (const Case& c : cases) {
        auto p = decorated([&](ScenePlotter& s) { s.grid("on"); });
        p.display();
        scene_axes(p).grid_style = c.style;
        p.current_axes = 1;
        glLineStipple(1, 0x1234);  // a solid grid leaves the pattern alone
        p.draw_axes_2d();
        GLint pattern = 0;
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        EXPECT_EQ(pattern, c.pattern) << '"' << c.style << '"';
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << '"' << c.style << '"';
    }
}

TEST(Axes2d, SelectedAxesDoublesTheScreenWidthUntilTheXGrid) {
    struct Case { int selected, x_grid, y_grid; float width; };
    const Case cases[] = {{0, 0, 0, 1.5f}, {1, 0, 0, 3}, {1, 1, 1, 1.5f}, {1, 0, 1, 3}};
    for (const Case& c : cases) {
        auto p = decorated([](ScenePlotter&) {});
        p.display();
        Axes& a = scene_axes(p);
        a.line_width = 1.5f;
        a.selected = c.selected;
        a.x_grid = c.x_grid;
        a.y_grid = c.y_grid;
        p.current_axes = 1;
        p.draw_axes_2d();
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, c.width) << c.selected << c.x_grid << c.y_grid;
    }
}

TEST(Axes2d, TickLabelsBelowAndLeftOfTheirTicks) {
    auto p = decorated([](ScenePlotter&) {});
    const auto bitmaps = only(capture_redraw(p), Primitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 2u * 6);  // six "%4.1f" labels per axis
    const float ascent = text::lay_out("0", {}).ascent;
    int x_labels = 0, y_labels = 0;
    for (int t = 0; t <= 10; t += 2) {
        char label[8];
        std::snprintf(label, sizeof label, "%4.1f", static_cast<double>(t));
        for (const Primitive& b : bitmaps) {
            // Centred under the tick by its measured width; right-aligned and centred beside it.
            if (near(b.vertices[0].x, tick_x(t) - width_of(label) / 2) && near(b.vertices[0].y, 48)) ++x_labels;
            if (near(b.vertices[0].x, 96 - width_of(label)) && near(b.vertices[0].y, tick_y(t) - ascent / 2)) ++y_labels;
        }
    }
    EXPECT_EQ(x_labels, 6);
    EXPECT_EQ(y_labels, 6);
}

TEST(Axes2d, TickLabelsOffAndAxisOff) {
    auto labels_off = decorated([](ScenePlotter& s) { s.tick_labels(0); });
    const auto drawn = capture_redraw(labels_off);
    EXPECT_TRUE(only(drawn, Primitive::Bitmap).empty());
    EXPECT_EQ(count_segments(drawn, 104, 66, 724, 66), 1);

    auto axis_off = decorated([](ScenePlotter& s) {
        s.axis("off");
        s.title("ab");
    });
    const auto bare = capture_redraw(axis_off);
    EXPECT_TRUE(only(bare, Primitive::Line).empty());
    EXPECT_EQ(only(bare, Primitive::Bitmap).size(), 1u);
    axis_off.current_axes = 1;
    axis_off.draw_axes_2d();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 104);
    EXPECT_EQ(viewport[3], 489);
}

TEST(Axes2d, TitleAndLabelsAroundTheBox) {
    for (const int selected : {0, 1}) {
        auto p = decorated([&](ScenePlotter& s) {
            s.tick_labels(0);
            s.title("abc");
            s.x_label("xy");
            s.y_label("yl");
            s.selected(selected);  // a selected axes adds nothing at the y_label place
        });
        const auto bitmaps = only(capture_redraw(p), Primitive::Bitmap);
        ASSERT_EQ(bitmaps.size(), 3u) << selected;
        // Title (a little larger) and x label centred by their measured widths.
        EXPECT_NEAR(bitmaps[0].vertices[0].x, 414 - text::text_width("abc", {.size = 13}) / 2, 0.01);
        // Its baseline a gap and its descent above the frame.
        EXPECT_NEAR(bitmaps[0].vertices[0].y, 561 + text::lay_out("abc", {.size = 13}).descent, 0.01);
        EXPECT_NEAR(bitmaps[1].vertices[0].x, 414 - width_of("xy") / 2, 0.01);
        EXPECT_NEAR(bitmaps[1].vertices[0].y, 36, 0.01);
        // The y label turned a quarter: it starts below the box's middle and reads upwards,
        // its descent towards the box, left of where tick labels would be.
        const text::TextBlock yl = text::lay_out("yl", {});
        EXPECT_NEAR(bitmaps[2].vertices[0].x, 104 - 8 - 4 - yl.descent, 0.01);
        EXPECT_NEAR(bitmaps[2].vertices[0].y, 310.5 - yl.width / 2, 0.01);
    }
}

namespace {

// Two plotting areas: styled lines with error bars above, a logarithmic x axis below.
void showcase(ScenePlotter& s) {
    const Sequence x{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Sequence up, down, wave;
    for (const double v : x) {
        up.push_back(v * v / 8);
        down.push_back(8 - v);
        wave.push_back(4 + 2 * std::sin(v));
    }
    s.subplot(2, 1, 1);
    s.plot(x, up);
    s.set("r");
    s.set("LineWidth", 2.0f);
    s.plot(x, down);
    s.set("- -");
    s.set("dg");
    s.plot(x, wave);
    s.set("o");
    s.set("ub");
    s.plot_error_bars(Sequence{1, 3, 5, 7}, Sequence{2, 5, 3, 6}, Sequence{0.5, 1, 0.7, 1.2});
    s.set("m");
    s.set("LineStyle", "-.");
    s.grid("on");
    s.title("styled lines");
    s.x_label("time");
    s.y_label("height");
    s.subplot(2, 1, 2);
    Sequence decades, growth;
    for (int k = 0; k <= 20; ++k) {
        decades.push_back(std::pow(10.0, k / 10.0));
        growth.push_back(std::sqrt(k));
    }
    s.plot_log_x(decades, growth);
    s.set(":");
    s.set("k");
    s.plot_log_x(decades, growth);
    s.set("s");
    s.set("ubr");
    s.title("log x");
}

// The EPS of the plotter's picture, written into the scratch folder.
std::string exported(ScenePlotter&& p, const ScratchDir& dir) {
    p.display();
    p.export_eps();
    return dir.read("out.eps");
}

}  // namespace

TEST(Axes2dExport, ShowcaseRendersThroughGhostscript) {
    ScratchDir dir;
    const std::string eps = exported(ScenePlotter(showcase, 640, 480), dir);
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    for (const char* s : {"(styled lines)", "(time)", "(height)", "(log x)", "( 4.0)", "(10"})
        EXPECT_NE(eps.find(s), std::string::npos) << s;
    // The stipples of the dotted grid, the dashed line and the dash-dot error-bar line.
    for (const char* dash : {"[0 2 2 2 2 2 2 2 2 0] 0 setdash", "[0 4 4 4 4 0] 0 setdash", "[7 4 1 4] 0 setdash"})
        EXPECT_NE(eps.find(dash), std::string::npos) << dash;
    EXPECT_NE(eps.find("\n2 W\n"), std::string::npos);
    EXPECT_EQ(render_eps("out.eps", "out.png"), 0);
}

TEST(Axes2dExport, SelectedAxesExportsThePlainWidth) {
    ScratchDir dir;
    const std::string eps = exported(decorated([](ScenePlotter& s) {
        s.selected(1);
        s.current_axes_record()->line_width = 1.5f;
    }), dir);
    EXPECT_NE(eps.find("\n1.5 W\n"), std::string::npos);
    EXPECT_EQ(eps.find("\n3 W\n"), std::string::npos);
}

TEST(Axes2dExport, TickLabelStrings) {
    ScratchDir dir;
    const std::string eps = exported(decorated([](ScenePlotter& s) { s.axis(-1, 1, 0, 100); }), dir);
    // Every label once, at the place the screen gives it (checked above).
    for (const char* label : {"(-1.0) ", "(-0.5) ", "( 0.0) ", "(100.0) "})
        EXPECT_NE(eps.find(label), std::string::npos) << label;
    char x_label[64];
    std::snprintf(x_label, sizeof x_label, "(-1.0) %g 48 12 /Helvetica S", 104 - width_of("-1.0") / 2);
    EXPECT_NE(eps.find(x_label), std::string::npos) << x_label;
}

// A log-log axes over decades: majors labelled as 10 with a raised exponent, minor marks half as long, unlabelled.
TEST(Axes2dExport, DecadeLabelsAndMinorMarks) {
    ScratchDir dir;
    const std::string eps = exported(ScenePlotter([](ScenePlotter& s) {
        s.plot_log_xy(Sequence{1e-3, 1e6}, Sequence{1, 1e4});
        s.axis(1e-3, 1e6, 1, 1e4);
        s.grid("on");
    }), dir);
    EXPECT_NE(eps.find("(10"), std::string::npos);
    // Each power of ten drawn as 10 with its exponent raised, in markup.
    ScenePlotter shown([](ScenePlotter& s) {
        s.plot_log_xy(Sequence{1e-3, 1e6}, Sequence{1, 1e4});
        s.axis(1e-3, 1e6, 1, 1e4);
    });
    shown.display();
    for (int e = -3; e <= 6; ++e) {
        const std::string label = "10^{" + std::to_string(e) + "}";
        EXPECT_TRUE(std::any_of(shown.text_queue.texts.begin(), shown.text_queue.texts.end(),
                                [&](const QueuedText& t) { return t.text == label && t.look.markup; }))
            << label;
    }
    EXPECT_EQ(eps.find("(20)"), std::string::npos) << "minor marks have no label";
    EXPECT_EQ(eps.find(".0)"), std::string::npos) << "no linear labels left";

    auto p = ScenePlotter([](ScenePlotter& s) {
        s.plot_log_y(Sequence{0, 10}, Sequence{1, 1e4});
        s.axis(0, 10, 1, 1e4);
    });
    const auto drawn = capture_redraw(p);
    // y = 1..1e4 over 66..555: the power 10 at a quarter, 20 a log10(2) of a quarter above it.
    const float ten = 66 + 489 * 0.25f, twenty = 66 + 489 * 0.25f * (1 + std::log10(2.0f));
    EXPECT_EQ(count_segments(drawn, 104, ten, 112, ten), 1);
    EXPECT_EQ(count_segments(drawn, 104, twenty, 108, twenty), 1);
    EXPECT_EQ(count_segments(drawn, 104, twenty, 112, twenty), 0);
}

// What the library does with input a simulation may produce by accident: values that are
// not finite, hostile handles and strings, a window without area. Every case must leave
// a consistent picture and objects that still draw.
#include "support/gl_test.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace liveplot;
using liveplot::test::ScenePlotter;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

struct Scene {
    const char* name;
    std::function<void(ScenePlotter&)> script;
};

bool finite_and_ordered(double lo, double hi) { return std::isfinite(lo) && std::isfinite(hi) && lo < hi; }

bool has_non_finite_vertex(const std::vector<test::Primitive>& all) {
    for (const test::Primitive& p : all)
        for (const test::Vertex& v : p.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return true;
    return false;
}

}  // namespace

// A value that is not finite, or finite values whose span is not, must not take the limits
// with it: the axes keep finite limits and ticks, and the finite data stay drawn.
TEST(BadInput, NonFiniteDataKeepFiniteLimitsAndTheFiniteDataDrawn) {
    const Scene scenes[] = {
        {"NaN in a line", [](ScenePlotter& s) { s.plot(Sequence{1, nan_value, 3, 4}, Sequence{1, 2, nan_value, 4}); }},
        {"infinity in a line", [](ScenePlotter& s) { s.plot(Sequence{1, 2, 3, inf}, Sequence{1, -inf, 3, 4}); }},
        {"span past the double range",
         [](ScenePlotter& s) { s.plot(Sequence{-1e308, 1, 2, 1e308}, Sequence{1, 2, 3, 4}); }},
        {"infinite point appended", [](ScenePlotter& s) {
             s.plot(Sequence{1, 2}, Sequence{1, 2});
             s.add_point(inf, nan_value);
         }},
        {"infinity in a pseudo-colour grid", [](ScenePlotter& s) { s.pseudocolor(Matrix{{1, inf}, {nan_value, 4}}); }},
        {"infinity in a surface", [](ScenePlotter& s) { s.surface(Matrix{{1, 2}, {-inf, 4}}); }},
        {"infinity in a patch", [](ScenePlotter& s) { s.patch(Matrix{{0, 1, inf}}, Matrix{{0, nan_value, 1}}); }},
        {"huge bars", [](ScenePlotter& s) { s.bar(Sequence{1e308, -1e308, 5}); }},
        {"NaN in contour data", [](ScenePlotter& s) { s.contour(Matrix{{nan_value, 1, 2}, {3, inf, 5}, {6, 7, 8}}); }},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        ScenePlotter p(scene.script);
        p.display();
        const auto drawn = test::capture_redraw(p);
        const Axes& a = p.axes_list.back();
        EXPECT_TRUE(finite_and_ordered(a.x_lim_min, a.x_lim_max)) << a.x_lim_min << " " << a.x_lim_max;
        EXPECT_TRUE(finite_and_ordered(a.y_lim_min, a.y_lim_max)) << a.y_lim_min << " " << a.y_lim_max;
        EXPECT_TRUE(finite_and_ordered(a.z_lim_min, a.z_lim_max)) << a.z_lim_min << " " << a.z_lim_max;
        EXPECT_FALSE(a.x_ticks.empty());
        EXPECT_FALSE(a.y_ticks.empty());
        EXPECT_FALSE(test::only(drawn, test::Primitive::Line).empty());  // frame and data still drawn
        EXPECT_FALSE(has_non_finite_vertex(drawn));
    }
}

// Handles that name nothing (negative, past every list, of the wrong kind, the extremes of
// int) are ignored by every call that takes one.
TEST(BadInput, HandlesThatNameNothingChangeNothing) {
    ScenePlotter p([](ScenePlotter& s) { s.plot(Sequence{1, 2}, Sequence{1, 2}); });
    p.display();
    const Line before = p.line_list.front();
    for (const int h : {-1, -3, -103, 1003, 0, 99, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(h);
        p.set(h, "COLOR", "r");
        p.set(h, "LineWidth", 5.0f);
        p.set(h, "TickDir", "out");
        p.current_object = h;  // a stale current object
        p.set("r");
        p.set("Marker", "o");
        p.shading("faceted");
        p.line_width(9);
    }
    EXPECT_EQ(p.line_list.front().color, before.color);
    EXPECT_EQ(p.line_list.front().line_width, before.line_width);
    EXPECT_EQ(p.line_list.front().marker, before.marker);
    for (const Axes& a : p.axes_list) EXPECT_EQ(a.tick_dir, "in");
    p.display();
    EXPECT_EQ(p.line_list.size(), 1u);
}

// Strings are data, never formats: each is drawn once, whatever it holds, and reaches
// the export as a string PostScript reads back.
TEST(BadInput, StringsAreDrawnAsGivenWhateverTheyHold) {
    const std::string hostile[] = {"%s%n%d%%", std::string(300, 'W'), "\xff\xfe\x01", "(unbalanced \\"};
    for (const std::string& s : hostile) {
        SCOPED_TRACE(s.size());
        ScenePlotter p([&](ScenePlotter& q) {
            q.axis(0, 10, 0, 10);
            q.tick_labels(0);
            q.text(1, 1, s);
        });
        p.display();
        EXPECT_EQ(test::only(test::capture_redraw(p), test::Primitive::Bitmap).size(), 1u);
        test::ScratchDir dir;
        p.export_eps();
        EXPECT_EQ(test::render_eps("out.eps", "out.png"), 0);
    }
}

// A window without area draws nothing, and an export of it fails with a line saying so
// and leaves no file.
TEST(BadInput, ZeroSizeWindowDrawsNothingAndItsExportFailsCleanly) {
    test::ScratchDir dir;
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{400, 0}, std::pair{0, 300}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        ScenePlotter p([](ScenePlotter& s) { s.plot(Sequence{1, 2}, Sequence{1, 2}); }, w, h);
        p.display();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p.export_file("out.svg"));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("liveplot: cannot export 'out.svg'"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("out.svg"));
        testing::internal::CaptureStdout();
        p.export_eps();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("failed"), std::string::npos);
        p.reshape(400, 300);
        p.display();  // and draws again once the window has an area
        EXPECT_TRUE(p.export_file("out.svg"));
        std::filesystem::remove("out.svg");
    }
}

// Empty data of every kind draw nothing and leave the limits where they were.
TEST(BadInput, EmptyDataDrawNothingAndKeepTheLimits) {
    const Scene scenes[] = {
        {"line", [](ScenePlotter& s) { s.plot(Sequence{}, Sequence{}); }},
        {"3-D line", [](ScenePlotter& s) { s.plot_3d(Sequence{}, Sequence{}, Sequence{}); }},
        {"error bars", [](ScenePlotter& s) { s.plot_error_bars(Sequence{}, Sequence{}, Sequence{}); }},
        {"surface", [](ScenePlotter& s) { s.surface(Matrix{}); }},
        {"pseudo-colour grid", [](ScenePlotter& s) { s.pseudocolor(RGBGrid{}); }},
        {"contour", [](ScenePlotter& s) { s.contour(Matrix{}, Sequence{}); }},
        {"patch", [](ScenePlotter& s) { s.patch(Matrix{}, Matrix{}, Matrix{{}}); }},
        {"bar", [](ScenePlotter& s) { s.bar(Sequence{}); }},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        ScenePlotter p(scene.script);
        p.display();
        const auto drawn = test::capture_redraw(p);
        const Axes& a = p.axes_list.back();
        EXPECT_EQ(a.x_lim_min, 0);
        EXPECT_EQ(a.x_lim_max, 10);
        EXPECT_EQ(a.y_lim_max, 10);
        EXPECT_TRUE(test::only(drawn, test::Primitive::Polygon).empty());
    }
}

// Text around 2-D axes: boxes fitted to their measured text, thinned and yielding tick
// labels, font size and weight.
#include "draw/axes_text.h"
#include "draw/mapping.h"
#include "support/scene_plotter.h"
#include "text/layout.h"
#include "text/text_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

using Rect = std::array<float, 4>;  // left, bottom, right, top in window pixels

bool overlap(const Rect& a, const Rect& b, float tolerance = 0.5f) {
    return a[0] + tolerance < b[2] && b[0] + tolerance < a[2] && a[1] + tolerance < b[3] && b[1] + tolerance < a[3];
}

Rect box_rect(const Axes& a, int w, int h) {
    return {a.position_x * static_cast<float>(w), a.position_y * static_cast<float>(h),
            (a.position_x + a.position_w) * static_cast<float>(w), (a.position_y + a.position_h) * static_cast<float>(h)};
}

// Rectangles of the strings the last frame drew.
std::vector<Rect> drawn_text(const Plotter& p) {
    std::vector<Rect> out;
    for (const QueuedText& t : p.text_queue.texts) out.push_back(text::box_of(t));
    return out;
}

// A grid of small plotting areas whose values need long labels, titled and labelled.
void crowded(ScenePlotter& s) {
    for (int k = 1; k <= 6; ++k) {
        s.subplot(2, 3, k);
        s.plot(Sequence{123456.5, 123457.5}, Sequence{-0.0012345, 0.0012345});
        s.title("a title longer than its cell");
        s.x_label("time since the start [s]");
        s.y_label("displacement [m]");
    }
}

}  // namespace

TEST(AxesText, NoTextOverlapsAnotherTheFramesOrTheWindowEdge) {
    ScenePlotter p(crowded, 400, 300);
    p.display();
    const std::vector<Rect> texts = drawn_text(p);
    ASSERT_GE(texts.size(), 6u * 5);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Rect& t = texts[i];
        EXPECT_GE(t[1], -0.5f) << i;
        EXPECT_LE(t[3], 300.5f) << i;
        for (const Axes& a : p.axes_list) {
            if (!a.children.empty()) {
                EXPECT_FALSE(overlap(t, box_rect(a, 400, 300))) << "string " << i << " on a frame";
            }
        }
    }
    // Tick labels never overlap each other (titles of neighbouring cells may run long).
    for (std::size_t i = 0; i < p.text_queue.texts.size(); ++i)
        for (std::size_t j = i + 1; j < p.text_queue.texts.size(); ++j)
            if (p.text_queue.texts[i].look.yield && p.text_queue.texts[j].look.yield) {
                EXPECT_FALSE(overlap(texts[i], texts[j])) << p.text_queue.texts[i].text << " / " << p.text_queue.texts[j].text;
            }
}

TEST(AxesText, TheGivenBoxStaysWhereItsTextFitsAndShrinksWhereItDoesNot) {
    ScenePlotter roomy([](ScenePlotter& s) { s.plot(Sequence{0, 1}, Sequence{0, 1}); }, 800, 600);
    roomy.display();
    roomy.display();  // fitting again keeps it, to the last bit: one bit less is a pixel column less
    const Axes& kept = roomy.axes_list[1];
    EXPECT_EQ((Rect{kept.position_x, kept.position_y, kept.position_w, kept.position_h}),
              (Rect{0.13f, 0.11f, 0.775f, 0.815f}));
    EXPECT_EQ(box_pixel_width(kept, 800), 620);

    // The lower row of a 2 x 2 grid at 640 x 480: its x labels lie inside the window.
    ScenePlotter grid([](ScenePlotter& s) {
        for (int k = 1; k <= 4; ++k) {
            s.subplot(2, 2, k);
            s.plot(Sequence{0, 10}, Sequence{-1, 1});
            s.x_label("time [s]");
        }
    }, 640, 480);
    grid.display();
    for (const QueuedText& t : grid.text_queue.texts) EXPECT_GE(text::box_of(t)[1], 0) << t.text;
    EXPECT_GT(grid.axes_list.back().position_y, 0.11f / 2);
    // A shrunk box spans whole pixels, and the viewport takes every one of them.
    for (const Axes& a : grid.axes_list) {
        const Rect r = box_rect(a, 640, 480);
        EXPECT_EQ(box_pixel_width(a, 640), std::lround(r[2] - r[0]));
        EXPECT_EQ(box_pixel_height(a, 480), std::lround(r[3] - r[1]));
    }
}

TEST(AxesText, ALargerFontTakesMoreRoomAndBoldMeasuresWider) {
    const auto box_with = [](float size, const char* weight) {
        ScenePlotter p([&](ScenePlotter& s) {
            s.plot(Sequence{0, 1000}, Sequence{0, 1000});
            s.y_label("height");
            s.set(s.gca(), "FontSize", size);
            s.set(s.gca(), "FontWeight", weight);
        }, 400, 300);
        p.display();
        return p.axes_list[1].position_x;
    };
    EXPECT_GT(box_with(24, "normal"), box_with(12, "normal"));
    EXPECT_GE(box_with(12, "bold"), box_with(12, "normal"));
    EXPECT_EQ(axes_looks(Axes{}).title.size, 13);  // the title a little larger
}

TEST(AxesText, StackedAxesLeaveOutLabelsThatWouldLandOnDrawnOnes) {
    // Seventeen axes in one cell with different limits, as the demo draws them.
    ScenePlotter p([](ScenePlotter& s) {
        for (int k = 1; k <= 17; ++k) {
            s.subplot(2, 1, 2);
            s.plot(Sequence{0, 1}, Sequence{0, static_cast<double>(k)});
        }
    }, 400, 300);
    p.display();
    const std::vector<Rect> texts = drawn_text(p);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) EXPECT_FALSE(overlap(texts[i], texts[j]));
    // The first axes keeps all its labels.
    EXPECT_GE(texts.size(), p.axes_list[2].y_ticks.size() + p.axes_list[2].x_ticks.size());
}

TEST(AxesText, CrowdedTickLabelsAreThinnedToEveryFewTicks) {
    ScenePlotter p([](ScenePlotter& s) {
        s.plot(Sequence{0, 1e6}, Sequence{0, 1});
        s.axis(1e6, 1e6 + 1, 0, 1);
    }, 200, 300);
    p.display();
    std::size_t below = 0;
    for (const QueuedText& t : p.text_queue.texts)
        if (t.look.h == HAlign::center && t.look.yield) ++below;
    EXPECT_LT(below, p.axes_list[1].x_ticks.size());
    EXPECT_GE(below, 2u);
}

// Cells beyond the window's top or right edge (a subplot grid past the window), of no
// size, or spanning far past the window are fitted at once and stay finite: the fitting
// once stepped through float values towards 2.0 from above, for ever.
TEST(AxesText, BoxesGivenOutsideTheWindowOrOfNoSizeAreFittedAtOnce) {
    std::vector<Rect> cells = {{0, 2, 1, 0.5f}, {0.1f, 0.1f, 1e-30f, 1e-30f}, {-5, -5, 20, 20}, {0.2f, 0.2f, 0, 0}};
    for (int k = 0; k < 50; ++k) cells.push_back({2 + 0.0173f * static_cast<float>(k), 2 + 0.0131f * static_cast<float>(k), 0.5f, 0.5f});
    for (const Rect& c : cells) {
        SCOPED_TRACE(::testing::Message() << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3]);
        Axes a;
        a.view_type = view_2d;
        a.cell_x = c[0], a.cell_y = c[1], a.cell_w = c[2], a.cell_h = c[3];
        a.position_x = c[0] + 0.13f * c[2], a.position_y = c[1] + 0.11f * c[3];
        a.position_w = 0.775f * c[2], a.position_h = 0.815f * c[3];
        a.x_ticks = {0, 4e189, 8e189, 1.2e190};  // long labels: the box must shrink
        a.y_ticks = {0, 5, 10};
        fit_box(a, 400, 300, 1);
        for (const float f : {a.position_x, a.position_y, a.position_w, a.position_h}) EXPECT_TRUE(std::isfinite(f));
        EXPECT_GE(a.position_w, 0);
        EXPECT_GE(a.position_h, 0);
    }
}

namespace {

// An axes whose given box fills its cell, so that every side's text moves the box.
Axes boxed_axes() {
    Axes a;
    a.view_type = view_2d;
    a.cell_x = a.position_x = 0.1f, a.cell_y = a.position_y = 0.1f;
    a.cell_w = a.position_w = 0.8f, a.cell_h = a.position_h = 0.8f;
    a.x_lim_min = 0, a.x_lim_max = 10, a.x_ticks = {0, 5, 10};
    a.y_lim_min = 1, a.y_lim_max = 1000, a.y_ticks = {1, 10, 100, 1000};
    a.y2_lim_min = 0, a.y2_lim_max = 1, a.y2_ticks = {0, 0.5, 1};
    a.title = "title", a.x_label = "x", a.y_label = "y";
    return a;
}

struct Fitting {
    int w = 400, h = 300;
    double scale = 1;
};

Rect fitted(Axes a, const Fitting& f) {
    fit_box(a, f.w, f.h, f.scale);
    return {a.position_x, a.position_y, a.position_w, a.position_h};
}

}  // namespace

// The fitting keeps its box while nothing the room of its text depends on changed, without
// measuring again; a change of any of those things refits it exactly as a fresh fit does,
// whether the scene gives its box again or leaves the fitted one.
TEST(AxesText, ABoxFittedBeforeFollowsEveryChangeOfWhatItsTextNeeds) {
    using Change = void (*)(Axes&, Fitting&);
    const auto log_y = [](Axes& a, Fitting&) { a.y_log = 1; };
    const auto right_axis = [](Axes& a, Fitting&) { a.y2_on = 1; };
    const auto right_log = [](Axes& a, Fitting&) {
        a.y2_on = 1, a.y2_lim_min = 1, a.y2_lim_max = 1e6, a.y2_ticks = {1, 1e6}, a.y2_log = 1;
    };
    const auto time_axis = [](Axes& a, Fitting&) {
        a.x_time = time_utc, a.x_time_labels = {"00:00", "00:05", "00:10"}, a.x_time_context = "2026";
    };
    struct Case {
        const char* name;
        Change before;  // the axes as fitted first (and fitted fresh), before the change
        Change change;
    };
    const Change none = [](Axes&, Fitting&) {};
    const Case cases[] = {
        {"window", none, [](Axes&, Fitting& f) { f.w = 200, f.h = 150; }},
        {"scale", none, [](Axes&, Fitting& f) { f.scale = 2; }},
        {"cell", none, [](Axes& a, Fitting&) { a.cell_x = 0, a.cell_w = 0.9f; }},
        {"cell height", none, [](Axes& a, Fitting&) { a.cell_y = 0, a.cell_h = 0.9f; }},
        {"font size", none, [](Axes& a, Fitting&) { a.font_size = 20; }},
        {"font weight", [](Axes& a, Fitting&) { a.x_time = time_utc, a.x_time_labels = {"Mon", "Tue", "Wednesday"}; },
         [](Axes& a, Fitting&) { a.font_weight = "bold"; }},
        {"interpreter", [](Axes& a, Fitting&) { a.title = "x_{1}^{2}"; }, [](Axes& a, Fitting&) { a.interpreter = "none"; }},
        {"title", none, [](Axes& a, Fitting&) { a.title.clear(); }},
        {"x label", none, [](Axes& a, Fitting&) { a.x_label.clear(); }},
        {"y label", none, [](Axes& a, Fitting&) { a.y_label.clear(); }},
        {"axis off", none, [](Axes& a, Fitting&) { a.axis_on = 0; }},
        {"tick labels off", none, [](Axes& a, Fitting&) { a.tick_labels_on = 0; }},
        {"x ticks", none, [](Axes& a, Fitting&) { a.x_ticks = {0, 2, 4, 6, 8}; }},
        {"y ticks", none, [](Axes& a, Fitting&) { a.y_ticks = {1, 500.25, 1000}; }},
        {"x limits", none, [](Axes& a, Fitting&) { a.x_lim_max = 100; }},
        {"x log", [](Axes& a, Fitting&) { a.x_lim_min = 1, a.x_lim_max = 1e9, a.x_ticks = {1, 1e9}; },
         [](Axes& a, Fitting&) { a.x_log = 1; }},
        {"y log", none, log_y},
        {"y limits", log_y, [](Axes& a, Fitting&) { a.y_lim_max = 5; }},
        {"time axis", [](Axes& a, Fitting&) { a.x_time_labels = {"00:00", "00:05", "00:10"}; },
         [](Axes& a, Fitting&) { a.x_time = time_utc; }},
        {"time labels", time_axis, [](Axes& a, Fitting&) { a.x_time_labels = {"a", "b", "c"}; }},
        {"time context", time_axis, [](Axes& a, Fitting&) { a.x_time_context.clear(); }},
        {"right axis", none, right_axis},
        {"right ticks", right_axis, [](Axes& a, Fitting&) { a.y2_ticks = {0, 0.125, 1}; }},
        {"right log", [](Axes& a, Fitting&) { a.y2_on = 1, a.y2_lim_min = 1, a.y2_lim_max = 1e6, a.y2_ticks = {1, 1e6}; },
         [](Axes& a, Fitting&) { a.y2_log = 1; }},
        {"right limits", right_log, [](Axes& a, Fitting&) { a.y2_lim_max = 5; }},
        {"right label", right_axis, [](Axes& a, Fitting&) { a.y2_label = "right"; }},
    };
    for (const bool given_again : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (given_again ? ", box given again" : ", fitted box left"));
            Fitting first, changed;
            Axes start = boxed_axes();
            c.before(start, first);
            Axes after = start;
            fit_box(after, first.w, first.h, first.scale);
            const Rect kept = fitted(after, first);
            EXPECT_EQ(kept, fitted(start, first)) << "fitting an unchanged box again keeps it";
            c.change(after, changed);
            Axes fresh = start;
            c.change(fresh, changed);
            if (given_again) {
                after.position_x = fresh.position_x, after.position_y = fresh.position_y;
                after.position_w = fresh.position_w, after.position_h = fresh.position_h;
            }
            EXPECT_EQ(fitted(after, changed), fitted(fresh, changed));
            EXPECT_NE(fitted(fresh, changed), kept) << "the case changes nothing the fitting shows";
        }
    }
}

// Long solid lines: drawn from the ends and extremes of each pixel column's run of points,
// with the same pixels as every point drawn; when they are reduced and when not.
#include "lines/column_reduction.h"
#include "support/multisampled_target.h"
#include "support/scene_plotter.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <random>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Every LinePlotter opens a window of this size, and window_pixels reads back exactly this many
// pixels whatever size the window has since been given.
constexpr int width = 640, height = 480;

// One line's data; x and y are passed to the plotter as separate sequences and may differ in
// length.
struct Series {
    Sequence x, y;
};

// The scene of one case: axes set up by `frame`, then one red line through the series,
// styled by `style`.
struct LinePlotter : ScenePlotter {
    // The scene lambda keeps `s` by reference, so the Series must outlive the plotter, and edits
    // made to it between passes reach the next display. `frame` runs before the line is made so
    // that limits and log flags are already set, and `style` runs last so it can override the red
    // colour and the width.
    LinePlotter(const Series& s, std::function<void(Plotter&)> frame, float line_width,
                std::function<void(Plotter&)> style = {})
        : ScenePlotter(
              [&s, frame, line_width, style](ScenePlotter& p) {
                  frame(p);
                  p.line(s.x, s.y);
                  p.set("r");
                  p.set("LineWidth", line_width);
                  if (style) style(p);
              },
              width, height) {}
    // Each scene makes exactly one line, so the first record is the line under test.
    Line& line() { return line_list.front(); }
    // The record of the current axes, found by its index; the cast assumes gca() is found.
    Axes& axes() { return axes_list[static_cast<std::size_t>(index_of(gca()))]; }
};

// Three bytes a pixel, as the comparison loops below step by three.
std::vector<unsigned char> window_pixels() { return back_buffer_pixels(width, height); }

// In display_pass mode, display draws from the records already built: the scene lambda is not
// rerun and no reduction is made, which the storage test relies on.
void redraw_without_scene(Plotter& p) {
    p.mode = display_pass;
    p.display();
}

// Reduces the line over its box's pixel columns whatever its length, as the
// configuration pass does for long lines.
void force_reduction(LinePlotter& p) {
    // Builds the reduction by hand for lines too short for the configuration pass to reduce.
    Line& l = p.line();
    const Axes& a = p.axes();
    const PixelGrid grid{box_pixel_width(a, p.window_w), box_pixel_height(a, p.window_h)};
    const std::size_t n = std::min(l.x_data.size(), l.y_data.size());
    ASSERT_TRUE(reduce_to_columns(l.x_data.data(), l.y_data.data(), n, unit_map_x(a), unit_map_y(a), grid.columns,
                                  grid.rows, n, l.reduced.vertices));
    // Filling the key (data pointers, count, limits, log flags and grid) is what makes the next
    // display pass draw from `vertices`; a key with zero columns means no reduction.
    l.reduced.key = {l.x_data.data(), l.y_data.data(), n, {a.x_lim_min, a.x_lim_max, a.y_lim_min, a.y_lim_max},
                     a.x_log, a.y_log, grid};
}

// `differing` counts pixels whose RGB differs between the two pictures, `line_pixels` the pure red
// pixels of the full one, `kept` the reduced vertices (two floats each) and `points` the x values.
struct Comparison {
    bool reduced = false;
    std::size_t differing = 0, line_pixels = 0, kept = 0, points = 0;
};

// Draws the line reduced, then from every point, and compares the two pictures: in the
// window, or antialiased in a picture of four samples a pixel.
Comparison compare_reduced_with_full(LinePlotter& p, bool force, bool antialiased = false) {
    // When present, both pictures are read from this four-sample target instead of the window.
    std::optional<MultisampledTarget> smooth;
    if (antialiased) {
        smooth.emplace(width, height, 4);
        EXPECT_TRUE(smooth->complete());
        EXPECT_EQ(smooth->samples(), 4);
    }
    const auto pixels = [&] { return smooth ? smooth->pixels() : window_pixels(); };
    Comparison c;
    // The full pass runs the scene, so the reduction exists before the reduced picture is taken.
    p.display();  // allocation and configuration: limits, then the reduction
    if (force) force_reduction(p);
    redraw_without_scene(p);
    const auto reduced = pixels();
    // Read after the reduced redraw, so a line that was never reduced reports false.
    c.reduced = p.line().reduced.key.grid.columns != 0;
    c.kept = p.line().reduced.vertices.size() / 2;
    c.points = p.line().x_data.size();
    // Clearing the key makes the next display pass draw every point.
    p.line().reduced.key = {};
    redraw_without_scene(p);
    const auto full = pixels();
    // Only exact (255, 0, 0) counts as a line pixel, so antialiased edge pixels add to `differing`
    // but not to `line_pixels`.
    for (std::size_t i = 0; i < full.size(); i += 3) {
        const bool red = full[i] == 255 && full[i + 1] == 0 && full[i + 2] == 0;
        c.line_pixels += red ? 1 : 0;
        c.differing += (full[i] != reduced[i] || full[i + 1] != reduced[i + 1] || full[i + 2] != reduced[i + 2]) ? 1 : 0;
    }
    return c;
}

// A fixed seed gives the same series on every run.
std::mt19937_64 random_source(unsigned seed) { return std::mt19937_64(seed); }

// x is the point's index; y is a running sum of normal steps whose standard deviation is `step`.
Series random_walk(std::size_t n, unsigned seed, double step = 1) {
    auto rng = random_source(seed);
    std::normal_distribution<double> d(0, step);
    Series s;
    double y = 0;
    for (std::size_t k = 0; k < n; ++k) {
        s.x.push_back(static_cast<double>(k));
        s.y.push_back(y += d(rng));
    }
    return s;
}

// Five periods over x in [0, 1), plus uniform noise of up to 0.3 either way, with seed 7.
Series noisy_sine(std::size_t n, double amplitude) {
    auto rng = random_source(7);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    Series s;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(n);
        s.x.push_back(t);
        s.y.push_back(amplitude * std::sin(2 * 3.14159265358979 * 5 * t) + noise(rng));
    }
    return s;
}

// y holds 0 for 1733 points, then about 10 for the next 1733, and so on: at k = 1733 it is 10 +
// (1733 % 7) * 0.01 = 10.04. Each jump is a vertical run across many rows within one column.
Series steep_steps(std::size_t n) {
    Series s;
    for (std::size_t k = 0; k < n; ++k) {
        s.x.push_back(static_cast<double>(k));
        s.y.push_back((k / 1733) % 2 == 0 ? 0.0 : 10.0 + static_cast<double>(k % 7) * 0.01);
    }
    return s;
}

// Sixty gaps start at random points: every third is one point long, the others 1 + start % 500
// long. Odd gaps put NaN in x and even ones in y, so both kinds are tested. A gap near the end is
// cut at the series' length.
Series with_nan_gaps(Series s) {
    auto rng = random_source(3);
    std::uniform_int_distribution<std::size_t> at(0, s.x.size() - 1);
    for (int g = 0; g < 60; ++g) {
        const std::size_t start = at(rng);
        const std::size_t length = g % 3 == 0 ? 1 : 1 + start % 500;
        for (std::size_t k = start; k < std::min(start + length, s.y.size()); ++k) (g % 2 ? s.x : s.y)[k] = nan_value;
    }
    return s;
}

// x rises from 10^0 to just under 10^6 evenly in its logarithm, and y is 10 raised to a slow walk,
// so both stay positive for logarithmic axes.
Series exponential(std::size_t n) {
    Series s = random_walk(n, 11, 0.01);
    for (std::size_t k = 0; k < n; ++k) {
        s.x[k] = std::pow(10.0, 6.0 * static_cast<double>(k) / static_cast<double>(n));
        s.y[k] = std::pow(10.0, s.y[k]);
    }
    return s;
}

// A frame that leaves every limit automatic.
void automatic(Plotter&) {}

struct Case {
    const char* what;
    Series series;
    std::function<void(Plotter&)> frame;
    float line_width = 1;
    bool force = false;  // fewer points than make a line long: reduce it anyway
};

}  // namespace

// Each case is drawn twice, reduced and from every point, and the two pictures must nearly match.
TEST(LongLine, ReducedLineDrawsThePixelsOfEveryPoint) {
    constexpr std::size_t n = 200000;
    const Case cases[] = {
        {"random walk", random_walk(n, 1), automatic},
        {"noisy sine", noisy_sine(n, 1), automatic},
        {"steep steps", steep_steps(n), automatic},
        {"NaN gaps in x and y", with_nan_gaps(random_walk(n, 2)), automatic},
        {"logarithmic axes", exponential(n),
         [](Plotter& p) { if (Axes* a = p.current_axes_record()) a->x_log = a->y_log = 1; }},
        {"leaving the limits and coming back", noisy_sine(n, 8),
         [](Plotter& p) { p.axis(0.1, 0.9, -5, 5); }},
        {"zoomed into a tenth", random_walk(n, 4), [](Plotter& p) { p.axis(90000, 110000, -400, 400); }},
        {"one point per column", random_walk(496, 5), automatic, 1, true},
        {"two points per column", random_walk(992, 6), automatic, 1, true},
        {"width 1 by a finer setting", random_walk(n, 8), automatic, 0.5f},
        {"dense random walk of 10,000,000 points", random_walk(10'000'000, 14), automatic},
    };
    // All cases run plain first, then antialiased into the multisampled target.
    for (const bool antialiased : {false, true}) {
        for (const Case& c : cases) {
            // Lines of a few points a column are reduced only here, and antialiased on
            // screen: their forced reduction holds on the pixel grid alone.
            if (antialiased && c.force) continue;
            LinePlotter p(c.series, c.frame, c.line_width);
            const Comparison r = compare_reduced_with_full(p, c.force, antialiased);
            const std::string what = std::string(c.what) + (antialiased ? ", antialiased" : "");
            EXPECT_TRUE(r.reduced) << what;
            std::printf("  %-50s %7zu of %8zu points kept, %5zu of %6zu line pixels differ\n", what.c_str(), r.kept,
                        r.points, r.differing, r.line_pixels);
            EXPECT_GT(r.line_pixels, 100u) << what << ": the line is on screen";
            // At most one differing pixel per thousand line pixels: 5000 red pixels allow 5.
            EXPECT_LE(r.differing * 1000, r.line_pixels) << what;
            if (!c.force) {
                // Long lines must keep fewer than a tenth of their points; forced cases are too
                // short for that.
                EXPECT_LT(r.kept * 10, r.points) << what;
            }
        }
    }
}

// None of these inputs may change the picture: the pass either reduces to exactly the same pixels
// or draws every point, and both ways give zero differing pixels.
TEST(LongLine, BadInputDrawsAsEveryPoint) {
    constexpr std::size_t n = 20000;
    // Note the argument order: the y function comes first, then the x one.
    const auto series = [](auto y_of, auto x_of) {
        Series s;
        for (std::size_t k = 0; k < n; ++k) {
            s.x.push_back(x_of(k));
            s.y.push_back(y_of(k));
        }
        return s;
    };
    const auto index = [](std::size_t k) { return static_cast<double>(k); };
    const auto wave = [](std::size_t k) { return std::sin(static_cast<double>(k) * 0.01); };

    // Manual x limits of zero width, both at 5.
    const auto zero_width_x = [](Plotter& p) {
        Axes& a = *p.current_axes_record();
        a.x_lim_min = a.x_lim_max = 5;
        a.x_lim_manual = 1;
    };
    struct Bad {
        const char* what;
        Series series;
        std::function<void(Plotter&)> frame = automatic;
        // The window is reshaped to this size before drawing; the defaults keep the usual size.
        int w = width, h = height;
    };
    const Bad cases[] = {
        {"every point in one column", series(wave, [](std::size_t k) { return 1 + static_cast<double>(k) * 1e-9; }),
         [](Plotter& p) { p.axis(0, 10, -2, 2); }},
        {"all NaN", series([](std::size_t) { return nan_value; }, index)},
        {"alternating NaN", series([](std::size_t k) { return k % 2 ? nan_value : std::sin(static_cast<double>(k)); }, index)},
        {"x going backwards", series(wave, [](std::size_t k) { return static_cast<double>(n - k); })},
        {"x all equal", series(wave, [](std::size_t) { return 3.0; }), [](Plotter& p) { p.axis(0, 10, -2, 2); }},
        {"infinite values", series([](std::size_t k) { return k % 997 == 0 ? (k % 2 ? inf : -inf) : std::sin(static_cast<double>(k) * 0.01); }, index)},
        {"limits of zero width", series(wave, index), zero_width_x},
        {"window of 1 x 1", series(wave, index), automatic, 1, 1},
        {"window of 0 x 0", series(wave, index), automatic, 0, 0},
    };
    for (const Bad& c : cases) {
        LinePlotter p(c.series, c.frame, 1);
        // Reshaped before the first display, so the configuration pass sees the new box.
        p.reshape(c.w, c.h);
        const Comparison r = compare_reduced_with_full(p, false);
        EXPECT_EQ(r.differing, 0u) << c.what;
    }
}

TEST(LongLine, OnlySolidThinLinesOfTwoDimensionalAxesAreReduced) {
    const Series walk = random_walk(20000, 9);
    struct Style {
        const char* what;
        std::function<void(Plotter&)> style;
        float line_width = 1;
        bool reduced = false;
        bool drawn = true;
    };
    const Style cases[] = {
        {"solid", {}, 1, true},
        {"solid, thinner than a pixel", {}, 0.5f, true},
        {"dashed", [](Plotter& p) { p.set("- -"); }},
        {"dotted", [](Plotter& p) { p.set(":"); }},
        {"with markers", [](Plotter& p) { p.set("."); }},
        {"two pixels wide", {}, 2},
        {"with error bars", [](Plotter& p) { p.current_line_record()->errorbar = 1; }},
        {"in 3-D axes", [](Plotter& p) { p.current_axes_record()->view_type = view_3d; }, 1, false, false},
    };
    for (const Style& c : cases) {
        LinePlotter p(walk, automatic, c.line_width, c.style);
        p.display();
        // A key with nonzero columns marks the line as reduced.
        EXPECT_EQ(p.line().reduced.key.grid.columns != 0, c.reduced) << c.what;
        // An unreduced line must hold no reduced vertices.
        EXPECT_EQ(p.line().reduced.vertices.empty(), !c.reduced) << c.what << ": storage given back";
        // Drawn from the reduction, or from every point: count the line's segments and points.
        std::size_t segments = 0;
        // Bitmaps are skipped; the rest are counted when their first vertex is red (r above 0.99,
        // g below 0.01).
        for (const Primitive& prim : capture_redraw(p))
            if (prim.kind != Primitive::Bitmap && prim.vertices[0].r > 0.99f && prim.vertices[0].g < 0.01f) ++segments;
        if (c.reduced) {
            // Far fewer segments than points shows the reduction was drawn; at least n - 1 shows
            // every point was. The 3-D case checks neither.
            EXPECT_LT(segments, walk.x.size() / 4) << c.what;
        } else if (c.drawn) {
            EXPECT_GE(segments, walk.x.size() - 1) << c.what;
        }
    }
}

TEST(LongLine, ReducedOncePerConfigurationPassIntoTheSameStorage) {
    const Series walk = random_walk(50000, 10);
    LinePlotter p(walk, automatic, 1);
    p.display();
    // The second full pass must reduce into the same buffer, with the same size, for unchanged
    // data.
    const float* storage = p.line().reduced.vertices.data();
    const std::size_t kept = p.line().reduced.vertices.size();
    p.display();
    EXPECT_EQ(p.line().reduced.vertices.data(), storage);
    EXPECT_EQ(p.line().reduced.vertices.size(), kept);
    // A display pass alone draws from the reduction without making it again.
    p.line().reduced.vertices.assign(4, 0.5f);
    redraw_without_scene(p);
    EXPECT_EQ(p.line().reduced.vertices.size(), 4u);
    // A resized window draws every point until the next configuration pass.
    p.reshape(width / 2, height / 2);
    redraw_without_scene(p);
    EXPECT_EQ(p.line().reduced.vertices.size(), 4u);
    p.display();
    // Only the next full pass reduces again, over the box of the half-size window.
    EXPECT_EQ(p.line().reduced.key.grid.columns, box_pixel_width(p.axes(), width / 2));
}

TEST(LongLine, ExportReducesAtTheFinerResolutionOfItsSetting) {
    ScratchDir dir;
    const Series walk = random_walk(200000, 12);
    LinePlotter p(walk, automatic, 1);
    p.display();
    const std::size_t on_screen = p.line().reduced.vertices.size();
    ASSERT_TRUE(p.export_file("fine.eps"));
    // The export clears its capture flag when done.
    EXPECT_EQ(p.capturing_export, 0);
    // A resolution of 0 exports every point, the baseline the reduced file must undercut tenfold.
    p.export_line_resolution = 0;
    ASSERT_TRUE(p.export_file("every.eps"));
    const std::size_t fine = dir.read("fine.eps").size(), every = dir.read("every.eps").size();
    std::printf("  EPS bytes: every point %zu, reduced %zu\n", every, fine);
    EXPECT_LT(fine * 10, every);
    EXPECT_EQ(render_eps("fine.eps", "fine.png"), 0);
    // The export's reduction is finer than the screen's, which the next redraw restores.
    p.export_line_resolution = 8;
    p.capturing_export = 1;
    p.display();
    EXPECT_GT(p.line().reduced.vertices.size(), 3 * on_screen);
    p.capturing_export = 0;
    p.display();
    // Clearing the flag brings back the screen's reduction, with the same size as before.
    EXPECT_EQ(p.line().reduced.vertices.size(), on_screen);
}

// A dotted line is never reduced, so the export holds every one of the 400,000 points.
TEST(LongLine, ExportThatOutgrowsItsBufferRunsTheSceneOnce) {
    ScratchDir dir;
    const Series walk = random_walk(400000, 13);
    LinePlotter p(walk, automatic, 1, [](Plotter& q) { q.set(":"); });  // every point drawn
    p.display();
    const int before = p.scene_calls;
    ASSERT_TRUE(p.export_file("big.eps"));
    // However large the output grows, the scene lambda runs exactly once for the export.
    EXPECT_EQ(p.scene_calls, before + 1);
    EXPECT_EQ(render_eps("big.eps", "big.png"), 0);
}

// Between two passes the series change; the reduction must then be what reducing every
// point gives. Points appended in the same view are reduced alone: the runs closed
// before them stay as they were (a mark left in the first vertex shows it).
TEST(LongLine, AppendedPointsContinueTheReductionAnythingElseRedoesIt) {
    // `change` edits the series and the upper x limit in place; the frame lambda reads `right` by
    // reference, so a new limit applies on the next display.
    struct Edit {
        const char* what;
        std::function<void(Series&, double&)> change;  // the series and the upper x limit
        bool continued;
    };
    const Edit edits[] = {
        {"nothing", [](Series&, double&) {}, true},
        {"points appended",
         [](Series& s, double&) {
             const Series more = random_walk(7000, 21);
             for (std::size_t k = 0; k < more.x.size(); ++k) {
                 // x continues the index, and y adds the steps of the second walk to the last
                 // value: k = 0 adds more.y[0], later points more.y[k] - more.y[k - 1], so the
                 // walk goes on without a jump.
                 s.x.push_back(s.x.size());
                 s.y.push_back(s.y.back() + more.y[k] - (k > 0 ? more.y[k - 1] : 0));
             }
         },
         true},
        {"the last point moved", [](Series& s, double&) { s.y.back() += 50; }, false},
        {"an early point moved", [](Series& s, double&) { s.y[10] += 50; }, false},
        {"points removed", [](Series& s, double&) { s.x.resize(30000), s.y.resize(30000); }, false},
        {"the limits widened", [](Series&, double& right) { right *= 2; }, false},
    };
    // Written into the first vertex: it survives only if the second pass continues the old
    // reduction rather than redoing it.
    constexpr float mark = 42;
    for (const Edit& e : edits) {
        Series walk = random_walk(50000, 20);
        // 50,000 points plus 7000 appended still fall within x 0..60,000, so appending keeps the
        // view.
        double right = 60000;
        LinePlotter p(walk, [&right](Plotter& q) { q.axis(0, right, -600, 600); }, 1);
        p.display();
        ASSERT_TRUE(p.line().reduced.key.grid.columns != 0) << e.what;
        p.line().reduced.vertices[0] = mark;
        e.change(walk, right);
        p.display();
        const Line& l = p.line();
        ASSERT_TRUE(l.reduced.key.grid.columns != 0) << e.what;
        VertexList fresh;
        const Axes& a = p.axes();
        // A reduction made from scratch over the edited series, on the line's own grid.
        ASSERT_TRUE(reduce_to_columns(walk.x.data(), walk.y.data(), walk.x.size(), unit_map_x(a), unit_map_y(a),
                                      l.reduced.key.grid.columns, l.reduced.key.grid.rows, walk.x.size(), fresh));
        // The mark must survive exactly when the edit allows continuing.
        EXPECT_EQ(l.reduced.vertices[0] == mark, e.continued) << e.what;
        ASSERT_EQ(l.reduced.vertices.size(), fresh.size()) << e.what;
        // The first float is left out because it may hold the mark.
        EXPECT_TRUE(std::equal(fresh.begin() + 1, fresh.end(), l.reduced.vertices.begin() + 1)) << e.what;
    }
}

// Antialiased, a thin line's edges take part of its colour; a line of many points a
// column is a band of whole pixels, reduced or not, so that the reduction stays exact.
TEST(LongLine, AntialiasingSmoothsLinesButDenseOnesKeepWholePixels) {
    // `smoothed` says whether many edge pixels should be only partly red.
    struct Smoothing {
        const char* what;
        Series series;
        bool smoothed;
    };
    const Smoothing cases[] = {
        {"a slanted line of a few points", random_walk(40, 30, 10), true},
        {"a dense random walk", random_walk(100000, 31), false},
    };
    for (const Smoothing& c : cases) {
        MultisampledTarget smooth(width, height, 4);
        ASSERT_TRUE(smooth.complete());
        LinePlotter p(c.series, automatic, 1);
        p.display();
        std::size_t whole = 0, partial = 0;
        const auto rgb = smooth.pixels();
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            // Red with equal green and blue counts as reddish: green 0 is a whole pixel, green
            // strictly between 0 and 255 a blended edge.
            const bool reddish = rgb[i] == 255 && rgb[i + 1] == rgb[i + 2];
            whole += reddish && rgb[i + 1] == 0;
            partial += reddish && rgb[i + 1] > 0 && rgb[i + 1] < 255;
        }
        EXPECT_GT(whole + partial, 100u) << c.what;
        // Smoothed means partial pixels exceed a tenth of the whole ones: 1000 whole pixels need
        // over 100 partial.
        EXPECT_EQ(partial > whole / 10, c.smoothed) << c.what << ": " << partial << " partly red, " << whole << " red";
    }
}

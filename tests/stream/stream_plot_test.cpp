// Streams in a scene: plot(stream) draws what plot(x, y) of the same samples draws,
// redraws while a producer pushes, takes no memory on a steady redraw, copies only what
// a following view shows, and tells the window when it has moved on.
#include "stream.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

using namespace liveplot;
using namespace liveplot::test;

// Counts every allocation of this test program, for the steady-redraw case.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
// The driver allocates with the nothrow form and frees with plain delete: both must be ours.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(n != 0 ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const Line& first_line(const Plotter& p) { return p.line_list.at(0); }

bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A noisy signal long enough for the long-line reduction, with a NaN gap and an infinity.
void fill_signal(Stream& s, Sequence& x, Sequence& y) {
    for (int k = 0; k < 20000; ++k) {
        x.push_back(0.01 * k);
        y.push_back(std::sin(0.05 * k) + 0.3 * std::sin(7.1 * k));
    }
    y[5000] = std::nan("");
    y[9000] = INFINITY;
    s.push(x, y);
}

struct StyleCase {
    const char* name;
    std::function<void(Plotter&)> style;
    int (Plotter::*stream_call)(const Stream&);
    int (Plotter::*series_call)(const Sequence&, const Sequence&);
};

TEST(StreamLines, DrawWhatTheSameSeriesDraws) {
    using StreamCall = int (Plotter::*)(const Stream&);
    using SeriesCall = int (Plotter::*)(const Sequence&, const Sequence&);
    const StreamCall plot_stream = &Plotter::plot;
    const SeriesCall plot_series = &Plotter::plot;
    const StyleCase cases[] = {
        {"long solid line, reduced", [](Plotter& p) { p.set("r"); }, plot_stream, plot_series},
        {"dashed", [](Plotter& p) { p.set("- -"); }, plot_stream, plot_series},
        {"markers", [](Plotter& p) { p.set("o"); }, plot_stream, plot_series},
        {"wide", [](Plotter& p) { p.set("LineWidth", 3.0f); }, plot_stream, plot_series},
        {"log y", [](Plotter&) {}, &Plotter::plot_log_y, &Plotter::plot_log_y},
        {"log xy", [](Plotter&) {}, &Plotter::plot_log_xy, &Plotter::plot_log_xy},
    };
    Stream stream(50000);
    Sequence x, y;
    fill_signal(stream, x, y);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlotter from_stream([&](ScenePlotter& p) {
            (p.*c.stream_call)(stream);
            c.style(p);
        });
        ScenePlotter from_series([&](ScenePlotter& p) {
            (p.*c.series_call)(x, y);
            c.style(p);
        });
        const std::vector<Primitive> expected = capture_redraw(from_series);
        const std::vector<Primitive> drawn = capture_redraw(from_stream);
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].kind, expected[i].kind) << i;
            ASSERT_EQ(drawn[i].vertices.size(), expected[i].vertices.size()) << i;
            for (std::size_t v = 0; v < drawn[i].vertices.size(); ++v) {
                ASSERT_TRUE(same(drawn[i].vertices[v].x, expected[i].vertices[v].x)) << i;
                ASSERT_TRUE(same(drawn[i].vertices[v].y, expected[i].vertices[v].y)) << i;
            }
        }
        const Axes& a = from_stream.axes_list.back();
        EXPECT_EQ(a.y_log, from_series.axes_list.back().y_log);
        EXPECT_EQ(a.x_lim_min, from_series.axes_list.back().x_lim_min);
        EXPECT_EQ(a.y_lim_max, from_series.axes_list.back().y_lim_max);
    }
}

TEST(StreamLines, RedrawsWhileAProducerPushesShowWholeOrderedRuns) {
    constexpr int n = 300000;
    Stream stream(2000);
    ScenePlotter p([&](ScenePlotter& q) { q.plot(stream); });
    std::atomic<bool> finished{false};
    std::thread producer([&] {
        for (int k = 0; k < n; ++k) stream.push(k, -k);
        finished = true;
    });
    bool done = false;
    double newest_drawn = -1;
    while (!done) {
        done = finished;
        draw_without_swap(p);
        const Line& l = first_line(p);
        ASSERT_EQ(l.x_data.size(), l.y_data.size());
        for (std::size_t i = 0; i < l.x_data.size(); ++i) {
            ASSERT_EQ(l.y_data[i], -l.x_data[i]) << "torn pair";
            if (i > 0) { ASSERT_EQ(l.x_data[i], l.x_data[i - 1] + 1) << "gap or disorder"; }
        }
        if (!l.x_data.empty()) {
            ASSERT_GE(l.x_data.back(), newest_drawn) << "a redraw went back in time";
            newest_drawn = l.x_data.back();
        }
    }
    producer.join();
    EXPECT_EQ(newest_drawn, n - 1);
    EXPECT_EQ(first_line(p).x_data.size(), 2000u);
    EXPECT_FALSE(p.streams_changed());
    stream.push(n, -n);
    EXPECT_TRUE(p.streams_changed());
    draw_without_swap(p);
    EXPECT_FALSE(p.streams_changed());
    stream.clear();
    EXPECT_TRUE(p.streams_changed()) << "a clear must be redrawn too";
}

TEST(StreamLines, SteadyRedrawsTakeNoMemoryForTheSnapshot) {
    Stream stream(10000);
    for (int k = 0; k < 10000; ++k) stream.push(k, k % 17);
    long during_plot = -1;
    ScenePlotter p([&](ScenePlotter& q) {
        const long before = allocations.load();
        q.plot(stream);
        during_plot = allocations.load() - before;
    });
    draw_without_swap(p);  // the line's storage grows once
    for (int redraw = 0; redraw < 3; ++redraw) {
        stream.push(10000 + redraw, 0);
        draw_without_swap(p);
        EXPECT_EQ(during_plot, 0) << "redraw " << redraw;
    }
}

TEST(StreamLines, AFollowingViewCopiesOnlyTheNewestSamples) {
    Stream stream(1000000);
    for (int k = 0; k < 1000000; ++k) stream.push(0.001 * k, k % 2);  // 1000 s at 1 kHz
    ScenePlotter p([&](ScenePlotter& q) {
        q.plot(stream);
        q.follow_x(10);
    });
    draw_without_swap(p);
    const Line& l = first_line(p);
    const Axes& a = p.axes_list.back();
    EXPECT_NEAR(a.x_lim_max, 999.999, 1e-9);
    EXPECT_NEAR(a.x_lim_min, 989.999, 1e-9);
    // The samples within the window and the one before it, where the line enters.
    EXPECT_NEAR(static_cast<double>(l.x_data.size()), 10002, 1);
    EXPECT_LT(l.x_data.front(), a.x_lim_min);
    EXPECT_EQ(l.x_data.back(), 0.001 * 999999);

    p.axes_list.back().view.x = {1, 0, 1000, 0, 1000};  // the user pans: the whole stream again
    draw_without_swap(p);
    EXPECT_EQ(first_line(p).x_data.size(), 1000000u);
}

// A redraw of a stream that took no sample and lost none since the last one keeps that
// copy (its data do not count as changed); any change copies again, and what is drawn is
// what a fresh copy gives.
TEST(StreamLines, AnUnchangedStreamKeepsItsCopyAndEveryChangeCopiesAgain) {
    struct World {
        Stream a{5000}, b{5000};
        const Stream* shown = &a;
        double follow = 0;
    };
    struct Case {
        const char* name;
        void (*change)(World&);
        bool copies;
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, false},
        {"a sample pushed", [](World& w) { w.a.push(30.0, 1.0); }, true},
        {"cleared", [](World& w) { w.a.clear(); }, true},
        {"following starts", [](World& w) { w.follow = 5; }, true},
        {"another stream as long, other samples", [](World& w) { w.shown = &w.b; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        for (int k = 0; k < 3000; ++k) {
            w.a.push(0.01 * k, std::sin(0.01 * k));
            w.b.push(0.01 * k, -std::cos(0.01 * k));
        }
        const auto scene = [&w](ScenePlotter& q) {
            q.plot(*w.shown);
            q.follow_x(w.follow);
        };
        ScenePlotter p(scene);
        draw_without_swap(p);
        draw_without_swap(p);  // the axes' following, set after the data call, now holds
        const std::uint64_t before = first_line(p).data_changes;
        c.change(w);
        draw_without_swap(p);
        draw_without_swap(p);
        const Line& l = first_line(p);
        EXPECT_EQ(l.data_changes != before, c.copies);
        ScenePlotter fresh(scene);
        draw_without_swap(fresh);
        draw_without_swap(fresh);
        EXPECT_EQ(l.x_data, first_line(fresh).x_data);
        EXPECT_EQ(l.y_data, first_line(fresh).y_data);
        const Axes &kept = p.axes_list.back(), &made = fresh.axes_list.back();
        if (!l.x_data.empty()) {  // without data, limits stay where they were
            EXPECT_EQ(kept.x_lim_min, made.x_lim_min);
            EXPECT_EQ(kept.x_lim_max, made.x_lim_max);
            EXPECT_EQ(kept.y_lim_min, made.y_lim_min);
            EXPECT_EQ(kept.y_lim_max, made.y_lim_max);
        }
        EXPECT_FALSE(p.streams_changed());
    }
}

}  // namespace

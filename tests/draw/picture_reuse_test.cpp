// Frames drawn over the window's kept picture: every frame has the pixels a full redraw
// of the same state gives, single-sampled and antialiased (in a picture and in a window),
// while most frames reuse it.
#include "live_data.h"
#include "mech_solver.h"
#include "support/gl_test.h"
#include "support/multisampled_target.h"
#include "support/scene_plotter.h"
#include "window/window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

// The kept picture is compared with the axes field by field: a new Axes field must be
// added to that comparison when drawing reads it. The size is that of this platform's
// 64-bit libstdc++ layout, where the project's own builds run.
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(liveplot::Axes) == 1616, "a field was added to Axes: compare it in same_drawing if drawing reads it");
#endif

namespace {

constexpr int width = 400, height = 300;

// Where the frames are drawn: the single-sampled test window, a four-sample picture, or
// a window of its own with four samples a pixel, as the program and show open.
enum class Target { window, multisampled_picture, multisampled_window };

std::string name_of(const ::testing::TestParamInfo<Target>& info) {
    switch (info.param) {
        case Target::window: return "Window";
        case Target::multisampled_picture: return "MultisampledPicture";
        default: return "MultisampledWindow";
    }
}

// A window opened with liveplot's antialiased display mode, current while it lives.
class MultisampledWindow {
public:
    MultisampledWindow() : previous_(glutGetWindow()) {
        glutInitDisplayMode(window_display_mode(true));
        glutInitWindowSize(width, height);
        window_ = glutCreateWindow("reuse");
    }
    ~MultisampledWindow() {
        glutDestroyWindow(window_);
        glutSetWindow(previous_);
    }
    MultisampledWindow(const MultisampledWindow&) = delete;
    MultisampledWindow& operator=(const MultisampledWindow&) = delete;

private:
    int previous_, window_;
};

std::size_t differing_pixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// Steps two plotters of one scene alike, `frames` times: the one that reuses its pictures
// draws, then the one that draws everything, in the same window (or four-sample picture),
// and every frame's pixels must be equal. Returns how many frames the first reused.
std::uint64_t frames_reused(Plotter& reusing, Plotter& full, const std::function<void(int)>& step, int frames,
                            Target where) {
    reusing.reuse_pictures = true;
    for (Plotter* p : {&reusing, &full}) {
        p->reshape(width, height);
        p->data_tip_rest_ms = 1 << 30;  // no tip: it would show after a rest on the clock
    }
    std::optional<MultisampledWindow> window;
    if (where == Target::multisampled_window) {
        window.emplace();
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples != 4) ADD_FAILURE() << "the display offers no four-sample window";
    }
    std::optional<MultisampledTarget> target;
    if (where == Target::multisampled_picture) {
        target.emplace(width, height, 4);
        EXPECT_TRUE(target->complete());
        EXPECT_EQ(target->samples(), 4);
    }
    const auto pixels = [&] { return target ? target->pixels() : back_buffer_pixels(width, height); };
    std::size_t differing_frames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        step(frame);
        draw_without_swap(reusing);
        const std::vector<unsigned char> drawn = pixels();
        draw_without_swap(full);
        const std::size_t differing = differing_pixels(drawn, pixels());
        if (differing != 0 && ++differing_frames <= 3) ADD_FAILURE() << "frame " << frame << ": " << differing << " pixels differ";
    }
    EXPECT_EQ(differing_frames, 0u);
    return reusing.kept_picture.reused_frames;
}

// The program's seventeen projectiles in flight, two simulation steps a frame, until
// after the last has landed.
class ReusedDemo : public ::testing::TestWithParam<Target> {};

TEST_P(ReusedDemo, EveryFrameIsTheFullRedraw) {
    MechSolver reusing, full;
    for (MechSolver* s : {&reusing, &full}) {
        float angle = 5;
        for (int i = 0; i < 17; ++i, angle += 5) {
            SolverData p;
            p.set_parameters(angle, 20, 0.01f);
            s->add_projectile(p);
        }
        s->precompute_all();
    }
    const auto step = [&](int) {
        for (int k = 0; k < 2; ++k) {
            reusing.advance_all();
            full.advance_all();
        }
    };
    constexpr int frames = 220;
    EXPECT_GT(frames_reused(reusing, full, step, frames, GetParam()), static_cast<std::uint64_t>(frames / 2));
}

INSTANTIATE_TEST_SUITE_P(Targets, ReusedDemo,
                         ::testing::Values(Target::window, Target::multisampled_picture, Target::multisampled_window),
                         name_of);

// Lines growing by appends in fixed limits (with markers, wide, long enough to be drawn
// from their pixel columns), in y limits that follow them, with a legend; meanwhile a style
// changes, the pointer rests over a box (its readout) and at the layer menu, and
// points are replaced: the frames around each are drawn whole, the rest reused.
struct Animated : ScenePlotter {
    Sequence t, wave, walk, dense_x, dense_y;
    std::string wave_style = "r--";
    Animated()
        : ScenePlotter([](ScenePlotter& p) { static_cast<Animated&>(p).draw(); }, width, height) {}
    void draw() {
        subplot(2, 2, 1);
        axis(0, 300, -1.5, 1.5);
        plot(t, wave);
        set(wave_style);
        set("o");
        set("MarkerSize", 4.0f);
        plot(t, walk);
        set("b");
        set("LineWidth", 2.0f);
        subplot(2, 2, 2);
        axis(0, 300, 0, 0);  // y follows the walk
        plot(t, walk);
        set("k");
        set("DisplayName", "walk");
        legend("NorthEast");
        subplot(2, 1, 2);
        axis(0, 40000, -60, 60);
        plot(dense_x, dense_y);
        set("m");
    }
    void grow(std::mt19937& random) {
        std::normal_distribution<double> normal;
        const double k = static_cast<double>(t.size());
        t.push_back(k);
        wave.push_back(std::sin(k / 9));
        walk.push_back((walk.empty() ? 0 : walk.back()) + 0.05 * normal(random));
        for (int i = 0; i < 150; ++i) {
            dense_x.push_back(static_cast<double>(dense_x.size()));
            dense_y.push_back((dense_y.empty() ? 0 : dense_y.back()) + normal(random));
        }
    }
};

class ReusedAnimation : public ::testing::TestWithParam<Target> {};

TEST_P(ReusedAnimation, EveryFrameIsTheFullRedraw) {
    Animated reusing, full;
    std::mt19937 random_a(3), random_b(3);
    const auto step = [&](int frame) {
        reusing.grow(random_a);
        full.grow(random_b);
        for (Animated* p : {&reusing, &full}) {
            if (frame == 60) p->wave_style = "g-";              // a style: drawn whole
            if (frame == 90) p->pointer_moved(100, 70);         // over the first box: the readout
            if (frame == 100) p->pointer_moved(10, 200);        // the layer menu shows
            if (frame == 120) p->pointer_moved(390, 5);         // nowhere
            if (frame == 150) p->wave[3] = 0.5;                 // a point replaced: drawn whole
            if (frame == 200) p->wave.resize(p->wave.size() - 5), p->t.resize(p->t.size() - 5);
        }
    };
    constexpr int frames = 260;
    EXPECT_GT(frames_reused(reusing, full, step, frames, GetParam()), static_cast<std::uint64_t>(frames / 2));
}

INSTANTIATE_TEST_SUITE_P(Targets, ReusedAnimation,
                         ::testing::Values(Target::window, Target::multisampled_picture, Target::multisampled_window),
                         name_of);

// The gallery's live examples as they run: the simulation stepping into two streams that
// the view follows (examples/live_data.h), and blocks of sensor samples on a clock axis,
// as examples/sensor_stream.cpp draws them. Every third frame brings no samples.
struct SensorStream : ScenePlotter {
    Stream samples{20000};
    double t = 1765888496;  // a fixed clock: every run draws the same labels
    SensorStream() : ScenePlotter([](ScenePlotter& p) { static_cast<SensorStream&>(p).draw(); }, width, height) {}
    void step(int frame) {
        if (frame % 3 == 2) return;
        for (int k = 0; k < 50; ++k, t += 1e-3)
            samples.push(t, std::sin(0.6 * t) + 0.4 * std::sin(4.1 * t) + 0.15 * std::sin(977.0 * t));
    }
    void draw() {
        plot(samples);
        set("db");
        follow_x(10);
        x_time("on");
        grid("on");
        title("sensor at 10 kHz, the last ten seconds");
        y_label("volts");
    }
};

void step_live_data(LiveData& a, LiveData& b, int frame) {
    if (frame % 3 == 2) return;
    for (int k = 0; k < 3; ++k) {
        a.step();
        b.step();
    }
}

class ReusedLiveExample : public ::testing::TestWithParam<Target> {};

TEST_P(ReusedLiveExample, LiveDataEveryFrameIsTheFullRedraw) {
    LiveData reusing, full;
    frames_reused(reusing, full, [&](int frame) { step_live_data(reusing, full, frame); }, 90, GetParam());
}

TEST_P(ReusedLiveExample, SensorStreamEveryFrameIsTheFullRedraw) {
    SensorStream reusing, full;
    frames_reused(reusing, full, [&](int frame) { reusing.step(frame), full.step(frame); }, 90, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Targets, ReusedLiveExample,
                         ::testing::Values(Target::window, Target::multisampled_picture, Target::multisampled_window),
                         name_of);

// Feedback captures (tests, exports) always draw everything, whatever is kept.
TEST(ReusedPicture, FeedbackCapturesDrawEverything) {
    Animated reusing, full;
    std::mt19937 random_a(5), random_b(5);
    reusing.reuse_pictures = true;
    for (int frame = 0; frame < 5; ++frame) {
        reusing.grow(random_a);
        full.grow(random_b);
        draw_without_swap(reusing);
        draw_without_swap(full);
    }
    ASSERT_GT(reusing.kept_picture.reused_frames, 0u);
    EXPECT_EQ(capture_redraw(reusing).size(), capture_redraw(full).size());
}

}  // namespace

// Pictures and films with no display at all: this program runs with DISPLAY unset and
// no X server, and never initialises the window library.
#include "window/window.h"

#include "support/gl_test.h"
#include "window/png_reader.h"
#include "window/saved_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// A line that moves with every step, with a title and tick labels.
struct Moving : Plotter {
    int steps = 0;
    void scene() override {
        plot(Sequence{0, 1, 2, 3}, Sequence{0, static_cast<double>(steps % 4), 1, 3});
        set("r");
        set("LineWidth", 3.0f);
        title("step " + std::to_string(steps));
    }
};

// The MD5 of every decoded frame of a film, in order.
std::vector<std::string> frame_hashes(const std::string& film) {
    const std::string hashes = output_of("ffmpeg -v error -i 'file:" + film + "' -f framemd5 - | grep -v '^#' | cut -d, -f6");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < hashes.size();) {
        const std::size_t end = std::min(hashes.find('\n', start), hashes.size());
        lines.push_back(hashes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Resident memory of this process in kB.
long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <typename F>
std::string stderr_of(F&& f) {
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(std::getenv("DISPLAY"), nullptr) << "run these with DISPLAY unset"; }

    ScratchDir dir;
    Moving plotter;
};

}  // namespace

TEST_F(Headless, SaveWritesEveryFormat) {
    expect_every_format_saved(plotter, dir);
    // Drawn, not blank: the red line is there.
    const DecodedPng png = read_png("a.png");
    std::size_t red_pixels = 0;
    for (std::size_t i = 0; i + 2 < png.rgb.size(); i += 3)
        red_pixels += png.rgb[i] > 200 && png.rgb[i + 1] < 60 && png.rgb[i + 2] < 60;
    EXPECT_GT(red_pixels, 100u);
}

TEST_F(Headless, SaveLeavesThePlotterAsItWas) {
    plotter.reshape(123, 45);
    ASSERT_TRUE(save(plotter, "a.png", 64, 48));
    ASSERT_TRUE(save(plotter, "a.eps", 64, 48));
    EXPECT_EQ(plotter.window_w, 123);
    EXPECT_EQ(plotter.window_h, 45);
    EXPECT_TRUE(plotter.swap_buffers);
    EXPECT_TRUE(plotter.on_screen_aids);
}

// One context and one framebuffer serve every picture: after the first pictures, a
// hundred more at two sizes in turn leave the process hardly larger (a framebuffer or
// context made per picture would add megabytes each).
#if defined(__SANITIZE_ADDRESS__)
constexpr long allowed_growth_kb = 65536;  // the sanitizer's quarantine holds freed blocks back
#else
constexpr long allowed_growth_kb = 8192;
#endif

TEST_F(Headless, ManySavesKeepMemoryFlat) {
    const auto save_some = [&](int n) {
        for (int i = 0; i < n; ++i) {
            plotter.steps = i;
            ASSERT_TRUE(save(plotter, i % 2 ? "a.png" : "a.pdf", i % 2 ? 640 : 800, i % 2 ? 480 : 600));
        }
    };
    save_some(20);
    const long warmed_up = resident_kb();
    save_some(100);
    EXPECT_LT(resident_kb() - warmed_up, allowed_growth_kb) << "kB grown over 100 saves";
}

TEST_F(Headless, RecordWritesEveryFilmFormat) {
    const struct {
        const char* file;
        const char* stream;  // codec, size, pixel format
    } cases[] = {{"a.mp4", "h264,160,120,yuv420p"}, {"a.webm", "vp9,160,120,yuv420p"}, {"a.gif", "gif,160,120,bgra"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        plotter.steps = 0;
        const int result = record(plotter, c.file, {.width = 160, .height = 120, .frames = 12,
                                                    .step = [&] { ++plotter.steps; }});
        EXPECT_EQ(result, 0);
        EXPECT_EQ(plotter.steps, 12);
        EXPECT_EQ(probe_film(c.file), std::string(c.stream) + ",12");
    }
    EXPECT_EQ(entries(dir.path()).size(), std::size(cases));  // no temporary left behind
}

// The frames differ as the steps move the line: each frame is drawn after its step.
TEST_F(Headless, RecordDrawsAFrameAfterEveryStep) {
    ASSERT_EQ(record(plotter, "a.mp4", {.width = 96, .height = 64, .frames = 4, .step = [&] { ++plotter.steps; }}), 0);
    std::vector<std::string> lines = frame_hashes("a.mp4");
    ASSERT_EQ(lines.size(), 4u);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()) - lines.begin(), 4);
}

TEST_F(Headless, RecordRefusesWhatItCannotRecord) {
    const struct {
        const char* file;
        RecordOptions options;
        const char* reason;
    } cases[] = {
        {"a.mp4", {.width = 0}, "0 x 480"},
        {"a.mp4", {.height = max_window_side + 1}, "640 x 8193"},
        {"a.mp4", {.frames = 0}, "0 frames"},
        {"a.mp4", {.frames_per_second = 0}, "frame rate"},
        {"a.avi", {}, "unknown extension"},
        {"missing/a.mp4", {}, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        int result = 0;
        const std::string message = stderr_of([&] { result = record(plotter, c.file, c.options); });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(message.rfind(std::string("liveplot: cannot record '") + c.file + "': ", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(Headless, RecordWithoutFfmpegSaysSo) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.path().c_str(), 1);
    int result = 0;
    const std::string message = stderr_of([&] { result = record(plotter, "a.mp4", {.frames = 2}); });
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(result, 1);
    EXPECT_NE(message.find("ffmpeg was not found"), std::string::npos) << message;
    EXPECT_TRUE(entries(dir.path()).empty());
}

// A step that throws leaves record with the exception; no film and no temporary remain,
// and the plotter can be drawn again.
TEST_F(Headless, StepThatThrowsLeavesNoFilm) {
    int steps = 0;
    const auto throwing = [&] {
        if (++steps == 3) throw std::runtime_error("step failed");
    };
    EXPECT_THROW(record(plotter, "a.mp4", {.width = 64, .height = 48, .frames = 10, .step = throwing}),
                 std::runtime_error);
    EXPECT_TRUE(entries(dir.path()).empty());
    EXPECT_TRUE(plotter.swap_buffers);
    EXPECT_TRUE(save(plotter, "after.png", 64, 48));
}

// A step may save a picture of its own: the film's frames are the same as without it.
TEST_F(Headless, StepMaySaveWhileRecording) {
    Moving other;
    other.steps = 2;
    int saved = 0;
    const auto step = [&] {
        ++plotter.steps;
        saved += save(other, "still.png", 300, 200);
    };
    ASSERT_EQ(record(plotter, "saving.mp4", {.width = 96, .height = 64, .frames = 3, .step = step}), 0);
    plotter.steps = 0;
    ASSERT_EQ(record(plotter, "plain.mp4", {.width = 96, .height = 64, .frames = 3, .step = [&] { ++plotter.steps; }}), 0);
    EXPECT_EQ(saved, 3);
    EXPECT_EQ(frame_hashes("saving.mp4"), frame_hashes("plain.mp4"));
    EXPECT_EQ(read_png("still.png").width, 300);
}

// Films: frames piped to ffmpeg, checked with ffprobe; a missing or failing ffmpeg.
#include "window/film.h"

#include "support/gl_test.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace liveplot;
using namespace liveplot::test;

namespace fs = std::filesystem;

namespace {

// A frame, bottom-up like a read-back: the top half red, the bottom half blue.
RgbImage two_colour_frame(int width, int height) {
    RgbImage f;
    f.width = width;
    f.height = height;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const bool top = row >= height / 2;
            f.pixels.insert(f.pixels.end(), {static_cast<unsigned char>(top ? 255 : 0), 0,
                                             static_cast<unsigned char>(top ? 0 : 255)});
        }
    return f;
}

class Film : public ::testing::Test {
protected:
    // Records `frames` frames of the given size; returns what went to standard error.
    std::string record(const std::string& path, int width, int height, int frames, bool& finished) {
        ::testing::internal::CaptureStderr();
        FilmRecorder film;
        if (film.start(path, width, height, 30)) {
            for (int i = 0; i < frames; ++i) film.add_frame(two_colour_frame(width, height));
            finished = film.finish();
        } else {
            finished = false;
        }
        return ::testing::internal::GetCapturedStderr();
    }

    // A PATH whose only ffmpeg is the given shell script.
    void fake_ffmpeg(const std::string& script) {
        fs::create_directory("fakebin");
        std::ofstream("fakebin/ffmpeg") << "#!/bin/sh\n" << script << "\n";
        fs::permissions("fakebin/ffmpeg", fs::perms::owner_all);
        use_path(dir.path() + "/fakebin");
    }
    void use_path(const std::string& path) {
        saved_path = std::getenv("PATH");
        setenv("PATH", path.c_str(), 1);
    }
    void TearDown() override {
        if (!saved_path.empty()) setenv("PATH", saved_path.c_str(), 1);
    }

    ScratchDir dir;
    std::string saved_path;
};

}  // namespace

// Odd sides are padded to even ones, as H.264 in yuv420p needs; every frame arrives.
TEST_F(Film, EachFormatHoldsEveryFrame) {
    const struct {
        const char* file;
        int width, height;
        const char* expected;
    } cases[] = {
        {"even.mp4", 64, 48, "h264,64,48,yuv420p,12"},
        {"odd.mp4", 65, 47, "h264,66,48,yuv420p,12"},
        {"film.webm", 64, 48, "vp9,64,48,yuv420p,12"},
        {"ANIMATION.GIF", 33, 21, "gif,34,22,bgra,12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        bool finished = false;
        const std::string errors = record(c.file, c.width, c.height, 12, finished);
        EXPECT_TRUE(finished) << errors;
        EXPECT_EQ(probe_film(c.file), c.expected);
    }
    EXPECT_EQ(entries(dir.path()).size(), std::size(cases));  // no temporary left behind
}

// Read-backs run bottom-up: the film shows the top of the picture at its top.
TEST_F(Film, PictureIsUprightAndPaddedOnWhite) {
    bool finished = false;
    record("upright.mp4", 31, 20, 3, finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(std::system("ffmpeg -v error -i file:upright.mp4 -frames:v 1 -f rawvideo -pix_fmt rgb24 frame.rgb"), 0);
    const std::string frame = dir.read("frame.rgb");  // 32 x 20, top row first
    ASSERT_EQ(frame.size(), 32u * 20 * 3);
    const auto at = [&](int x, int y) {
        const auto* p = reinterpret_cast<const unsigned char*>(frame.data()) + (y * 32 + x) * 3;
        return std::array<unsigned, 3>{p[0], p[1], p[2]};
    };
    const auto top = at(2, 2), bottom = at(2, 17), pad = at(31, 10);
    EXPECT_GT(top[0], 200u);
    EXPECT_LT(top[2], 60u);
    EXPECT_LT(bottom[0], 60u);
    EXPECT_GT(bottom[2], 200u);
    EXPECT_GT(std::min({pad[0], pad[1], pad[2]}), 200u);
}

// A window that changed size while recording: its frames are fitted, the film goes on.
TEST_F(Film, FramesOfAnotherSizeAreFitted) {
    ::testing::internal::CaptureStderr();
    FilmRecorder film;
    ASSERT_TRUE(film.start("resized.mp4", 40, 30, 30));
    for (const auto& size : {std::pair{40, 30}, std::pair{80, 10}, std::pair{10, 60}, std::pair{1, 1}})
        film.add_frame(two_colour_frame(size.first, size.second));
    EXPECT_TRUE(film.finish());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(probe_film("resized.mp4"), "h264,40,30,yuv420p,4");
}

TEST_F(Film, NamesThatLookLikeOptionsOrShellAreJustNames) {
    for (const char* name : {"-y.mp4", "-i.gif", "with space.mp4", "quo'te\".mp4", "semi;colon.mp4", "pipe:1.mp4",
                             "$(touch x).mp4"}) {
        SCOPED_TRACE(name);
        bool finished = false;
        const std::string errors = record(name, 16, 16, 2, finished);
        EXPECT_TRUE(finished) << errors;
        EXPECT_TRUE(fs::is_regular_file(name));
        EXPECT_GT(fs::file_size(name), 0u);
    }
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(Film, MissingFfmpegGivesOneLineAndNoFile) {
    fs::create_directory("empty");
    use_path(dir.path() + "/empty");
    bool finished = true;
    const std::string errors = record("flight.mp4", 32, 32, 3, finished);
    EXPECT_FALSE(finished);
    EXPECT_NE(errors.find("'flight.mp4'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ffmpeg was not found"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"empty"});
}

// ffmpeg that fails at once, or after taking the frames: its last word is the reason.
TEST_F(Film, FailingFfmpegGivesItsReasonAndNoFile) {
    for (const char* script : {"echo 'first line' >&2; echo 'codec refused' >&2; exit 1",
                               "cat >/dev/null; echo 'codec refused' >&2; exit 1"}) {
        SCOPED_TRACE(script);
        fake_ffmpeg(script);
        bool finished = true;
        const std::string errors = record("broken.mp4", 320, 240, 40, finished);
        EXPECT_FALSE(finished);
        EXPECT_EQ(errors, "liveplot: cannot record 'broken.mp4': ffmpeg: codec refused\n");
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"fakebin"});
        TearDown();
    }
}

TEST_F(Film, RefusesWhatItCannotRecord) {
    fs::create_directory("folder.mp4");
    const struct {
        const char* path;
        int width, height, frames;
        const char* reason;
    } cases[] = {
        {"film.avi", 32, 32, 1, "unknown extension"},
        {"missing/film.mp4", 32, 32, 1, "No such file or directory"},
        {"folder.mp4", 32, 32, 1, "Is a directory"},
        {"flat.mp4", 0, 32, 1, "0 x 32"},
        {"huge.mp4", 32, max_window_side + 1, 1, "32 x 8193"},
        {"empty.mp4", 32, 32, 0, "no frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool finished = true;
        const std::string errors = record(c.path, c.width, c.height, c.frames, finished);
        EXPECT_FALSE(finished);
        EXPECT_NE(errors.find(std::string("'") + c.path + "'"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"folder.mp4"});
}

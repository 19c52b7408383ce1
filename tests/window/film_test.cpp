// Films: frames piped to ffmpeg, checked with ffprobe; a missing or failing ffmpeg.
#include "window/film.h"

#include "support/gl_test.h"
#include "window/window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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
        std::ofstream("fakebin/ffmpeg") << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << script << "\n";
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

// Frames that do not hold their width x height pixels are refused, never read past;
// the film goes on with the sound ones.
TEST_F(Film, MalformedFramesAreRefused) {
    ::testing::internal::CaptureStderr();
    FilmRecorder film;
    ASSERT_TRUE(film.start("checked.mp4", 40, 30, 30));
    RgbImage short_rows = two_colour_frame(40, 30);
    short_rows.pixels.resize(40 * 29 * 3);
    RgbImage claims_more = two_colour_frame(10, 10);
    claims_more.width = 400;
    RgbImage no_height = two_colour_frame(40, 30);
    no_height.height = 0;
    RgbImage negative = two_colour_frame(40, 30);
    negative.width = -40;
    for (const RgbImage& bad : {short_rows, claims_more, no_height, negative, RgbImage{}}) {
        SCOPED_TRACE(testing::Message() << bad.width << " x " << bad.height << ", " << bad.pixels.size() << " bytes");
        EXPECT_FALSE(film.add_frame(bad));
        EXPECT_TRUE(film.recording());
    }
    EXPECT_TRUE(film.add_frame(two_colour_frame(40, 30)));
    EXPECT_TRUE(film.add_frame(two_colour_frame(20, 20)));
    EXPECT_TRUE(film.finish());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(probe_film("checked.mp4"), "h264,40,30,yuv420p,2");
}

// A scratch folder (TMPDIR) that does not exist: start says so in one line and keeps
// no descriptor open.
TEST_F(Film, MissingScratchFolderGivesOneLineAndKeepsNoDescriptor) {
    const char* set = std::getenv("TMPDIR");
    const std::string previous = set ? set : "";
    setenv("TMPDIR", (dir.path() + "/missing").c_str(), 1);
    const std::set<std::string> before = entries("/proc/self/fd");
    ::testing::internal::CaptureStderr();
    bool started = true;
    {
        FilmRecorder film;
        EXPECT_NO_THROW(started = film.start("flight.mp4", 32, 32, 30));
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::set<std::string> after = entries("/proc/self/fd");
    if (set) setenv("TMPDIR", previous.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_FALSE(started);
    EXPECT_EQ(errors, "liveplot: cannot record 'flight.mp4': cannot make a scratch file in '" + dir.path() +
                          "/missing' (TMPDIR): No such file or directory\n");
    EXPECT_EQ(before, after);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{});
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
// A program that ignores SIGCHLD gets no exit status from waitpid: that is no success.
TEST_F(Film, FailingFfmpegGivesItsReasonAndNoFile) {
    const struct {
        const char* script;
        bool ignore_sigchld;
        const char* reason;
    } cases[] = {
        {"echo 'first line' >&2; echo 'codec refused' >&2; exit 1", false, "ffmpeg: codec refused"},
        {"cat >/dev/null; echo 'codec refused' >&2; exit 1", false, "ffmpeg: codec refused"},
        {"cat >/dev/null; echo 'codec refused' >&2; exit 1", true, "ffmpeg: codec refused"},
        {"cat >/dev/null; exit 1", true, "cannot learn whether ffmpeg finished: No child processes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.script << (c.ignore_sigchld ? " (SIGCHLD ignored)" : ""));
        fake_ffmpeg(c.script);
        const auto previous = std::signal(SIGCHLD, c.ignore_sigchld ? SIG_IGN : SIG_DFL);
        bool finished = true;
        const std::string errors = record("broken.mp4", 320, 240, 40, finished);
        std::signal(SIGCHLD, previous);
        EXPECT_FALSE(finished);
        EXPECT_EQ(errors, std::string("liveplot: cannot record 'broken.mp4': ") + c.reason + "\n");
        EXPECT_EQ(entries(dir.path()), std::set<std::string>{"fakebin"});
        TearDown();
    }
}

// Even a film ffmpeg completed is not put under its name when nothing tells so.
TEST_F(Film, UnknownEndOfFfmpegIsNoSuccess) {
    const auto previous = std::signal(SIGCHLD, SIG_IGN);
    bool finished = true;
    const std::string errors = record("unknown.mp4", 32, 32, 3, finished);
    std::signal(SIGCHLD, previous);
    EXPECT_FALSE(finished);
    EXPECT_EQ(errors, "liveplot: cannot record 'unknown.mp4': cannot learn whether ffmpeg finished: No child processes\n");
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{});
}

// ffmpeg is the encoder's alone: no descriptor of the program but its input, output
// and messages; no signal the program blocks or ignores; a process group of its own,
// so that a Ctrl-C meant for the program (which may catch it to finish the film) does
// not end the encoder.
TEST_F(Film, FfmpegInheritsNothingOfTheProgram) {
    // The shell's built-ins read its signal state before any fork changes it for a moment.
    fake_ffmpeg("while read -r name value; do case $name in SigBlk:|SigIgn:) echo $name $value;; esac;"
                "done < /proc/$$/status > signals.txt; ls /proc/$$/fd > fds.txt;"
                "awk '{ print ($1 == $5) ? \"own group\" : \"shared group\" }' /proc/$$/stat > group.txt;"
                "cat > /dev/null; echo done >&2; exit 1");
    // A descriptor without O_CLOEXEC, as programs often leave them, where the shell that
    // plays ffmpeg keeps none of its own (it moves its script to 10 and above).
    const int opened = open("/dev/null", O_RDONLY);
    const int host_file = fcntl(opened, F_DUPFD, 5);
    close(opened);
    ASSERT_LT(host_file, 10);
    sigset_t blocked, previous_mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_mask);
    const auto previous_interrupt = std::signal(SIGINT, SIG_IGN);
    bool finished = true;
    const std::string errors = record("child.mp4", 32, 32, 2, finished);
    std::signal(SIGINT, previous_interrupt);
    pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
    close(host_file);
    EXPECT_EQ(errors, "liveplot: cannot record 'child.mp4': ffmpeg: done\n");

    std::set<int> low_descriptors;
    std::istringstream fds(dir.read("fds.txt"));
    for (int fd = 0; fds >> fd;)
        if (fd < 10) low_descriptors.insert(fd);
    EXPECT_EQ(low_descriptors, (std::set<int>{0, 1, 2})) << dir.read("fds.txt");

    // Signal masks as hexadecimal bit sets; 32 and 33 are the C library's own, which
    // it keeps ignored in every child it spawns.
    std::istringstream signals(dir.read("signals.txt"));
    const unsigned long long library_signals = (1ull << 31) | (1ull << 32);
    for (const char* field : {"SigBlk:", "SigIgn:"}) {
        std::string name, mask;
        signals >> name >> mask;
        EXPECT_EQ(name, field);
        EXPECT_EQ(std::stoull(mask, nullptr, 16) & ~library_signals, 0u) << field << " " << mask;
    }
    EXPECT_EQ(dir.read("group.txt"), "own group\n");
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

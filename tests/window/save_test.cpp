// PNG export from the window and save: pixels as drawn, every format, bad input.
#define GL_GLEXT_PROTOTYPES 1  // pack buffers, part of OpenGL since 2.1
#include "window/window.h"

#include "mech_solver.h"

#include "support/gl_test.h"
#include "support/multisampled_target.h"
#include "support/scene_plotter.h"
#include "window/png_reader.h"
#include "window/saved_files.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <filesystem>
#include <random>
#include <set>
#include <string>

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <GL/glx.h>

using namespace liveplot;
using namespace liveplot::test;

namespace fs = std::filesystem;

namespace {

// Colours in every corner of the picture tell a flipped or shifted read-back apart.
struct Picture : Plotter {
    void scene() override {
        subplot(2, 2, 1);
        pseudocolor(Matrix{{0, 1}, {2, 3}});
        subplot(2, 2, 4);
        plot(Sequence{0, 1, 2}, Sequence{2, 0, 1});
        set("r");
        title("lower right");
    }
};

// RGB rows from the bottom, as OpenGL reads them, top row first like a PNG.
std::vector<unsigned char> top_down(const std::vector<unsigned char>& rows, int width, int height) {
    std::vector<unsigned char> flipped(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int r = 0; r < height; ++r)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(r * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - r) * stride));
    return flipped;
}

// The back buffer's lower-left width x height pixels, top row first like a PNG.
std::vector<unsigned char> back_buffer_top_down(int width, int height) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    return top_down(rows, width, height);
}

std::size_t differing_pixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 3;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) n += !std::equal(&a[i], &a[i] + 3, &b[i]);
    return n;
}

std::size_t red_pixels(const std::vector<unsigned char>& rgb) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
    return n;
}

// Pixels a smoothed edge of red on white gives: red with some white, neither of the two.
std::size_t pink_pixels(const std::vector<unsigned char>& rgb) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        n += rgb[i] == 255 && rgb[i + 1] == rgb[i + 2] && rgb[i + 1] > 0 && rgb[i + 1] < 255;
    return n;
}

std::size_t differing_bytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

class Png : public ::testing::Test {
protected:
    // An odd width: rows without 4-byte alignment.
    void SetUp() override { picture.reshape(401, 300); }

    std::string stderr_of(const std::function<void()>& f) {
        ::testing::internal::CaptureStderr();
        f();
        return ::testing::internal::GetCapturedStderr();
    }

    ScratchDir dir;
    Picture picture;
};

}  // namespace

TEST_F(Png, ExportHoldsTheWindowsBackBuffer) {
    ASSERT_TRUE(picture.export_file("window.png"));
    const DecodedPng png = read_png("window.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.format, unsigned{PNG_FORMAT_RGB});  // 8-bit RGB, no alpha
    EXPECT_EQ(png.width, 401);
    EXPECT_EQ(png.height, 300);
    draw_without_swap(picture);
    EXPECT_EQ(differing_bytes(png.rgb, back_buffer_top_down(401, 300)), 0u);
    // Not a blank picture: the red line and the colour grid are there.
    EXPECT_GT(std::count(png.rgb.begin(), png.rgb.end(), 255), 0);
    EXPECT_GT(std::count_if(png.rgb.begin(), png.rgb.end(), [](unsigned char c) { return c < 200; }), 1000);
}

// A host program with its own pixel-pack state, pack buffer and read buffer: the PNG
// still holds the picture, and the host finds its state as it left it.
TEST_F(Png, HostsPixelStateIsLeftAsItWas) {
    GLuint host_buffer = 0;
    glGenBuffers(1, &host_buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, host_buffer);
    glBufferData(GL_PIXEL_PACK_BUFFER, 1 << 20, nullptr, GL_STREAM_READ);
    const struct {
        GLenum name;
        GLint value;
    } host_state[] = {
        {GL_PACK_ALIGNMENT, 8},  {GL_PACK_ROW_LENGTH, 512},   {GL_PACK_SKIP_ROWS, 3},
        {GL_PACK_SKIP_PIXELS, 2}, {GL_PACK_SWAP_BYTES, 1},    {GL_PACK_LSB_FIRST, 1},
        {GL_PACK_IMAGE_HEIGHT, 7}, {GL_PACK_SKIP_IMAGES, 1},
        {GL_PIXEL_PACK_BUFFER_BINDING, static_cast<GLint>(host_buffer)}, {GL_READ_BUFFER, GL_FRONT},
    };
    for (const auto& h : host_state)
        if (h.name != GL_PIXEL_PACK_BUFFER_BINDING && h.name != GL_READ_BUFFER) glPixelStorei(h.name, h.value);
    glReadBuffer(GL_FRONT);

    const bool written = picture.export_file("host.png");
    for (const auto& h : host_state) {
        GLint value = -1;
        glGetIntegerv(h.name, &value);
        EXPECT_EQ(value, h.value) << "state 0x" << std::hex << h.name;
    }
    for (const auto& h : host_state)
        if (h.name != GL_PIXEL_PACK_BUFFER_BINDING && h.name != GL_READ_BUFFER)
            glPixelStorei(h.name, h.name == GL_PACK_ALIGNMENT ? 4 : 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glDeleteBuffers(1, &host_buffer);

    ASSERT_TRUE(written);
    const DecodedPng png = read_png("host.png");
    ASSERT_TRUE(png.ok);
    draw_without_swap(picture);
    EXPECT_EQ(differing_bytes(png.rgb, back_buffer_top_down(401, 300)), 0u);
}

// save draws offscreen what a window of that size shows.
// save draws offscreen what a window of that size shows, from a plotter's very first
// frame cycle on: a fresh plotter's picture, drawn once, is the settled one that later
// pictures of the same state show.
TEST_F(Png, SaveDrawsWhatTheWindowShows) {
    MechSolver demo;
    float angle = 5;
    for (int i = 0; i < 17; ++i, angle += 5) {
        SolverData projectile;
        projectile.set_parameters(angle, 20, 0.01f);
        demo.add_projectile(projectile);
    }
    demo.precompute_all();
    const std::pair<const char*, Plotter*> cases[] = {{"picture", &picture}, {"demo", &demo}};
    for (const auto& [name, plotter] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(save(*plotter, "first.png", {.width = 401, .height = 300, .antialias = false}));
        ASSERT_TRUE(save(*plotter, "again.png", {.width = 401, .height = 300, .antialias = false}));
        const DecodedPng first = read_png("first.png"), again = read_png("again.png");
        ASSERT_TRUE(first.ok && again.ok);
        ASSERT_EQ(first.width, 401);
        ASSERT_EQ(first.height, 300);
        EXPECT_EQ(differing_bytes(first.rgb, again.rgb), 0u);
    }
    ASSERT_TRUE(save(picture, "picture.png", {.width = 401, .height = 300, .antialias = false}));
    picture.reshape(401, 300);
    draw_without_swap(picture);  // the test window is current again
    EXPECT_EQ(differing_bytes(read_png("picture.png").rgb, back_buffer_top_down(401, 300)), 0u);
}

// An antialiased picture is the one a four-sample window draws, smooth edges and all.
// A dense line stays single-sampled (no smoothed edge), where its reduction to pixel
// columns gives the pixels of every point drawn (to the reduction's bound: one pixel
// in a thousand of the line's).
TEST_F(Png, AntialiasedSaveDrawsWhatAMultisampledWindowShows) {
    std::mt19937 random(7);
    std::normal_distribution<double> step;
    Sequence walk_x, walk_y;
    for (int i = 0; i < 200000; ++i) {
        walk_x.push_back(i);
        walk_y.push_back((walk_y.empty() ? 0 : walk_y.back()) + step(random));
    }
    ScenePlotter walk([&](ScenePlotter& p) {
        p.plot(walk_x, walk_y);
        p.set("r");
    });
    struct Case {
        const char* name;
        Plotter& plotter;
        bool dense;
    };
    const Case cases[] = {{"picture", picture, false}, {"random walk", walk, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(save(c.plotter, "smooth.png", 401, 300));
        ASSERT_TRUE(save(c.plotter, "plain.png", {.width = 401, .height = 300, .antialias = false}));
        const DecodedPng smooth = read_png("smooth.png"), plain = read_png("plain.png");
        ASSERT_TRUE(smooth.ok && plain.ok);
        EXPECT_EQ(pink_pixels(plain.rgb), 0u);
        if (c.dense) EXPECT_EQ(pink_pixels(smooth.rgb), 0u);
        else EXPECT_GT(pink_pixels(smooth.rgb), 20u);

        c.plotter.reshape(401, 300);
        MultisampledTarget target(401, 300, 4);
        ASSERT_TRUE(target.complete());
        ASSERT_EQ(target.samples(), 4);
        draw_without_swap(c.plotter);
        EXPECT_EQ(differing_bytes(smooth.rgb, top_down(target.pixels(), 401, 300)), 0u);
        if (!c.dense) continue;
        // Every point of the line drawn instead of its columns' ends and extremes.
        ASSERT_GT(walk.line_list.front().reduced.key.grid.columns, 0);
        walk.line_list.front().reduced.key.grid = {};
        c.plotter.mode = display_pass;
        draw_without_swap(c.plotter);
        EXPECT_LE(differing_pixels(smooth.rgb, top_down(target.pixels(), 401, 300)) * 1000, red_pixels(plain.rgb));
    }
}

// The window and pictures for files draw in two contexts that share one glyph atlas:
// glyphs first drawn on either side show on the other, whichever side came first.
TEST_F(Png, GlyphsFirstDrawnOnEitherSideShowOnTheOther) {
    struct Titled : Picture {
        std::string words;
        void scene() override {
            Picture::scene();
            title(words);
        }
    };
    Titled titled;
    titled.reshape(401, 300);
    const auto saved_matches_window = [&](const std::string& words, bool window_first) {
        SCOPED_TRACE(words);
        titled.words = words;
        if (window_first) draw_without_swap(titled);
        EXPECT_TRUE(save(titled, "titled.png", {.width = 401, .height = 300, .antialias = false}));
        draw_without_swap(titled);
        EXPECT_EQ(differing_bytes(read_png("titled.png").rgb, back_buffer_top_down(401, 300)), 0u);
    };
    draw_without_swap(picture);  // the window's atlas texture exists before any save
    saved_matches_window("quartz jinx", false);
    saved_matches_window("BUMPY VOW", true);
    saved_matches_window("fog 42", false);
}

TEST_F(Png, SaveWritesEveryFormatAtItsSize) { expect_every_format_saved(picture, dir); }

namespace {

// A line with markers, its legend and text on every side.
struct Decorated : Plotter {
    void scene() override {
        plot(Sequence{0, 1, 2, 3}, Sequence{1, 3, 2, 4});
        set("r");
        set("o");
        set("DisplayName", "measured");
        legend("on");
        title("scaled together");
        x_label("time [s]");
        y_label("height [m]");
    }
};

struct Picked {
    std::size_t red = 0;                         // pure red pixels: the line and its markers
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // what is not white
};

Picked pick(const DecodedPng& png) {
    Picked p;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const unsigned char* c = &png.rgb[(static_cast<std::size_t>(y) * png.width + x) * 3];
            if (c[0] == 255 && c[1] == 0 && c[2] == 0) ++p.red;
            if (c[0] == 255 && c[1] == 255 && c[2] == 255) continue;
            p.left = std::min(p.left, x), p.right = std::max(p.right, x);
            p.top = std::min(p.top, y), p.bottom = std::max(p.bottom, y);
        }
    return p;
}

}  // namespace

TEST_F(Png, ScaleTwoSavesTheSameLayoutAtTwiceTheResolution) {
    Decorated d;
    ASSERT_TRUE(save(d, "one.png", {.width = 320, .height = 240, .antialias = false}));
    ASSERT_TRUE(save(d, "two.png", {.width = 640, .height = 480, .scale = 2, .antialias = false}));
    EXPECT_EQ(d.scale, 1);  // the plotter's own scale again
    const DecodedPng one_png = read_png("one.png"), two_png = read_png("two.png");
    ASSERT_TRUE(one_png.ok && two_png.ok);
    ASSERT_EQ(two_png.width, 640);
    const Picked one = pick(one_png), two = pick(two_png);
    // Text, frame, legend and margins land twice as far out, to a pixel or two.
    EXPECT_NEAR(two.left, 2 * one.left, 2);
    EXPECT_NEAR(two.right, 2 * one.right + 1, 2);
    EXPECT_NEAR(two.top, 2 * one.top, 2);
    EXPECT_NEAR(two.bottom, 2 * one.bottom + 1, 2);
    // Twice as long and twice as thick: four times the red; lines of the old width would give two.
    const double ratio = static_cast<double>(two.red) / static_cast<double>(one.red);
    EXPECT_GT(ratio, 3.3);
    EXPECT_LT(ratio, 4.7);
}

TEST_F(Png, BadScalesAreRefusedAndWriteNothing) {
    for (const double scale : {0.0, -1.0, std::nan(""), HUGE_VAL, max_scale * 2}) {
        SCOPED_TRACE(scale);
        bool written = true;
        const std::string message = stderr_of([&] { written = save(picture, "bad.png", {.scale = scale}); });
        EXPECT_FALSE(written);
        EXPECT_NE(message.find("'bad.png'"), std::string::npos) << message;
        EXPECT_NE(message.find("scale"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(Png, NamesThatLookLikeShellOrOptionsAreJustNames) {
    for (const char* name : {"-dash.png", "with space.png", "quote'\"s.png", "semi;colon.png", "$(touch x).png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(save(picture, name, 64, 48));
        EXPECT_TRUE(read_png(name).ok);
    }
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(Png, BadSizesAreRefusedAndWriteNothing) {
    const struct {
        int width, height;
    } sizes[] = {{0, 480}, {640, 0}, {-5, 10}, {10, -1}, {max_window_side + 1, 10}, {10, 1 << 30}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        bool written = true;
        const std::string message = stderr_of([&] { written = save(picture, "bad.png", s.width, s.height); });
        EXPECT_FALSE(written);
        EXPECT_NE(message.find("'bad.png'"), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(s.width) + " x " + std::to_string(s.height)), std::string::npos);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(Png, PathsThatCannotBeWrittenSayWhy) {
    fs::create_directories("folder.png/inside");
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing/a.png", "No such file or directory"},
        {"folder.png", "Is a directory"},
        {"picture.bmp", "unknown extension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool written = true;
        const std::string message = stderr_of([&] { written = save(picture, c.path, 64, 48); });
        EXPECT_FALSE(written);
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"folder.png"});
    EXPECT_EQ(entries("folder.png"), std::set<std::string>{"inside"});
}

TEST_F(Png, WindowWithoutAreaWritesNothing) {
    picture.reshape(0, 300);
    bool written = true;
    const std::string message = stderr_of([&] { written = picture.export_file("flat.png"); });
    EXPECT_FALSE(written);
    EXPECT_NE(message.find("no area"), std::string::npos) << message;
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(Png, KeySWritesOutPngAndSaysSo) {
    ::testing::internal::CaptureStdout();
    picture.keyboard('s', 0, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Writing 'out.png'... Done!\n");
    EXPECT_EQ(read_png("out.png").width, 401);
    fs::remove("out.png");
    fs::create_directory("out.png");  // a folder where the file should go
    std::string out;
    const std::string message = stderr_of([&] {
        ::testing::internal::CaptureStdout();
        picture.keyboard('s', 0, 0);
        out = ::testing::internal::GetCapturedStdout();
    });
    EXPECT_EQ(out, "Writing 'out.png'... failed\n");
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
}

// save draws in a context of its own: no window appears, not even for a moment, and the
// host's context, its state and the window library's settings are as they were.
TEST_F(Png, SaveLeavesTheHostAlone) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // from here on, every window made or mapped on the screen is reported
    // Other test processes share the X server: only windows of this process's window-library
    // connection count, told by the client bits of their ids (the server's default mask).
    constexpr XID client_bits = ~XID{0x1FFFFF};
    const XID ours = glXGetCurrentDrawable() & client_bits;
    const GLXContext host = glXGetCurrentContext();
    const int init_width = glutGet(GLUT_INIT_WINDOW_WIDTH), init_mode = glutGet(GLUT_INIT_DISPLAY_MODE);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glViewport(3, 4, 50, 60);

    ASSERT_TRUE(save(picture, "a.png", 64, 48));
    ASSERT_TRUE(save(picture, "a.pdf", 64, 48));

    XSync(display, False);
    int windows_made_or_mapped = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        const XID window = event.type == CreateNotify ? event.xcreatewindow.window
                           : event.type == MapNotify  ? event.xmap.window
                                                      : 0;
        windows_made_or_mapped += window != 0 && (window & client_bits) == ours;
    }
    XCloseDisplay(display);
    EXPECT_EQ(windows_made_or_mapped, 0);
    EXPECT_EQ(glXGetCurrentContext(), host);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_WIDTH), init_width);
    EXPECT_EQ(glutGet(GLUT_INIT_DISPLAY_MODE), init_mode);
    std::array<GLfloat, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear, (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1}));
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{3, 4, 50, 60}));
    EXPECT_EQ(picture.window_w, 401);  // the plotter keeps its window's size
    EXPECT_EQ(picture.window_h, 300);
}

// The pointer's data readout is drawn on screen, never into the file "s" writes.
TEST_F(Png, PointerReadoutStaysOnScreen) {
    picture.passive_motion(300, 200);  // resting in the lower-right axes
    const auto on_screen = only(capture_redraw(picture), Primitive::Bitmap).size();
    ASSERT_TRUE(picture.export_file("pointer.png"));
    picture.passive_motion(200, 5);  // above every axes
    EXPECT_LT(only(capture_redraw(picture), Primitive::Bitmap).size(), on_screen);
    ASSERT_TRUE(picture.export_file("no pointer.png"));
    EXPECT_EQ(dir.read("pointer.png"), dir.read("no pointer.png"));
    EXPECT_TRUE(picture.on_screen_aids);
}

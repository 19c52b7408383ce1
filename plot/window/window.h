// liveplot's own window: a Plotter on screen in one call, or one picture saved
// without a visible window.
//
//     struct Waves : liveplot::Plotter { void scene() override { ... } } waves;
//     int main() { return liveplot::show(waves, {.title = "waves"}); }
#pragma once

#include "plotter.h"

#include <functional>
#include <string>

namespace liveplot {

// ===========================================================================
// Window
// ===========================================================================

struct WindowOptions {
    std::string title = "liveplot";
    int width = 640, height = 480;         // inside size in pixels, 1..max_window_side
    int x = 100, y = 100;                  // position on the screen; negative: the window system's choice
    bool full_screen = false;
    bool antialias = true;                 // smooth lines, markers and edges: 4 samples a pixel where the display offers them
    // Fonts, line widths, marker sizes and margins drawn this many times larger, for
    // high-resolution screens, 0..max_scale; 0: the X server's Xft.dpi / 96 where it sets one, else 1.
    double scale = 0;
    std::function<void()> step = nullptr;  // called on every idle turn (advance a simulation); a redraw follows
    double max_steps_per_second = 0;       // 0: step as often as the loop turns
    // 0: redraw after every step. Without a step the window sleeps until an event, and
    // redraws when a stream it draws has new samples, at most this often.
    double max_redraws_per_second = 60;
    std::string record = "";               // when not empty: film the whole run into this file (.mp4 .webm .gif)
    int frames_per_second = 30;            // the film's frame rate; redraws follow it while recording, and
                                           // frames follow the film's clock, so that it plays in real time
};

// The display mode of liveplot's windows, for glutInitDisplayMode after glutInit:
// double-buffered RGB with depth and stencil buffers (the stencil confines a frame drawn
// over the kept picture to what changed), multisampled (4 samples a pixel, or the
// nearest count the display offers) when `antialias` is set and the display offers any.
unsigned int window_display_mode(bool antialias);

// Largest width or height of a window or saved picture.
constexpr int max_window_side = 8192;

// Largest scale of a window or saved picture.
constexpr double max_scale = 16;

// The scale the X server's resources ask for: Xft.dpi / 96, or 1 where there is no
// display or it sets no sound Xft.dpi.
double display_scale();

// Opens a window on the plotter and runs it until the window is closed or "q" is pressed.
// Keys: "p" out.eps, "s" out.png, "v" starts/stops recording out.mp4, "q" quits.
// Returns 0, or 1 (after one line on standard error) when no window can be opened or
// the film options.record asked for could not be recorded whole; an exception thrown
// by step leaves show after the window is closed.
int show(Plotter& plotter, WindowOptions options = {});

// ===========================================================================
// Pictures and films without a window
// ===========================================================================
//
// Both draw offscreen through EGL, with or without an X display, and never map a window:
//
//     liveplot::save(waves, "waves.pdf", 800, 600);
//     liveplot::save(waves, "waves@2x.png", {.width = 1600, .height = 1200, .scale = 2});
//     liveplot::record(waves, "waves.mp4", {.frames = 300, .step = [] { advance(); }});

// Draws one picture of the given size without a window and writes it in any format
// export_file knows; returns export_file's result (false after one line on standard
// error for a bad size or when no OpenGL context can be made). PNG pictures are smooth
// like an antialiased window's. The plotter's window size and flags are as they were
// afterwards, and the caller's GL context is current again.
bool save(Plotter& plotter, const std::string& path, int width = 640, int height = 480);

struct SaveOptions {
    int width = 640, height = 480;  // picture size in pixels, 1..max_window_side
    // Fonts, line widths, marker sizes and margins this many times larger, above 0 up to
    // max_scale: at scale 2 and twice the size, the scale-1 picture at twice the resolution.
    double scale = 1;
    bool antialias = true;          // PNG: smooth edges, as an antialiased window draws them
};

// save at a scale, or single-sampled; the size form above saves with the defaults. A bad
// scale is refused like a bad size.
bool save(Plotter& plotter, const std::string& path, const SaveOptions& options);

struct RecordOptions {
    int width = 640, height = 480;         // frame size in pixels, 1..max_window_side
    int frames = 100;                      // frames in the film
    int frames_per_second = 30;            // the film's frame rate
    std::function<void()> step = nullptr;  // called before every frame (advance a simulation)
    bool antialias = true;                 // smooth frames, as an antialiased window draws them
};

// Records a film (.mp4 .webm .gif, through ffmpeg) of options.frames frames, each drawn
// after a call of options.step, without a window. Returns 0, or 1 after one line on
// standard error (bad size or frame count, no ffmpeg, no OpenGL context, ffmpeg failing);
// nothing is left under path unless the whole film was written. An exception thrown by
// step leaves record and writes no film.
int record(Plotter& plotter, const std::string& path, const RecordOptions& options = {});

}  // namespace liveplot

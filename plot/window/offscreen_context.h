// Drawing without a window: the process's one OpenGL context on Mesa's surfaceless
// EGL platform (no X server needed, no window ever mapped), and the framebuffer
// object every picture for a file is drawn in.
//
//     OffscreenCanvas canvas(640, 480);   // current, with a 640 x 480 framebuffer bound
//     if (canvas.failure()) return report(*canvas.failure());
//     plotter.reshape(640, 480);
//     plotter.display();                  // then read the pixels or capture a vector page
//                                         // leaving the scope makes the caller's context current again
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace liveplot {

// ===========================================================================
// Offscreen framebuffer
// ===========================================================================

// Samples a pixel of antialiased pictures, on screen and offscreen, where the driver offers them.
constexpr int antialias_samples = 4;

// Colour and depth-stencil storage of one picture size, drawn into and read from.
// The one place that says what an offscreen picture is drawn on.
//
// A multisampled picture is drawn into `framebuffer` and read from `resolved` (one
// colour a pixel): both are bound (for drawing and for reading), and read_framebuffer
// resolves the one into the other before it reads.
struct OffscreenFramebuffer {
    unsigned framebuffer = 0;
    unsigned color = 0, depth_stencil = 0;  // renderbuffers
    unsigned resolved = 0, resolved_color = 0;  // multisampled only: framebuffer and renderbuffer read back
    int width = 0, height = 0;
    int samples = 0;                        // 0: one sample per pixel, read back directly
};

// Gives fb storage of width x height with the given samples a pixel (0: one; more are
// taken as the driver's largest count when it offers fewer), keeping it when it is
// already so, and binds it for drawing and reading; the reason when the driver cannot
// make it. Needs a current context that has framebuffer objects.
std::optional<std::string> make_offscreen_framebuffer(OffscreenFramebuffer& fb, int width, int height,
                                                      int samples = 0);
// Deletes fb's framebuffer and storage, in the context that made it.
void release_offscreen_framebuffer(OffscreenFramebuffer& fb);

// The GL context current on this thread (GLX or EGL) as a key for what each context
// keeps of its own (texture names); null when there is none.
const void* current_gl_context();

// ===========================================================================
// Offscreen canvas
// ===========================================================================

// The offscreen context made current with a width x height framebuffer bound for
// drawing and reading, for the canvas's lifetime; afterwards the caller's context
// (GLX, EGL or none) is current again, with its framebuffer bindings. The context is
// made on first use and kept for the process, and so is the framebuffer (reused
// while the size stays): many pictures allocate nothing new. Canvases nest (a film's
// step may save a picture): the inner one draws on a framebuffer of its own.
class OffscreenCanvas {
public:
    // samples: per pixel, as make_offscreen_framebuffer takes them (antialias_samples: smooth edges).
    OffscreenCanvas(int width, int height, int samples = 0);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Why nothing can be drawn here (no EGL, no surfaceless platform, no framebuffer
    // of this size); nullopt when the canvas is ready.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    struct CallerContext;
    std::unique_ptr<CallerContext> caller_;
    std::optional<std::string> failure_;
    bool entered_ = false;
};

}  // namespace liveplot

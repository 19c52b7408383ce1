// show: the window loop around a Plotter; save: one picture drawn offscreen.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects, part of OpenGL since 3.0
#include "window/window.h"

#include "frame/scoped_value.h"
#include "interact/png_writer.h"
#include "window/film.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>

namespace liveplot {

namespace {

using Clock = std::chrono::steady_clock;

// The film the "v" key records.
constexpr const char* key_film_path = "out.mp4";
// Longest sleep of an idle turn with nothing due, so that events are still answered at once.
constexpr auto longest_idle_sleep = std::chrono::milliseconds(10);

bool valid_size(int width, int height) {
    return width >= 1 && height >= 1 && width <= max_window_side && height <= max_window_side;
}

// The display named by DISPLAY. An X server that resets when its last client leaves
// (as a bare Xvfb does) refuses connections for a moment: a few tries ride that out.
Display* open_display() {
    constexpr int tries = 10;
    constexpr auto pause = std::chrono::milliseconds(50);
    for (int i = 0; i < tries; ++i) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) break;
        std::this_thread::sleep_for(pause);
    }
    return nullptr;
}

// Initialises freeglut unless the program did; false after one line on standard error
// when there is no display (freeglut would end the program). `initialised_here` tells
// whether this call did it.
bool start_glut(const char* action, bool& initialised_here) {
    initialised_here = false;
    if (glutGet(GLUT_INIT_STATE) != 0) return true;
    Display* probe = open_display();
    if (!probe) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "liveplot: cannot %s: no display%s%s%s (on a server, run the program under xvfb-run -a)\n",
                     action, name ? " '" : "", name ? name : "", name ? "'" : "");
        return false;
    }
    int argc = 1;
    std::array<char, 9> name = {"liveplot"};
    std::array<char*, 2> argv = {name.data(), nullptr};
    glutInit(&argc, argv.data());
    // Closed only now: an X server that resets when its last client leaves would
    // otherwise be resetting just as freeglut connects.
    XCloseDisplay(probe);
    initialised_here = true;
    return true;
}

// --- show ---------------------------------------------------------------------

struct Session {
    Session(Plotter& p, WindowOptions o) : plotter(p), options(std::move(o)) {}

    Plotter& plotter;
    WindowOptions options;
    FilmRecorder film;
    bool film_from_options = false;      // options.record starts at the first redraw
    bool film_is_requested = false;      // the film being recorded is options.record
    bool requested_film_failed = false;  // show then returns 1
    Clock::time_point film_start{};
    long film_frames = 0;                // frames of the film's clock written so far
    Clock::time_point last_step{}, last_redraw{};
    std::exception_ptr failure;          // thrown by the scene or step; rethrown after the loop
};

// GLUT callbacks are plain functions: they reach the window's session through this.
Session* session = nullptr;

// An exception must not cross the window library's C frames: it ends the loop and
// leaves show afterwards.
template <typename F>
void guarded(F&& f) {
    if (session->failure) return;
    try {
        f();
    } catch (...) {
        session->failure = std::current_exception();
        glutLeaveMainLoop();
    }
}

bool due(Clock::time_point now, Clock::time_point last, double per_second) {
    return per_second <= 0 || now - last >= std::chrono::duration<double>(1.0 / per_second);
}

Clock::time_point next_time(Clock::time_point last, double per_second) {
    return last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / per_second));
}

double redraw_rate(const Session& s) {
    return s.film.recording() ? s.options.frames_per_second : s.options.max_redraws_per_second;
}

bool start_film(Session& s, const std::string& path) {
    s.film_start = Clock::now();
    s.film_frames = 0;
    return s.film.start(path, s.plotter.window_w, s.plotter.window_h, s.options.frames_per_second);
}

// Ends the film being recorded; a failure of the film show was asked for is kept for its result.
bool finish_film(Session& s) {
    const bool finished = s.film.finish();
    if (s.film_is_requested && !finished) s.requested_film_failed = true;
    s.film_is_requested = false;
    return finished;
}

// Frame n of a film shows the picture at n / fps seconds after its start: the frames
// follow the film's clock, not the redraws (pointer moves and other events redraw
// far more often), so that the film plays in real time.
long frames_due(const Session& s, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - s.film_start).count();
    return static_cast<long>(seconds * s.options.frames_per_second) + 1;
}

// Redraws and adds the frames due since the last one: none for a redraw between two
// frames, several for a redraw that came late.
void redraw_into_film(Session& s) {
    const long due = frames_due(s, Clock::now());
    if (due <= s.film_frames) {
        s.plotter.display();
        return;
    }
    {
        const ScopedValue<bool> no_swap(s.plotter.swap_buffers, false);
        s.plotter.display();
    }
    const RgbImage frame = read_framebuffer(s.plotter.window_w, s.plotter.window_h);
    for (; s.film_frames < due; ++s.film_frames) s.film.add_frame(frame);
    glutSwapBuffers();
    if (!s.film.recording() && s.film_is_requested) {  // ffmpeg failed and said why
        s.requested_film_failed = true;
        s.film_is_requested = false;
    }
}

void on_display() {
    guarded([] {
        Session& s = *session;
        if (s.film_from_options) {
            s.film_from_options = false;
            s.film_is_requested = start_film(s, s.options.record);
            s.requested_film_failed = !s.film_is_requested;
        }
        if (s.film.recording()) redraw_into_film(s);
        else s.plotter.display();
    });
}

void on_reshape(int width, int height) {
    guarded([&] { session->plotter.reshape(width, height); });
}

void toggle_key_film(Session& s) {
    if (s.film.recording()) {
        std::printf(finish_film(s) ? "Done!\n" : "failed\n");
    } else {
        std::printf("Recording '%s'... ", key_film_path);
        std::fflush(stdout);  // before any reason the recorder gives on standard error
        if (!start_film(s, key_film_path)) std::printf("failed\n");
    }
    std::fflush(stdout);
}

void on_keyboard(unsigned char key, int x, int y) {
    guarded([&] {
        if (key == 'q') glutLeaveMainLoop();
        else if (key == 'v') toggle_key_film(*session);
        else session->plotter.keyboard(key, x, y);
        glutPostRedisplay();
    });
}

void on_mouse(int button, int state, int x, int y) {
    guarded([&] { session->plotter.mouse(button, state, x, y); });
}

void on_wheel(int wheel, int direction, int x, int y) {
    guarded([&] { session->plotter.mouse_wheel(wheel, direction, x, y); });
}

// Dragging turns 3-D axes, pans or stretches the zoom box; the pointer near the left
// edge opens the layer menu, inside an axes it shows its data coordinates. Neither
// redraws by itself.
void on_motion(int x, int y) {
    guarded([&] {
        session->plotter.motion(x, y);
        glutPostRedisplay();
    });
}

void on_passive_motion(int x, int y) {
    guarded([&] {
        session->plotter.passive_motion(x, y);
        glutPostRedisplay();
    });
}

// Steps as often as allowed, redraws at most at the redraw rate (the frame rate while
// recording), and sleeps when neither is due instead of spinning.
void on_idle() {
    guarded([] {
        Session& s = *session;
        const double step_rate = s.options.max_steps_per_second;
        const bool stepping = static_cast<bool>(s.options.step);
        const bool animating = stepping || s.film.recording();
        Clock::time_point now = Clock::now();
        if (stepping && due(now, s.last_step, step_rate)) {
            s.last_step = now;
            s.options.step();
            now = Clock::now();
        }
        if (animating && due(now, s.last_redraw, redraw_rate(s))) {
            s.last_redraw = now;
            glutPostRedisplay();
            return;
        }
        if (stepping && step_rate <= 0) return;  // a simulation at full speed
        Clock::time_point wake = now + longest_idle_sleep;
        if (stepping) wake = std::min(wake, next_time(s.last_step, step_rate));
        if (animating && redraw_rate(s) > 0) wake = std::min(wake, next_time(s.last_redraw, redraw_rate(s)));
        std::this_thread::sleep_until(wake);
    });
}

void open_window(const WindowOptions& options) {
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(window_display_mode(options.antialias));
    glutInitWindowPosition(options.x, options.y);
    glutInitWindowSize(options.width, options.height);
    glutCreateWindow(options.title.c_str());
    if (options.full_screen) glutFullScreen();
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_keyboard);
    glutMouseFunc(on_mouse);
    glutMouseWheelFunc(on_wheel);
    glutMotionFunc(on_motion);
    glutPassiveMotionFunc(on_passive_motion);
    glutIdleFunc(on_idle);
}

// --- save ---------------------------------------------------------------------

bool framebuffer_objects_available() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3) return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

// A framebuffer object of the picture's size, bound for drawing and reading while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        if (!framebuffer_objects_available()) return;
        GLint largest = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
        if (width > largest || height > largest) return;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_.data());
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        if (framebuffer_ == 0) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers_.data());
        glDeleteFramebuffers(1, &framebuffer_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }

private:
    GLuint framebuffer_ = 0;
    std::array<GLuint, 2> renderbuffers_{};
    bool complete_ = false;
};

bool draw_and_export(Plotter& plotter, const std::string& path, int width, int height) {
    OffscreenTarget target(width, height);
    if (!target.complete()) {
        std::fprintf(stderr, "liveplot: cannot export '%s': no offscreen framebuffer of %d x %d pixels\n",
                     path.c_str(), width, height);
        return false;
    }
    const bool swap = plotter.swap_buffers;
    plotter.swap_buffers = false;
    plotter.reshape(width, height);
    plotter.display();  // the scene settles its objects and limits before the export draws it
    const bool written = plotter.export_file(path);
    plotter.swap_buffers = swap;
    return written;
}

}  // namespace

unsigned int window_display_mode(bool antialias) {
    constexpr int wanted_samples = 4;
    const unsigned int plain = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    if (!antialias) return plain;
    int count = 0;
    int* offered = glutGetModeValues(GLUT_MULTISAMPLE, &count);  // allocated by freeglut with malloc
    int samples = 0;
    for (int i = 0; i < count; ++i) {
        const int s = offered[i];
        const bool nearer = samples == 0 || std::abs(s - wanted_samples) < std::abs(samples - wanted_samples);
        if (s > 1 && nearer) samples = s;
    }
    std::free(offered);
    if (samples == 0) return plain;
    glutSetOption(GLUT_MULTISAMPLE, samples);
    return plain | GLUT_MULTISAMPLE;
}

int show(Plotter& plotter, WindowOptions options) {
    if (session) {
        std::fprintf(stderr, "liveplot: cannot open a window: show is already running\n");
        return 1;
    }
    if (!options.full_screen && !valid_size(options.width, options.height)) {
        std::fprintf(stderr, "liveplot: cannot open a window of %d x %d pixels (1 to %d each way)\n", options.width,
                     options.height, max_window_side);
        return 1;
    }
    bool initialised_here = false;
    if (!start_glut("open a window", initialised_here)) return 1;

    Session s(plotter, std::move(options));
    s.film_from_options = !s.options.record.empty();
    session = &s;
    open_window(s.options);
    glutMainLoop();  // returns when the window is closed or "q" leaves it, and ends freeglut
    session = nullptr;
    finish_film(s);
    if (s.failure) std::rethrow_exception(s.failure);
    return s.requested_film_failed ? 1 : 0;
}

bool save(Plotter& plotter, const std::string& path, int width, int height) {
    if (!valid_size(width, height)) {
        std::fprintf(stderr, "liveplot: cannot export '%s': a picture of %d x %d pixels (1 to %d each way)\n",
                     path.c_str(), width, height, max_window_side);
        return false;
    }
    bool initialised_here = false;
    if (!start_glut("draw a picture", initialised_here)) return false;
    const int previous_window = glutGetWindow();
    // A tiny hidden window lends its context: the picture is drawn in a framebuffer object.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(16, 16);
    const int window = glutCreateWindow("liveplot");
    glutHideWindow();
    const bool written = draw_and_export(plotter, path, width, height);
    glutDestroyWindow(window);
    if (previous_window > 0) glutSetWindow(previous_window);
    if (initialised_here) glutExit();
    return written;
}

}  // namespace liveplot

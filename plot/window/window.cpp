// show: the window loop around a Plotter; save: one picture drawn offscreen.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects, part of OpenGL since 3.0
#include "window/window.h"

#include "frame/scoped_value.h"
#include "interact/navigation.h"
#include "interact/png_writer.h"
#include "window/film.h"
#include "window/offscreen_context.h"
#include "window/x_resources.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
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

// A plotter drawn for a file: no buffer swap and no on-screen aids; its flags and its
// window size are as they were afterwards, also when the scene throws.
struct DrawingForFile {
    explicit DrawingForFile(Plotter& p)
        : no_swap(p.swap_buffers, false),
          no_aids(p.on_screen_aids, false),
          no_reuse(p.reuse_pictures, false),
          width(p.window_w, p.window_w),
          height(p.window_h, p.window_h) {}
    ScopedValue<bool> no_swap, no_aids, no_reuse;
    ScopedValue<int> width, height;
};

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
    RgbImage film_frame;                 // the last frame's pixels; its storage serves every frame
    Clock::time_point last_step{}, last_redraw{};
    bool stream_poll_pending = false;    // a timer will look for new stream samples
    std::exception_ptr failure;          // thrown by the scene or step; rethrown after the loop
    bool rest_timer_armed = false;       // a redraw is due when the pointer has rested
};

// GLUT callbacks are plain functions: they reach the window's session through this.
Session* session = nullptr;

// Fastest look for new stream samples when redraws have no cap.
constexpr double fastest_stream_polls_per_second = 1000;

void on_idle();
void on_stream_poll(int);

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

// A step or a film in recording keeps the loop turning; otherwise it sleeps until an
// event (or the stream poll) wakes it, and a window whose data do not change costs nothing.
bool animating(const Session& s) { return static_cast<bool>(s.options.step) || s.film.recording(); }

void update_idle(const Session& s) { glutIdleFunc(animating(s) ? on_idle : nullptr); }

bool draws_streams(const Plotter& p) {
    return std::any_of(p.line_list.begin(), p.line_list.end(), [](const Line& l) { return l.stream != nullptr; });
}

double stream_poll_rate(const Session& s) {
    return s.options.max_redraws_per_second > 0 ? s.options.max_redraws_per_second : fastest_stream_polls_per_second;
}

// While the picture draws streams and nothing animates, looks for new samples once per
// redraw period, the first time one period after `since`: a push reaches the screen
// within a period, and redraws keep their cap.
void arm_stream_poll(Session& s, Clock::time_point since) {
    if (s.stream_poll_pending || animating(s) || !draws_streams(s.plotter)) return;
    const auto wait = std::chrono::duration<double, std::milli>(next_time(since, stream_poll_rate(s)) - Clock::now());
    glutTimerFunc(static_cast<unsigned>(std::max(0.0, std::ceil(wait.count()))), on_stream_poll, 0);
    s.stream_poll_pending = true;
}

void on_stream_poll(int) {
    guarded([] {
        Session& s = *session;
        s.stream_poll_pending = false;
        if (animating(s)) return;  // the idle turns redraw
        if (s.plotter.streams_changed()) glutPostRedisplay();
        else arm_stream_poll(s, Clock::now());
    });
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
// frames, several for a redraw that came late. The film gets the picture alone.
void redraw_into_film(Session& s) {
    const long due = frames_due(s, Clock::now());
    if (due <= s.film_frames) {
        s.plotter.display();
        return;
    }
    {
        const DrawingForFile for_file(s.plotter);
        s.plotter.display();
    }
    read_framebuffer(s.plotter.window_w, s.plotter.window_h, s.film_frame);
    for (; s.film_frames < due; ++s.film_frames) s.film.add_frame(s.film_frame);
    s.plotter.draw_on_screen_aids();  // over the picture once the film has it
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
            update_idle(s);
        }
        if (!animating(s)) s.last_redraw = Clock::now();
        if (s.film.recording()) redraw_into_film(s);
        else s.plotter.display();
        arm_stream_poll(s, s.last_redraw);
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
        else if (key == 'v') {
            toggle_key_film(*session);
            update_idle(*session);
        } else {
            session->plotter.keyboard(key, x, y);
        }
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

void arm_rest_timer(int ms);

// The frame that shows a data tip is drawn once the pointer has rested, also in a window
// that waits: one timer at a time, set again while the pointer keeps moving.
void on_rest_timer(int) {
    guarded([] {
        session->rest_timer_armed = false;
        const Plotter& p = session->plotter;
        const int waited = nav::now_ms() - p.data_tip.moved_at_ms;
        if (waited < p.data_tip_rest_ms) arm_rest_timer(p.data_tip_rest_ms - waited);
        else glutPostRedisplay();
    });
}

void arm_rest_timer(int ms) {
    if (session->rest_timer_armed) return;
    session->rest_timer_armed = true;
    glutTimerFunc(static_cast<unsigned>(std::max(ms, 0)) + 1, on_rest_timer, 0);
}

void on_passive_motion(int x, int y) {
    guarded([&] {
        session->plotter.passive_motion(x, y);
        glutPostRedisplay();
        arm_rest_timer(session->plotter.data_tip_rest_ms);
    });
}

// Steps as often as allowed, redraws at most at the redraw rate (the frame rate while
// recording), and sleeps when neither is due instead of spinning.
void on_idle() {
    guarded([] {
        Session& s = *session;
        const double step_rate = s.options.max_steps_per_second;
        const bool stepping = static_cast<bool>(s.options.step);
        if (!animating(s)) {  // the film just stopped: from now on events wake the loop
            update_idle(s);
            return;
        }
        Clock::time_point now = Clock::now();
        if (stepping && due(now, s.last_step, step_rate)) {
            s.last_step = now;
            s.options.step();
            now = Clock::now();
        }
        if (due(now, s.last_redraw, redraw_rate(s))) {
            s.last_redraw = now;
            glutPostRedisplay();
            return;
        }
        if (stepping && step_rate <= 0) return;  // a simulation at full speed
        Clock::time_point wake = now + longest_idle_sleep;
        if (stepping) wake = std::min(wake, next_time(s.last_step, step_rate));
        if (redraw_rate(s) > 0) wake = std::min(wake, next_time(s.last_redraw, redraw_rate(s)));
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
}

// --- pictures and films for files ---------------------------------------------

// The scene settles (a box fitted to its text is ticked again in the next pass) without
// drawing, then the export draws it once. A vector page takes its size from the
// viewport as it begins, before anything is drawn.
bool draw_and_export(Plotter& plotter, const std::string& path, int width, int height) {
    const DrawingForFile for_file(plotter);
    plotter.reshape(width, height);
    plotter.settle();
    glViewport(0, 0, width, height);
    return plotter.export_file(path);
}

int samples_for(bool antialias) { return antialias ? antialias_samples : 0; }

// Whether the file is a picture of pixels (PNG): vector pages are captured from
// primitives, where samples a pixel mean nothing and would only take memory.
bool raster_file(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// Where no offscreen context can be made (a driver without Mesa's surfaceless
// platform) but a display can be opened: a tiny hidden window lends its context.
bool save_in_hidden_window(Plotter& plotter, const std::string& path, int width, int height, int samples) {
    bool initialised_here = false;
    if (!start_glut("draw a picture", initialised_here)) return false;
    const int previous_window = glutGetWindow();
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(16, 16);
    const int window = glutCreateWindow("liveplot");
    glutHideWindow();
    bool written = false;
    {
        OffscreenFramebuffer target;
        if (const auto failure = make_offscreen_framebuffer(target, width, height, samples))
            std::fprintf(stderr, "liveplot: cannot export '%s': %s\n", path.c_str(), failure->c_str());
        else
            written = draw_and_export(plotter, path, width, height);
        release_offscreen_framebuffer(target);
    }
    glutDestroyWindow(window);
    if (previous_window > 0) glutSetWindow(previous_window);
    if (initialised_here) glutExit();
    return written;
}

int refuse_film(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "liveplot: cannot record '%s': %s\n", path.c_str(), reason.c_str());
    return 1;
}

}  // namespace

unsigned int window_display_mode(bool antialias) {
    constexpr int wanted_samples = antialias_samples;
    const unsigned int plain = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL;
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
    if (!(options.scale >= 0 && options.scale <= max_scale)) {
        std::fprintf(stderr, "liveplot: cannot open a window at scale %g (0 to %g)\n", options.scale, max_scale);
        return 1;
    }
    bool initialised_here = false;
    if (!start_glut("open a window", initialised_here)) return 1;
    const ScopedValue<double> scaled(plotter.scale, options.scale > 0 ? options.scale : display_scale());

    Session s(plotter, std::move(options));
    s.film_from_options = !s.options.record.empty();
    const ScopedValue<std::string> named(plotter.window_title, s.options.title);  // the name its files carry
    const ScopedValue<bool> reusing(plotter.reuse_pictures, true);
    session = &s;
    open_window(s.options);
    update_idle(s);
    glutMainLoop();  // returns when the window is closed or "q" leaves it, and ends freeglut
    session = nullptr;
    plotter.kept_picture = KeptPicture{};  // its framebuffer went with the window's context
    finish_film(s);
    if (s.failure) std::rethrow_exception(s.failure);
    return s.requested_film_failed ? 1 : 0;
}

double display_scale() {
    Display* display = open_display();
    if (!display) return 1;
    const double scale = scale_of_resources(XResourceManagerString(display));
    XCloseDisplay(display);
    return scale;
}

bool save(Plotter& plotter, const std::string& path, int width, int height) {
    return save(plotter, path, SaveOptions{.width = width, .height = height});
}

bool save(Plotter& plotter, const std::string& path, const SaveOptions& options) {
    const int width = options.width, height = options.height;
    if (!valid_size(width, height)) {
        std::fprintf(stderr, "liveplot: cannot export '%s': a picture of %d x %d pixels (1 to %d each way)\n",
                     path.c_str(), width, height, max_window_side);
        return false;
    }
    if (!(options.scale > 0 && options.scale <= max_scale)) {
        std::fprintf(stderr, "liveplot: cannot export '%s': a picture at scale %g (above 0 up to %g)\n", path.c_str(),
                     options.scale, max_scale);
        return false;
    }
    const ScopedValue<double> scaled(plotter.scale, options.scale);
    const int samples = samples_for(options.antialias && raster_file(path));
    const OffscreenCanvas canvas(width, height, samples);
    if (!canvas.failure()) return draw_and_export(plotter, path, width, height);
    if (Display* probe = open_display()) {
        XCloseDisplay(probe);
        return save_in_hidden_window(plotter, path, width, height, samples);
    }
    std::fprintf(stderr, "liveplot: cannot export '%s': %s\n", path.c_str(), canvas.failure()->c_str());
    return false;
}

int record(Plotter& plotter, const std::string& path, const RecordOptions& options) {
    const int width = options.width, height = options.height;
    if (!valid_size(width, height))
        return refuse_film(path, "a film of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels (1 to " + std::to_string(max_window_side) + " each way)");
    if (options.frames < 1) return refuse_film(path, "a film of " + std::to_string(options.frames) + " frames");
    const OffscreenCanvas canvas(width, height, samples_for(options.antialias));
    if (canvas.failure()) return refuse_film(path, *canvas.failure());
    FilmRecorder film;
    if (!film.start(path, width, height, options.frames_per_second)) return 1;
    const DrawingForFile for_file(plotter);
    plotter.reshape(width, height);
    RgbImage frame;  // one buffer for every frame
    try {
        for (int i = 0; i < options.frames && film.recording(); ++i) {
            if (options.step) options.step();
            plotter.display();
            read_framebuffer(width, height, frame);
            film.add_frame(frame);
        }
    } catch (...) {
        film.abandon();  // an unfinished film never takes the name
        throw;
    }
    return film.finish() ? 0 : 1;
}

}  // namespace liveplot

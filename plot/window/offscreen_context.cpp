// The offscreen context: EGL on Mesa's surfaceless platform, an OpenGL compatibility
// context without a config or a surface, drawing into framebuffer objects.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects, part of OpenGL since 3.0
#include "window/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace liveplot {

namespace {

// --- the process's context ----------------------------------------------------

struct OffscreenState {
    bool tried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::optional<std::string> failure;          // why there is no context
    // Per open canvas, by nesting depth: one single-sampled and one multisampled, so that
    // pictures of both kinds in turn (a PNG, then a vector page) keep their storage.
    std::vector<std::array<OffscreenFramebuffer, 2>> framebuffers;
    std::size_t open_canvases = 0;
};

// Made once and never torn down: the driver may still be needed by exit handlers, and
// tearing it down while the process ends is where drivers crash.
OffscreenState& offscreen_state() {
    static OffscreenState state;
    return state;
}

// Canvases on different threads take turns; a nested one (same thread) goes on.
std::recursive_mutex& offscreen_mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// Whether a space-separated extension list names the extension exactly.
bool has_extension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

std::string egl_error(const char* what) {
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "0x%x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code.data() + ")";
}

std::optional<std::string> create_context(OffscreenState& s) {
    const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!has_extension(client_extensions, "EGL_MESA_platform_surfaceless"))
        return "EGL offers no surfaceless platform (install the Debian package 'libegl-mesa0')";
    const auto get_platform_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_platform_display) return "EGL has no eglGetPlatformDisplayEXT";
    s.display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, nullptr, nullptr))
        return egl_error("cannot start EGL's surfaceless display");
    const char* extensions = eglQueryString(s.display, EGL_EXTENSIONS);
    if (!has_extension(extensions, "EGL_KHR_no_config_context") ||
        !has_extension(extensions, "EGL_KHR_surfaceless_context"))
        return "EGL cannot make a context without a config or a surface";
    const EGLenum previous_api = eglQueryAPI();
    if (!eglBindAPI(EGL_OPENGL_API)) return egl_error("EGL offers no desktop OpenGL");
    // The compatibility profile: the drawing uses the fixed pipeline and feedback mode.
    const std::array<EGLint, 3> attributes = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                              EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    s.context = eglCreateContext(s.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes.data());
    const std::optional<std::string> failure =
        s.context == EGL_NO_CONTEXT ? std::optional(egl_error("cannot create an OpenGL context")) : std::nullopt;
    eglBindAPI(previous_api);
    return failure;
}

bool framebuffer_objects_available() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3) return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return has_extension(extensions, "GL_ARB_framebuffer_object");
}

void clear_gl_errors() {
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

// --- framebuffer ----------------------------------------------------------------

namespace {

// The driver's sample count nearest below the one asked for; 0 for one sample a pixel.
int samples_offered(int wanted) {
    if (wanted <= 1) return 0;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &largest);
    const int samples = std::min(wanted, static_cast<int>(largest));
    return samples > 1 ? samples : 0;
}

void store(GLuint renderbuffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
}

// Storage of fb's size and sample count attached; false when the driver is out of memory.
bool store_framebuffer(OffscreenFramebuffer& fb) {
    clear_gl_errors();
    store(fb.color, fb.samples, GL_RGBA8, fb.width, fb.height);
    store(fb.depth_stencil, fb.samples, GL_DEPTH24_STENCIL8, fb.width, fb.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb.depth_stencil);
    if (fb.samples > 0) {
        if (fb.resolved == 0) {
            glGenFramebuffers(1, &fb.resolved);
            glGenRenderbuffers(1, &fb.resolved_color);
        }
        store(fb.resolved_color, 0, GL_RGBA8, fb.width, fb.height);
        glBindFramebuffer(GL_FRAMEBUFFER, fb.resolved);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.resolved_color);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

bool complete(GLenum target) { return glCheckFramebufferStatus(target) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

std::optional<std::string> make_offscreen_framebuffer(OffscreenFramebuffer& fb, int width, int height,
                                                      int samples) {
    if (fb.framebuffer == 0) {
        if (!framebuffer_objects_available()) return "the OpenGL driver has no framebuffer objects";
        glGenFramebuffers(1, &fb.framebuffer);
        glGenRenderbuffers(1, &fb.color);
        glGenRenderbuffers(1, &fb.depth_stencil);
    }
    samples = samples_offered(samples);
    if (fb.width != width || fb.height != height || fb.samples != samples) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
        if (width > largest || height > largest)
            return "the OpenGL driver draws at most " + std::to_string(largest) + " pixels a side";
        fb.width = width;
        fb.height = height;
        fb.samples = samples;
        if (!store_framebuffer(fb)) {
            fb.width = fb.height = 0;
            return "not enough memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        }
    }
    const GLuint read = fb.samples > 0 ? fb.resolved : fb.framebuffer;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fb.framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (!complete(GL_DRAW_FRAMEBUFFER) || !complete(GL_READ_FRAMEBUFFER)) {
        fb.width = fb.height = 0;
        return "the OpenGL driver cannot draw into a framebuffer of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels";
    }
    return std::nullopt;
}

void release_offscreen_framebuffer(OffscreenFramebuffer& fb) {
    if (fb.framebuffer == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &fb.color);
    glDeleteRenderbuffers(1, &fb.depth_stencil);
    glDeleteFramebuffers(1, &fb.framebuffer);
    if (fb.resolved != 0) {
        glDeleteRenderbuffers(1, &fb.resolved_color);
        glDeleteFramebuffers(1, &fb.resolved);
    }
    fb = OffscreenFramebuffer{};
}

const void* current_gl_context() {
    // Both APIs are asked: only one of them has a context current on this thread.
    const EGLenum api = eglQueryAPI();
    if (api != EGL_OPENGL_API) eglBindAPI(EGL_OPENGL_API);
    const void* egl = eglGetCurrentContext();
    if (api != EGL_OPENGL_API) eglBindAPI(api);
    if (egl != EGL_NO_CONTEXT) return egl;
    return glXGetCurrentContext();
}

// --- canvas ---------------------------------------------------------------------

// Whatever was current on this thread before the canvas: restored when it closes.
struct OffscreenCanvas::CallerContext {
    std::unique_lock<std::recursive_mutex> lock{offscreen_mutex()};
    EGLenum api = EGL_OPENGL_ES_API;
    EGLDisplay egl_display = EGL_NO_DISPLAY;
    EGLSurface egl_draw = EGL_NO_SURFACE, egl_read = EGL_NO_SURFACE;
    EGLContext egl_context = EGL_NO_CONTEXT;
    ::Display* glx_display = nullptr;
    GLXDrawable glx_draw = 0, glx_read = 0;
    GLXContext glx_context = nullptr;
    bool ours = false;  // an outer canvas: the same context, its own framebuffer bound
    GLint draw_framebuffer = 0, read_framebuffer = 0, draw_buffer = 0, read_buffer = 0;

    void remember(const OffscreenState& s) {
        api = eglQueryAPI();
        egl_context = eglGetCurrentContext();
        egl_display = eglGetCurrentDisplay();
        egl_draw = eglGetCurrentSurface(EGL_DRAW);
        egl_read = eglGetCurrentSurface(EGL_READ);
        // Our context belongs to desktop OpenGL: it is current under that API only.
        eglBindAPI(EGL_OPENGL_API);
        ours = eglGetCurrentContext() == s.context;
        eglBindAPI(api);
        if (ours) {
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_framebuffer);
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
            glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
            glGetIntegerv(GL_READ_BUFFER, &read_buffer);
            return;
        }
        glx_context = glXGetCurrentContext();
        if (glx_context) {
            glx_display = glXGetCurrentDisplay();
            glx_draw = glXGetCurrentDrawable();
            glx_read = glXGetCurrentReadDrawable();
        }
    }

    // A thread has one current context whatever its API: the caller's is let go first.
    bool enter(const OffscreenState& s) {
        if (ours) return true;
        if (glx_context) glXMakeCurrent(glx_display, None, nullptr);
        eglBindAPI(EGL_OPENGL_API);
        if (eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) return true;
        leave(s);
        return false;
    }

    void leave(const OffscreenState& s) {
        if (ours) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_framebuffer));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));
            glDrawBuffer(static_cast<GLenum>(draw_buffer));
            glReadBuffer(static_cast<GLenum>(read_buffer));
            return;
        }
        eglBindAPI(EGL_OPENGL_API);
        eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglBindAPI(api);
        if (egl_context != EGL_NO_CONTEXT) eglMakeCurrent(egl_display, egl_draw, egl_read, egl_context);
        else if (glx_context) glXMakeContextCurrent(glx_display, glx_draw, glx_read, glx_context);
    }
};

OffscreenCanvas::OffscreenCanvas(int width, int height, int samples) : caller_(std::make_unique<CallerContext>()) {
    OffscreenState& s = offscreen_state();
    if (!s.tried) {
        s.tried = true;
        s.failure = create_context(s);
    }
    if (s.failure) {
        failure_ = s.failure;
        return;
    }
    caller_->remember(s);
    if (!caller_->enter(s)) {
        failure_ = egl_error("cannot make the offscreen context current");
        return;
    }
    entered_ = true;
    ++s.open_canvases;
    if (s.framebuffers.size() < s.open_canvases) s.framebuffers.resize(s.open_canvases);
    failure_ = make_offscreen_framebuffer(s.framebuffers[s.open_canvases - 1][samples > 0 ? 1 : 0], width, height,
                                          samples);
}

OffscreenCanvas::~OffscreenCanvas() {
    if (!entered_) return;
    OffscreenState& s = offscreen_state();
    --s.open_canvases;
    caller_->leave(s);
}

}  // namespace liveplot

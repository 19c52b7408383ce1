// The offscreen context: EGL on Mesa's surfaceless platform, an OpenGL compatibility
// context without a config or a surface, drawing into framebuffer objects.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects, part of OpenGL since 3.0
#include "window/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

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
    std::vector<OffscreenFramebuffer> framebuffers;  // one per open canvas, by nesting depth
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

std::optional<std::string> make_offscreen_framebuffer(OffscreenFramebuffer& fb, int width, int height) {
    if (fb.framebuffer == 0) {
        if (!framebuffer_objects_available()) return "the OpenGL driver has no framebuffer objects";
        glGenFramebuffers(1, &fb.framebuffer);
        glGenRenderbuffers(1, &fb.color);
        glGenRenderbuffers(1, &fb.depth_stencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
    if (fb.width != width || fb.height != height) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
        if (width > largest || height > largest)
            return "the OpenGL driver draws at most " + std::to_string(largest) + " pixels a side";
        clear_gl_errors();
        // A sample count above 0 would take glRenderbufferStorageMultisample here, and a
        // resolving blit before the pixels are read.
        glBindRenderbuffer(GL_RENDERBUFFER, fb.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, fb.depth_stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb.depth_stencil);
        const bool stored = glGetError() == GL_NO_ERROR;
        fb.width = stored ? width : 0;
        fb.height = stored ? height : 0;
        if (!stored) return "not enough memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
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

OffscreenCanvas::OffscreenCanvas(int width, int height) : caller_(std::make_unique<CallerContext>()) {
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
    failure_ = make_offscreen_framebuffer(s.framebuffers[s.open_canvases - 1], width, height);
}

OffscreenCanvas::~OffscreenCanvas() {
    if (!entered_) return;
    OffscreenState& s = offscreen_state();
    --s.open_canvases;
    caller_->leave(s);
}

}  // namespace liveplot

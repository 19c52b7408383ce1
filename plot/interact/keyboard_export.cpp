// Keyboard commands and the vector export through gl2ps.
#include "plotter.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace liveplot {

namespace {

// Feedback buffer growth per capture attempt, in bytes.
constexpr GLint capture_buffer_step = 4096576;

}  // namespace

void Plotter::keyboard(unsigned char key, int x, int y) {
    if (key == 'p') export_eps();
    else if (key == 's') export_png();
    else if (key == 'q') std::exit(0);
    else if (key == 'h' || key == 'g') {
        if (key == 'h') home();
        else toggle_grid(x, y);
        display();  // shown at once, also while the application is paused
    }
}

int Plotter::capture_page(std::FILE* file, int format, const char* file_name) {
    // Long lines are reduced for the export's finer resolution by the first attempt's
    // configuration pass; later attempts draw the same picture again.
    capturing_export = 1;
    GLint buffer_size = 0;
    GLint state = GL2PS_OVERFLOW;
    for (bool first = true; state == GL2PS_OVERFLOW; first = false) {
        // A picture beyond what an int can size is not written (and the size never wraps).
        if (buffer_size > std::numeric_limits<GLint>::max() - capture_buffer_step) break;
        buffer_size += capture_buffer_step;
        gl2psBeginPage("test", "gl2ps", nullptr, format, GL2PS_SIMPLE_SORT, GL2PS_USE_CURRENT_VIEWPORT, GL_RGBA, 0,
                       nullptr, 0, 0, 0, buffer_size, file, file_name);
        if (first) display();
        else run_display_pass();
        state = gl2psEndPage();
    }
    capturing_export = 0;
    return state == GL2PS_OVERFLOW ? GL2PS_ERROR : state;
}

void Plotter::export_eps() {
    std::FILE* file = std::fopen("out.eps", "wb");
    std::printf("Writing 'out.eps'... ");
    if (!file) {
        std::printf("failed: %s\n", std::strerror(errno));
        std::fflush(stdout);
        return;
    }
    const int state = capture_page(file, GL2PS_EPS, "out.eps");
    const bool closed = std::fclose(file) == 0;
    // An empty picture (no feedback) is still a valid page.
    if ((state == GL2PS_SUCCESS || state == GL2PS_NO_FEEDBACK) && closed) std::printf("Done!\n");
    else std::printf("failed: %s\n", closed ? "gl2ps could not write the page" : std::strerror(errno));
    std::fflush(stdout);
}

void Plotter::export_png() {
    std::printf("Writing 'out.png'... ");
    std::fflush(stdout);  // before any reason export_file gives on standard error
    std::printf(export_file("out.png") ? "Done!\n" : "failed\n");
    std::fflush(stdout);
}

}  // namespace liveplot

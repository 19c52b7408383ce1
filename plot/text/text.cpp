// Text objects and the string drawing shared by every decoration.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "frame/creation.h"
#include "text/glyphs.h"

#include <GL/gl.h>

#include <cstdio>

namespace liveplot {

namespace {

// draw_string_3d centres a string by this many pixels per character, and lowers it by half a line.
constexpr float centring_per_character = 3;
constexpr float centring_down = 6;

}  // namespace

int Plotter::text() {
    return get_or_create(*this, text_list, text_counter, current_text, ObjectKind::Text, "Text",
                         children_of(current_axes_record()))
        .handle;
}

int Plotter::text(double x, double y, const std::string& s) {
    const int handle = text();
    if (Text* t = current_text_record()) {
        t->x = static_cast<float>(x);
        t->y = static_cast<float>(y);
        t->content = s;
    }
    return handle;
}

void Plotter::draw_text() {
    const Text* t = current_text_record();
    if (!t) return;
    if (debug) std::printf("display:%4d Text\n", t->handle);
    glColor3f(0, 0, 0);
    glRasterPos2f(normalized_x(t->x), normalized_y(t->y));
    gl::glyphs(t->content);
}

void Plotter::draw_string_at(float x, float y, const std::string& s) {
    gl::unit_square_view(0, 0, window_w, window_h);
    glColor3f(0, 0, 0);
    glRasterPos2f(x, y);
    gl::glyphs(s);
}

void Plotter::draw_string_3d(float x, float y, float z, const std::string& s) {
    glColor3f(0, 0, 0);
    glRasterPos3f(x, y, z);
    const float left = -centring_per_character * static_cast<float>(s.size());
    glBitmap(0, 0, 0, 0, left, -centring_down, nullptr);
    gl::glyphs(s);
}

}  // namespace liveplot

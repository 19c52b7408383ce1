// Text objects and the string drawing shared by every decoration.
#include "plotter.h"

#include "draw/gl_mirror.h"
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
    const int handle = handle_of(text_counter, ObjectKind::Text);
    current_object = handle;
    if (debug) std::printf("mode: %d handle: %4d Text\n", mode, handle);
    if (mode == 0) {
        Text t;
        t.handle = handle;
        text_list.push_back(t);
        if (Axes* a = current_axes_record()) a->children.push_back(handle);
    }
    if (text_counter < static_cast<int>(text_list.size())) current_text = text_counter;
    ++text_counter;
    return handle;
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

// Text objects and the string drawing shared by every decoration.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "frame/creation.h"
#include "text/layout.h"
#include "text/text_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace liveplot {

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
    draw_glyphs(t->content, {.size = static_cast<int>(std::lround(t->font_size)),
                             .bold = t->font_weight == "bold",
                             .markup = reads_markup(t->interpreter)});
}

void Plotter::draw_string_at(float x, float y, const std::string& s, const TextLook& look, const Color& color) {
    gl::unit_square_view(0, 0, window_w, window_h);
    glColor3f(color[0], color[1], color[2]);
    glRasterPos2f(x, y);
    draw_glyphs(s, look);
}

void Plotter::draw_string_3d(float x, float y, float z, const std::string& s) {
    glColor3f(0, 0, 0);
    glRasterPos3f(x, y, z);
    draw_glyphs(s, {.h = HAlign::center, .v = VAlign::middle});
}

void Plotter::draw_glyphs(const std::string& s, const TextLook& look) {
    // Over a kept picture the strings drawn are the picture's own, listed when it was kept.
    if (redrawn_area.active()) return;
    // A raster position outside the view draws nothing, on screen or in the export.
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid || s.empty()) return;
    GLfloat position[4], color[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, color);
    const TextLook scaled = text::at_scale(look, scale);
    QueuedText q{{position[0], position[1], position[2]}, {color[0], color[1], color[2]}, s, scaled};
    if (scaled.yield && !claim_room(q)) return;
    if (text_queue.open) text_queue.texts.push_back(std::move(q));
    else text::draw_strings({q}, window_w, window_h);
}

bool Plotter::claim_room(const QueuedText& q) {
    const std::array<float, 4> box = text::box_of(q);
    for (const auto& o : text_queue.occupied)
        if (box[0] < o[2] && o[0] < box[2] && box[1] < o[3] && o[1] < box[3]) return false;
    text_queue.occupied.push_back(box);
    return true;
}

void Plotter::draw_queued_strings() {
    // Equal depths let the strings over what the pass drew before them; nearer 3-D
    // geometry still hides them.
    GLint depth_function = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depth_function);
    glDepthFunc(GL_LEQUAL);
    text::draw_strings(text_queue.texts, window_w, window_h);
    glDepthFunc(static_cast<GLenum>(depth_function));
}

}  // namespace liveplot

/*
 * Turns what a drawing produces in OpenGL feedback mode into Primitive records, and reads drawn
 * pixels back for tests. capture runs a callback with the render mode set to GL_FEEDBACK, then
 * parse walks the returned floats token by token, with read_vertex taking seven values for each
 * vertex. only and count_segments filter the parsed list. pixel, back_buffer_pixels,
 * draw_without_swap and draw_lone_string leave the drawing in the back buffer and read it with
 * glReadPixels, so they need the window's GL context to be current.
 */
#include "support/gl_test.h"

#include <GL/gl.h>

#include <cmath>
#include <stdexcept>

namespace liveplot::test {

namespace {

// Values per vertex in GL_3D_COLOR feedback with RGBA: x, y, z, r, g, b, a.
constexpr int vertex_values = 7;

// Reads x, y, z, r, g, b, a from position i and moves the caller's cursor past them, so the next
// read starts at the following token.
Vertex read_vertex(const std::vector<GLfloat>& buf, std::size_t& i) {
    Vertex v{buf[i], buf[i + 1], buf[i + 2], buf[i + 3], buf[i + 4], buf[i + 5], buf[i + 6]};
    i += vertex_values;
    return v;
}

// Only the first count floats are parsed, which is how many glRenderMode reported written; the
// rest of the buffer is ignored. Each primitive starts with a token stored as a float.
std::vector<Primitive> parse(const std::vector<GLfloat>& buf, std::size_t count) {
    std::vector<Primitive> out;
    std::size_t i = 0;
    while (i < count) {
        const auto token = static_cast<GLint>(buf[i++]);
        Primitive p;
        switch (token) {
            case GL_POINT_TOKEN:
                p.kind = Primitive::Point;
                p.vertices.push_back(read_vertex(buf, i));
                break;
            case GL_LINE_TOKEN:
            // A reset token is a line segment like any other, with two vertices, so both become
            // Line.
            case GL_LINE_RESET_TOKEN:
                p.kind = Primitive::Line;
                p.vertices.push_back(read_vertex(buf, i));
                p.vertices.push_back(read_vertex(buf, i));
                break;
            case GL_POLYGON_TOKEN: {
                p.kind = Primitive::Polygon;
                // A polygon token is followed by its vertex count: a triangle takes 1 + 1 + 3 × 7
                // = 23 floats.
                const auto n = static_cast<int>(buf[i++]);
                for (int k = 0; k < n; ++k) p.vertices.push_back(read_vertex(buf, i));
                break;
            }
            // Bitmap and pixel tokens carry one vertex, the raster position.
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                p.kind = Primitive::Bitmap;
                p.vertices.push_back(read_vertex(buf, i));
                break;
            // A pass-through carries the single float given to glPassThrough and no vertices.
            case GL_PASS_THROUGH_TOKEN:
                p.kind = Primitive::PassThrough;
                p.token = buf[i++];
                break;
            // Any other token means the cursor has lost its place, so parsing stops instead of
            // reading later floats wrongly.
            default:
                throw std::runtime_error("unknown feedback token");
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

// glRenderMode returns a negative count when the buffer overflowed, so the loop retries with four
// times the room: 65536, then 262144 floats, and so on. draw runs once per attempt, so it must
// give the same output each time.
std::vector<Primitive> capture(const std::function<void()>& draw) {
    std::size_t size = 1 << 16;
    for (;;) {
        std::vector<GLfloat> buf(size);
        glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buf.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Going back to GL_RENDER ends feedback mode and returns the number of floats written.
        const GLint count = glRenderMode(GL_RENDER);
        if (count >= 0) return parse(buf, static_cast<std::size_t>(count));
        size *= 4;  // overflow: try again with room to spare
    }
}

std::vector<Primitive> capture_redraw(Plotter& p) {
    return capture([&] { p.display(); });
}

std::vector<Primitive> only(const std::vector<Primitive>& all, Primitive::Kind kind) {
    std::vector<Primitive> out;
    for (const Primitive& p : all)
        if (p.kind == kind) out.push_back(p);
    return out;
}

// The comparison is inclusive, so with tol 0.51, 10 and 10.51 match but 10 and 10.52 do not.
bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

// Only Line primitives are checked, and parse gives each of them exactly two vertices.
int count_segments(const std::vector<Primitive>& all, float x1, float y1, float x2, float y2, float tol) {
    int n = 0;
    for (const Primitive& p : all) {
        if (p.kind != Primitive::Line) continue;
        const Vertex& a = p.vertices[0];
        const Vertex& b = p.vertices[1];
        const bool forward = near(a.x, x1, tol) && near(a.y, y1, tol) && near(b.x, x2, tol) && near(b.y, y2, tol);
        const bool backward = near(a.x, x2, tol) && near(a.y, y2, tol) && near(b.x, x1, tol) && near(b.y, y1, tol);
        if (forward || backward) ++n;
    }
    return n;
}

// glFinish makes queued drawing complete before the read.
std::array<unsigned char, 3> pixel(int x, int y) {
    std::array<unsigned char, 3> rgb{};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A pack alignment of 1 keeps rows unpadded: a width of 401 gives rows of 1203 bytes, which
// alignment 4 would pad to 1204 and overrun the vector.
std::vector<unsigned char> back_buffer_pixels(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// swap_buffers is turned off for this one display, so the picture stays in the back buffer, then
// turned back on for later displays.
void draw_without_swap(Plotter& p) {
    p.swap_buffers = false;
    p.display();
    p.swap_buffers = true;
    glReadBuffer(GL_BACK);
    glFinish();
}

// A fresh Plotter, not a test's own, draws the string, so no axes or decoration share the pixels.
void draw_lone_string(const std::string& s, const TextLook& look) {
    Plotter p;
    p.reshape(window_width, window_height);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    p.draw_string_at(0.5f, 0.5f, s, look);
    glReadBuffer(GL_BACK);
    glFinish();
}

}  // namespace liveplot::test

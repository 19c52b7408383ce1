// Drawing-state calls made on screen and, beside them, for the vector export,
// so that a gl2ps capture records the same widths, sizes and stipples.
#pragma once

#include <GL/gl.h>
#include <gl2ps.h>

#include <cmath>
#include <string>

namespace liveplot::gl {

// Line widths and point sizes are given in points and drawn this many pixels a point,
// so that a high-resolution screen or picture shows them as thick as an ordinary one.
// PixelsPerPoint sets it for a frame.
inline thread_local float pixels_per_point = 1;

struct PixelsPerPoint {
    explicit PixelsPerPoint(double scale)
        : previous(pixels_per_point) {
        pixels_per_point = std::isfinite(scale) && scale > 0 ? static_cast<float>(scale) : 1.0f;
    }
    ~PixelsPerPoint() { pixels_per_point = previous; }
    PixelsPerPoint(const PixelsPerPoint&) = delete;
    PixelsPerPoint& operator=(const PixelsPerPoint&) = delete;
    float previous;
};

// A width on screen, and the width the export draws when it differs (a selected axes'
// doubled frame is drawn plain in files).
inline void line_width(float width, float exported) {
    glLineWidth(width * pixels_per_point);
    gl2psLineWidth(exported * pixels_per_point);
}
inline void line_width(float width) { line_width(width, width); }

inline void point_size(float size) {
    glPointSize(size * pixels_per_point);
    gl2psPointSize(size * pixels_per_point);
}

inline void stipple_off() {
    glDisable(GL_LINE_STIPPLE);
    gl2psDisable(GL2PS_LINE_STIPPLE);
}

inline void stipple_on(GLushort pattern) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, pattern);
    gl2psEnable(GL2PS_LINE_STIPPLE);
}

// A stipple pattern of a line-style code: 0 draws solid.
inline void stipple(GLushort pattern) {
    if (pattern == 0) stipple_off();
    else stipple_on(pattern);
}

// Alpha blending while it lives, on screen and for the export formats that carry
// transparency; switched off again at its end. Off when not asked for.
class Blending {
public:
    explicit Blending(bool on) : on_(on) {
        if (!on_) return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl2psEnable(GL2PS_BLEND);
        gl2psBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~Blending() {
        if (!on_) return;
        glDisable(GL_BLEND);
        gl2psDisable(GL2PS_BLEND);
    }
    Blending(const Blending&) = delete;
    Blending& operator=(const Blending&) = delete;

private:
    bool on_;
};

// Whole window, unit square projection: figure-normalised coordinates.
inline void unit_square_view(int x, int y, int w, int h) {
    glViewport(x, y, w, h);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
}

// Whole window in pixels, y downwards as the window library reports positions.
inline void window_pixel_view(int w, int h) {
    glViewport(0, 0, w, h);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
}

}  // namespace liveplot::gl

// Shared pieces of the axes decorations: tick-value text and the box outline.
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <string>

namespace liveplot {

// A tick value as every decoration prints it. "%4.1f" is a minimum width: huge
// values give long labels, never cut ones.
inline std::string tick_label(double t) {
    const int n = std::snprintf(nullptr, 0, "%4.1f", t);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, "%4.1f", t);
    return s;
}

// The outline of a box in the current projection, as one line loop.
inline void draw_box(float x, float y, float w, float h) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

}  // namespace liveplot

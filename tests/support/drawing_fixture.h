// Shared set-up for drawing tests: a plotter with one axes in the test window, and the
// window position of a point in the current view.
#pragma once

#include "support/gl_test.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace liveplot::test {

// A plotter sized to the test window, with the figure, layer and axes of an allocation
// pass; `extra` runs before the plotter is switched to display mode.
template <class Build>
void open_axes(Plotter& p, Build extra) {
    p.reshape(window_width, window_height);
    p.begin_pass(allocation_pass);
    extra(p);
    p.mode = display_pass;
}

inline Axes& current_axes(Plotter& p) { return p.axes_list[static_cast<std::size_t>(p.current_axes)]; }

// Window position (pixels) of (x, y, z) under the current matrix and viewport.
inline std::array<float, 2> projected(float x, float y, float z) {
    GLdouble model[16], projection[16], wx, wy, wz;
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    gluProject(x, y, z, model, projection, view, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy)};
}

}  // namespace liveplot::test

// Three-dimensional axes: the view of the cube -1..1, its axis lines, ticks and letters.
#include "plotter.h"

#include "draw/mapping.h"
#include "draw/tick_label.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <numbers>

namespace liveplot {

namespace {

constexpr float tick_length = 1.05f;
constexpr float tick_label_at = 1.2f;
constexpr float letter_at = 1.4f;
// Half the side of the square the view shows, around the cube -1..1, before the user's zoom.
constexpr double view_half_side = 1.8;

// The cube edges that carry the axes, chosen so that they face away from the eye.
struct AxisEdges {
    float xa, ya, za;
};

AxisEdges edges_for_azimuth(float azimuth) {
    const float a = std::fmod(azimuth, 360.0f);
    if (a >= 90 && a < 180) return {1, -1, 1};
    if (a >= 180 && a < 270) return {-1, -1, 1};
    if (a >= 270 && a < 360) return {-1, 1, -1};
    return {1, 1, -1};  // below 90, negative, or not a number
}

// The ends x1, y1, z1, x2, y2, z2 of a line segment.
using Segment = std::array<float, 6>;

void vertices_of(const Segment& e) {
    glVertex3f(e[0], e[1], e[2]);
    glVertex3f(e[3], e[4], e[5]);
}

// One segment per tick, as ends_of(t) places it, all in one block of lines.
template <class EndsOf>
void draw_tick_segments(const Sequence& ticks, EndsOf ends_of) {
    glBegin(GL_LINES);
    for (const double t : ticks) vertices_of(ends_of(t));
    glEnd();
}

void set_view(const Axes& a, int window_w, int window_h) {
    const auto w = static_cast<float>(window_w), h = static_cast<float>(window_h);
    glViewport(static_cast<int>(w * a.cell_x), static_cast<int>(h * a.cell_y), static_cast<int>(a.cell_w * w),
               static_cast<int>(a.cell_h * h));
    glLoadIdentity();
    const double r = a.view.cube_scale > 0 ? view_half_side / a.view.cube_scale : view_half_side;
    glOrtho(-r, r, -r, r, -1.5, 3);
    const double az = a.azimuth * std::numbers::pi / 180;
    const double el = a.elevation * std::numbers::pi / 180;
    gluLookAt(std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el), a.camera_target[0],
              a.camera_target[1], a.camera_target[2], a.camera_up[0], a.camera_up[1], a.camera_up[2]);
}

}  // namespace

void Plotter::draw_axes_3d() {
    const Axes* a = current_axes_record();
    if (!a) return;
    set_view(*a, window_w, window_h);
    if (a->axis_on == 0) return;
    // Plain copies rather than a structured binding: lambdas below capture them.
    const AxisEdges edges = edges_for_azimuth(a->azimuth);
    const float xa = edges.xa, ya = edges.ya, za = edges.za;
    const CubeMap cx = cube_map_x(*a), cy = cube_map_y(*a), cz = cube_map_z(*a);
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    vertices_of({-1, xa, -1, 1, xa, -1});
    vertices_of({ya, -1, -1, ya, 1, -1});
    vertices_of({xa, za, -1, xa, za, 1});
    glEnd();
    draw_tick_segments(a->x_ticks, [&](double t) { return Segment{cx(t), xa, -1, cx(t), xa * tick_length, -1}; });
    draw_tick_segments(a->y_ticks, [&](double t) { return Segment{ya, cy(t), -1, ya * tick_length, cy(t), -1}; });
    draw_tick_segments(a->z_ticks, [&](double t) { return Segment{xa, za, cz(t), xa * tick_length, za, cz(t)}; });
    if (a->tick_labels_on != 0) {
        const TickLabels x = format_tick_labels(a->x_ticks), y = format_tick_labels(a->y_ticks),
                         z = format_tick_labels(a->z_ticks);
        for (std::size_t k = 0; k < a->x_ticks.size(); ++k)
            draw_string_3d(cx(a->x_ticks[k]), xa * tick_label_at, -1, x.labels[k]);
        for (std::size_t k = 0; k < a->y_ticks.size(); ++k)
            draw_string_3d(ya * tick_label_at, cy(a->y_ticks[k]), -1, y.labels[k]);
        for (std::size_t k = 0; k < a->z_ticks.size(); ++k)
            draw_string_3d(xa * tick_label_at, za, cz(a->z_ticks[k]), z.labels[k]);
    }
    draw_string_3d(0, xa * letter_at, -1, "x");
    draw_string_3d(ya * letter_at, 0, -1, "y");
    draw_string_3d(xa * letter_at, za, 0, "z");
}

}  // namespace liveplot

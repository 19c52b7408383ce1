// What the benchmarks share: the demo's projectiles, a GL window, and the demo's
// vertices laid out for bare glDrawArrays (the baseline the library is held against).
#pragma once

#include "draw/mapping.h"
#include "draw/tick_label.h"
#include "mech_solver.h"
#include "plotter.h"

#include <liveplot/window.h>

#include <GL/freeglut.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

namespace bench {

constexpr int window_width = 400;
constexpr int window_height = 300;

// The program's seventeen projectiles (angles 5..85, speed 20, step 0.01), precomputed.
inline void add_demo_projectiles(MechSolver& solver) {
    float angle = 5;
    for (int i = 0; i < 17; ++i) {
        SolverData p;
        p.set_parameters(angle, 20, 0.01f);
        solver.add_projectile(p);
        angle += 5;
    }
    solver.precompute_all();
}

// Every path flown to the ground, stepping without redisplay requests.
inline void fly_to_landing(MechSolver& solver) {
    for (SolverData& p : solver.projectiles)
        while (!p.landed) p.step();
}

// The window the program opens, so that drawing costs what it costs there: antialiased
// like the program's, or single-sampled.
inline void open_window(int& argc, char** argv, bool antialias = false) {
    glutInit(&argc, argv);
    glutInitDisplayMode(liveplot::window_display_mode(antialias));
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(window_width, window_height);
    glutCreateWindow("adf");
}

// The window resized to 640 x 480 while it lives. freeglut resizes a window only as it
// processes its events: they are processed until the window has its new size (a
// redisplay draws nothing meanwhile), and the driver takes the new size of its buffers
// at a buffer swap; else a picture drawn in it would be cut to the old size.
class LargeWindow {
public:
    LargeWindow() { resize(640, 480); }
    ~LargeWindow() { resize(window_width, window_height); }
    LargeWindow(const LargeWindow&) = delete;
    LargeWindow& operator=(const LargeWindow&) = delete;

private:
    static void resize(int w, int h) {
        glutDisplayFunc([] {});
        glutReshapeWindow(w, h);
        for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != w || glutGet(GLUT_WINDOW_HEIGHT) != h); ++i) {
            glutMainLoopEvent();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        glutSwapBuffers();
    }
};

// The demo with every path flown, in the program's window size.
inline void landed_demo(MechSolver& solver) {
    add_demo_projectiles(solver);
    fly_to_landing(solver);
    solver.reshape(window_width, window_height);
}

// The passes of one redraw up to the drawing, exactly as the frame cycle runs them:
// from `pass` (an allocation pass on the first redraw, a configuration pass on every
// later one) through limits, ticks, the boxes fitted to their text and the long lines
// reduced.
inline void scene_pass(liveplot::Plotter& p, int pass) {
    p.mode = pass;
    p.settle();
}

// The demo's lines as bare vertex arrays: per drawn axes a viewport, per primitive one
// glDrawArrays call (polylines as strips, markers as loops), the same vertices the
// library draws.
struct BareScene {
    struct Draw {
        liveplot::Color color;
        GLenum mode;
        GLint first;
        GLsizei count;
    };
    struct Box {
        GLint x, y;
        GLsizei w, h;
        std::vector<Draw> draws;
    };
    // A tick label at its figure-normalised raster position.
    struct Label {
        float x, y;
        std::string text;
    };
    std::vector<Box> boxes;
    std::vector<float> vertices;  // x, y pairs
    // With `decorations` set the scene also holds the axes' tick marks and tick labels,
    // drawn the barest way (one line pair per mark, raster position and bitmap
    // characters per label): the same primitives the library's decoration draws.
    bool decorations = false;
    std::vector<float> tick_vertices;  // x, y pairs in figure-normalised units
    std::vector<Label> labels;

    // The series of line index k; the library's lines hold them, the bare loop the model.
    using Series = std::function<std::array<const liveplot::Sequence*, 2>(std::size_t)>;

    void build(const liveplot::Plotter& p, const Series& series) {
        boxes.clear();
        vertices.clear();
        tick_vertices.clear();
        labels.clear();
        for (const liveplot::Axes& a : p.axes_list) {
            if (a.children.empty() || a.view_type != liveplot::view_2d) continue;
            add_axes(p, a, series);
            if (decorations) add_ticks(p, a);
        }
    }

    void draw() const {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vertices.data());
        for (const Box& b : boxes) {
            glViewport(b.x, b.y, b.w, b.h);
            glLoadIdentity();
            glOrtho(0, 1, 0, 1, -1, 1);
            for (const Draw& d : b.draws) {
                glColor3f(d.color[0], d.color[1], d.color[2]);
                glDrawArrays(d.mode, d.first, d.count);
            }
        }
        if (decorations) draw_ticks();
        glDisableClientState(GL_VERTEX_ARRAY);
    }

private:
    void draw_ticks() const {
        glViewport(0, 0, window_width, window_height);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glColor3f(0, 0, 0);
        glVertexPointer(2, GL_FLOAT, 0, tick_vertices.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(tick_vertices.size() / 2));
        for (const Label& l : labels) {
            glRasterPos2f(l.x, l.y);
            for (const char c : l.text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));
        }
    }

    // Tick marks along the bottom and left edges and their labels, where the library puts them.
    void add_ticks(const liveplot::Plotter& p, const liveplot::Axes& a) {
        const double w = p.window_w, h = p.window_h;
        const double px = a.position_x, py = a.position_y, pw = a.position_w, ph = a.position_h;
        const liveplot::UnitMap mx = liveplot::unit_map_x(a), my = liveplot::unit_map_y(a);
        for (const double t : a.x_ticks) {
            const auto x = static_cast<float>(px + pw * mx.fraction(t));
            tick_vertices.insert(tick_vertices.end(), {x, static_cast<float>(py), x, static_cast<float>(py + 0.01)});
            labels.push_back({static_cast<float>(x - 12 / w), static_cast<float>(py - 0.01 - 12 / h),
                              liveplot::tick_label(t)});
        }
        for (const double t : a.y_ticks) {
            const auto y = static_cast<float>(py + ph * my.fraction(t));
            tick_vertices.insert(tick_vertices.end(), {static_cast<float>(px), y, static_cast<float>(px + 0.01), y});
            labels.push_back({static_cast<float>(px - 24 / w - 0.01), static_cast<float>(y - 6 / h),
                              liveplot::tick_label(t)});
        }
    }

    GLint size() const { return static_cast<GLint>(vertices.size() / 2); }
    void vertex(float x, float y) {
        vertices.push_back(x);
        vertices.push_back(y);
    }
    void close(Box& b, liveplot::Color c, GLenum mode, GLint first) { b.draws.push_back({c, mode, first, size() - first}); }

    void add_axes(const liveplot::Plotter& p, const liveplot::Axes& a, const Series& series) {
        const auto w = static_cast<float>(p.window_w), h = static_cast<float>(p.window_h);
        Box b{static_cast<GLint>(w * a.position_x), static_cast<GLint>(h * a.position_y),
              static_cast<GLsizei>(a.position_w * w), static_cast<GLsizei>(a.position_h * h), {}};
        GLint first = size();  // the frame
        vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1);
        close(b, {0, 0, 0}, GL_LINE_LOOP, first);
        const liveplot::UnitMap mx = liveplot::unit_map_x(a), my = liveplot::unit_map_y(a);
        const float cx = 6.0f / w, cy = 6.0f / h;
        for (const int child : a.children) {
            const auto k = static_cast<std::size_t>(liveplot::index_of(child));
            const liveplot::Line& l = p.line_list[k];
            const auto [xs, ys] = series(k);
            const std::size_t n = std::min(xs->size(), ys->size());
            const liveplot::Color c = liveplot::color_spec_to_rgb(l.color);
            if (l.line_style == "-" && n > 0) {
                first = size();
                for (std::size_t i = 0; i < n; ++i) vertex(mx((*xs)[i]), my((*ys)[i]));
                close(b, c, GL_LINE_STRIP, first);
            }
            const std::vector<std::array<float, 2>>& shape = marker_offsets(l.marker);
            for (std::size_t i = 0; i < n && !shape.empty(); ++i) {
                const float px = mx((*xs)[i]), py = my((*ys)[i]);
                first = size();
                for (const auto& [ox, oy] : shape) vertex(px + ox * cx, py + oy * cy);
                close(b, c, GL_LINE_LOOP, first);
            }
        }
        boxes.push_back(std::move(b));
    }

    // The demo's two marker kinds.
    static const std::vector<std::array<float, 2>>& marker_offsets(const std::string& code) {
        static const std::vector<std::array<float, 2>> none;
        static const std::vector<std::array<float, 2>> diamond{{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        static const std::vector<std::array<float, 2>> circle = [] {
            std::vector<std::array<float, 2>> c;
            for (int j = 0; j < 20; ++j) {
                const double t = 2 * std::numbers::pi * j / 20;
                c.push_back({static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t))});
            }
            return c;
        }();
        if (code == "o") return circle;
        if (code == "d") return diamond;
        return none;
    }
};

// The series the library's own lines hold.
inline BareScene::Series line_series(const liveplot::Plotter& p) {
    return [&p](std::size_t k) -> std::array<const liveplot::Sequence*, 2> {
        return {&p.line_list[k].x_data, &p.line_list[k].y_data};
    };
}

}  // namespace bench

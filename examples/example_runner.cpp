#include "example_runner.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace examples {

namespace {

constexpr int window_width = 640;
constexpr int window_height = 480;

// GLUT callbacks are plain functions: they reach the example through these.
liveplot::Plotter* active = nullptr;
std::function<void()> idle_step;

void on_display() { active->display(); }
void on_reshape(int w, int h) { active->reshape(w, h); }
void on_keyboard(unsigned char key, int x, int y) { active->keyboard(key, x, y); }
void on_mouse(int button, int state, int x, int y) { active->mouse(button, state, x, y); }
void on_wheel(int wheel, int direction, int x, int y) { active->mouse_wheel(wheel, direction, x, y); }

// Dragging turns 3-D axes, pans or stretches the zoom box; the pointer near the left
// edge opens the layer menu, inside an axes it shows its data coordinates. Neither
// redraws by itself.
void on_motion(int x, int y) {
    active->motion(x, y);
    glutPostRedisplay();
}
void on_passive_motion(int x, int y) {
    active->passive_motion(x, y);
    glutPostRedisplay();
}

void on_idle() {
    idle_step();
    glutPostRedisplay();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// "example_bars" from "/path/to/example_bars".
std::string program_name(const char* argv0) {
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

void open_window(const std::string& title) {
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(window_width, window_height);
    glutCreateWindow(title.c_str());
}

int run_interactive(Options options) {
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_keyboard);
    glutMouseFunc(on_mouse);
    glutMouseWheelFunc(on_wheel);
    glutMotionFunc(on_motion);
    glutPassiveMotionFunc(on_passive_motion);
    if (options.step) {
        idle_step = std::move(options.step);
        glutIdleFunc(on_idle);
    }
    glutMainLoop();
    return 0;
}

// Feedback capture, which the export runs on, needs no visible pixels: the window stays hidden.
int run_export(liveplot::Plotter& plotter, const Options& options, const std::string& path) {
    glutHideWindow();
    plotter.reshape(window_width, window_height);
    if (options.step)
        for (int i = 0; i < options.steps_before_export; ++i) options.step();
    if (options.show_layer_menu) plotter.passive_motion(10, 10);
    plotter.display();
    return plotter.export_file(path) ? 0 : 1;
}

}  // namespace

int run(liveplot::Plotter& plotter, int argc, char** argv, Options options) {
    glutInit(&argc, argv);
    const std::string name = program_name(argc > 0 ? argv[0] : "example");
    std::string export_path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--export") != 0) continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "usage: %s [--export FILE.eps|.pdf|.svg|...]\n", name.c_str());
            return 2;
        }
        export_path = argv[i + 1];
    }
    active = &plotter;
    open_window(name);
    if (!export_path.empty()) return run_export(plotter, options, export_path);
    return run_interactive(std::move(options));
}

}  // namespace examples

// projectiles: seventeen projectile flights, animated and plotted live.
#include "mech_solver.h"

#include <liveplot/window.h>

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

namespace {

MechSolver solver;
bool paused = false;

constexpr float launch_speed = 20;
constexpr float time_step = 0.01f;
constexpr int projectile_count = 17;

void on_display() { solver.display(); }
void on_reshape(int width, int height) { solver.reshape(width, height); }

void on_idle() {
    if (!paused) solver.step_all();
    // Caps the simulation near 100 steps a second and idles the processor while paused.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void on_keyboard(unsigned char key, int x, int y) {
    solver.keyboard(key, x, y);
    if (key == 'c') paused = !paused;
}

void on_mouse(int button, int state, int x, int y) { solver.mouse(button, state, x, y); }
void on_wheel(int wheel, int direction, int x, int y) { solver.mouse_wheel(wheel, direction, x, y); }

// Dragging turns, pans or stretches the zoom box; the resting pointer opens the layer
// menu and shows its data coordinates. Neither redraws by itself.
void on_motion(int x, int y) {
    solver.motion(x, y);
    glutPostRedisplay();
}
void on_passive_motion(int x, int y) {
    solver.passive_motion(x, y);
    glutPostRedisplay();
}

void build_projectiles() {
    float angle = 5;
    for (int i = 0; i < projectile_count; ++i) {
        SolverData p;
        p.set_parameters(angle, launch_speed, time_step);
        solver.add_projectile(p);
        angle += 5;
    }
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    build_projectiles();
    solver.precompute_all();
    paused = true;
    glutInitDisplayMode(liveplot::window_display_mode(true));
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(400, 300);
    glutCreateWindow("adf");
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutIdleFunc(on_idle);
    glutKeyboardFunc(on_keyboard);
    glutMouseFunc(on_mouse);
    glutMouseWheelFunc(on_wheel);
    glutMotionFunc(on_motion);
    glutPassiveMotionFunc(on_passive_motion);
    glutMainLoop();
    return 0;
}

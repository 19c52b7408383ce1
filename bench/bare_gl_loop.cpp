// The animation's yardstick: the program's loop (same model, same 10 ms sleep, "c" to
// start) drawing the demo's primitives with bare glDrawArrays instead of the library.
// With --decorations it also draws the axes' tick marks and tick labels, barely; with
// --nothing it draws nothing at all.
#include "demo_support.h"

#include <chrono>
#include <thread>

namespace {

MechSolver solver;  // named as in the program, so one gdb expression reads both
bool paused = true;
bench::BareScene bare;

// Line k of the demo scene draws these series of the model (three per projectile
// above, one per projectile below).
std::array<const liveplot::Sequence*, 2> model_series(std::size_t k) {
    const std::size_t count = solver.projectiles.size();
    if (k >= 3 * count) {
        const SolverData& p = solver.projectiles[k - 3 * count];
        return {&p.time_x, &p.time_angle};
    }
    const SolverData& p = solver.projectiles[k / 3];
    if (k % 3 == 0) return {&p.path_x, &p.path_y};
    if (k % 3 == 1) return {&p.time_x, &p.time_y};
    return {&p.sim_x, &p.sim_y};
}

// With --nothing the loop clears and swaps only: the ceiling of the loop's rate.
bool nothing = false;

void on_display() {
    if (nothing) {
        glClearColor(1, 1, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        return;
    }
    bare.build(solver, model_series);
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bare.draw();
    glFlush();
    glutSwapBuffers();
}

void on_reshape(int width, int height) { solver.reshape(width, height); }

void on_idle() {
    if (!paused) solver.step_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void on_keyboard(unsigned char key, int, int) {
    if (key == 'c') paused = !paused;
    if (key == 'q') std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    bench::open_window(argc, argv, true);  // the program's window is antialiased
    bare.decorations = argc > 1 && std::string(argv[1]) == "--decorations";
    nothing = argc > 1 && std::string(argv[1]) == "--nothing";
    bench::add_demo_projectiles(solver);
    // Axes boxes, limits and styles come from one pass of the library; the loop itself
    // never calls it again.
    solver.reshape(bench::window_width, bench::window_height);
    solver.display();
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutIdleFunc(on_idle);
    glutKeyboardFunc(on_keyboard);
    glutMainLoop();
    return 0;
}

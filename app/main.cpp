// projectiles: seventeen projectile flights, animated and plotted live.
//
// Without options it opens its window (the command line goes to the window library).
// Two options write files instead, with no display needed:
//   projectiles --export PICTURE [SECONDS]   the flights after SECONDS (default 3) in any
//                                            format save writes (.eps .pdf .svg .png ...)
//   projectiles --record FILM [SECONDS]      a film of the first SECONDS (default 3) of flight
#include "mech_solver.h"

#include <liveplot/window.h>

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

MechSolver solver;
bool paused = false;

constexpr float launch_speed = 20;
constexpr float time_step = 0.01f;
constexpr int projectile_count = 17;
// Simulation steps a second in the window: one per idle turn, about every 10 ms.
constexpr int steps_per_second = 100;
constexpr int film_frames_per_second = 30;
constexpr double default_seconds = 3;
constexpr double max_seconds = 600;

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

// The picture after `seconds` of flight, or a film of them, as the window would show
// them; a failure was reported on standard error.
int write_flights(std::string_view option, const std::string& path, double seconds) {
    const int steps = static_cast<int>(seconds * steps_per_second);
    if (option == "--export") {
        for (int i = 0; i < steps; ++i) solver.advance_all();
        return liveplot::save(solver, path, 400, 300) ? 0 : 1;
    }
    // Frame n shows the flights at n / fps seconds.
    int frame = 0, done = 0;
    const auto step = [&] {
        for (const int due = frame++ * steps_per_second / film_frames_per_second; done < due; ++done)
            solver.advance_all();
    };
    const int frames = std::max(1, static_cast<int>(seconds * film_frames_per_second));
    return liveplot::record(solver, path, {.width = 400, .height = 300, .frames = frames,
                                           .frames_per_second = film_frames_per_second, .step = step});
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "--export" || option == "--record") {
        build_projectiles();
        solver.precompute_all();
        const double seconds = argc > 3 ? std::atof(argv[3]) : default_seconds;
        if (!(seconds >= 0 && seconds <= max_seconds)) {
            std::fprintf(stderr, "projectiles: %s seconds: give 0 to %g\n", argc > 3 ? argv[3] : "", max_seconds);
            return 1;
        }
        return write_flights(option, argc > 2 ? argv[2] : "", seconds);
    }
    glutInit(&argc, argv);
    build_projectiles();
    solver.precompute_all();
    paused = true;
    glutInitDisplayMode(liveplot::window_display_mode(true));
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(400, 300);
    glutCreateWindow("adf");
    solver.reuse_pictures = true;  // frames draw again only around the new points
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

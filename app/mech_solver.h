// The projectile model and the application's plotter.
#pragma once

#include "plotter.h"

#include <vector>

// One point mass launched from the origin under gravity 9.8, without drag:
// closed-form values, sampled analytic curves and an explicit Euler simulation.
class SolverData {
public:
    double dt = 0;
    double speed = 0;
    double angle = 0;
    liveplot::Sequence path_x, path_y;
    liveplot::Sequence time_x, time_y;
    liveplot::Sequence sim_x, sim_y;
    double vx = 0, vy = 0;
    liveplot::Sequence time_angle;
    double vx0 = 0, vy0 = 0;
    double apex_time = 0;
    double flight_time = 0;
    double apex_height = 0;
    double range = 0;
    double sim_time = 0;
    int step_count = 0;
    double pos_x = 0, pos_y = 0;
    bool landed = false;

    SolverData() = default;
    // A copy carries only the parameters; everything computed is produced afresh.
    SolverData(const SolverData& other);
    SolverData& operator=(const SolverData& other);
    // Moves (a growing list) keep everything, so nothing computed is lost.
    SolverData(SolverData&&) noexcept = default;
    SolverData& operator=(SolverData&&) noexcept = default;
    virtual ~SolverData() = default;

    // Launch angle in degrees, launch speed and time step.
    void set_parameters(float angle, float speed, float dt);
    // Launch velocity, apex, flight time and range; a zero step becomes flight_time / 100.
    void compute_constants();
    // Appends one analytic sample at time t.
    void sample_time(double t);
    // 256 samples from launch to just before landing.
    void sample_times();
    // The analytic trajectory at n evenly spaced horizontal positions.
    void sample_path(int n);
    // The simulation's start state, with the launch point recorded.
    void reset();
    // One explicit Euler step; records the new position until the ground is reached.
    void step();
};

// The application: seventeen projectiles and the scene that plots them.
class MechSolver : public liveplot::Plotter {
public:
    std::vector<SolverData> projectiles;

    // Appends a copy of p (its parameters only).
    void add_projectile(const SolverData& p);
    // Closed-form values, sampled curves and start state of every projectile.
    void precompute_all();
    // One simulation step of every projectile, each followed by a redisplay request.
    void step_all();
    // One simulation step of every projectile, with no window to ask for a redraw
    // (pictures and films drawn without one).
    void advance_all();
    // The largest range / apex height, -1 without projectiles.
    float max_range() const;
    float max_apex_height() const;

    void scene() override;

private:
    // Axis limits of the upper area, computed on the first scene call.
    bool limits_known = false;
    float range_limit = 0;
    float height_limit = 0;
};

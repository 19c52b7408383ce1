// The projectile model: closed-form values, sampled curves and Euler stepping.
#include "mech_solver.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

// The same constant appears as 4.9 (half of 9.8) in sample_path, so changing it here alone would
// make path_y disagree with the other curves.
constexpr double gravity = 9.8;
constexpr double pi = 3.141592653589793;
// sample_times spaces 256 samples by flight_time / 256, so the last one falls at 255/256 of the
// flight, just short of landing.
constexpr int time_samples = 256;
constexpr int path_samples = 256;

}  // namespace

// Only dt, speed and angle are copied; the sequences start empty and the other fields take their
// defaults, so a copy needs precompute_all before it is drawn.
SolverData::SolverData(const SolverData& other) : dt(other.dt), speed(other.speed), angle(other.angle) {}

SolverData& SolverData::operator=(const SolverData& other) {
    // SolverData(other) is a temporary, so this calls the defaulted move assignment, replacing
    // every computed series of the target with empty ones.
    if (this != &other) *this = SolverData(other);
    return *this;
}

void SolverData::set_parameters(float new_angle, float new_speed, float new_dt) {
    angle = new_angle;
    speed = new_speed;
    dt = new_dt;
}

void SolverData::compute_constants() {
    // Example at 45° and speed 20: vx0 = vy0 ≈ 14.142, apex_time ≈ 1.443, flight_time ≈ 2.886,
    // apex_height ≈ 10.204, range = 400 / 9.8 ≈ 40.816.
    const double theta = angle * pi / 180;
    vx0 = speed * std::cos(theta);
    vy0 = speed * std::sin(theta);
    apex_time = vy0 / gravity;
    flight_time = apex_time + apex_time;
    apex_height = (vy0 * vy0 * 0.5) / gravity;
    range = speed * speed * std::sin(2 * angle * pi / 180) / gravity;
    // At 45° a zero step becomes about 0.0289; the demo passes 0.01, which is kept.
    if (dt == 0) dt = flight_time / 100;
}

void SolverData::sample_time(double t) {
    time_x.push_back(vx0 * t);
    time_y.push_back(vy0 * t - (t * gravity * t) * 0.5);
    // The flight direction in degrees goes from +angle at launch to about -angle at landing, which
    // is why the scene's lower axes span ±(angle + 10).
    time_angle.push_back(std::atan((vy0 - gravity * t) / vx0) * 180 / pi);
}

void SolverData::sample_times() {
    for (int i = 0; i < time_samples; ++i) sample_time(i * (flight_time / time_samples));
}

void SolverData::sample_path(int n) {
    const int m = n >= 1 ? n : 1;
    liveplot::Sequence xs(static_cast<std::size_t>(m), 0.0);
    // A single point sits at the launch (the spacing would be 0 / 0).
    for (int i = 1; i < m; ++i) xs[static_cast<std::size_t>(i)] = i * range / (m - 1);
    path_x = std::move(xs);
    path_y.resize(static_cast<std::size_t>(m));
    const double tan_theta = std::tan(pi * angle / 180);
    // k is g / (2·vx0²); at 45°, k = 0.0245, and y returns to about 0 at x = 40.816.
    const double k = (4.9 / vx0) / vx0;
    for (std::size_t i = 0; i < path_x.size(); ++i) path_y[i] = path_x[i] * tan_theta - (k * path_x[i]) * path_x[i];
}

void SolverData::reset() {
    vx = vx0;
    vy = vy0;
    // These calls append and do not clear, so a second reset keeps the earlier path and adds
    // another origin.
    sim_x.push_back(0);
    sim_y.push_back(0);
    landed = false;
    step_count = 0;
    sim_time = 0;
    pos_x = 0;
    pos_y = 0;
}

// Position moves with the current velocity before vy is lowered; a step that goes below ground is
// not recorded, so the last stored point stays above it.
void SolverData::step() {
    if (landed) return;
    step_count += 1;
    pos_x += vx * dt;
    sim_time = step_count * dt;
    pos_y += vy * dt;
    if (pos_y < 0) {
        landed = true;
        pos_y = 0;
        return;
    }
    vy -= dt * gravity;
    sim_x.push_back(pos_x);
    sim_y.push_back(pos_y);
}

void MechSolver::add_projectile(const SolverData& p) { projectiles.push_back(p); }

// compute_constants must run first, because the sampling and reset read vx0, vy0, range and
// flight_time.
void MechSolver::precompute_all() {
    for (SolverData& p : projectiles) {
        p.compute_constants();
        p.sample_times();
        p.sample_path(path_samples);
        p.reset();
    }
}

void MechSolver::step_all() {
    for (SolverData& p : projectiles) {
        p.step();
        glutPostRedisplay();
    }
}

void MechSolver::advance_all() {
    for (SolverData& p : projectiles) p.step();
}

float MechSolver::max_range() const {
    // The start value of -1 is returned when there are no projectiles; equal values also replace
    // best.
    float best = -1;
    for (const SolverData& p : projectiles)
        if (!(best > p.range)) best = static_cast<float>(p.range);
    return best;
}

float MechSolver::max_apex_height() const {
    float best = -1;
    for (const SolverData& p : projectiles)
        if (!(best > p.apex_height)) best = static_cast<float>(p.apex_height);
    return best;
}

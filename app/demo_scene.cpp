// The demo scene: trajectories above, directions of flight below.
#include "mech_solver.h"

#include <string>
#include <vector>

namespace {

using Restyle = std::vector<std::string>;

// Extra codes for the simulated path (upper area), by projectile index.
const std::vector<Restyle> marker_restyles = {{"r"}, {"g"}, {"b"}, {"r"}, {"g", "o"}, {"b", "d"}};
// Extra codes for the direction-of-flight line (lower area), by projectile index.
const std::vector<Restyle> direction_restyles = {{"r"}, {"g"}, {"b"}, {"r"}, {"g", "o"}};

void restyle(liveplot::Plotter& plotter, const std::vector<Restyle>& table, std::size_t index) {
    if (index >= table.size()) return;
    for (const std::string& code : table[index]) plotter.set(code);
}

}  // namespace

void MechSolver::scene() {
    subplot(2, 1, 1);
    if (!limits_known) {
        range_limit = max_range();
        height_limit = max_apex_height();
        limits_known = true;
    }
    const double range = range_limit;
    const double height = height_limit;
    axis(0, range * 1.01, 0, 0.05 * height + height);
    if (projectiles.empty()) return;

    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        const SolverData& p = projectiles[i];
        plot(p.path_x, p.path_y);
        set("r");
        plot(p.time_x, p.time_y);
        set("g");
        plot(p.sim_x, p.sim_y);
        set("b");
        set("o");
        restyle(*this, marker_restyles, i);
    }
    // One axes per projectile, all in the same lower cell, drawn on top of each other.
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        const SolverData& p = projectiles[i];
        subplot(2, 1, 2);
        axis(0, range, -p.angle - 10, p.angle + 10);
        plot(p.time_x, p.time_angle);
        restyle(*this, direction_restyles, i);
    }
}

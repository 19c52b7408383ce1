// The demo scene: trajectories above, directions of flight below.
#include "mech_solver.h"

void MechSolver::scene() {
    // PLACEHOLDER until the demo scene lands.
}

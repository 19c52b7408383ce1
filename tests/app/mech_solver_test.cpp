// The projectile model: closed-form values, sampled curves, Euler stepping, the list.
#include "mech_solver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the preparing steps in turn: the constants come first because the sampling and dt use
// flight_time and range; reset records the launch point, so sim_x starts with one entry.
SolverData precomputed(float angle, float speed = 20, float dt = 0.01f) {
    SolverData p;
    p.set_parameters(angle, speed, dt);
    p.compute_constants();
    p.sample_times();
    p.sample_path(256);
    p.reset();
    return p;
}

// The 100000 cap ends a flight that never lands; the fatal assertion returns only from this
// helper, so the calling test goes on.
void fly_until_landed(SolverData& p) {
    for (int i = 0; i < 100000 && !p.landed; ++i) p.step();
    ASSERT_TRUE(p.landed);
}

}  // namespace

TEST(SolverData, ClosedFormValuesAt45Degrees) {
    const SolverData p = precomputed(45);
    // 20 cos 45 = 14.142; apex_time = vy0 / 9.8 = 1.4431 and the flight twice that; apex_height =
    // vy0^2 / 19.6 = 10.204; range = vx0 x flight_time = 40.816.
    EXPECT_NEAR(p.vx0, 14.142, 1e-3);
    EXPECT_DOUBLE_EQ(p.vx0, p.vy0);
    EXPECT_NEAR(p.apex_time, 1.4431, 1e-4);
    EXPECT_NEAR(p.flight_time, 2.8862, 1e-4);
    EXPECT_NEAR(p.apex_height, 10.204, 1e-3);
    EXPECT_NEAR(p.range, 40.816, 1e-3);
}

TEST(SolverData, ParametersAreStoredInSinglePrecision) {
    SolverData p;
    p.set_parameters(45, 20, 0.01f);
    // 0.01f widened to double is 0.009999999776482582, so dt equals that exactly and not 0.01.
    EXPECT_EQ(p.dt, 0.009999999776482582);
    EXPECT_EQ(p.angle, 45.0);
    EXPECT_EQ(p.speed, 20.0);
}

TEST(SolverData, ZeroTimeStepBecomesAHundredthOfTheFlight) {
    SolverData p;
    // At 30 degrees flight_time = 2 x 10 / 9.8 = 2.0408 s, so dt becomes 0.020408.
    p.set_parameters(30, 20, 0);
    p.compute_constants();
    EXPECT_DOUBLE_EQ(p.dt, p.flight_time / 100);
}

TEST(SolverData, TimeSamplesStopOneStepShortOfLanding) {
    SolverData p = precomputed(60);
    ASSERT_EQ(p.time_x.size(), 256u);
    ASSERT_EQ(p.time_y.size(), 256u);
    ASSERT_EQ(p.time_angle.size(), 256u);
    EXPECT_EQ(p.time_x[0], 0);
    EXPECT_EQ(p.time_y[0], 0);
    EXPECT_NEAR(p.time_angle[0], 60, 1e-9);  // launch direction
    // The samples sit at k x flight_time / 256 for k = 0..255, so the last one is 255/256 of the
    // way through the flight, not at landing.
    const double last_t = 255 * (p.flight_time / 256);
    EXPECT_DOUBLE_EQ(p.time_x.back(), p.vx0 * last_t);
    EXPECT_GT(p.time_y.back(), 0);  // still above the ground
    EXPECT_LT(p.time_angle.back(), -59);  // nearly the mirrored launch direction
    p.sample_times();
    EXPECT_EQ(p.time_x.size(), 512u);  // calling again keeps growing
}

TEST(SolverData, PathRunsFromLaunchToLanding) {
    for (float angle : {5.0f, 45.0f, 85.0f}) {
        SCOPED_TRACE(angle);
        const SolverData p = precomputed(angle);
        ASSERT_EQ(p.path_x.size(), 256u);
        ASSERT_EQ(p.path_y.size(), 256u);
        EXPECT_EQ(p.path_x.front(), 0);
        // Exact equality: the path's last x is range itself. Index 128 of 256 points spaced range
        // / 255 lies just past mid-range, hence the tolerance.
        EXPECT_EQ(p.path_x.back(), p.range);
        EXPECT_EQ(p.path_y.front(), 0);
        EXPECT_NEAR(p.path_y.back(), 0, 1e-9);
        EXPECT_NEAR(p.path_y[128] , p.apex_height, 1e-3 * p.apex_height + 1e-3);  // close to mid-range
    }
}

TEST(SolverData, PathWithAtMostOnePointIsTheLaunchPoint) {
    // One point, none, or a negative count all leave only the launch point; two points give the
    // launch and landing x.
    for (int n : {1, 0, -7}) {
        SCOPED_TRACE(n);
        SolverData p = precomputed(30);
        p.sample_path(n);
        EXPECT_EQ(p.path_x, liveplot::Sequence{0.0});
        EXPECT_EQ(p.path_y, liveplot::Sequence{0.0});
    }
    SolverData p = precomputed(30);
    p.sample_path(2);
    EXPECT_EQ(p.path_x, (liveplot::Sequence{0.0, p.range}));
}

TEST(SolverData, FirstStepMovesWithTheLaunchVelocity) {
    SolverData p = precomputed(45);
    EXPECT_EQ(p.sim_x, liveplot::Sequence{0.0});
    EXPECT_EQ(p.sim_y, liveplot::Sequence{0.0});
    p.step();
    ASSERT_EQ(p.sim_x.size(), 2u);
    // Explicit Euler: the position moves with the velocity from before the step, and vy is lowered
    // by dt x 9.8 only afterwards.
    EXPECT_DOUBLE_EQ(p.sim_x[1], p.vx0 * p.dt);
    EXPECT_DOUBLE_EQ(p.sim_y[1], p.vy0 * p.dt);
    EXPECT_DOUBLE_EQ(p.vy, p.vy0 - p.dt * 9.8);  // velocity after the position
    EXPECT_EQ(p.vx, p.vx0);
    EXPECT_EQ(p.step_count, 1);
    EXPECT_DOUBLE_EQ(p.sim_time, p.dt);
}

TEST(SolverData, LandingStepRecordsNothingAndLaterStepsDoNothing) {
    SolverData p = precomputed(30);
    fly_until_landed(p);
    const std::size_t recorded = p.sim_x.size();
    EXPECT_EQ(recorded, p.sim_y.size());
    // reset records the launch point and each step but the landing one adds a point, so the count
    // of points equals step_count.
    EXPECT_EQ(recorded, static_cast<std::size_t>(p.step_count));  // launch point + every step but the last
    EXPECT_GE(p.sim_y.back(), 0);
    EXPECT_EQ(p.pos_y, 0);
    EXPECT_GT(p.pos_x, p.sim_x.back());  // the landing position is not recorded
    EXPECT_LT(recorded, 410u);
    EXPECT_NEAR(p.sim_x.back(), p.range, 0.5);
    const double vy = p.vy;
    const int steps = p.step_count;
    // Once landed, step changes no count, series or velocity.
    p.step();
    EXPECT_EQ(p.step_count, steps);
    EXPECT_EQ(p.sim_x.size(), recorded);
    EXPECT_EQ(p.vy, vy);
}

TEST(SolverData, ResetRecordsTheLaunchPointAgainWithoutClearing) {
    SolverData p = precomputed(30);
    p.step();
    p.step();
    p.reset();
    // Launch point, two steps, then a second launch point appended: 4 entries.
    EXPECT_EQ(p.sim_x.size(), 4u);
    EXPECT_EQ(p.sim_x.back(), 0);
    EXPECT_EQ(p.step_count, 0);
    EXPECT_EQ(p.pos_x, 0);
    EXPECT_EQ(p.vy, p.vy0);
    EXPECT_FALSE(p.landed);
}

TEST(SolverData, CopyCarriesOnlyTheParametersMoveKeepsEverything) {
    SolverData original = precomputed(40);
    original.step();
    // A copy takes only angle, speed and dt; derived values are zero and every series is empty.
    const SolverData copy(original);
    EXPECT_EQ(copy.angle, original.angle);
    EXPECT_EQ(copy.speed, original.speed);
    EXPECT_EQ(copy.dt, original.dt);
    EXPECT_EQ(copy.range, 0);
    EXPECT_EQ(copy.step_count, 0);
    EXPECT_TRUE(copy.sim_x.empty());
    EXPECT_TRUE(copy.path_x.empty());

    SolverData assigned = precomputed(10);
    // Copy assignment likewise drops the target's series and constants.
    assigned = original;
    EXPECT_EQ(assigned.angle, original.angle);
    EXPECT_TRUE(assigned.time_x.empty());
    EXPECT_EQ(assigned.vx0, 0);

    // Moving keeps the series and constants: two simulated points, 256 time samples.
    const SolverData moved(std::move(original));
    EXPECT_EQ(moved.sim_x.size(), 2u);
    EXPECT_EQ(moved.time_x.size(), 256u);
    EXPECT_GT(moved.range, 0);
}

TEST(MechSolver, AddedProjectilesCarryOnlyTheirParameters) {
    MechSolver solver;
    // add_projectile stores a copy, which carries only the parameters, so precompute_all has to
    // run after adding.
    solver.add_projectile(precomputed(20));
    ASSERT_EQ(solver.projectiles.size(), 1u);
    EXPECT_EQ(solver.projectiles[0].angle, 20);
    EXPECT_TRUE(solver.projectiles[0].time_x.empty());
}

TEST(MechSolver, PrecomputeKeepsEverythingAsTheListGrows) {
    MechSolver solver;
    for (float a : {10.0f, 20.0f, 30.0f}) {
        SolverData p;
        p.set_parameters(a, 20, 0.01f);
        solver.add_projectile(p);
    }
    solver.precompute_all();
    for (const SolverData& p : solver.projectiles) {
        EXPECT_EQ(p.time_x.size(), 256u);
        EXPECT_EQ(p.path_x.size(), 256u);
        EXPECT_EQ(p.sim_x.size(), 1u);
        EXPECT_GT(p.range, 0);
    }
    SolverData late;
    late.set_parameters(50, 20, 0.01f);
    solver.add_projectile(late);  // may reallocate: the earlier projectiles move
    EXPECT_EQ(solver.projectiles[0].time_x.size(), 256u);
    EXPECT_GT(solver.projectiles[2].range, 0);
}

TEST(MechSolver, LimitsAreTheLargestRangeAndApexHeight) {
    MechSolver solver;
    // An empty list gives -1 for both.
    EXPECT_EQ(solver.max_range(), -1.0f);
    EXPECT_EQ(solver.max_apex_height(), -1.0f);
    for (float a : {30.0f, 45.0f, 85.0f}) {
        SolverData p;
        p.set_parameters(a, 20, 0.01f);
        solver.add_projectile(p);
    }
    solver.precompute_all();
    // Of 30, 45 and 85 degrees at 20 m/s, 45 flies farthest and 85 highest: 400 sin^2 85 / 19.6 =
    // 20.253; the results are compared as floats.
    EXPECT_EQ(solver.max_range(), static_cast<float>(solver.projectiles[1].range));
    EXPECT_EQ(solver.max_apex_height(), static_cast<float>(solver.projectiles[2].apex_height));
    EXPECT_NEAR(solver.max_apex_height(), 20.253, 1e-3);
}

TEST(MechSolver, StepAllAdvancesEveryProjectile) {
    MechSolver solver;
    for (float a : {10.0f, 80.0f}) {
        SolverData p;
        p.set_parameters(a, 20, 0.01f);
        solver.add_projectile(p);
    }
    solver.precompute_all();
    solver.step_all();
    solver.step_all();
    for (const SolverData& p : solver.projectiles) {
        // Each step_all steps every projectile once: the launch point plus two points.
        EXPECT_EQ(p.step_count, 2);
        EXPECT_EQ(p.sim_x.size(), 3u);
    }
}

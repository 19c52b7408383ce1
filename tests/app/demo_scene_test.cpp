// The demo scene: its axes and lines, their limits and styles.
#include "mech_solver.h"
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <string>

using namespace liveplot;

namespace {

// Seventeen flights at 5, 10, ..., 85 degrees: SetUp's angle starts at 5 and grows by 5 each turn,
// so i = 16 gets 85.
constexpr std::size_t count = 17;
constexpr std::size_t upper = 2;  // after the frame cycle's two axes

// The program's seventeen projectiles, angles 5 to 85, drawn once.
class DemoScene : public ::testing::Test {
protected:
    MechSolver solver;

    // The projectiles are precomputed before the first display, so the limits and series it reads
    // already hold the closed-form values; reshape gives the 400 x 300 size before drawing.
    void SetUp() override {
        float angle = 5;
        for (std::size_t i = 0; i < count; ++i, angle += 5) {
            SolverData p;
            p.set_parameters(angle, 20, 0.01f);
            solver.add_projectile(p);
        }
        solver.precompute_all();
        solver.reshape(400, 300);
        solver.display();
    }

    // The lower axes follow the upper one, one per projectile: lower(0) is axes_list[3], lower(16)
    // is axes_list[19].
    const Axes& lower(std::size_t i) const { return solver.axes_list.at(upper + 1 + i); }
    // The first 3 * count lines come in threes per projectile: which = 0 the sampled path, 1 the
    // time curve, 2 the simulated path.
    const Line& upper_line(std::size_t i, std::size_t which) const { return solver.line_list.at(3 * i + which); }
    // After the 51 upper lines comes one direction line per projectile: lower_line(0) is
    // line_list[51].
    const Line& lower_line(std::size_t i) const { return solver.line_list.at(3 * count + i); }
};

struct Style {
    std::string color, line_style, marker;
};

// EXPECT rather than ASSERT, so every wrong field of a line is reported, not just the first.
void expect_style(const Line& line, const Style& style) {
    EXPECT_EQ(line.color, style.color);
    EXPECT_EQ(line.line_style, style.line_style);
    EXPECT_EQ(line.marker, style.marker);
}

}  // namespace

TEST_F(DemoScene, EighteenAxesAndSixtyEightLinesWithTheirHandles) {
    ASSERT_EQ(solver.axes_list.size(), upper + 1 + count);
    for (std::size_t i = upper; i < solver.axes_list.size(); ++i) EXPECT_EQ(solver.axes_list[i].handle, int(i) * 100 + 2);
    ASSERT_EQ(solver.line_list.size(), 4 * count);
    for (std::size_t i = 0; i < solver.line_list.size(); ++i) EXPECT_EQ(solver.line_list[i].handle, int(i) * 100 + 3);
    // The upper axes owns all 51 upper lines; each lower axes owns only its own direction line,
    // e.g. lower(0) holds handle 5103.
    EXPECT_EQ(solver.axes_list[upper].children.size(), 3 * count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(lower(i).children, std::vector<int>{int(3 * count + i) * 100 + 3});
    // A steady redraw matches everything again.
    solver.display();
    EXPECT_EQ(solver.axes_list.size(), upper + 1 + count);
    EXPECT_EQ(solver.line_list.size(), 4 * count);
}

TEST_F(DemoScene, UpperAreaFitsTheWidestAndHighestFlight) {
    const Axes& a = solver.axes_list[upper];
    const double r = solver.max_range(), h = solver.max_apex_height();
    EXPECT_EQ(a.x_lim_min, 0);
    EXPECT_EQ(a.x_lim_max, r * 1.01);
    EXPECT_EQ(a.y_lim_min, 0);
    // The x limit is 1% beyond the widest range and the y limit 5% above the highest apex. At 20
    // m/s the widest is the 45-degree flight (40.816 -> 41.224) and the highest the 85-degree one
    // (20.253 -> 21.266).
    EXPECT_EQ(a.y_lim_max, 0.05 * h + h);
    EXPECT_NEAR(a.x_lim_max, 41.224, 1e-3);
    EXPECT_NEAR(a.y_lim_max, 21.266, 1e-3);
    EXPECT_EQ(a.position_y, lower(0).position_y + 0.5f);  // stacked above the lower cell
}

TEST_F(DemoScene, LowerAreasSpanEachLaunchAngle) {
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = solver.projectiles[i].angle;
        EXPECT_EQ(lower(i).x_lim_max, static_cast<double>(solver.max_range()));
        // The y limits are the launch angle plus 10 either way, in degrees.
        EXPECT_EQ(lower(i).y_lim_min, -angle - 10);
        EXPECT_EQ(lower(i).y_lim_max, angle + 10);
        EXPECT_EQ(lower(i).position_y, lower(0).position_y);  // all in one cell
    }
    EXPECT_EQ(lower(5).y_lim_min, -40);  // the 30-degree flight
    EXPECT_EQ(lower(5).y_lim_max, 40);
}

TEST_F(DemoScene, NetStylesByIndex) {
    // Indexed by min(i, 6), so projectiles 6 to 16 all expect the last entry; only projectile 5
    // expects the "d" marker.
    const Style markers[] = {{"r", "none", "o"}, {"g", "none", "o"}, {"b", "none", "o"}, {"r", "none", "o"},
                             {"g", "none", "o"}, {"b", "none", "d"}, {"b", "none", "o"}};
    // Indexed by min(i, 5); projectile 4 expects green "o" markers with no line.
    const Style directions[] = {{"r", "-", "none"}, {"g", "-", "none"}, {"b", "-", "none"},
                                {"r", "-", "none"}, {"g", "none", "o"}, {"b", "-", "none"}};
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        expect_style(upper_line(i, 0), {"r", "-", "none"});
        expect_style(upper_line(i, 1), {"g", "-", "none"});
        expect_style(upper_line(i, 2), markers[std::min<std::size_t>(i, 6)]);
        expect_style(lower_line(i), directions[std::min<std::size_t>(i, 5)]);
    }
}

TEST_F(DemoScene, LinesCarryTheProjectilesSeries) {
    const SolverData& p = solver.projectiles[3];
    EXPECT_EQ(upper_line(3, 0).x_data, p.path_x);
    EXPECT_EQ(upper_line(3, 1).y_data, p.time_y);
    EXPECT_EQ(upper_line(3, 2).x_data, Sequence{0.0});  // only the launch point so far
    EXPECT_EQ(lower_line(3).y_data, p.time_angle);
    // One step adds one simulated point, and the next display hands it to the third line.
    solver.step_all();
    solver.display();
    EXPECT_EQ(upper_line(3, 2).x_data, p.sim_x);  // the simulated path grows on screen
    EXPECT_EQ(upper_line(3, 2).x_data.size(), 2u);
}

TEST_F(DemoScene, LimitsAreKeptFromTheFirstCall) {
    const double first = solver.axes_list[upper].x_lim_max;
    solver.projectiles[0].range = 1000;  // a later change does not move the limits
    solver.display();
    EXPECT_EQ(solver.axes_list[upper].x_lim_max, first);
}

TEST(DemoSceneWithoutProjectiles, OnlyTheUpperAxesWithDecreasingLimits) {
    MechSolver solver;
    solver.reshape(400, 300);
    solver.display();
    // With no projectiles max_range and max_apex_height give -1, so the limits come out as -1 x
    // 1.01 and -1 x 1.05.
    ASSERT_EQ(solver.axes_list.size(), upper + 1);
    EXPECT_TRUE(solver.line_list.empty());
    const Axes& a = solver.axes_list[upper];
    EXPECT_EQ(a.x_lim_min, 0);
    EXPECT_NEAR(a.x_lim_max, -1.01, 1e-12);
    EXPECT_EQ(a.y_lim_min, 0);
    EXPECT_NEAR(a.y_lim_max, -1.05, 1e-12);
}

TEST(DemoSceneLimits, EachSolverKeepsItsOwn) {
    MechSolver empty, one;
    empty.reshape(400, 300);
    empty.display();  // computes -1 limits for this object only
    SolverData p;
    p.set_parameters(45, 20, 0.01f);
    one.add_projectile(p);
    one.precompute_all();
    one.reshape(400, 300);
    one.display();
    // The 45-degree range of 40.816 times 1.01: the -1 limits computed for `empty` do not reach
    // this solver.
    EXPECT_NEAR(one.axes_list.at(upper).x_lim_max, 40.816 * 1.01, 1e-3);
}

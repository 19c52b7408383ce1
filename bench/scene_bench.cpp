// One configuration pass of the demo scene with every path flown, against one copy of
// the demo's series, which is what the lines must keep.
#include "demo_support.h"

#include <benchmark/benchmark.h>

namespace {

// The series the demo passes to its 68 plot calls, in call order.
std::vector<std::array<const liveplot::Sequence*, 2>> demo_series(const MechSolver& s) {
    std::vector<std::array<const liveplot::Sequence*, 2>> all;
    for (const SolverData& p : s.projectiles) {
        all.push_back({&p.path_x, &p.path_y});
        all.push_back({&p.time_x, &p.time_y});
        all.push_back({&p.sim_x, &p.sim_y});
    }
    for (const SolverData& p : s.projectiles) all.push_back({&p.time_x, &p.time_angle});
    return all;
}

struct FlownDemo {
    MechSolver solver;
    FlownDemo() {
        bench::landed_demo(solver);
        bench::scene_pass(solver, liveplot::allocation_pass);  // the first redraw; every later pass matches
    }
};

void BM_ScenePass(benchmark::State& state) {
    FlownDemo demo;
    for (auto _ : state) {
        bench::scene_pass(demo.solver, liveplot::configuration_pass);
        benchmark::ClobberMemory();
    }
}

// The copy into the lines' storage that the store must make of every series.
void BM_CopySeriesOnce(benchmark::State& state) {
    FlownDemo demo;
    const auto series = demo_series(demo.solver);
    std::vector<std::array<liveplot::Sequence, 2>> stored(series.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < series.size(); ++k) {
            stored[k][0] = *series[k][0];
            stored[k][1] = *series[k][1];
        }
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ScenePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopySeriesOnce)->Unit(benchmark::kMicrosecond);

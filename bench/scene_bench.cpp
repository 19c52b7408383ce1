// One configuration pass of the demo scene with every path flown, against copying the
// demo's series twice, which is what its by-value plotting calls force.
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
        bench::scene_pass(solver, liveplot::allocation_pass);  // as on the first redraw; every later pass matches
        bench::scene_pass(solver, liveplot::configuration_pass);
    }
};

void BM_ScenePass(benchmark::State& state) {
    FlownDemo demo;
    for (auto _ : state) {
        bench::scene_pass(demo.solver, liveplot::configuration_pass);
        benchmark::ClobberMemory();
    }
}

// A by-value parameter copy, then the copy into the line's storage, for every series.
void BM_CopySeriesTwice(benchmark::State& state) {
    FlownDemo demo;
    const auto series = demo_series(demo.solver);
    std::vector<std::array<liveplot::Sequence, 2>> stored(series.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < series.size(); ++k) {
            liveplot::Sequence x = *series[k][0];
            liveplot::Sequence y = *series[k][1];
            stored[k][0] = x;
            stored[k][1] = y;
        }
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ScenePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopySeriesTwice)->Unit(benchmark::kMicrosecond);

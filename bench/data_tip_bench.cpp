// Finding the data tip's point: a binary search over increasing x, then at most 4096
// points measured around the pointer, against measuring every point of the line (the
// scan the search avoids). A line whose x goes back and forth has no search: its 4096
// measured points are spread over the whole line.
#include "interact/data_tips.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

namespace {

// A line of n points over x 0..1, y a slow wave, in axes 0..1 x -1..1 drawn in 600 x 400 pixels.
struct Wave {
    liveplot::Line line;
    liveplot::Axes axes;
    explicit Wave(std::size_t n, bool increasing) {
        line.x_data.resize(n);
        line.y_data.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const double x = static_cast<double>(k) / static_cast<double>(n);
            line.x_data[k] = x;
            line.y_data[k] = 0.5 * (x - 0.5);
        }
        line.x_increasing = increasing ? 1 : 0;
        axes.x_lim_min = 0;
        axes.x_lim_max = 1;
        axes.y_lim_min = -1;
        axes.y_lim_max = 1;
    }
};

void nearest(benchmark::State& state, bool increasing) {
    const Wave w(static_cast<std::size_t>(state.range(0)), increasing);
    for (auto _ : state) {
        // The pointer on the line at x = 0.3: y = -0.1, 0.45 of the box up.
        auto k = liveplot::nearest_point(w.line, w.axes, 600, 400, {180, 180}, 5);
        benchmark::DoNotOptimize(k);
    }
}

void BM_NearestPointIncreasingX(benchmark::State& state) { nearest(state, true); }
void BM_NearestPointUnorderedX(benchmark::State& state) { nearest(state, false); }

// The baseline: the pixel distance of every point to the pointer, the nearest kept.
void BM_ScanEveryPoint(benchmark::State& state) {
    const Wave w(static_cast<std::size_t>(state.range(0)), true);
    for (auto _ : state) {
        std::size_t best = 0;
        double best_distance = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < w.line.x_data.size(); ++k) {
            const double d = std::hypot(w.line.x_data[k] * 600 - 180, (w.line.y_data[k] + 1) * 200 - 180);
            if (d < best_distance) {
                best_distance = d;
                best = k;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

}  // namespace

BENCHMARK(BM_NearestPointIncreasingX)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestPointUnorderedX)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanEveryPoint)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

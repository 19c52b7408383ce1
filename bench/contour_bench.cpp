// Contour lines and filled contours of sin(x)·cos(y) over [0, 10]² with 10 levels (10 bands
// between 11 levels for the filled ones), on grids of growing size.
#include "plotter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Grid coordinates, values over the grid, and the line levels shared by one benchmark.
struct Field {
    liveplot::Sequence x, y, levels;
    liveplot::Matrix Z;
};

Field wave_field(std::size_t n) {
    Field f;
    // The divisor is n - 1, so n must be at least 2; for n = 200 the spacing is 10 / 199 ≈ 0.0503.
    for (std::size_t k = 0; k < n; ++k) f.x.push_back(10.0 * static_cast<double>(k) / static_cast<double>(n - 1));
    f.y = f.x;
    f.Z.assign(n, liveplot::Sequence(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) f.Z[i][j] = std::sin(f.x[j]) * std::cos(f.y[i]);
    // Ten levels from -0.9 to 0.9 in steps of 0.2.
    for (int l = 0; l < 10; ++l) f.levels.push_back(-0.9 + 0.2 * l);
    return f;
}

// Polyline points of a contour matrix, header columns left out.
double points_in(const liveplot::Matrix& lines) {
    double points = 0;
    // Each header column's second row is read as its point count, and k jumps past that many
    // columns to the next header.
    for (std::size_t k = 0; k < lines[1].size(); k += static_cast<std::size_t>(lines[1][k]) + 1) points += lines[1][k];
    return points;
}

void BM_ContourLines(benchmark::State& state) {
    const Field f = wave_field(static_cast<std::size_t>(state.range(0)));
    liveplot::Matrix lines;
    for (auto _ : state) {
        lines = liveplot::contour_lines(f.x, f.y, f.Z, f.levels);
        benchmark::DoNotOptimize(lines.data());
    }
    // Counted once from the last iteration's result, outside the timed loop.
    state.counters["points"] = points_in(lines);
}

void BM_FilledContours(benchmark::State& state) {
    const Field f = wave_field(static_cast<std::size_t>(state.range(0)));
    liveplot::Sequence levels;
    // Eleven bounds from -1 to 1 make the ten bands.
    for (int l = 0; l <= 10; ++l) levels.push_back(-1.0 + 0.2 * l);
    std::vector<liveplot::FilledBand> bands;
    for (auto _ : state) {
        bands = liveplot::filled_contours(f.x, f.y, f.Z, levels);
        benchmark::DoNotOptimize(bands.data());
    }
    double points = 0;
    for (const auto& b : bands)
        for (const auto& r : b.rings) points += static_cast<double>(r.size());
    state.counters["points"] = points;
}

}  // namespace

BENCHMARK(BM_ContourLines)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledContours)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

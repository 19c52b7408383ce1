// Scatter plots and images against the primitives they replace: 100,000 points with a
// colour and size each against the same points as a plain marker line, and a 1000 x 1000
// matrix whose values change every frame as an image against the pseudo-colour grid.
#include "demo_support.h"
#include "window_main.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr std::size_t scatter_points = 100'000;
constexpr std::size_t matrix_side = 1000;

struct Points : liveplot::Plotter {
    liveplot::Sequence x, y, sizes, values;
    bool as_scatter;
    explicit Points(bool scatter) : as_scatter(scatter) {
        for (std::size_t k = 0; k < scatter_points; ++k) {
            const double t = static_cast<double>(k);
            // A spiral: the angle grows by 0.7 per point and the radius as sqrt(k).
            x.push_back(std::sin(t * 0.7) * std::sqrt(t));
            y.push_back(std::cos(t * 0.7) * std::sqrt(t));
            // Sizes cycle through 3 to 7.
            sizes.push_back(3 + static_cast<double>(k % 5));
            values.push_back(std::sin(t * 1e-3));
        }
        // One full redraw here, so the timed loop measures only later redraws.
        reshape(bench::window_width, bench::window_height);
        display();
    }
    void scene() override {
        if (as_scatter) {
            scatter(x, y, sizes, values);
        } else {
            // The same points as a line with no line style and circle markers.
            plot(x, y);
            set("none");
            set("o");
        }
    }
};

void redraws(benchmark::State& state, liveplot::Plotter& p) {
    for (auto _ : state) {
        p.display();
        // glFinish waits for the GL work to finish, so the time includes the drawing itself and
        // not just its submission.
        glFinish();
    }
}

void BM_ScatterRedraw(benchmark::State& state) {
    Points p(true);
    redraws(state, p);
}

void BM_MarkerLineRedraw(benchmark::State& state) {
    Points p(false);
    redraws(state, p);
}

// A field that moves every frame.
struct MovingField : liveplot::Plotter {
    liveplot::Matrix field;
    bool as_image;
    int frame = 0;
    // A matrix_side × matrix_side matrix, filled once before the first redraw.
    explicit MovingField(bool image) : field(matrix_side, liveplot::Sequence(matrix_side)), as_image(image) {
        step();
        reshape(bench::window_width, bench::window_height);
        display();
    }
    void step() {
        // Each call shifts the wave's phase by 0.1 and adds a small ramp along the columns, so
        // every frame has new values.
        ++frame;
        for (std::size_t r = 0; r < matrix_side; ++r)
            for (std::size_t c = 0; c < matrix_side; ++c)
                field[r][c] = std::sin(0.01 * static_cast<double>(r + c) + 0.1 * frame) + 0.001 * static_cast<double>(c);
    }
    void scene() override {
        if (as_image) {
            imagesc(field);
        } else {
            pseudocolor(field);
            shading("flat");
        }
    }
};

void moving_redraws(benchmark::State& state, MovingField& p) {
    for (auto _ : state) {
        // The million recomputed values are left out of the measured time; only display and
        // glFinish are timed.
        state.PauseTiming();
        p.step();
        state.ResumeTiming();
        p.display();
        glFinish();
    }
}

void BM_ImageRedraw(benchmark::State& state) {
    MovingField p(true);
    moving_redraws(state, p);
}

void BM_PseudocolorRedraw(benchmark::State& state) {
    MovingField p(false);
    moving_redraws(state, p);
}

}  // namespace

BENCHMARK(BM_ScatterRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerLineRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PseudocolorRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::run_in_window(argc, argv); }

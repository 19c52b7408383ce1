// Redraws in the program's 400 x 300 window, each against bare glDrawArrays of the
// same vertices; heap allocations of a steady redraw; the EPS export.
#include "demo_support.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

// --- a counting allocator: every operator new of the process goes through here ---

namespace {
std::atomic<long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The demo at landing: every marker of every path on screen.
struct LandedDemo {
    MechSolver solver;
    LandedDemo() {
        bench::landed_demo(solver);
        solver.display();  // allocation, configuration and display: the steady state follows
    }
};

void frame_done() {
    glutSwapBuffers();
    glFinish();
}

void bare_frame(const bench::BareScene& bare) {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bare.draw();
    glFlush();
    frame_done();
}

void BM_DemoRedraw(benchmark::State& state) {
    LandedDemo demo;
    for (auto _ : state) {
        demo.solver.display();
        glFinish();
    }
}

void BM_DemoBareArrays(benchmark::State& state) {
    LandedDemo demo;
    bench::BareScene bare;
    bare.build(demo.solver, bench::line_series(demo.solver));
    for (auto _ : state) bare_frame(bare);
    state.counters["vertices"] = static_cast<double>(bare.vertices.size() / 2);
}

// One line of a million points, the only child of one axes.
struct BigLine : liveplot::Plotter {
    liveplot::Sequence x, y;
    BigLine() {
        constexpr std::size_t n = 1'000'000;
        x.resize(n);
        y.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            x[k] = static_cast<double>(k);
            y[k] = std::sin(static_cast<double>(k) * 1e-3) + 0.1 * std::sin(static_cast<double>(k) * 0.37);
        }
        reshape(bench::window_width, bench::window_height);
        display();
    }
    void scene() override { plot(x, y); }
};

void BM_BigLineRedraw(benchmark::State& state) {
    BigLine big;
    for (auto _ : state) {
        big.display();
        glFinish();
    }
}

void BM_BigLineDisplayPass(benchmark::State& state) {
    BigLine big;
    for (auto _ : state) {
        big.mode = liveplot::display_pass;
        big.display();
        glFinish();
    }
}

void BM_BigLineBareArrays(benchmark::State& state) {
    BigLine big;
    bench::BareScene bare;
    bare.build(big, bench::line_series(big));
    for (auto _ : state) bare_frame(bare);
}

// Heap allocations of one steady redraw, split into the configuration and the display
// pass, beside the allocations the by-value plot calls force (one per series passed).
void BM_SteadyRedrawAllocations(benchmark::State& state) {
    LandedDemo demo;
    long redraw = 0, display = 0, forced = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        demo.solver.display();
        const long between = allocations.load();
        demo.solver.mode = liveplot::display_pass;
        demo.solver.display();
        display = allocations.load() - between;
        redraw = between - before;
    }
    glFinish();
    const long before = allocations.load();
    for (const liveplot::Line& l : demo.solver.line_list) {
        liveplot::Sequence x = l.x_data, y = l.y_data;  // what plot(Sequence, Sequence) receives
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(y.data());
    }
    forced = allocations.load() - before;
    state.counters["redraw"] = static_cast<double>(redraw);
    state.counters["display_pass"] = static_cast<double>(display);
    state.counters["by_value_copies"] = static_cast<double>(forced);
}

// Counts capture attempts: each one runs the scene once.
struct CountingDemo : MechSolver {
    long scene_calls = 0;
    void scene() override {
        ++scene_calls;
        MechSolver::scene();
    }
};

// Standard output silenced while the export prints its progress.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_;
};

void BM_ExportEps(benchmark::State& state) {
    CountingDemo demo;
    bench::landed_demo(demo);
    demo.display();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    long attempts = 0;
    {
        QuietStdout quiet;
        for (auto _ : state) {
            const long before = demo.scene_calls;
            demo.export_eps();
            glFinish();
            attempts = demo.scene_calls - before;
        }
    }
    struct stat info {};
    stat("out.eps", &info);
    std::remove("out.eps");
    std::filesystem::current_path(previous);
    state.counters["attempts"] = static_cast<double>(attempts);
    state.counters["bytes"] = static_cast<double>(info.st_size);
}

void BM_DemoDisplayPass(benchmark::State& state) {
    LandedDemo demo;
    for (auto _ : state) {
        demo.solver.mode = liveplot::display_pass;
        demo.solver.display();
        glFinish();
    }
}

}  // namespace

BENCHMARK(BM_DemoRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyRedrawAllocations)->Iterations(3);
BENCHMARK(BM_ExportEps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::open_window(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glFinish();
    return 0;
}

// Redraws in the program's 400 x 300 window (a long line also in 640 x 480), each against
// bare glDrawArrays of the same vertices; heap allocations of a steady redraw; exports.
#include "demo_support.h"
#include "window_main.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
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

// Processor time of every thread of the process, in ms: the GL driver rasterises on
// threads of its own, which a benchmark's CPU time (its own thread) leaves out.
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Runs frame() for every iteration and reports the process's processor time per frame.
template <class Frame>
void frames(benchmark::State& state, Frame frame) {
    const double before = process_cpu_ms();
    for (auto _ : state) frame();
    state.counters["process_cpu_ms"] = (process_cpu_ms() - before) / static_cast<double>(state.iterations());
}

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
    frames(state, [&] {
        demo.solver.display();
        glFinish();
    });
}

void BM_DemoBareArrays(benchmark::State& state) {
    LandedDemo demo;
    bench::BareScene bare;
    bare.build(demo.solver, bench::line_series(demo.solver));
    frames(state, [&] { bare_frame(bare); });
    state.counters["vertices"] = static_cast<double>(bare.vertices.size() / 2);
}

// A frame of the animation: every projectile 1.5 s into its flight, as the program
// draws it after each step (with its buffer swap).
struct FlyingDemo {
    MechSolver solver;
    FlyingDemo() {
        bench::add_demo_projectiles(solver);
        for (int step = 0; step < 150; ++step)
            for (SolverData& p : solver.projectiles)
                if (!p.landed) p.step();
        solver.reshape(bench::window_width, bench::window_height);
        solver.display();
    }
};

void BM_FlyingDemoFrame(benchmark::State& state) {
    FlyingDemo demo;
    frames(state, [&] {
        demo.solver.display();
        glFinish();
    });
}

// The same frame in a window of the program's size with four samples a pixel, as
// antialiased windows draw it (made once, then current only while this case runs).
class AntialiasedWindow {
public:
    AntialiasedWindow() : previous_(glutGetWindow()) {
        static const int window = [] {
            glutInitDisplayMode(liveplot::window_display_mode(true));
            glutInitWindowSize(bench::window_width, bench::window_height);
            const int made = glutCreateWindow("adf antialiased");
            glutDisplayFunc([] {});  // freeglut ends the program on events for a window without one
            return made;
        }();
        glutSetWindow(window);
    }
    ~AntialiasedWindow() { glutSetWindow(previous_); }
    AntialiasedWindow(const AntialiasedWindow&) = delete;
    AntialiasedWindow& operator=(const AntialiasedWindow&) = delete;

private:
    int previous_;
};

void BM_FlyingDemoFrameAntialiased(benchmark::State& state) {
    AntialiasedWindow window;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    FlyingDemo demo;
    frames(state, [&] {
        demo.solver.display();
        glFinish();
    });
    state.counters["samples"] = samples;
}

void BM_FlyingDemoBareArrays(benchmark::State& state) {
    FlyingDemo demo;
    bench::BareScene bare;
    bare.build(demo.solver, bench::line_series(demo.solver));
    frames(state, [&] { bare_frame(bare); });
}

// One long line, the only child of one axes: a slow wave with fast wiggles.
struct LongLinePlot : liveplot::Plotter {
    liveplot::Sequence x, y;
    LongLinePlot(std::size_t n, int width, int height) {
        x.resize(n);
        y.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            x[k] = static_cast<double>(k);
            y[k] = std::sin(static_cast<double>(k) * 1e-3) + 0.1 * std::sin(static_cast<double>(k) * 0.37);
        }
        reshape(width, height);
        display();
    }
    void scene() override { plot(x, y); }
};

struct BigLine : LongLinePlot {
    BigLine() : LongLinePlot(1'000'000, bench::window_width, bench::window_height) {}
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

// Ten million points in a 640 x 480 window.
struct HugeLine : LongLinePlot {
    HugeLine() : LongLinePlot(10'000'000, 640, 480) {}
};

void BM_HugeLineRedraw(benchmark::State& state) {
    bench::LargeWindow window;
    HugeLine huge;
    for (auto _ : state) {
        huge.display();
        glFinish();
    }
    state.counters["drawn_vertices"] = static_cast<double>(huge.line_list.front().reduced.vertices.size() / 2);
}

void BM_HugeLineDisplayPass(benchmark::State& state) {
    bench::LargeWindow window;
    HugeLine huge;
    for (auto _ : state) {
        huge.mode = liveplot::display_pass;
        huge.display();
        glFinish();
    }
}

void BM_HugeLineBareArrays(benchmark::State& state) {
    bench::LargeWindow window;
    HugeLine huge;
    bench::BareScene bare;
    bare.build(huge, bench::line_series(huge));
    for (auto _ : state) bare_frame(bare);
}

// Heap allocations of one steady redraw, split into the configuration and the display
// pass, beside the allocations by-value plot calls would force (one per series passed).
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
        liveplot::Sequence x = l.x_data, y = l.y_data;  // what a by-value plot(Sequence, Sequence) received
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

// Export of the 1,000,000-point line to a temporary EPS: reduced at the export's
// resolution, or (resolution 0) with every vertex, as every export was before.
void export_big_line(benchmark::State& state, int resolution) {
    BigLine big;
    big.export_line_resolution = resolution;
    const std::string path = (std::filesystem::temp_directory_path() / "liveplot-bench-big-line.eps").string();
    for (auto _ : state) {
        big.export_file(path);
        glFinish();
    }
    struct stat info {};
    stat(path.c_str(), &info);
    std::remove(path.c_str());
    state.counters["bytes"] = static_cast<double>(info.st_size);
}

void BM_BigLineExport(benchmark::State& state) { export_big_line(state, liveplot::Plotter().export_line_resolution); }
void BM_BigLineExportEveryVertex(benchmark::State& state) { export_big_line(state, 0); }

}  // namespace

BENCHMARK(BM_DemoRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyingDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyingDemoFrameAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlyingDemoBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeLineRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeLineDisplayPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeLineBareArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLineExportEveryVertex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyRedrawAllocations)->Iterations(3);
BENCHMARK(BM_ExportEps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::run_in_window(argc, argv); }

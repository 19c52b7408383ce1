// Pictures for files. save draws offscreen through EGL, with or without a display; its
// baseline is the same picture drawn in a window of a running X server and read back
// (what "s" does in a shown window). Whole processes too: start to PNG written with no
// X server at all, against the same program saving through a hidden window on the X
// server (save's way where EGL is missing). Runs under Xvfb: the baselines need it.
#include "demo_support.h"
#include "window_main.h"
#include "window/window.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

MechSolver& demo() {
    static MechSolver solver;
    static const bool ready = [] {
        bench::landed_demo(solver);
        return true;
    }();
    (void)ready;
    return solver;
}

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A picture of the landed demo at 640 x 480, as a batch job saves it: single-sampled
// like the window below, and antialiased (save's default).
void save_pictures(benchmark::State& state, bool antialias) {
    MechSolver& solver = demo();
    const long faults = minor_faults();
    for (auto _ : state) benchmark::DoNotOptimize(liveplot::save(solver, "bench-save.png", {.width = 640, .height = 480, .antialias = antialias}));
    state.counters["faults_per_picture"] =
        static_cast<double>(minor_faults() - faults) / static_cast<double>(state.iterations());
}

void BM_SaveOffscreen(benchmark::State& state) { save_pictures(state, false); }
void BM_SaveOffscreenAntialiased(benchmark::State& state) { save_pictures(state, true); }

// The same picture drawn in the X server's window and read back.
void BM_ExportFromWindow(benchmark::State& state) {
    MechSolver& solver = demo();
    const bench::LargeWindow window;
    if (glutGet(GLUT_WINDOW_WIDTH) != 640 || glutGet(GLUT_WINDOW_HEIGHT) != 480) {
        state.SkipWithError("the window did not take 640 x 480 pixels");
        return;
    }
    solver.reshape(640, 480);
    const long faults = minor_faults();
    for (auto _ : state) benchmark::DoNotOptimize(solver.export_file("bench-window.png"));
    state.counters["faults_per_picture"] =
        static_cast<double>(minor_faults() - faults) / static_cast<double>(state.iterations());
    solver.reshape(bench::window_width, bench::window_height);
}

// Runs `projectiles --export bench-process.png 0` with the given environment changes and
// waits for it: process start to file written.
void run_projectiles(benchmark::State& state, const std::vector<std::string>& environment) {
    const std::string program = std::string(LIVEPLOT_BINARY_DIR) + "/projectiles";
    std::vector<std::string> strings = environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0) strings.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {program, "--export", "bench-process.png", "0"};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("cannot start projectiles");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("projectiles --export failed");
            return;
        }
    }
}

void BM_ProcessWithoutDisplay(benchmark::State& state) { run_projectiles(state, {}); }

// No EGL vendor for libglvnd: save takes its hidden window on the X server.
void BM_ProcessHiddenWindowOnXServer(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    run_projectiles(state, {std::string("DISPLAY=") + (display ? display : ""),
                            "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent"});
}

}  // namespace

BENCHMARK(BM_SaveOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOffscreenAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFromWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessWithoutDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessHiddenWindowOnXServer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::run_in_window(argc, argv); }

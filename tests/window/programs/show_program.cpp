// A program around show for the end-to-end tests: it counts steps and redraws and
// says what show returned, so that the test sees the code after show run.
//   show_program [--size WxH] [--record FILE] [--fps N] [--throw-after N] [--twice] [--no-step]
//                [--stream]   (no step: once the window has drawn, a thread pushes 40 samples, one
//                             each 50 ms, into a drawn stream)
#include <liveplot/stream.h>
#include <liveplot/window.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

struct Counter : liveplot::Plotter {
    long steps = 0, redraws = 0;
    liveplot::Sequence t, v;
    liveplot::Stream samples{100};
    bool streaming = false;
    std::atomic<bool> drawn{false};  // the producer starts once the window shows
    void scene() override {
        if (mode == liveplot::configuration_pass) ++redraws, drawn = true;  // one per redraw
        if (streaming) plot(samples);
        else plot(t, v);
        set("r");
        title("steps " + std::to_string(steps));
    }
} counter;

}  // namespace

int main(int argc, char** argv) {
    liveplot::WindowOptions options;
    options.title = "show_program";
    long throw_after = -1;
    int runs = 1;
    bool stepping = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--size" && std::sscanf(next, "%dx%d", &options.width, &options.height) == 2) ++i;
        else if (a == "--record") options.record = argv[++i];
        else if (a == "--fps") options.frames_per_second = std::atoi(argv[++i]);
        else if (a == "--throw-after") throw_after = std::atol(argv[++i]);
        else if (a == "--twice") runs = 2;
        else if (a == "--no-step") stepping = false;
        else if (a == "--stream") stepping = false, counter.streaming = true;
    }
    std::jthread producer;
    if (counter.streaming)
        producer = std::jthread([] {
            // A slow start (a sanitizer build) must not see every push before its window.
            for (int waited = 0; !counter.drawn && waited < 2000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (int k = 0; k < 40; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                counter.samples.push(k, k % 5);
            }
        });
    if (stepping)
        options.step = [throw_after] {
            if (counter.steps == throw_after) throw std::runtime_error("step failed");
            counter.t.push_back(static_cast<double>(counter.steps));
            counter.v.push_back(static_cast<double>(counter.steps % 7));
            ++counter.steps;
        };
    try {
        for (int run = 0; run < runs; ++run) {
            const int status = liveplot::show(counter, options);
            std::printf("show returned %d after %ld steps and %ld redraws\n", status, counter.steps, counter.redraws);
            if (counter.streaming && !counter.line_list.empty() && !counter.line_list[0].x_data.empty())
                std::printf("drawn up to sample %g\n", counter.line_list[0].x_data.back());
            std::fflush(stdout);
            if (status != 0) return 10 + status;
        }
    } catch (const std::exception& e) {
        std::printf("caught: %s\n", e.what());
        return 3;
    }
    return 0;
}

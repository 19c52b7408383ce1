// Streams: how fast producers push while a window redraws 60 times a second (against a
// plain ring that no reader shares), and a following redraw of a huge stream against a
// plain line of only the samples it shows.
#include "demo_support.h"
#include "window_main.h"
#include "stream.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto redraw_period = std::chrono::microseconds(16667);
constexpr int redraws_per_iteration = 30;  // half a second
constexpr std::size_t capacity = 1 << 20;
constexpr std::size_t block = 1000;

struct StreamScene : liveplot::Plotter {
    const liveplot::Stream* stream = nullptr;
    void scene() override { plot(*stream); }
};

// Half a second of redraws of the stream at 60 a second, with the buffer swap.
void redraw_for_an_iteration(StreamScene& scene) {
    auto next = Clock::now();
    for (int i = 0; i < redraws_per_iteration; ++i) {
        scene.display();
        glFinish();
        next += redraw_period;
        std::this_thread::sleep_until(next);
    }
}

// Producers push as fast as they can for as long as the benchmark redraws; the rate is
// the samples pushed per second of it.
template <class Push>
void run_producers(benchmark::State& state, int producers, Push push) {
    liveplot::Stream stream(capacity);
    StreamScene scene;
    scene.stream = &stream;
    scene.reshape(bench::window_width, bench::window_height);
    std::atomic<bool> stop{false};
    std::atomic<long long> pushed{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] { pushed += push(stream, stop, p); });
    for (auto _ : state) redraw_for_an_iteration(scene);
    stop = true;
    for (std::thread& t : threads) t.join();
    state.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(pushed), benchmark::Counter::kIsRate);
    state.counters["held_whole"] = stream.pushed() == static_cast<std::uint64_t>(pushed.load()) ? 1 : 0;
}

long long push_single(liveplot::Stream& s, const std::atomic<bool>& stop, int producer) {
    long long n = 0;
    const double base = producer * 1e12;
    while (!stop.load(std::memory_order_relaxed)) {
        for (int k = 0; k < 1024; ++k, ++n) s.push(base + static_cast<double>(n), static_cast<double>(n));
    }
    return n;
}

long long push_blocks(liveplot::Stream& s, const std::atomic<bool>& stop, int producer) {
    std::vector<double> x(block), y(block);
    long long n = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        for (std::size_t k = 0; k < block; ++k) x[k] = producer * 1e12 + static_cast<double>(n + static_cast<long long>(k));
        s.push(x, y);
        n += block;
    }
    return n;
}

void BM_StreamPushSingleWhileRedrawing(benchmark::State& state) { run_producers(state, 1, push_single); }
void BM_StreamPushBlocksWhileRedrawing(benchmark::State& state) { run_producers(state, 1, push_blocks); }
void BM_StreamFourProducersWhileRedrawing(benchmark::State& state) { run_producers(state, 4, push_single); }

// The baseline: the same pairs stored into a ring of plain doubles that nothing else reads.
void BM_PlainRingSingle(benchmark::State& state) {
    std::vector<double> x(capacity), y(capacity);
    long long n = 0;
    for (auto _ : state) {
        const auto end = Clock::now() + redraw_period * redraws_per_iteration;
        while (Clock::now() < end)
            for (int k = 0; k < 1024; ++k, ++n) {
                const std::size_t i = static_cast<std::size_t>(n) % capacity;
                x[i] = static_cast<double>(n);
                y[i] = static_cast<double>(n);
            }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.counters["samples_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

// --- a huge stream, following ten seconds ---------------------------------------

constexpr double rate = 10000;              // samples per second of x
constexpr std::size_t huge = 10'000'000;    // 1000 s
constexpr double shown = 10;

double signal(std::size_t k) { return std::sin(0.001 * static_cast<double>(k)) + 0.1 * static_cast<double>(k % 7); }

struct Following : liveplot::Plotter {
    const liveplot::Stream* stream = nullptr;
    const liveplot::Sequence *x = nullptr, *y = nullptr;
    bool follow = true;
    void scene() override {
        if (stream) plot(*stream);
        else plot(*x, *y);
        if (follow) follow_x(shown);
    }
};

const liveplot::Stream& huge_stream() {
    static const std::unique_ptr<liveplot::Stream> s = [] {
        auto made = std::make_unique<liveplot::Stream>(huge);
        std::vector<double> x(block), y(block);
        for (std::size_t k = 0; k < huge; k += block) {
            for (std::size_t j = 0; j < block; ++j) {
                x[j] = static_cast<double>(k + j) / rate;
                y[j] = signal(k + j);
            }
            made->push(x, y);
        }
        return made;
    }();
    return *s;
}

void redraw(benchmark::State& state, Following& p) {
    p.reshape(bench::window_width, bench::window_height);
    p.display();
    for (auto _ : state) {
        p.display();
        glFinish();
    }
}

void BM_HugeStreamFollowingTenSeconds(benchmark::State& state) {
    Following p;
    p.stream = &huge_stream();
    redraw(state, p);
    state.counters["drawn_samples"] = static_cast<double>(p.line_list.at(0).x_data.size());
}

// What the following redraw is held against: a plain line of the samples it shows.
void BM_PlainLineOfTheShownSamples(benchmark::State& state) {
    liveplot::Sequence x, y;
    for (std::size_t k = huge - static_cast<std::size_t>(shown * rate) - 1; k < huge; ++k) {
        x.push_back(static_cast<double>(k) / rate);
        y.push_back(signal(k));
    }
    Following p;
    p.x = &x;
    p.y = &y;
    redraw(state, p);
}

// For scale: the same stream drawn whole (a copy of every sample per redraw).
void BM_HugeStreamWhole(benchmark::State& state) {
    Following p;
    p.stream = &huge_stream();
    p.follow = false;
    redraw(state, p);
}

}  // namespace

BENCHMARK(BM_StreamPushSingleWhileRedrawing)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamPushBlocksWhileRedrawing)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamFourProducersWhileRedrawing)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRingSingle)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeStreamFollowingTenSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineOfTheShownSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeStreamWhole)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::run_in_window(argc, argv); }

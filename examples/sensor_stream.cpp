// A sensor read at 10 kHz by a thread of its own: the thread pushes every sample into a
// stream, the window draws the newest ten seconds against the clock, and redraws only
// when samples arrive.
#include <liveplot/stream.h>
#include <liveplot/window.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr double sample_rate = 10000;  // per second
constexpr double shown_seconds = 10;

// The simulated sensor: a slow wave, a faster one and noise.
struct Sensor {
    std::mt19937 noise_source{7};
    std::normal_distribution<double> noise{0, 0.15};
    double read(double t) { return std::sin(0.6 * t) + 0.4 * std::sin(4.1 * t) + noise(noise_source); }
};

struct Scope : liveplot::Plotter {
    liveplot::Stream samples{static_cast<std::size_t>(2 * shown_seconds * sample_rate)};
    void scene() override {
        plot(samples);
        set("db");
        follow_x(shown_seconds);
        x_time("on");
        grid("on");
        title("sensor at 10 kHz, the last ten seconds");
        y_label("volts");
    }
} scope;

double seconds_since_1970(std::chrono::system_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// Pushes in blocks of a millisecond, each sample at its own time.
void push_block(Sensor& sensor, double start, std::vector<double>& x, std::vector<double>& y) {
    x.clear();
    y.clear();
    for (int k = 0; k < sample_rate / 1000; ++k) {
        x.push_back(start + k / sample_rate);
        y.push_back(sensor.read(x.back()));
    }
    scope.samples.push(x, y);
}

}  // namespace

int main(int argc, char** argv) {
    Sensor sensor;
    std::vector<double> x, y;
    if (argc > 1 && std::string_view(argv[1]) == "--export") {
        // Twelve seconds ending at a fixed time, so the picture is the same on every run.
        const double end = 1765888496;  // 2025-12-16 12:34:56 UTC
        for (double t = end - 12; t < end; t += 0.001) push_block(sensor, t, x, y);
        return liveplot::save(scope, argc > 2 ? argv[2] : "") ? 0 : 1;
    }
    std::jthread producer([&sensor, &x, &y](std::stop_token stop) {
        auto next = std::chrono::system_clock::now();
        while (!stop.stop_requested()) {
            push_block(sensor, seconds_since_1970(next), x, y);
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    });
    return liveplot::show(scope, {.title = "example_sensor_stream"});
}

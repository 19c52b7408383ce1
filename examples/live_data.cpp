// Live data: a simulation advances on every idle turn and pushes its samples into two
// streams; the scene draws them, following the newest ten seconds.
#include "run_example.h"

#include <liveplot/stream.h>

#include <cmath>

struct LiveData : liveplot::Plotter {
    // Ten seconds of samples at 100 steps a second; older ones are overwritten.
    liveplot::Stream position_samples{1000}, velocity_samples{1000};
    double t = 0, position = 1, velocity = 0;

    // One step of a damped, driven oscillator.
    void step() {
        const double dt = 0.01;
        const double force = -4 * position - 0.3 * velocity + 1.5 * std::sin(1.7 * t);
        velocity += force * dt;
        position += velocity * dt;
        t += dt;
        position_samples.push(t, position);
        velocity_samples.push(t, velocity);
    }

    void scene() override {
        plot(position_samples);
        set("b");
        set("LineWidth", 2.0f);
        plot(velocity_samples);
        set("r");
        follow_x(10);
        axis(0, 0, -3.5, 3.5);  // y fixed (an equal x pair leaves x to the following)
        title("live: position (blue) and velocity (red) of a driven oscillator");
        x_label("time [s]");
        grid("on");
    }
} live;

int main(int argc, char** argv) {
    if (writes_a_file(argc, argv)) {
        for (int i = 0; i < 1500; ++i) live.step();  // fifteen seconds: the view follows the last ten
    }
    // About a hundred steps of 0.01 s a second: the oscillator runs in real time.
    return run_example(live, argc, argv, {.title = "example_live_data", .step = [] { live.step(); },
                                          .max_steps_per_second = 100});
}

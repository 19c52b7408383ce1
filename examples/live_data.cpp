// Live data: a simulation advances on every idle turn and the scene streams its
// latest samples into a line with add_point.
#include "run_example.h"

#include <cmath>
#include <deque>

struct LiveData : liveplot::Plotter {
    struct Sample {
        double t, position, velocity;
    };
    std::deque<Sample> recent;    // the last ten seconds
    double t = 0, position = 1, velocity = 0;

    // One step of a damped, driven oscillator.
    void step() {
        const double dt = 0.01;
        const double force = -4 * position - 0.3 * velocity + 1.5 * std::sin(1.7 * t);
        velocity += force * dt;
        position += velocity * dt;
        t += dt;
        recent.push_back({t, position, velocity});
        while (recent.front().t < t - 10) recent.pop_front();
    }

    void scene() override {
        line();
        for (const Sample& s : recent) add_point(s.t, s.position);
        set("b");
        set("LineWidth", 2.0f);
        line();
        for (const Sample& s : recent) add_point(s.t, s.velocity);
        set("r");
        const double end = t < 10 ? 10 : t;
        axis(end - 10, end, -3.5, 3.5);
        title("live: position (blue) and velocity (red) of a driven oscillator");
        x_label("time [s]");
        grid("on");
    }
} live;

int main(int argc, char** argv) {
    if (writes_a_file(argc, argv)) {
        for (int i = 0; i < 1500; ++i) live.step();  // ten seconds of data to show
    }
    // About a hundred steps of 0.01 s a second: the oscillator runs in real time.
    return run_example(live, argc, argv, {.title = "example_live_data", .step = [] { live.step(); },
                                          .max_steps_per_second = 100});
}

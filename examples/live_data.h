// The live data example's plotter: a simulation that advances one step at a time and
// pushes its samples into two streams, and the scene that draws them, following the
// newest ten seconds. examples/live_data.cpp runs it; the tests step it too.
#pragma once

#include <liveplot/plotter.h>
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
};

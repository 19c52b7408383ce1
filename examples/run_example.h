// The command line every example shares:
//   example_NAME                      opens the window
//   example_NAME --export PICTURE     writes one picture (.eps .ps .pdf .svg .pgf .tex .png)
//   example_NAME --record FILM        writes a three-second film (.mp4 .webm .gif)
// Pictures and films need no display: they are drawn offscreen, without a window.
#pragma once

#include <liveplot/window.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

// Whether the command line asks for a file (a picture or a film) rather than the window.
inline bool writes_a_file(int argc, char** argv) {
    const std::string_view option = argc > 1 ? argv[1] : "";
    return option == "--export" || option == "--record";
}

// Runs the example as its command line asks; the film steps as the window would in
// the same time (max_steps_per_second, or one step a frame when it is not capped).
inline int run_example(liveplot::Plotter& plotter, int argc, char** argv, liveplot::WindowOptions window) {
    const std::string_view option = argc > 1 ? argv[1] : "";
    const std::string path = argc > 2 ? argv[2] : "";
    if (option == "--export") return liveplot::save(plotter, path) ? 0 : 1;
    if (option == "--record") {
        constexpr int seconds = 3;
        const int fps = window.frames_per_second;
        const double steps_per_frame = window.max_steps_per_second > 0 ? window.max_steps_per_second / fps : 1;
        const int steps = std::max(1, static_cast<int>(std::lround(steps_per_frame)));
        auto step = window.step ? [step = window.step, steps] {
            for (int i = 0; i < steps; ++i) step();
        } : std::function<void()>();
        return liveplot::record(plotter, path, {.frames = seconds * fps, .frames_per_second = fps, .step = step});
    }
    return liveplot::show(plotter, std::move(window));
}

// Start-up shared by the example programs: an interactive window, or, given
// `--export PATH`, one picture written to PATH without anybody at the screen.
#pragma once

#include <liveplot/plotter.h>

#include <functional>

namespace examples {

struct Options {
    // Runs on every idle turn of the window loop (advance a simulation, say); a
    // redraw follows each call.
    std::function<void()> step = nullptr;
    // Steps taken before an exported picture, so that live data has something to show.
    int steps_before_export = 0;
    // The exported picture shows the layer menu, as when the pointer rests at the left edge.
    bool show_layer_menu = false;
};

// Runs the example: returns the process's exit status (non-zero when an export fails).
int run(liveplot::Plotter& plotter, int argc, char** argv, Options options = {});

}  // namespace examples

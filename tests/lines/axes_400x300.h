// Lines drawn in the program's 400 x 300 window, in axes spanning 0..10 on both axes.
#pragma once

#include "support/scene_plotter.h"

#include <functional>

namespace liveplot::test {

// The axes box is the viewport (52, 33, 310, 244), so data (x, y) lands at window
// (52 + 31 x, 33 + 24.4 y).
constexpr float box_x = 52, box_y = 33, box_w = 310, box_h = 244;
inline float wx(double x) { return box_x + box_w * static_cast<float>(x / 10); }
inline float wy(double y) { return box_y + box_h * static_cast<float>(y / 10); }

// A plotter whose scene fixes the limits, then makes the calls given.
inline ScenePlotter in_axes(std::function<void(ScenePlotter&)> lines) {
    return ScenePlotter(
        [lines](ScenePlotter& s) {
            s.axis(0, 10, 0, 10);
            lines(s);
        },
        400, 300);
}

}  // namespace liveplot::test

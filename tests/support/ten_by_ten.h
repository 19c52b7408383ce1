// A 400 x 300 scene whose axes span 0..10 on both axes, and where its data land: the
// box is the viewport (52, 33, 310, 244), so data (x, y) lands at window
// (52 + 31 x, 33 + 24.4 y).
#pragma once

#include "support/scene_plotter.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace liveplot::test {

constexpr float box_x = 52, box_y = 33, box_w = 310, box_h = 244;
inline float wx(double x) { return box_x + box_w * static_cast<float>(x / 10); }
inline float wy(double y) { return box_y + box_h * static_cast<float>(y / 10); }

// A plotter whose scene fixes the limits to 0..10 and then adds the objects under test.
inline ScenePlotter in_axes(std::function<void(ScenePlotter&)> objects) {
    return ScenePlotter(
        [objects = std::move(objects)](ScenePlotter& s) {
            s.axis(0, 10, 0, 10);
            objects(s);
        },
        400, 300);
}

// Objects under test are styled red, to tell them from the black decoration.
inline bool is_red(const Primitive& p) {
    return std::all_of(p.vertices.begin(), p.vertices.end(), [](const Vertex& v) {
        return near(v.r, 1, 0.01f) && near(v.g, 0, 0.01f) && near(v.b, 0, 0.01f);
    });
}

}  // namespace liveplot::test

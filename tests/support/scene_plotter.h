// A plotter whose scene is whatever the test gives it, sized like the test window.
#pragma once

#include "support/gl_test.h"

#include <functional>

namespace liveplot::test {

struct ScenePlotter : Plotter {
    std::function<void(ScenePlotter&)> script;
    explicit ScenePlotter(std::function<void(ScenePlotter&)> s = {}, int w = window_width, int h = window_height)
        : script(std::move(s)) {
        reshape(w, h);
    }
    void scene() override {
        if (script) script(*this);
    }
};

}  // namespace liveplot::test

// A plotter whose scene is whatever the test gives it.
#pragma once

#include "plotter.h"

#include <functional>

namespace liveplot::test {

struct ScenePlotter : Plotter {
    std::function<void(ScenePlotter&)> script;
    int scene_calls = 0;
    void scene() override {
        ++scene_calls;
        if (script) script(*this);
    }
};

}  // namespace liveplot::test

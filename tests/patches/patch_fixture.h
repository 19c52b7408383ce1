// A plotter part-way through a scene, for calling patch operations directly.
#pragma once

#include "support/gl_test.h"

#include <gtest/gtest.h>

namespace liveplot::test {

// Starts an allocation pass with one scene axes current (limits 0..10), as a scene sees it.
inline void begin_scene(Plotter& p) {
    p.mode = allocation_pass;
    p.figure();
    p.layer();
    p.axes();
}

struct PatchFixture : ::testing::Test {
    Plotter p;
    void SetUp() override { begin_scene(p); }
    Axes& axes() { return p.axes_list.at(static_cast<std::size_t>(p.current_axes)); }
    Patch& patch(std::size_t i = 0) { return p.patch_list.at(i); }
};

}  // namespace liveplot::test

// A plotter in the middle of an allocation pass: the figure, the layer and a scene
// axes exist, so data calls have somewhere to go.
#pragma once

#include "plotter.h"

#include <gtest/gtest.h>

namespace liveplot::test {

struct AllocationPass : ::testing::Test {
    Plotter p;
    void SetUp() override {
        p.mode = allocation_pass;
        p.figure();
        p.layer();
        p.axes();
    }
    Axes& axes() { return *p.current_axes_record(); }
};

}  // namespace liveplot::test

// A plotter in the middle of an allocation pass: the figure, the layer and the axes the
// frame cycle creates exist, so data calls have somewhere to go.
#pragma once

#include "plotter.h"

#include <gtest/gtest.h>

namespace liveplot::test {

struct AllocationPass : ::testing::Test {
    Plotter p;
    void SetUp() override { p.begin_pass(allocation_pass); }
    Axes& axes() { return p.axes_list.at(static_cast<std::size_t>(p.current_axes)); }
    // Starts a configuration pass, which matches the records of this one again from the first.
    void rematch() { p.begin_pass(configuration_pass); }
};

}  // namespace liveplot::test

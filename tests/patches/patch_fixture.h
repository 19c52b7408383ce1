// A plotter part-way through a scene, for calling patch operations directly.
#pragma once

#include "support/allocation_fixture.h"
#include "support/gl_test.h"

namespace liveplot::test {

// An allocation pass with one scene axes current (limits 0..10), as a scene sees it.
struct PatchFixture : AllocationPass {
    Patch& patch(std::size_t i = 0) { return p.patch_list.at(i); }
};

}  // namespace liveplot::test

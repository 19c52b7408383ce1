// Fuzz target: contour lines of arbitrary grids, coordinates and levels.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    liveplot::fuzz::FuzzInput in(data, size);
    const liveplot::Sequence x = in.sequence(40);
    const liveplot::Sequence y = in.sequence(40);
    const liveplot::Matrix z = in.matrix(40, 40);
    const liveplot::Sequence levels = in.sequence(12);
    const liveplot::Matrix c = liveplot::contour_lines(x, y, z, levels);
    // The result is two rows of equal length, each polyline a header and its points.
    if (!c.empty() && (c.size() != 2 || c[0].size() != c[1].size())) __builtin_trap();
    return 0;
}

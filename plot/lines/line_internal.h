// Helpers shared by the line calls and the line drawing.
#pragma once

#include "plotter.h"

#include <algorithm>
#include <initializer_list>

namespace liveplot {

// Number of points present in every one of the sequences.
inline std::size_t common_length(std::initializer_list<const Sequence*> sequences) {
    if (sequences.size() == 0) return 0;
    std::size_t n = (*sequences.begin())->size();
    for (const Sequence* s : sequences) n = std::min(n, s->size());
    return n;
}

}  // namespace liveplot

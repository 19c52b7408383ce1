// The colour limits of an axes, shared by every kind that colours by value.
#pragma once

#include "plotter.h"

namespace liveplot {

struct ValueSpan {
    double lo = 0, hi = 0;
};

// The span values are coloured over: the axes' colour limits, which the first values to
// find them equal (unset) fix to their own span; without an axes, the values' own span.
inline ValueSpan color_limits(Axes* a, ValueSpan values) {
    if (!a) return values;
    if (a->c_lim_min == a->c_lim_max) {
        a->c_lim_min = values.lo;
        a->c_lim_max = values.hi;
    }
    return {a->c_lim_min, a->c_lim_max};
}

}  // namespace liveplot

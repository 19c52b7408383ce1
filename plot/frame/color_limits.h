// The colour limits of an axes, shared by every kind that colours by value.
#pragma once

#include "plotter.h"

#include <cmath>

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

// The span an axes' colours stand for, which its colour bar shows: the colour limits once
// values have set them apart; before that (no values, one value, or only contours and
// explicit colours) the z limits.
inline ValueSpan colour_span(const Axes& a) {
    const bool set = std::isfinite(a.c_lim_min) && std::isfinite(a.c_lim_max) && a.c_lim_min < a.c_lim_max;
    if (set) return {a.c_lim_min, a.c_lim_max};
    return {a.z_lim_min, a.z_lim_max};
}

}  // namespace liveplot

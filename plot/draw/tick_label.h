// Shared pieces of the axes decorations: tick-value text, the decade rule of log axes
// and the box outline.
#pragma once

#include "plotter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace liveplot {

// printf into a string: the one formatter of label text. Output beyond 63 characters
// is cut.
template <class... Args>
std::string printed(const char* pattern, Args... args) {
    char s[64];
    const int n = std::snprintf(s, sizeof s, pattern, args...);
    return n > 0 ? std::string(s, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof s) - 1))) : std::string();
}

// A tick value as every decoration prints it. "%4.1f" is a minimum width: huge
// values give long labels, never cut ones.
inline std::string tick_label(double t) {
    const int n = std::snprintf(nullptr, 0, "%4.1f", t);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, "%4.1f", t);
    return s;
}

// A single value (a contour level, a data tip) in the tick-label format, without the
// padding that lines tick labels up.
inline std::string value_label(double v) {
    std::string s = tick_label(v);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Log-axis limits span a decade when their logarithms lie this close to one apart or more.
constexpr double decade_tolerance = 1e-9;

// Whether a logarithmic axis between a and b takes decade ticks: both limits positive
// and finite, at least a decade apart.
inline bool spans_a_decade(double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (!(lo > 0) || !std::isfinite(hi)) return false;
    return std::log10(hi) - std::log10(lo) >= 1 - decade_tolerance;
}

// A power of ten as a decade tick prints it: 0.001 ... 10000 in full, 1e+05 and beyond
// (1e-05 and below) with an exponent.
inline std::string decade_label(double t) { return printed("%.5g", t); }

// The labels of one axis' ticks, and the common factor they are read with ("" or a
// markup string such as "\times10^{-7}", shown once at the end of the axis).
struct TickLabels {
    std::vector<std::string> labels;  // one per tick, in the ticks' order
    std::string factor;
    int exponent = 0;                 // the factor's power of ten
    bool markup = false;              // labels hold markup (decade exponents)
};

// Labels that tell every tick of an axis apart. "%4.1f" where it shows every tick
// exactly; else as many decimals as the ticks need; values beyond 1e6 or below 1e-4
// with one common power of ten; the decades of a logarithmic axis as 10 with a raised
// exponent.
TickLabels format_tick_labels(const Sequence& ticks, bool log_decades = false);

// A value between an axis' ticks (the pointer readout, a data tip), unpadded: as
// value_label where the labels are "%4.1f" or powers of ten, else one decimal finer than
// the labels, with their common factor (as markup).
std::string value_in_tick_format(double v, const TickLabels& ticks);

// The outline of a box in the current projection, as one line loop.
inline void draw_box(float x, float y, float w, float h) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

}  // namespace liveplot

// Automatic limits, tick generation and the coordinate mappings.
#include "plotter.h"

#include "draw/mapping.h"
#include "draw/tick_label.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace liveplot {

namespace {

// Margin added on each side of automatic limits, held in single precision.
constexpr float limit_margin = 0.03f;

// Ticks never exceed about a dozen; the cap only guards against rounding surprises.
constexpr int max_tick_steps = 1000;

// Powers of ten from 1e-22 to 1e22, each the double nearest to its value, as pow gives
// it: up to 1e22 the products are exact, and 1 / 10^k is rounded once.
constexpr int tabled_exponent = 22;
constexpr auto tabled_powers = [] {
    std::array<double, 2 * tabled_exponent + 1> t{};
    double exact = 1;
    for (int k = 0; k <= tabled_exponent; ++k) {
        t[tabled_exponent + k] = exact;
        t[tabled_exponent - k] = 1 / exact;
        exact *= 10;
    }
    return t;
}();

// pow(10, p) without the call for the exponents axes meet.
double power_of_ten(int p) {
    if (p < -tabled_exponent || p > tabled_exponent) return std::pow(10.0, p);
    return tabled_powers[static_cast<std::size_t>(p + tabled_exponent)];
}

double tick_step(double span) {
    const int p = static_cast<int>(std::trunc(std::log10(span)));
    const double power = power_of_ten(p);
    const double q = span / power;
    if (q < 2) return 0.2 * power;
    if (q < 5) return 0.5 * power;
    return power;
}

// Limits that would not be finite (an infinite value, or a span past the double range)
// keep their last values, so that one bad value does not blank the finite data and ticks.
void settle(double data_min, double data_max, double margin, double& lim_min, double& lim_max) {
    const double e = (data_max - data_min) * margin;
    const double lo = data_min - e, hi = data_max + e;
    if (!std::isfinite(hi - lo)) return;
    lim_min = lo;
    lim_max = hi;
}

// Refills ticks in place: a steady redraw keeps the lists' storage and allocates nothing.
void fill_tick_values(double a, double b, Sequence& ticks) {
    ticks.clear();
    if (!(a < b) && !(a > b)) return;  // equal or unordered
    const double d = std::fabs(b - a);
    if (!std::isfinite(d)) return;
    const double step = tick_step(d);
    const double m = std::fmod(a, step);
    if (std::isnan(m)) return;
    const double start = a - m;
    for (int k = -2; k < max_tick_steps; ++k) {
        if (a < b) {
            const double v = start + k * step;
            if (v > b) break;
            if (v >= a) ticks.push_back(v);
        } else {
            const double v = start - k * step;
            if (v < b) break;
            if (v <= a) ticks.push_back(v);
        }
    }
}


// Strides between labelled powers of ten: every power, then every 2nd, 5th, 10th, 20th, ...
int next_stride(int stride) {
    int scale = 1, leading = stride;
    while (leading >= 10) leading /= 10, scale *= 10;
    return leading == 1 ? 2 * scale : leading == 2 ? 5 * scale : 10 * scale;
}

// Multiples of stride between the exponents lo and hi.
int multiples_within(int lo, int hi, int stride) {
    const auto floor_div = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return floor_div(hi, stride) - floor_div(lo - 1, stride);
}

// Refills the ticks of a logarithmic axis that spans a decade or more: majors at the
// powers of ten (every stride-th one, so that no more are labelled than the linear rule
// put in `major`), minor marks at 2..9 times each power, or at the skipped powers.
void fill_decade_ticks(double a, double b, Sequence& major, Sequence& minor) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const int first = static_cast<int>(std::ceil(std::log10(lo) - decade_tolerance));
    const int last = static_cast<int>(std::floor(std::log10(hi) + decade_tolerance));
    const int cap = std::max<int>(1, static_cast<int>(major.size()));
    int stride = 1;
    while (multiples_within(first, last, stride) > cap && multiples_within(first, last, next_stride(stride)) >= 1)
        stride = next_stride(stride);
    major.clear();
    for (int k = first; k <= last; ++k) {
        if (k % stride == 0) major.push_back(power_of_ten(k));
        else if (stride <= 10) minor.push_back(power_of_ten(k));
    }
    if (stride == 1) {
        for (int k = first - 1; k <= last; ++k)
            for (int m = 2; m <= 9; ++m) {
                const double v = m * power_of_ten(k);
                if (v >= lo && v <= hi) minor.push_back(v);
            }
        std::sort(minor.begin(), minor.end());
    }
    if (a > b) {
        std::reverse(major.begin(), major.end());
        std::reverse(minor.begin(), minor.end());
    }
}

// A log axis over a decade or more takes decade ticks; any other axis no minor marks.
void fill_log_ticks(bool logarithmic, double a, double b, Sequence& major, Sequence& minor) {
    minor.clear();
    if (logarithmic && spans_a_decade(a, b)) fill_decade_ticks(a, b, major, minor);
}

}  // namespace

Sequence tick_values(double a, double b) {
    Sequence ticks;
    fill_tick_values(a, b, ticks);
    return ticks;
}

void Axes::update_limits_and_ticks() {
    double margin = 0;
    if (!std::isnan(follow_newest) && follow_newest - follow_width < follow_newest) {
        x_lim_min = follow_newest - follow_width;
        x_lim_max = follow_newest;
    } else if (x_lim_manual == 0 && data_x_max > data_x_min) {
        margin = x_log == 0 ? limit_margin : 0;
        settle(data_x_min, data_x_max, margin, x_lim_min, x_lim_max);
    }
    if (y_lim_manual == 0 && data_y_max > data_y_min) {
        if (y_log == 0) margin = limit_margin;
        else if (y_log == 1) margin = 0;
        settle(data_y_min, data_y_max, margin, y_lim_min, y_lim_max);
    }
    if (y2_on != 0 && y2_lim_manual == 0 && data_y2_max > data_y2_min)
        settle(data_y2_min, data_y2_max, y2_log == 0 ? limit_margin : 0, y2_lim_min, y2_lim_max);
    // z takes the margin left by x and y: none when both are manual or y is logarithmic.
    if (z_lim_manual == 0 && data_z_max > data_z_min) settle(data_z_min, data_z_max, margin, z_lim_min, z_lim_max);
    apply_view();
    // The right axis' few ticks are made again in place on every pass.
    if (y2_on != 0) {
        fill_tick_values(y2_lim_min, y2_lim_max, y2_ticks);
        fill_log_ticks(y2_log != 0, y2_lim_min, y2_lim_max, y2_ticks, y2_minor_ticks);
    } else {
        y2_ticks.clear();
        y2_minor_ticks.clear();
    }
    // The tick lists follow from the limits and scales alone: while those hold, they stay.
    const TickKey key{{x_lim_min, x_lim_max, y_lim_min, y_lim_max, z_lim_min, z_lim_max}, x_log, y_log};
    if (key == ticks_made_for) return;
    ticks_made_for = key;
    fill_tick_values(x_lim_min, x_lim_max, x_ticks);
    fill_tick_values(y_lim_min, y_lim_max, y_ticks);
    fill_tick_values(z_lim_min, z_lim_max, z_ticks);
    fill_log_ticks(x_log != 0, x_lim_min, x_lim_max, x_ticks, x_minor_ticks);
    fill_log_ticks(y_log != 0, y_lim_min, y_lim_max, y_ticks, y_minor_ticks);
}

float Plotter::normalized_x(double x) {
    const Axes* a = current_axes_record();
    return a ? unit_map_x(*a)(x) : 0.0f;
}

float Plotter::normalized_y(double y) {
    const Axes* a = current_axes_record();
    return a ? unit_map_y(*a)(y) : 0.0f;
}

float Plotter::figure_x(double x) {
    const Axes* a = current_axes_record();
    return a ? static_cast<float>(a->position_x + a->position_w * unit_map_x(*a).fraction(x)) : 0.0f;
}

float Plotter::figure_y(double y) {
    const Axes* a = current_axes_record();
    return a ? static_cast<float>(a->position_y + a->position_h * unit_map_y(*a).fraction(y)) : 0.0f;
}

float Plotter::cube_x(double x) {
    const Axes* a = current_axes_record();
    return a ? cube_map_x(*a)(x) : 0.0f;
}

float Plotter::cube_y(double y) {
    const Axes* a = current_axes_record();
    return a ? cube_map_y(*a)(y) : 0.0f;
}

float Plotter::cube_z(double z) {
    const Axes* a = current_axes_record();
    return a ? cube_map_z(*a)(z) : 0.0f;
}

}  // namespace liveplot

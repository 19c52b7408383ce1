// Automatic limits, tick generation and the coordinate mappings.
#include "plotter.h"

#include "draw/mapping.h"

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
void settle(double data_min, double data_max, double r, double& lim_min, double& lim_max) {
    const double e = (data_max - data_min) * r;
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

}  // namespace

Sequence tick_values(double a, double b) {
    Sequence ticks;
    fill_tick_values(a, b, ticks);
    return ticks;
}

void Axes::update_limits_and_ticks() {
    double r = 0;
    if (x_lim_manual == 0 && data_x_max > data_x_min) {
        r = x_log == 0 ? limit_margin : 0;
        settle(data_x_min, data_x_max, r, x_lim_min, x_lim_max);
    }
    if (y_lim_manual == 0 && data_y_max > data_y_min) {
        if (y_log == 0) r = limit_margin;
        else if (y_log == 1) r = 0;
        settle(data_y_min, data_y_max, r, y_lim_min, y_lim_max);
    }
    // z takes the margin left by x and y: none when both are manual or y is logarithmic.
    if (z_lim_manual == 0 && data_z_max > data_z_min) settle(data_z_min, data_z_max, r, z_lim_min, z_lim_max);
    apply_view();
    fill_tick_values(x_lim_min, x_lim_max, x_ticks);
    fill_tick_values(y_lim_min, y_lim_max, y_ticks);
    fill_tick_values(z_lim_min, z_lim_max, z_ticks);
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

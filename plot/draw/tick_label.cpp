// Tick labels that tell the ticks of an axis apart.
#include "draw/tick_label.h"

#include <cstdlib>
#include <limits>

namespace liveplot {

namespace {

// Magnitudes beyond these read with a common power of ten.
constexpr double largest_plain = 1e6, smallest_plain = 1e-4;
// Most decimals a label takes: a double tells no more apart.
constexpr int most_decimals = 17;

std::string formatted(double t, int decimals) { return printed("%.*f", decimals, t); }

// The smallest gap between neighbouring ticks (0 for fewer than two).
double smallest_step(const Sequence& ticks) {
    double step = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < ticks.size(); ++k) {
        const double d = std::fabs(ticks[k] - ticks[k - 1]);
        if (d > 0) step = std::min(step, d);
    }
    return std::isfinite(step) ? step : 0;
}

// Whether labels read back as their ticks (within a millionth of a step) and differ.
bool exact_and_distinct(const Sequence& ticks, const std::vector<std::string>& labels, double step) {
    const double tolerance = step > 0 ? step * 1e-6 : 0;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const double back = std::strtod(labels[k].c_str(), nullptr);
        if (std::fabs(back - ticks[k]) > tolerance) return false;
        if (k > 0 && labels[k] == labels[k - 1]) return false;
    }
    return true;
}

std::vector<std::string> with_decimals(const Sequence& values, int decimals) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const double v : values) out.push_back(formatted(v, decimals));
    return out;
}

// As few decimals as tell the values apart and read back exactly; the most a double holds
// when none does.
std::vector<std::string> fewest_decimals(const Sequence& values, double step) {
    for (int d = 0; d < most_decimals; ++d) {
        std::vector<std::string> labels = with_decimals(values, d);
        if (exact_and_distinct(values, labels, step)) return labels;
    }
    return with_decimals(values, most_decimals);
}

// A tick computed as a tiny rounding residue of zero reads as zero, never "-0.0".
Sequence cleaned(const Sequence& ticks, double step) {
    Sequence out = ticks;
    for (double& t : out)
        if (std::fabs(t) < step * 1e-9 || t == 0) t = 0;
    return out;
}

// "10^{n}" for an exact power of ten; the plain value otherwise.
std::string power_of_ten(double t) {
    const double e = std::round(std::log10(t));
    if (t > 0 && std::isfinite(e) && std::fabs(std::pow(10.0, e) - t) <= 1e-9 * t)
        return "10^{" + std::to_string(static_cast<long>(e)) + "}";
    return decade_label(t);
}

}  // namespace

TickLabels format_tick_labels(const Sequence& ticks, bool log_decades) {
    TickLabels out;
    if (ticks.empty()) return out;
    if (log_decades) {
        out.markup = true;
        for (const double t : ticks) out.labels.push_back(power_of_ten(t));
        return out;
    }
    const double step = smallest_step(ticks);
    const Sequence values = cleaned(ticks, step);
    double largest = 0;
    for (const double t : values)
        if (std::isfinite(t)) largest = std::max(largest, std::fabs(t));
    if (largest >= largest_plain || (largest > 0 && largest < smallest_plain)) {
        const int exponent = static_cast<int>(std::floor(std::log10(largest)));
        const double scale = std::pow(10.0, exponent);
        Sequence scaled;
        for (const double t : values) scaled.push_back(t / scale);
        out.labels = fewest_decimals(scaled, step / scale);
        out.factor = "\\times10^{" + std::to_string(exponent) + "}";
        out.exponent = exponent;
        return out;
    }
    out.labels.reserve(values.size());
    for (const double t : values) out.labels.push_back(tick_label(t));
    if (!exact_and_distinct(values, out.labels, step)) out.labels = fewest_decimals(values, step);
    return out;
}

std::string value_in_tick_format(double v, const TickLabels& ticks) {
    if (ticks.labels.empty() || ticks.markup || !std::isfinite(v)) return value_label(v);
    const std::string& first = ticks.labels.front();
    const std::size_t point = first.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(first.size() - point - 1);
    if (ticks.factor.empty() && decimals <= 1) return value_label(v);
    const std::string s = printed("%.*f", std::min(decimals + 1, most_decimals), v / std::pow(10.0, ticks.exponent));
    return s + ticks.factor;
}

}  // namespace liveplot

// One-code styling of the current object: a colour, a line style or a marker.
#include "plotter.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace liveplot {

namespace {

constexpr std::array<std::string_view, 29> color_codes = {
    "k",  "r",  "b",  "g",  "c",  "m",  "y",  "w",  "dr", "db", "dg", "dc", "dm", "dy", "lr",
    "lb", "lg", "lc", "lm", "ly", "ur", "ub", "ug", "uy", "uc", "up", "uo", "um", "ubr"};
constexpr std::array<std::string_view, 4> style_codes = {"-", "- -", ":", "-."};
constexpr std::array<std::string_view, 13> marker_codes = {".", "+", "x", "d", "^", "v", "o",
                                                           "*", "s", ">", "<", "p", "h"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& codes, const std::string& spec) {
    return std::find(codes.begin(), codes.end(), spec) != codes.end();
}

}  // namespace

// Whole codes only: nothing is split, trimmed or combined, so "r:" or " r" change nothing.
void Plotter::set(const std::string& spec) {
    const int h = current_object;
    if (is_one_of(color_codes, spec)) {
        set(h, "COLOR", spec);
    } else if (is_one_of(style_codes, spec)) {
        // A line style and a marker exclude each other: the last code given wins.
        set(h, "LineStyle", spec);
        set(h, "Marker", "none");
    } else if (is_one_of(marker_codes, spec)) {
        set(h, "Marker", spec);
        set(h, "LineStyle", "none");
    }
}

}  // namespace liveplot

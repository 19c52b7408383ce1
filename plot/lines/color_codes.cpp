// Colour codes: the short strings that lines, surfaces and patches store as colours.
#include "plotter.h"

#include <string_view>

namespace liveplot {

namespace {

// One entry of the lookup table: a code matched whole against the spec string, and its colour with
// each channel between 0 and 1.
struct NamedColor {
    std::string_view code;
    Color rgb;
};

// "uy" is white, like "w".
constexpr NamedColor named_colors[] = {
    {"k", {0, 0, 0}},          {"r", {1, 0, 0}},         {"g", {0, 1, 0}},        {"b", {0, 0, 1}},
    {"c", {0, 1, 1}},          {"m", {1, 0, 1}},         {"y", {1, 1, 0}},        {"w", {1, 1, 1}},
    {"dr", {0.6f, 0, 0}},      {"db", {0, 0, 0.6f}},     {"dg", {0, 0.6f, 0}},    {"dc", {0, 0.6f, 0.6f}},
    {"dm", {0.6f, 0, 0.6f}},   {"dy", {0.6f, 0.6f, 0}},  {"lr", {1, 0.5f, 0.5f}}, {"lb", {0.5f, 0.5f, 1}},
    {"lg", {0.5f, 1, 0.5f}},   {"lc", {0.5f, 1, 1}},     {"lm", {1, 0.5f, 1}},    {"ly", {1, 1, 0.5f}},
    {"ur", {1, 0.2f, 0}},      {"ub", {0, 0.25f, 1}},    {"ug", {0.2f, 0.6f, 0.4f}}, {"uy", {1, 1, 1}},
    {"uc", {0.4f, 0.8f, 1}},   {"up", {1, 0.6f, 0.6f}},  {"uo", {1, 0.6f, 0}},    {"um", {0.6f, 0, 0.4f}},
    {"ubr", {0.4f, 0.2f, 0}},
};

}  // namespace

// The table is scanned in order for an exact, case-sensitive match, and the first equal code gives
// the colour, so "dr" never matches "r".
Color color_spec_to_rgb(const std::string& spec) {
    for (const NamedColor& c : named_colors)
        if (c.code == spec) return c.rgb;
    // An unknown code comes back as white, so the caller cannot tell it from "w": "x" returns {1,
    // 1, 1}.
    return {1, 1, 1};
}

}  // namespace liveplot

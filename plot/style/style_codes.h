// The style codes every kind of object takes, one table per family: colour codes,
// line styles and markers, each mapping a code to what it means.
#pragma once

#include "plotter.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace liveplot {

// The properties a style code sets, named "COLOR", "LineStyle" and "Marker".
enum class CodeProperty { color, line_style, marker };
// As p.set(handle, name, value) for the property's name, with the rows it owns found when compiling.
void set_code_property(Plotter& p, int handle, CodeProperty property, const std::string& value);

struct ColorCode {
    std::string_view code;
    Color rgb;
};

// "uy" is white, like "w".
inline constexpr ColorCode color_codes[] = {
    {"k", {0, 0, 0}},          {"r", {1, 0, 0}},         {"b", {0, 0, 1}},        {"g", {0, 1, 0}},
    {"c", {0, 1, 1}},          {"m", {1, 0, 1}},         {"y", {1, 1, 0}},        {"w", {1, 1, 1}},
    {"dr", {0.6f, 0, 0}},      {"db", {0, 0, 0.6f}},     {"dg", {0, 0.6f, 0}},    {"dc", {0, 0.6f, 0.6f}},
    {"dm", {0.6f, 0, 0.6f}},   {"dy", {0.6f, 0.6f, 0}},  {"lr", {1, 0.5f, 0.5f}}, {"lb", {0.5f, 0.5f, 1}},
    {"lg", {0.5f, 1, 0.5f}},   {"lc", {0.5f, 1, 1}},     {"lm", {1, 0.5f, 1}},    {"ly", {1, 1, 0.5f}},
    {"ur", {1, 0.2f, 0}},      {"ub", {0, 0.25f, 1}},    {"ug", {0.2f, 0.6f, 0.4f}}, {"uy", {1, 1, 1}},
    {"uc", {0.4f, 0.8f, 1}},   {"up", {1, 0.6f, 0.6f}},  {"uo", {1, 0.6f, 0}},    {"um", {0.6f, 0, 0.4f}},
    {"ubr", {0.4f, 0.2f, 0}},
};

// A line style's stipple pattern for glLineStipple with factor 1; 0 draws solid.
struct LineStyleCode {
    std::string_view code;
    std::uint16_t stipple;
};

inline constexpr LineStyleCode line_style_codes[] = {
    {"-", 0}, {"- -", 0xF0F0}, {":", 0xCCCC}, {"-.", 0x087F},
};

// The outline a marker code draws around its point (markers.cpp holds the outlines).
enum class MarkerShape : std::uint8_t {
    point, plus, cross, diamond, triangle_up, triangle_down, circle, star, square, nothing
};

struct MarkerCode {
    std::string_view code;
    MarkerShape shape;
};

// ">", "<", "p" and "h" are markers to set but draw nothing.
inline constexpr MarkerCode marker_codes[] = {
    {".", MarkerShape::point},   {"+", MarkerShape::plus},          {"x", MarkerShape::cross},
    {"d", MarkerShape::diamond}, {"^", MarkerShape::triangle_up},   {"v", MarkerShape::triangle_down},
    {"o", MarkerShape::circle},  {"*", MarkerShape::star},          {"s", MarkerShape::square},
    {">", MarkerShape::nothing}, {"<", MarkerShape::nothing},       {"p", MarkerShape::nothing},
    {"h", MarkerShape::nothing},
};

// Stipple of a line-style code; nothing for any other string (including "none").
constexpr std::optional<std::uint16_t> stipple_pattern(std::string_view style) {
    for (const LineStyleCode& s : line_style_codes)
        if (s.code == style) return s.stipple;
    return std::nullopt;
}

// Shape of a marker code; nothing for any other string (including "none").
constexpr MarkerShape marker_shape(std::string_view code) {
    for (const MarkerCode& m : marker_codes)
        if (m.code == code) return m.shape;
    return MarkerShape::nothing;
}

// Offsets from a marker's point, in units of the marker's half-extent.
struct Offset {
    float x, y;
};

struct MarkerSegment {
    Offset from, to;
};

// A marker's outline: the point itself, or segments around it.
struct MarkerOutline {
    bool point = false;
    std::vector<MarkerSegment> segments;
};

// The outline of a shape; MarkerShape::nothing has neither point nor segments.
const MarkerOutline& marker_outline(MarkerShape shape);

}  // namespace liveplot

// Marker outlines as segment tables, built once: the drawing walks one table per line.
#include "style/style_codes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace liveplot {

namespace {

constexpr int circle_vertices = 20;

// The closed outline through the corners in order, the last corner joined to the first.
std::vector<MarkerSegment> closed(const std::vector<Offset>& corners) {
    std::vector<MarkerSegment> segments;
    for (std::size_t k = 0; k < corners.size(); ++k)
        segments.push_back({corners[k], corners[(k + 1) % corners.size()]});
    return segments;
}

std::vector<Offset> circle_corners() {
    std::vector<Offset> corners;
    for (int j = 0; j < circle_vertices; ++j) {
        const double angle = 2 * std::numbers::pi * j / circle_vertices;
        corners.push_back({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    }
    return corners;
}

MarkerOutline strokes(std::initializer_list<MarkerSegment> segments) { return {false, segments}; }

constexpr MarkerSegment horizontal{{-1, 0}, {1, 0}}, vertical{{0, -1}, {0, 1}};
constexpr MarkerSegment rising{{-1, -1}, {1, 1}}, falling{{1, -1}, {-1, 1}};

}  // namespace

const MarkerOutline& marker_outline(MarkerShape shape) {
    // Indexed by MarkerShape.
    static const MarkerOutline outlines[] = {
        {true, {}},
        strokes({horizontal, vertical}),
        strokes({rising, falling}),
        {false, closed({{0, 1}, {1, 0}, {0, -1}, {-1, 0}})},
        {false, closed({{0, 1}, {1, -1}, {-1, -1}})},
        {false, closed({{0, -1}, {1, 1}, {-1, 1}})},
        {false, closed(circle_corners())},
        strokes({horizontal, vertical, rising, falling}),
        {false, closed({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})},
        {},
    };
    static_assert(std::size(outlines) == static_cast<std::size_t>(MarkerShape::nothing) + 1);
    return outlines[static_cast<std::size_t>(shape)];
}

}  // namespace liveplot

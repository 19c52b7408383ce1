// Placement of level labels along contour lines, GL-free: where each label goes and the
// pieces of line left once the line is broken under it.
#pragma once

#include "plotter.h"

#include "draw/mapping.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace liveplot {

// Positions are in the axes' unit square (0..1 across the box); sizes in pixels.
struct ContourLabel {
    std::string text;
    float x = 0, y = 0;           // centre of the label
    int width = 0;                // of the text, in pixels
};

struct LabelledContours {
    std::vector<std::vector<std::array<float, 2>>> strips;  // the lines, broken under the labels
    std::vector<ContourLabel> labels;
};

struct LabelLayout {
    float box_width = 1, box_height = 1;      // the axes box in pixels
    int text_height = 12;
    float spacing = 300;                      // pixels of open line per label
    std::function<int(const std::string&)> text_width;
};

// Labels each polyline of a contour matrix with its level (in the tick-label format) where
// it runs straight for the label's length, one per closed ring and one per `spacing`
// pixels of open line; labels keep clear of each other and inside the box.
LabelledContours place_contour_labels(const Matrix& lines, const UnitMap& mx, const UnitMap& my, const LabelLayout& layout);

}  // namespace liveplot

namespace liveplot {

// Draws the lines of a contour matrix in the current axes, colour and width; labelled,
// they are broken under their level labels.
void draw_level_lines(Plotter& p, const Matrix& lines, bool labelled);

}  // namespace liveplot

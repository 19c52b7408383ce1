// Helpers shared by the line calls and the drawing of lines and axes.
#pragma once

#include "plotter.h"

#include "draw/gl_mirror.h"

#include <GL/gl.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

namespace liveplot {

// Number of points present in every one of the sequences.
inline std::size_t common_length(std::initializer_list<const Sequence*> sequences) {
    if (sequences.size() == 0) return 0;
    std::size_t n = (*sequences.begin())->size();
    for (const Sequence* s : sequences) n = std::min(n, s->size());
    return n;
}

// Stipple of a line-style code: 0 for the solid "-", the pattern of "- -", ":" and "-.",
// nothing for any other string (including "none").
std::optional<GLushort> stipple_pattern(const std::string& style);

// Switches the stipple to a pattern of stipple_pattern, on screen and for the export.
inline void apply_stipple(GLushort pattern) {
    if (pattern == 0) gl::stipple_off();
    else gl::stipple_on(pattern);
}

// One marker of the line's marker code centred on (x, y) of the current view, with half
// extents (cx, cy); nothing for codes without a shape. Leaves the stipple off.
void draw_marker_at(const Line& l, float x, float y, float cx, float cy);

}  // namespace liveplot

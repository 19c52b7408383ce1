// Drawing placed strings: glyph quads from the font atlas in one batch on screen, text
// primitives for gl2ps while it captures. Needs only a current GL context.
//
//     std::vector<QueuedText> texts = {{{100, 50, 0.5f}, {0, 0, 0}, "label", {}}};
//     draw_strings(texts, window_w, window_h);
#pragma once

#include "plotter.h"

#include <array>
#include <vector>

namespace liveplot::text {

// Draws each string at its window position (pixels from the bottom-left, window depth),
// in its colour and look. While the render mode is feedback (a gl2ps capture) no quads
// are drawn: each string leaves a zero-size bitmap at its origin and its pieces go to gl2ps.
void draw_strings(const std::vector<QueuedText>& texts, int window_w, int window_h);

// The window rectangle (left, bottom, right, top) an unturned string covers; a turned
// one's rectangle around its turned corners.
std::array<float, 4> box_of(const QueuedText& t);

// Forgets the atlas textures of every context: the next draw makes one again in the
// then current context.
void forget_gl_objects();

// The window position of a string's origin (the left end of its baseline) for its
// alignment and turn.
std::array<float, 3> origin_of(const QueuedText& t);

}  // namespace liveplot::text

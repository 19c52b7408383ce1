// A string set as pieces: runs of characters in one face and size, each at its pen
// position from the string's origin (the left end of its baseline), measured from
// the fonts. Screen drawing and every export place the same pieces.
//
//     const TextBlock b = lay_out("x = 10^{-3}", {.markup = true});
//     float w = b.width;   // what centring and margins use
#pragma once

#include "plotter.h"
#include "text/fonts.h"
#include "text/markup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace liveplot::text {

struct Piece {
    std::u32string chars;
    Face face = Face::sans;
    int size = 12;
    float x = 0, y = 0;  // pen start from the origin, pixels, y up, before turning
    float width = 0;
    std::vector<Script> scripts;  // markup's super- and subscripts around the piece
};

struct TextBlock {
    std::vector<Piece> pieces;
    float width = 0;
    float ascent = 0, descent = 0;  // extent above and below the baseline (both >= 0)
};

// The pieces of s in the given look. Invalid UTF-8 becomes U+FFFD; control characters
// other than the tab (a space) are drawn as U+FFFD too.
TextBlock lay_out(std::string_view s, const TextLook& look);
// The same, kept for the strings laid out lately (per thread): every redraw sets the same
// tick labels and titles again, and a kept layout takes nothing from the heap. Shared, so
// that it stays whole while its holder draws, whatever is laid out meanwhile.
std::shared_ptr<const TextBlock> laid_out(std::string_view s, const TextLook& look);

// A size in points as pixels at a scale: whole, 1 to 200; a size that is not a positive
// number reads as 12.
int scaled_size(double size, double scale);
// The look with its size in points turned into pixels at a scale.
TextLook at_scale(TextLook look, double scale);

// The width in pixels of s drawn in the given look: what every layout step measures with.
float text_width(std::string_view s, const TextLook& look = {});

// Width of a run of characters in one face and size.
float run_width(std::u32string_view chars, Face face, int size);

// The offset from a string's position to its origin, before turning, for its alignment.
struct Offset {
    float x = 0, y = 0;
};
Offset alignment_offset(const TextBlock& b, const TextLook& look);

}  // namespace liveplot::text

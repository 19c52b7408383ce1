// The fonts of screen text: faces found through fontconfig, glyphs rasterised by
// FreeType in grey levels and packed into one atlas image. Advances are the fonts'
// own unhinted ones: the sans face has Helvetica's metrics and the symbol face
// Symbol's, the fonts the vector exports name, so a string measures the same on
// screen and in a file.
//
//     const Glyph& g = glyph(Face::sans, U'A', 12);   // rasterised into the atlas
//     float w = advance(Face::sans, U'A', 12);         // measuring only
#pragma once

#include <cstdint>

namespace liveplot::text {

// =====================================================================
// Faces and glyphs
// =====================================================================

enum class Face : std::uint8_t { sans, sans_bold, symbol };

// Sizes beyond these are drawn at the nearest one.
constexpr int smallest_size = 1, largest_size = 200;

struct Glyph {
    float advance = 0;           // pixels to the next pen position
    int width = 0, height = 0;   // of the coverage bitmap
    int left = 0, top = 0;       // bitmap's top-left corner from the pen position, y up
    int atlas_x = 0, atlas_y = 0;
    unsigned generation = 0;     // the atlas generation the bitmap lies in
};

// The glyph of c in face f at size pixels, its bitmap in the atlas. A character the
// face lacks comes from the symbol face or any installed font that has it, else the
// replacement character is drawn.
const Glyph& glyph(Face f, char32_t c, int size);

// The advance of c in face f at size pixels, without rasterising.
float advance(Face f, char32_t c, int size);

// Whether the face itself (no fallback) has a glyph for c.
bool has_glyph(Face f, char32_t c);

// Height of the face's capital letters above the baseline and depth of its
// descenders below it, at size pixels (both positive).
struct VerticalMetrics {
    float ascent = 0, descent = 0;
};
VerticalMetrics vertical_metrics(Face f, int size);

// Whether a font file was found at all: without one nothing is drawn on screen, while
// exports still carry every string.
bool fonts_available();

// =====================================================================
// The atlas image
// =====================================================================

// One byte of coverage per texel, rows from the top. Rows [dirty_top, dirty_bottom)
// changed since the last upload. A full atlas starts again empty with a new generation.
struct Atlas {
    static constexpr int side = 1024;
    const unsigned char* pixels = nullptr;
    int dirty_top = side, dirty_bottom = 0;
    unsigned generation = 1;
};
Atlas& atlas();
void mark_atlas_uploaded();

}  // namespace liveplot::text

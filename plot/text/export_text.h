// Strings in the vector exports. gl2ps writes a string as it is given, so each format's
// delimiters and specials are escaped here, and characters beyond ASCII are written the
// way the format carries them: Latin-1 through re-encoded fonts in PostScript, MacRoman
// in PDF (the encoding gl2ps declares), the Symbol font for Greek and mathematical
// signs in both, Unicode in SVG, TeX commands in PGF and TeX.
//
//     begin_export_page();                        // once per captured page
//     export_block(block, look, {x, y, z}, 0);    // at a window position, turned by 0 degrees
#pragma once

#include "plotter.h"
#include "text/layout.h"

#include <array>
#include <string>
#include <string_view>

namespace liveplot::text {

// =====================================================================
// Escaping, per format
// =====================================================================

// The body of a PostScript or PDF string literal holding these bytes.
std::string postscript_escaped(std::string_view bytes);
// XML character data (and attribute values) for the UTF-8 of these characters.
std::string xml_escaped(std::u32string_view chars);
// TeX text for these characters; with markup, pieces already set go in as they are.
std::string tex_escaped(std::u32string_view chars);

// =====================================================================
// Writing into a capture
// =====================================================================

// Definitions the page's strings rely on (PostScript: the Latin-1 fonts); a no-op
// when gl2ps captures nothing or another format.
void begin_export_page();

// Writes the pieces of a laid-out string into the running gl2ps capture, its origin at
// window position `origin`, turned by `angle` degrees about it, in the current colour.
void export_block(const TextBlock& b, const TextLook& look, const std::array<float, 3>& origin, float angle);

}  // namespace liveplot::text

// The TeX-like markup of titles, labels, texts, legend names and colour-bar labels:
// Greek letters and symbols by name (`\alpha`, `\Omega`, `\pm`, `\leq` ...), super- and
// subscripts (`x^2`, `x^{10}`, `v_0`, `v_{max}`, nested), and `\\`, `\{`, `\}`, `\^`, `\_`
// for the characters themselves. Everything else is drawn as written: an unknown
// command keeps its backslash, unmatched braces and an operator with nothing to raise
// are drawn as characters. Nothing is ever dropped but the markup itself.
//
//     parse_markup(U"v_{max} = 3\\cdot10^{-2}")
//       -> "v" | "max" (sub) | " = 3" | "·" (symbol) | "10" | "-2" (super)
//
// The parser knows nothing of fonts; set_markup places its runs as pieces for drawing.
#pragma once

#include "text/fonts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace liveplot::text {

struct Piece;

// =====================================================================
// Parsing
// =====================================================================

enum class Script : std::uint8_t { super, sub };

// Scripts nested deeper than this are set at this depth: deeper markup still shows all
// its characters, just no smaller and no further from the baseline.
constexpr std::size_t deepest_script = 3;

struct MarkupRun {
    std::u32string chars;
    std::vector<Script> scripts;  // from the outermost in; empty: on the baseline
    bool symbol = false;          // named Greek letters and signs: the Symbol font in PostScript
    float scale = 1;              // size as a fraction of the string's size
    float shift = 0;              // baseline shift up, as a fraction of the string's size

    bool operator==(const MarkupRun&) const = default;
};

// The runs of s, in order; adjacent characters with the same scripts and symbol flag
// share a run, and no run is empty. Linear in the length of s, whatever its nesting.
std::vector<MarkupRun> parse_markup(std::u32string_view s);

// =====================================================================
// Setting
// =====================================================================

// The pieces of markup text set in face at size pixels: each run at its size and
// baseline, symbols in the symbol face, one after the other along the baseline.
std::vector<Piece> set_markup(const std::u32string& chars, Face face, int size);

}  // namespace liveplot::text

// The TeX-like markup.
#include "text/markup.h"

#include "text/layout.h"

namespace liveplot::text {

std::vector<Piece> set_markup(const std::u32string& chars, Face face, int size) {
    std::vector<Piece> pieces;
    if (chars.empty()) return pieces;
    Piece p;
    p.chars = chars;
    p.face = face;
    p.size = size;
    p.width = run_width(chars, face, size);
    pieces.push_back(std::move(p));
    return pieces;
}

}  // namespace liveplot::text

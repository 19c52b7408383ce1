// The TeX-like markup of titles, labels and texts.
#pragma once

#include "text/fonts.h"

#include <string>
#include <vector>

namespace liveplot::text {

struct Piece;

// The pieces of markup text set in face at size pixels.
std::vector<Piece> set_markup(const std::u32string& chars, Face face, int size);

}  // namespace liveplot::text

// Setting strings into pieces and measuring them.
#include "text/layout.h"

#include "text/markup.h"
#include "text/utf8.h"

#include <algorithm>
#include <cmath>

namespace liveplot::text {

namespace {

// Tabs read as spaces; other control characters show as the replacement character.
std::u32string drawable(std::string_view s) {
    std::u32string chars = decode_utf8(s);
    for (char32_t& c : chars) {
        if (c == U'\t') c = U' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = replacement_character;
    }
    return chars;
}

Face face_of(const TextLook& look) { return look.bold ? Face::sans_bold : Face::sans; }

}  // namespace

float run_width(std::u32string_view chars, Face face, int size) {
    float w = 0;
    for (const char32_t c : chars) w += advance(face, c, size);
    return w;
}

TextBlock lay_out(std::string_view s, const TextLook& look) {
    const int size = std::clamp(look.size, smallest_size, largest_size);
    const Face face = face_of(look);
    TextBlock b;
    if (look.markup) {
        b.pieces = set_markup(drawable(s), face, size);
    } else {
        Piece p;
        p.chars = drawable(s);
        p.face = face;
        p.size = size;
        p.width = run_width(p.chars, face, size);
        if (!p.chars.empty()) b.pieces.push_back(std::move(p));
    }
    const VerticalMetrics m = vertical_metrics(face, size);
    b.ascent = m.ascent;
    b.descent = m.descent;
    for (const Piece& p : b.pieces) {
        b.width = std::max(b.width, p.x + p.width);
        if (p.size != size) {
            const VerticalMetrics pm = vertical_metrics(p.face, p.size);
            b.ascent = std::max(b.ascent, p.y + pm.ascent);
            b.descent = std::max(b.descent, pm.descent - p.y);
        }
    }
    return b;
}

int scaled_size(double size, double scale) {
    const double s = (std::isfinite(size) && size > 0 ? size : 12) * (std::isfinite(scale) && scale > 0 ? scale : 1);
    return static_cast<int>(std::clamp(std::lround(std::min(s, 1e6)), static_cast<long>(smallest_size),
                                       static_cast<long>(largest_size)));
}

TextLook at_scale(TextLook look, double scale) {
    look.size = scaled_size(look.size, scale);
    return look;
}

float text_width(std::string_view s, const TextLook& look) { return lay_out(s, look).width; }

Offset alignment_offset(const TextBlock& b, const TextLook& look) {
    Offset o;
    switch (look.h) {
        case HAlign::left: break;
        case HAlign::center: o.x = -b.width / 2; break;
        case HAlign::right: o.x = -b.width; break;
    }
    switch (look.v) {
        case VAlign::baseline: break;
        case VAlign::bottom: o.y = b.descent; break;
        case VAlign::middle: o.y = -b.ascent / 2; break;
        case VAlign::top: o.y = -b.ascent; break;
    }
    return o;
}

}  // namespace liveplot::text

// Setting strings into pieces and measuring them.
#include "text/layout.h"

#include "text/markup.h"
#include "text/utf8.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

namespace liveplot::text {

namespace {

// Tabs read as spaces; other control characters show as the replacement character.
std::u32string drawable(std::string_view s) {
    // The tab becomes a space before the range tests. C0 controls, DEL and the C1 range 0x7F–0x9F
    // become the replacement character.
    std::u32string chars = decode_utf8(s);
    for (char32_t& c : chars) {
        if (c == U'\t') c = U' ';
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = replacement_character;
    }
    return chars;
}

// A block is set in sans or bold; the symbol face enters only per piece, from markup.
Face face_of(const TextLook& look) { return look.bold ? Face::sans_bold : Face::sans; }

// Keys and layouts clamp the same way, so sizes 0 and −5 both lay out, and are kept, as size 1.
int clamped_size(const TextLook& look) { return std::clamp(look.size, smallest_size, largest_size); }

// --- kept layouts -------------------------------------------------------------

// What a layout depends on: the string, its size, weight and markup.
struct LayoutKey {
    // Borrows the looked-up string, so a search copies nothing; KeptLayout owns the copy held in
    // the map.
    std::string_view text;
    int size = 12;
    bool bold = false, markup = false;

    bool operator==(const LayoutKey&) const = default;
};

struct KeptLayout {
    std::string text;  // the key's characters
    int size = 12;
    bool bold = false, markup = false;
    LayoutKey key() const { return {text, size, bold, markup}; }
};

struct LayoutHash {
    using is_transparent = void;
    // Size, bold and markup are packed (12, bold, plain gives 50), multiplied by a large odd
    // constant and XORed with the string hash. Both overloads hash through a LayoutKey, so equal
    // keys hash alike.
    std::size_t operator()(const LayoutKey& k) const noexcept {
        const std::size_t h = std::hash<std::string_view>{}(k.text);
        return h ^ (static_cast<std::size_t>(k.size) << 2 | static_cast<std::size_t>(k.bold) << 1 |
                    static_cast<std::size_t>(k.markup)) * 0x9E3779B97F4A7C15ull;
    }
    std::size_t operator()(const KeptLayout& k) const noexcept { return (*this)(k.key()); }
};

struct LayoutEqual {
    using is_transparent = void;
    // Transparent, like the hash, so find takes a LayoutKey without building a KeptLayout; either
    // side is turned into a LayoutKey.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
        return key_of(a) == key_of(b);
    }
    static LayoutKey key_of(const LayoutKey& k) { return k; }
    static LayoutKey key_of(const KeptLayout& k) { return k.key(); }
};

struct KeptBlock {
    std::shared_ptr<const TextBlock> block;
    // Starts true, so a new layout survives the next sweep.
    bool used = true;  // since the last sweep
};

// Kept layouts, swept when full: those not used since the last sweep go.
class LayoutCache {
public:
    std::shared_ptr<const TextBlock> find_or_lay_out(std::string_view s, const TextLook& look) {
        const LayoutKey key{s, clamped_size(look), look.bold, look.markup};
        if (const auto found = kept_.find(key); found != kept_.end()) {
            found->second.used = true;
            return found->second.block;
        }
        // After a sweep fewer than capacity / 2 entries remain, so the map never grows past
        // capacity.
        if (kept_.size() >= capacity) sweep();
        auto block = std::make_shared<const TextBlock>(lay_out(s, look));
        // The key's string lives in the map node, which does not move, so the view that key()
        // makes stays valid.
        kept_.emplace(KeptLayout{std::string(s), key.size, key.bold, key.markup}, KeptBlock{block});
        return block;
    }

private:
    // Enough for the labels of many plots; a layout is a few hundred bytes.
    static constexpr std::size_t capacity = 2048;

    void sweep() {
        std::erase_if(kept_, [](const auto& entry) { return !entry.second.used; });
        // Example: 2048 kept, 1500 used since the last sweep. 548 go, and 1500 ≥ 1024, so all are
        // cleared.
        if (kept_.size() >= capacity / 2) kept_.clear();  // nearly all in use: start again
        // Survivors must be looked up again before the next sweep to stay.
        for (auto& entry : kept_) entry.second.used = false;
    }

    std::unordered_map<KeptLayout, KeptBlock, LayoutHash, LayoutEqual> kept_;
};

}  // namespace

float run_width(std::u32string_view chars, Face face, int size) {
    float w = 0;
    // A plain sum of advances, with no kerning between characters.
    for (const char32_t c : chars) w += advance(face, c, size);
    return w;
}

TextBlock lay_out(std::string_view s, const TextLook& look) {
    const int size = clamped_size(look);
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
        // An empty string yields no piece, so its block has width 0.
        if (!p.chars.empty()) b.pieces.push_back(std::move(p));
    }
    // Ascent and descent start from the base face. Pieces at another size (scripts) may extend
    // them: a level-1 superscript at size 20 has y = 8, so a 10 px cap height raises the ascent to
    // 18. A negative y deepens the descent.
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
    // NaN or non-positive inputs read as 12 and 1. The product is capped at 1e6 so lround fits a
    // long. Example: 10 at 1.5 gives 15; 0.3 at 1 rounds to 0 and clamps to 1.
    const double s = (std::isfinite(size) && size > 0 ? size : 12) * (std::isfinite(scale) && scale > 0 ? scale : 1);
    return static_cast<int>(std::clamp(std::lround(std::min(s, 1e6)), static_cast<long>(smallest_size),
                                       static_cast<long>(largest_size)));
}

TextLook at_scale(TextLook look, double scale) {
    look.size = scaled_size(look.size, scale);
    return look;
}

std::shared_ptr<const TextBlock> laid_out(std::string_view s, const TextLook& look) {
    // Each thread has its own cache, so no lock is needed.
    thread_local LayoutCache cache;
    return cache.find_or_lay_out(s, look);
}

float text_width(std::string_view s, const TextLook& look) { return laid_out(s, look)->width; }

// With y up, top puts the origin a full ascent below the position, so capitals hang from it.
// Middle centres the capitals, ignoring descent. Example: width 40, ascent 9, centre and top give
// (−20, −9).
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

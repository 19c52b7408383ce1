// Fonts through fontconfig and FreeType, and the glyph atlas they fill.
#include "text/fonts.h"

#include "text/characters.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace liveplot::text {

namespace {

// Fontconfig patterns of the three faces; LIVEPLOT_FONT names another sans family.
constexpr const char* default_sans = "Nimbus Sans";
constexpr const char* symbol_family = "Standard Symbols PS";

// Lets FacePtr own an FT_Face and release it with FT_Done_Face. Every face has to be released
// before the library that made it, which is why ~Fonts resets them first.
struct FaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Fontconfig's best file for a pattern, optionally one that has character c.
std::optional<std::string> font_file(const std::string& pattern, std::optional<char32_t> c) {
    // A new configuration is loaded and destroyed on every call, so each lookup is costly. This is
    // why fallback() remembers its answer per character.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<std::string> file;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (p) {
        FcCharSet* set = nullptr;
        // With a character, its charset joins the pattern, so matching favours fonts that cover
        // it. The best match may still lack it, which the covers test checks.
        if (c) {
            set = FcCharSetCreate();
            FcCharSetAddChar(set, static_cast<FcChar32>(*c));
            FcPatternAddCharSet(p, FC_CHARSET, set);
        }
        // Configuration substitution and then default substitution have to run on the pattern
        // before FcFontMatch, as fontconfig requires.
        FcConfigSubstitute(config, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, p, &result)) {
            FcChar8* path = nullptr;
            FcCharSet* has = nullptr;
            // Without a character, any match gives its file. With one, the matched font's own
            // charset must hold it, or file stays empty.
            const bool covers = !c || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                                       FcCharSetHasChar(has, static_cast<FcChar32>(*c)));
            if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        if (set) FcCharSetDestroy(set);
        FcPatternDestroy(p);
    }
    FcConfigDestroy(config);
    return file;
}

// Owns the FreeType library, the three faces indexed by the Face value (sans 0, bold 1, symbol 2),
// fallback faces opened by file, the glyph cache keyed by face, character and size, and the atlas
// pixels. Only one instance exists, through fonts().
class Fonts {
public:
    Fonts() {
        // If FreeType fails, no face opens, available() is false and atlas_.pixels stays null.
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        const char* chosen = std::getenv("LIVEPLOT_FONT");
        const std::string sans = chosen && *chosen ? chosen : default_sans;
        // The slots follow the Face enumerators, because every lookup indexes faces_ by
        // static_cast<int>(f).
        faces_[0] = open(sans);
        // ":bold" is a fontconfig style property. The closest match is taken, and it need not be
        // bold.
        faces_[1] = open(sans + ":bold");
        faces_[2] = open(symbol_family);
        symbol_coded_ = symbol_coded(faces_[2].get());
        // One byte per texel: 1024 × 1024 = 1,048,576 bytes. The vector is never resized
        // afterwards (place only fills it), so atlas_.pixels stays valid.
        pixels_.assign(static_cast<std::size_t>(Atlas::side) * Atlas::side, 0);
        atlas_.pixels = pixels_.data();
    }
    // The destructor body runs before any member is destroyed, so the faces are released
    // explicitly here, while the library still exists.
    ~Fonts() {
        for (auto& f : faces_) f.reset();
        fallbacks_.clear();
        if (library_) FT_Done_FreeType(library_);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Only the sans face counts; bold and symbol may be missing and are then skipped by source().
    bool available() const { return faces_[0] != nullptr; }
    Atlas& atlas() { return atlas_; }

    // New entries carry generation 0 and the atlas starts at 1, so the first call always
    // rasterises. After the atlas is emptied, every older glyph is rasterised again on its next
    // use.
    const Glyph& glyph(Face f, char32_t c, int size) {
        Glyph& g = entry(f, c, size);
        if (g.generation != atlas_.generation) rasterise(f, c, size, g);
        return g;
    }
    float advance(Face f, char32_t c, int size) { return entry(f, c, size).advance; }

    bool has(Face f, char32_t c) {
        FT_Face face = faces_[static_cast<int>(f)].get();
        return face && FT_Get_Char_Index(face, c) != 0;
    }

    // A missing face falls back to sans. With no face at all, fixed fractions are used: at 12 px,
    // 8.64 above and 2.52 below. FreeType's descender is negative, hence the negation. Example: em
    // 1000, sCapHeight 718, size 20 gives an ascent of 14.36.
    VerticalMetrics vertical(Face f, int size) {
        FT_Face face = faces_[static_cast<int>(f)] ? faces_[static_cast<int>(f)].get() : faces_[0].get();
        const auto s = static_cast<float>(clamp(size));
        if (!face) return {0.72f * s, 0.21f * s};
        const float em = static_cast<float>(face->units_per_EM);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const float cap = os2 && os2->sCapHeight > 0 ? static_cast<float>(os2->sCapHeight) : 0.72f * em;
        return {cap / em * s, static_cast<float>(-face->descender) / em * s};
    }

private:
    // Shared by key, entry and rasterise, so sizes 250 and 300 both become 200 and share one cache
    // entry.
    static int clamp(int size) { return std::clamp(size, smallest_size, largest_size); }

    FacePtr open(const std::string& pattern) const {
        const auto file = font_file(pattern, std::nullopt);
        return file ? open_file(*file) : nullptr;
    }
    // Null when the library failed or the file would not load; callers accept null faces
    // throughout.
    FacePtr open_file(const std::string& file) const {
        FT_Face f = nullptr;
        if (!library_ || FT_New_Face(library_, file.c_str(), 0, &f) != 0) return nullptr;
        return FacePtr(f);
    }

    // The face and glyph index that draw c for face f.
    struct Source {
        FT_Face face = nullptr;
        FT_UInt index = 0;
    };
    // Search order: special characters of the symbol face by their Symbol code (if symbol-coded)
    // or Unicode, then the own face, the symbol face, sans, a fallback font, then U+FFFD by the
    // same search, and finally '?'. The final index may be 0, FreeType's missing glyph.
    Source source(Face f, char32_t c) {
        // Symbols are drawn from the symbol face, as the exports write them.
        if (f == Face::symbol && faces_[2]) {
            if (const SpecialCharacter* s = special_character(c)) {
                FT_Face face = faces_[2].get();
                if (const FT_UInt i = FT_Get_Char_Index(face, symbol_coded_ ? s->symbol : c)) return {face, i};
            }
        }
        // A symbol-coded map answers Unicode with the wrong glyphs: then it is not asked.
        FT_Face own = f == Face::symbol && symbol_coded_ ? nullptr : faces_[static_cast<int>(f)].get();
        FT_Face symbol = symbol_coded_ ? nullptr : faces_[2].get();
        for (FT_Face face : {own, symbol, faces_[0].get()}) {
            if (face) {
                if (const FT_UInt i = FT_Get_Char_Index(face, c)) return {face, i};
            }
        }
        if (FT_Face face = fallback(c)) return {face, FT_Get_Char_Index(face, c)};
        // The second call has c == 0xFFFD, so the recursion is one level deep.
        if (c != 0xFFFD) return source(f, 0xFFFD);
        FT_Face face = faces_[static_cast<int>(f)] ? faces_[static_cast<int>(f)].get() : faces_[0].get();
        return {face, face ? FT_Get_Char_Index(face, '?') : 0};
    }

    // Whether a face's character map holds Symbol-encoding codes under Unicode's name
    // (alpha at 'a'), as the symbol font of the standard 35 does.
    static bool symbol_coded(FT_Face face) {
        // No glyph at U+03B1 (Greek alpha) but one at 'a' means the map is keyed by Symbol codes.
        return face && FT_Get_Char_Index(face, 0x3B1) == 0 && FT_Get_Char_Index(face, 'a') != 0;
    }

    // Any installed font that has c, found once per character.
    FT_Face fallback(char32_t c) {
        // Misses are stored as null too, so an absent character costs one fontconfig query in
        // total.
        const auto known = fallback_for_.find(c);
        if (known != fallback_for_.end()) return known->second;
        FT_Face face = nullptr;
        if (const auto file = font_file("sans-serif", c)) {
            auto open_one = fallbacks_.find(*file);
            // Keyed by file path, so characters found in the same file share one open face. A file
            // that fails to open is stored as null.
            if (open_one == fallbacks_.end()) open_one = fallbacks_.emplace(*file, open_file(*file)).first;
            face = open_one->second.get();
            // FreeType's character map is the one drawing uses, so it decides, whatever
            // fontconfig's charset said.
            if (face && FT_Get_Char_Index(face, c) == 0) face = nullptr;
        }
        fallback_for_.emplace(c, face);
        return face;
    }

    // Face goes from bit 40, the size (at most 200) from bit 24, and the character in 21 bits,
    // enough for 0x10FFFF. Example: bold, 'A', 12 gives (1<<40)|(12<<24)|0x41 = 0x1000C000041.
    static std::uint64_t key(Face f, char32_t c, int size) {
        return (static_cast<std::uint64_t>(f) << 40) | (static_cast<std::uint64_t>(clamp(size)) << 24) |
               static_cast<std::uint64_t>(c & 0x1FFFFF);
    }

    // The cached glyph of (f, c, size), its advance measured on first use.
    Glyph& entry(Face f, char32_t c, int size) {
        // The Glyph is created only when absent. unordered_map references survive rehashing, so
        // the references handed out stay valid.
        const auto [it, added] = glyphs_.try_emplace(key(f, c, size));
        Glyph& g = it->second;
        if (added) {
            g.generation = 0;
            const Source s = source(f, c);
            // linearHoriAdvance is unhinted 16.16 fixed point: 0xA8000 / 65536 = 10.5 px. If
            // loading fails, the advance stays 0.
            if (s.face && FT_Set_Pixel_Sizes(s.face, 0, static_cast<FT_UInt>(clamp(size))) == 0 &&
                FT_Load_Glyph(s.face, s.index, FT_LOAD_NO_HINTING) == 0)
                g.advance = static_cast<float>(s.face->glyph->linearHoriAdvance) / 65536.0f;
        }
        return g;
    }

    void rasterise(Face f, char32_t c, int size, Glyph& g) {
        // The generation is set first, so an empty glyph (a space) or a failed load is not retried
        // on every call; width 0 means nothing to draw.
        g.generation = atlas_.generation;
        g.width = g.height = 0;
        const Source s = source(f, c);
        if (!s.face || FT_Set_Pixel_Sizes(s.face, 0, static_cast<FT_UInt>(clamp(size))) != 0 ||
            FT_Load_Glyph(s.face, s.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return;
        const FT_Bitmap& b = s.face->glyph->bitmap;
        // Only 8-bit grey coverage is copied; other pixel modes leave the glyph empty.
        if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return;
        const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
        // place may empty the atlas and give g the new generation; every other glyph then goes
        // stale.
        if (!place(w, h, g)) return;
        g.width = w;
        g.height = h;
        g.left = s.face->glyph->bitmap_left;
        g.top = s.face->glyph->bitmap_top;
        for (int row = 0; row < h; ++row) {
            // pitch is the byte stride of a FreeType row; w bytes of each row go to atlas row
            // atlas_y + row, from column atlas_x.
            const unsigned char* from = b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch;
            std::copy(from, from + w, pixels_.begin() + static_cast<std::ptrdiff_t>(g.atlas_y + row) * Atlas::side + g.atlas_x);
        }
        atlas_.dirty_top = std::min(atlas_.dirty_top, g.atlas_y);
        atlas_.dirty_bottom = std::max(atlas_.dirty_bottom, g.atlas_y + h);
    }

    // Shelf packing with a one-texel gap; a full atlas is emptied and starts a new generation.
    bool place(int w, int h, Glyph& g) {
        constexpr int gap = 1;
        // A glyph at least side − 1 texels wide or tall never fits and stays empty.
        if (w + gap > Atlas::side || h + gap > Atlas::side) return false;
        if (shelf_x_ + w + gap > Atlas::side) {
            shelf_y_ += shelf_height_;
            shelf_x_ = 0;
            shelf_height_ = 0;
        }
        // The whole image is cleared and marked dirty, so the renderer uploads it all again.
        // Glyphs placed earlier keep the old generation and are redrawn on demand.
        if (shelf_y_ + h + gap > Atlas::side) {
            std::fill(pixels_.begin(), pixels_.end(), 0);
            shelf_x_ = shelf_y_ = shelf_height_ = 0;
            ++atlas_.generation;
            g.generation = atlas_.generation;
            atlas_.dirty_top = 0;
            atlas_.dirty_bottom = Atlas::side;
        }
        g.atlas_x = shelf_x_;
        g.atlas_y = shelf_y_;
        // The gap leaves a blank texel to the right of and below each glyph, between neighbours.
        shelf_x_ += w + gap;
        shelf_height_ = std::max(shelf_height_, h + gap);
        return true;
    }

    FT_Library library_ = nullptr;
    FacePtr faces_[3];
    bool symbol_coded_ = false;
    std::unordered_map<std::string, FacePtr> fallbacks_;
    // Non-owning pointers into the faces held by fallbacks_; null means no font has the character.
    std::unordered_map<char32_t, FT_Face> fallback_for_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<unsigned char> pixels_;
    Atlas atlas_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
};

Fonts& fonts() {
    // Built on first use. Function-local static initialisation runs once, even across threads.
    static Fonts instance;
    return instance;
}

}  // namespace

const Glyph& glyph(Face f, char32_t c, int size) { return fonts().glyph(f, c, size); }
float advance(Face f, char32_t c, int size) { return fonts().advance(f, c, size); }
bool has_glyph(Face f, char32_t c) { return fonts().has(f, c); }
VerticalMetrics vertical_metrics(Face f, int size) { return fonts().vertical(f, size); }
bool fonts_available() { return fonts().available(); }
Atlas& atlas() { return fonts().atlas(); }
// Sets the dirty range back to empty, its initial state; dirty_top < dirty_bottom means rows await
// upload.
void mark_atlas_uploaded() {
    Atlas& a = fonts().atlas();
    a.dirty_top = Atlas::side;
    a.dirty_bottom = 0;
}

}  // namespace liveplot::text

// Strings written into gl2ps captures, escaped and encoded per format.
#define GL_GLEXT_PROTOTYPES  // glWindowPos3f
#include "text/export_text.h"

#include "text/characters.h"
#include "text/utf8.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace liveplot::text {

namespace {

// PostScript's standard fonts carry StandardEncoding, which lacks most accented letters:
// these copies of them take ISOLatin1Encoding instead.
constexpr const char* latin1_fonts =
    "/LiveplotLatin1 { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall "
    "/Encoding ISOLatin1Encoding def currentdict end definefont pop } bind def\n"
    "/Helvetica-ISOLatin1 /Helvetica LiveplotLatin1\n"
    "/Helvetica-Bold-ISOLatin1 /Helvetica-Bold LiveplotLatin1";

const char* latin_font(Face f) { return f == Face::sans_bold ? "Helvetica-Bold" : "Helvetica"; }

// A run of a piece in one export font: its bytes and where it starts along the piece.
struct Run {
    std::string bytes;
    std::string font;
    Face measured_as = Face::sans;
    std::u32string chars;  // what is measured for the next run's start
};

enum class Route : std::uint8_t { text, symbol };

// How one character goes into a PostScript or PDF string: a byte of the text font, or
// of the Symbol font; characters neither carries read as '?'.
struct Encoded {
    Route route;
    unsigned char byte;
};

Encoded encode_for(int format, char32_t c, Face face) {
    // Markup's symbols are measured in the symbol face on screen: the file takes them
    // from the Symbol font too, even where the text font has the character.
    if (face == Face::symbol) {
        if (const SpecialCharacter* s = special_character(c)) return {Route::symbol, s->symbol};
    }
    if (c < 0x80) return {Route::text, static_cast<unsigned char>(c)};
    if (format == GL2PS_PDF) {
        if (c < 0x100) {
            if (const auto b = mac_roman(c)) return {Route::text, *b};
        }
        if (const SpecialCharacter* s = special_character(c)) return {Route::symbol, s->symbol};
        if (const auto b = mac_roman(c)) return {Route::text, *b};
        return {Route::text, '?'};
    }
    if (c >= 0xA0 && c < 0x100) return {Route::text, static_cast<unsigned char>(c)};
    if (const SpecialCharacter* s = special_character(c)) return {Route::symbol, s->symbol};
    return {Route::text, '?'};
}

// Splits a piece into runs of one font each.
std::vector<Run> runs_of(int format, const Piece& p) {
    std::vector<Run> runs;
    for (const char32_t c : p.chars) {
        const Encoded e = encode_for(format, c, p.face);
        const bool symbol = e.route == Route::symbol;
        const bool beyond_ascii = !symbol && e.byte >= 0x80;
        std::string font = symbol ? "Symbol" : latin_font(p.face);
        if (runs.empty() || (runs.back().font == "Symbol") != symbol) {
            runs.push_back({{}, font, symbol ? Face::symbol : p.face, {}});
        }
        Run& r = runs.back();
        // PostScript reaches Latin-1 through the re-encoded copy of the font.
        if (beyond_ascii && format != GL2PS_PDF && r.font.find("ISOLatin1") == std::string::npos)
            r.font += "-ISOLatin1";
        r.bytes.push_back(static_cast<char>(e.byte));
        r.chars.push_back(c);
    }
    return runs;
}

// Turns (x, y) by angle degrees.
std::array<float, 2> turned(float x, float y, float angle) {
    const double a = angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c)};
}

void text_at(const std::array<float, 3>& origin, float dx, float dy, float angle, const std::string& s,
             const char* font, int size) {
    const auto d = turned(dx, dy, angle);
    glWindowPos3f(origin[0] + d[0], origin[1] + d[1], origin[2]);
    gl2psTextOpt(s.c_str(), font, static_cast<GLshort>(size), GL2PS_TEXT_BL, angle);
}

void export_postscript_like(int format, const TextBlock& b, const std::array<float, 3>& origin, float angle) {
    for (const Piece& p : b.pieces) {
        float x = p.x;
        for (const Run& r : runs_of(format, p)) {
            text_at(origin, x, p.y, angle, postscript_escaped(r.bytes), r.font.c_str(), p.size);
            x += run_width(r.chars, r.measured_as, p.size);
        }
    }
}

// SVG readers drop a text's leading and trailing spaces and merge runs of them, which
// moves what follows within a piece: those become no-break spaces, as wide and kept.
std::u32string kept_spaces(std::u32string chars) {
    constexpr char32_t no_break_space = 0xA0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const bool first = i == 0 || chars[i - 1] == U' ' || chars[i - 1] == no_break_space;
        const bool last = i + 1 == chars.size() || chars[i + 1] == U' ';
        if (chars[i] == U' ' && (first || last)) chars[i] = no_break_space;
    }
    return chars;
}

void export_svg(const TextBlock& b, const std::array<float, 3>& origin, float angle) {
    for (const Piece& p : b.pieces)
        text_at(origin, p.x, p.y, angle, xml_escaped(kept_spaces(p.chars)), latin_font(p.face), p.size);
}

// The pieces as one TeX text, markup's scripts as nested text-mode scripts.
std::string tex_of(const TextBlock& b) {
    std::string s;
    std::vector<Script> open;
    for (const Piece& p : b.pieces) {
        const auto kept = std::mismatch(open.begin(), open.end(), p.scripts.begin(), p.scripts.end()).first;
        for (auto k = kept; k != open.end(); ++k) s += '}';
        open.erase(kept, open.end());
        for (auto k = p.scripts.begin() + static_cast<std::ptrdiff_t>(open.size()); k != p.scripts.end(); ++k) {
            s += *k == Script::super ? "\\textsuperscript{" : "\\textsubscript{";
            open.push_back(*k);
        }
        s += tex_escaped(p.chars);
    }
    s.append(open.size(), '}');
    return s;
}

// TeX sets the whole string itself: one text at the origin.
void export_tex(const TextBlock& b, const TextLook& look, const std::array<float, 3>& origin, float angle) {
    if (b.pieces.empty()) return;
    std::string s = tex_of(b);
    if (look.bold) s = "\\textbf{" + s + "}";
    text_at(origin, 0, 0, angle, s, latin_font(Face::sans), look.size);
}

// The format gl2ps is capturing, if it is.
std::optional<GLint> capture_format() {
    GLint options = 0;
    if (gl2psGetOptions(&options) != GL2PS_SUCCESS) return std::nullopt;
    return gl2psGetFileFormat();
}

}  // namespace

std::string postscript_escaped(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '(' || b == ')' || b == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (b < 0x20 || b >= 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            out += octal;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::string xml_escaped(std::u32string_view chars) {
    std::u32string safe;
    safe.reserve(chars.size());
    for (const char32_t c : chars) {
        // XML 1.0 admits no other control characters and neither U+FFFE nor U+FFFF.
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
        safe.push_back(allowed ? c : replacement_character);
    }
    std::string out;
    for (const char c : encode_utf8(safe)) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string tex_escaped(std::u32string_view chars) {
    std::string out;
    for (const char32_t c : chars) {
        switch (c) {
            case U'\\': out += "\\textbackslash{}"; continue;
            case U'{': out += "\\{"; continue;
            case U'}': out += "\\}"; continue;
            case U'$': out += "\\$"; continue;
            case U'&': out += "\\&"; continue;
            case U'#': out += "\\#"; continue;
            case U'%': out += "\\%"; continue;
            case U'_': out += "\\_"; continue;
            case U'^': out += "\\^{}"; continue;
            case U'~': out += "\\~{}"; continue;
            case U'<': out += "$<$"; continue;
            case U'>': out += "$>$"; continue;
            case U'|': out += "$|$"; continue;
            default: break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else if (const auto t = tex_text(c)) {
            out += *t;
        } else if (const SpecialCharacter* s = special_character(c)) {
            out += std::string("$") + s->tex + "$";
        } else {
            out.push_back('?');
        }
    }
    return out;
}

void begin_export_page() {
    const std::optional<GLint> format = capture_format();
    if (format != GL2PS_EPS && format != GL2PS_PS) return;
    // Farthest depth: the depth sort writes it before every string of the page.
    glWindowPos3f(0, 0, 1);
    gl2psSpecial(*format, latin1_fonts);
}

void export_block(const TextBlock& b, const TextLook& look, const std::array<float, 3>& origin, float angle) {
    const std::optional<GLint> format = capture_format();
    if (!format) return;
    switch (*format) {
        case GL2PS_EPS:
        case GL2PS_PS:
        case GL2PS_PDF: export_postscript_like(*format, b, origin, angle); break;
        case GL2PS_SVG: export_svg(b, origin, angle); break;
        case GL2PS_PGF:
        case GL2PS_TEX: export_tex(b, look, origin, angle); break;
        default: break;
    }
}

}  // namespace liveplot::text

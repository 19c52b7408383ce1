// Fuzz target: arbitrary bytes as a string of a picture. They go through the markup
// parser, the layout and measuring, each format's escaping, and (when the first byte
// asks) the real SVG, EPS and TeX exports of a title and a text object; every result is
// checked by a reader: libxml2 for XML, a PostScript string scanner, TeX's brace and
// math-shift balance.
#include "fuzz_window.h"
#include "plotter.h"
#include "text/export_text.h"
#include "text/layout.h"
#include "text/markup.h"
#include "text/utf8.h"

#include <libxml/parser.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace liveplot;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool is_markup(char32_t c) { return c == U'\\' || c == U'{' || c == U'}' || c == U'^' || c == U'_'; }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The characters markup can neither consume nor make: they pass through in order.
std::u32string passed_through(std::u32string_view s) {
    std::u32string out;
    for (const char32_t c : s)
        if (!is_markup(c) && !is_ascii_letter(c)) out.push_back(c);
    return out;
}

void check_markup(const std::u32string& chars) {
    const auto runs = text::parse_markup(chars);
    std::u32string plain, all;
    for (const auto& r : runs) {
        check(!r.chars.empty());
        check(r.scripts.size() <= text::deepest_script);
        check(r.scale > 0 && r.scale <= 1);
        check(std::isfinite(r.shift) && std::fabs(r.shift) < 1);
        all += r.chars;
        if (!r.symbol) plain += r.chars;
    }
    check(passed_through(plain) == passed_through(chars));
    const bool has_markup = chars.find_first_of(U"\\{}^_") != std::u32string::npos;
    if (!has_markup) check(all == chars);
}

void check_layout(std::string_view s, const TextLook& look) {
    const text::TextBlock b = text::lay_out(s, look);
    check(std::isfinite(b.width) && b.width >= 0);
    check(std::isfinite(b.ascent) && std::isfinite(b.descent));
    for (const auto& p : b.pieces) {
        check(p.size >= text::smallest_size && p.size <= text::largest_size);
        check(std::isfinite(p.x) && std::isfinite(p.y) && p.width >= 0);
    }
}

// A PostScript string literal's body from s[i]: printable ASCII, every parenthesis and
// backslash escaped. Returns the index after the closing parenthesis, or npos.
std::size_t postscript_string_end(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ')') return i + 1;
        if (c == '(' || c < 0x20 || c > 0x7E) return std::string_view::npos;
        if (c == '\\') {
            if (i + 1 >= s.size()) return std::string_view::npos;
            const char n = s[i + 1];
            if (n == '(' || n == ')' || n == '\\') {
                i += 2;
                continue;
            }
            for (std::size_t k = 1; k <= 3; ++k)
                if (i + k >= s.size() || s[i + k] < '0' || s[i + k] > '7') return std::string_view::npos;
            i += 4;
            continue;
        }
        ++i;
    }
    return std::string_view::npos;
}

bool well_formed_xml(const std::string& document) {
    xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), "t.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    xmlFreeDoc(doc);
    return true;
}

// Unescaped braces balance and math shifts pair up.
bool balanced_tex(std::string_view s) {
    long depth = 0, shifts = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '{') ++depth;
        if (s[i] == '}' && --depth < 0) return false;
        if (s[i] == '$') ++shifts;
    }
    return depth == 0 && shifts % 2 == 0;
}

void check_escaping(std::string_view s, const std::u32string& chars) {
    const std::string ps = "(" + text::postscript_escaped(s) + ")";
    check(postscript_string_end(ps, 1) == ps.size());
    check(well_formed_xml("<t>" + text::xml_escaped(chars) + "</t>"));
    check(balanced_tex(text::tex_escaped(chars)));
}

std::string file_text(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Every line that starts a string holds the whole of it, and nothing after it opens another.
void check_eps(const std::string& eps) {
    std::istringstream in(eps);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '(') continue;
        const std::size_t end = postscript_string_end(line, 1);
        check(end != std::string::npos);
        check(line.find_first_of("()", end) == std::string::npos);
    }
}

struct TextScene : Plotter {
    std::string s;
    bool markup = true;
    void scene() override {
        plot(Sequence{0, 1}, Sequence{0, 1});
        if (!markup) set(gca(), "Interpreter", "none");
        title(s);
        y_label(s);
        text(0.5, 0.5, s);
        if (!markup) set("Interpreter", "none");
    }
};

void check_exports(const std::string& s, bool markup) {
    TextScene p;
    p.s = s;
    p.markup = markup;
    p.reshape(400, 300);
    check(p.export_file("f.svg"));
    check(well_formed_xml(file_text("f.svg")));
    check(p.export_file("f.eps"));
    check_eps(file_text("f.eps"));
    check(p.export_file("f.tex"));
    check(balanced_tex(file_text("f.tex")));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    liveplot::fuzz::open_window_in_scratch(argc, *argv, "liveplot-fuzz-text");
    return 0;
}

// First byte: bit 0 markup, bit 1 bold, bits 2-3 size, bits 4-5 turn, bit 6 export.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string s(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::u32string chars = text::decode_utf8(s);
    check_markup(chars);
    constexpr int sizes[] = {12, 1, 40, 100000};
    constexpr float turns[] = {0, 90, -37.5f, 1e30f};
    const TextLook look{.size = sizes[(options >> 2) & 3],
                        .bold = (options & 2) != 0,
                        .angle = turns[(options >> 4) & 3],
                        .markup = (options & 1) != 0};
    check_layout(s, look);
    check_escaping(s, chars);
    if (options & 0x40) check_exports(s, (options & 1) != 0);
    return 0;
}

// Characters beyond ASCII as each export writes them: Greek letters and mathematical
// symbols (markup names, the Symbol font's codes, TeX math), the PDF export's
// MacRoman codes and TeX text-mode forms of accented letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace liveplot::text {

struct SpecialCharacter {
    char32_t code;
    const char* name;      // the markup command without its backslash; empty: none
    unsigned char symbol;  // its code in the Symbol font
    const char* tex;       // TeX math form
};

// The Greek letter or symbol of code point c, or of a markup name; nullptr: none.
const SpecialCharacter* special_character(char32_t c);
const SpecialCharacter* special_named(std::string_view name);

// The MacRoman code of c (ASCII is itself); none where MacRoman has no such character.
std::optional<unsigned char> mac_roman(char32_t c);

// The TeX text-mode form of a Latin-1 letter or sign; none for others.
std::optional<std::string> tex_text(char32_t c);

}  // namespace liveplot::text

// UTF-8 decoding and encoding.
#include "text/utf8.h"

namespace liveplot::text {

namespace {

// Continuation bytes have the bit pattern 10xxxxxx.
bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts, and the bits it carries (0: not a lead byte).
struct Lead {
    int length;
    char32_t bits;
};

// 0xC0 and 0xC1 could only start overlong two-byte forms, and bytes above 0xF4 only values beyond
// U+10FFFF, so they and stray continuation bytes get length 0.
Lead lead_of(unsigned char b) {
    if (b < 0x80) return {1, b};
    if (b >= 0xC2 && b <= 0xDF) return {2, static_cast<char32_t>(b & 0x1F)};
    if (b >= 0xE0 && b <= 0xEF) return {3, static_cast<char32_t>(b & 0x0F)};
    if (b >= 0xF0 && b <= 0xF4) return {4, static_cast<char32_t>(b & 0x07)};
    return {0, 0};
}

// The smallest value each length may encode: smaller ones are overlong.
constexpr char32_t minimum_for_length[] = {0, 0, 0x80, 0x800, 0x10000};

// Surrogates U+D800 to U+DFFF are not scalar values.
bool scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so s.size() bounds the output.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const Lead lead = lead_of(static_cast<unsigned char>(s[i]));
        const auto length = static_cast<std::size_t>(lead.length);
        char32_t c = lead.bits;
        std::size_t k = 1;
        // Stops at the end of s or the first byte that is not a continuation, so k < length marks
        // a truncated sequence.
        while (k < length && i + k < s.size() && continuation(static_cast<unsigned char>(s[i + k]))) {
            c = (c << 6) | static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
            ++k;
        }
        // length == 0 is tested first, so the table is only indexed with 1 to 4; ED A0 80
        // assembles 0xD800, a surrogate, and fails here.
        if (length == 0 || k < length || c < minimum_for_length[length] || !scalar_value(c)) {
            out.push_back(replacement_character);
            i += 1;  // resynchronise on the next byte
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string encode_utf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (!scalar_value(c)) c = replacement_character;
        // One byte below 0x80, two below 0x800, three below 0x10000, else four; U+00E9 gives 0xC0
        // | 0x03 and 0x80 | 0x29, that is C3 A9.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace liveplot::text

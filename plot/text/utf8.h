// UTF-8 as the strings of a scene carry it, decoded into code points.
#pragma once

#include <string>
#include <string_view>

namespace liveplot::text {

// The character drawn for bytes that are not UTF-8.
constexpr char32_t replacement_character = 0xFFFD;

// Code points of s. Each invalid byte, truncated sequence, overlong form, surrogate or
// value beyond U+10FFFF becomes one U+FFFD; nothing is read past the end of s.
std::u32string decode_utf8(std::string_view s);

// The UTF-8 form of code points (anything that is not a scalar value as U+FFFD).
std::string encode_utf8(std::u32string_view s);

}  // namespace liveplot::text

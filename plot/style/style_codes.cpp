// Colour codes to colours, and one-code styling of the current object: a colour, a
// line style or a marker.
#include "plotter.h"

#include "style/style_codes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace liveplot {

namespace {

enum class CodeKind : std::uint8_t { none, color, style, marker };

constexpr std::size_t longest_code = 3;

// A code of at most longest_code characters as one number: its length, then its bytes.
// Distinct strings of such lengths give distinct keys, so equal keys mean equal strings.
constexpr std::uint32_t key_of(std::string_view code) {
    std::uint32_t key = static_cast<std::uint32_t>(code.size());
    for (const char c : code) key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

struct KeyedCode {
    std::uint32_t key;
    CodeKind kind;
};

constexpr std::size_t code_count = std::size(color_codes) + std::size(line_style_codes) + std::size(marker_codes);

// Every code keyed and sorted by key, so that one binary search classifies a string
// where scanning the lists took dozens of string comparisons.
constexpr std::array<KeyedCode, code_count> keyed_codes() {
    std::array<KeyedCode, code_count> all{};
    std::size_t n = 0;
    for (const ColorCode& c : color_codes) all[n++] = {key_of(c.code), CodeKind::color};
    for (const LineStyleCode& s : line_style_codes) all[n++] = {key_of(s.code), CodeKind::style};
    for (const MarkerCode& m : marker_codes) all[n++] = {key_of(m.code), CodeKind::marker};
    std::sort(all.begin(), all.end(), [](KeyedCode a, KeyedCode b) { return a.key < b.key; });
    return all;
}

constexpr auto sorted_codes = keyed_codes();

static_assert(std::adjacent_find(sorted_codes.begin(), sorted_codes.end(),
                                 [](KeyedCode a, KeyedCode b) { return a.key == b.key; }) == sorted_codes.end(),
              "a code is listed twice");

CodeKind kind_of_code(std::string_view spec) {
    if (spec.size() > longest_code) return CodeKind::none;
    const std::uint32_t key = key_of(spec);
    const auto it = std::lower_bound(sorted_codes.begin(), sorted_codes.end(), key,
                                     [](KeyedCode c, std::uint32_t k) { return c.key < k; });
    return it != sorted_codes.end() && it->key == key ? it->kind : CodeKind::none;
}

}  // namespace

Color color_spec_to_rgb(const std::string& spec) {
    for (const ColorCode& c : color_codes)
        if (c.code == spec) return c.rgb;
    return {1, 1, 1};
}

// Whole codes only: nothing is split, trimmed or combined, so "r:" or " r" change nothing.
void Plotter::set(const std::string& spec) {
    // Built once: these are set on every pass.
    static const std::string none = "none";
    const int h = current_object;
    switch (kind_of_code(spec)) {
        case CodeKind::color: set_code_property(*this, h, CodeProperty::color, spec); break;
        case CodeKind::style:
            // A line style and a marker exclude each other: the last code given wins.
            set_code_property(*this, h, CodeProperty::line_style, spec);
            set_code_property(*this, h, CodeProperty::marker, none);
            break;
        case CodeKind::marker:
            set_code_property(*this, h, CodeProperty::marker, spec);
            set_code_property(*this, h, CodeProperty::line_style, none);
            break;
        case CodeKind::none: break;
    }
}

}  // namespace liveplot

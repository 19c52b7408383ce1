// The TeX-like markup: parsed without recursion (an explicit stack of open groups), so
// nesting of any depth costs memory in proportion to the string and nothing more.
#include "text/markup.h"

#include "text/characters.h"
#include "text/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace liveplot::text {

namespace {

constexpr std::size_t no_match = std::numeric_limits<std::size_t>::max();

// Size and baseline of script levels, as fractions of the enclosing size.
constexpr float script_scale = 0.7f, smallest_scale = 0.5f;
constexpr float superscript_raise = 0.4f, subscript_drop = 0.25f;

bool is_escapable(char32_t c) { return c == U'\\' || c == U'{' || c == U'}' || c == U'^' || c == U'_'; }
bool is_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// For each '{' the index of its '}', or no_match; escaped braces are characters.
std::vector<std::size_t> matching_braces(std::u32string_view s) {
    std::vector<std::size_t> match(s.size(), no_match);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'\\' && i + 1 < s.size() && is_escapable(s[i + 1])) {
            ++i;
        } else if (s[i] == U'{') {
            open.push_back(i);
        } else if (s[i] == U'}' && !open.empty()) {
            match[open.back()] = i;
            match[i] = open.back();
            open.pop_back();
        }
    }
    return match;
}

// What a backslash at s[i] stands for: a named symbol, an escaped character, or itself
// (with an unknown command's name, so that a script raises the whole of it).
struct Token {
    std::u32string chars;
    bool symbol = false;
    std::size_t length = 0;  // characters of s it takes
};

Token backslash_token(std::u32string_view s, std::size_t i) {
    if (i + 1 < s.size() && is_escapable(s[i + 1])) return {std::u32string(1, s[i + 1]), false, 2};
    std::size_t end = i + 1;
    while (end < s.size() && is_letter(s[end])) ++end;
    if (end == i + 1) return {U"\\", false, 1};  // "\ ", "\)", a trailing backslash
    std::string name;
    for (std::size_t k = i + 1; k < end; ++k) name.push_back(static_cast<char>(s[k]));
    if (const SpecialCharacter* named = special_named(name)) return {std::u32string(1, named->code), true, end - i};
    return {std::u32string(s.substr(i, end - i)), false, end - i};
}

float scale_of(const std::vector<Script>& scripts) {
    return std::max(smallest_scale, std::pow(script_scale, static_cast<float>(scripts.size())));
}

float shift_of(const std::vector<Script>& scripts) {
    float shift = 0, scale = 1;
    for (const Script k : scripts) {
        shift += k == Script::super ? superscript_raise * scale : -subscript_drop * scale;
        scale = std::max(smallest_scale, scale * script_scale);
    }
    return shift;
}

// An open group: its scripts, and the index of the '}' that closes it (no_match: the
// end of the string).
struct Group {
    std::vector<Script> scripts;
    std::size_t closes_at = no_match;
};

class Parser {
public:
    explicit Parser(std::u32string_view s) : s_(s), match_(matching_braces(s)) { open_.push_back({}); }

    std::vector<MarkupRun> run() {
        std::size_t i = 0;
        while (i < s_.size()) i = step(i);
        return std::move(runs_);
    }

private:
    // Reads what starts at s[i]; returns the index after it.
    std::size_t step(std::size_t i) {
        const char32_t c = s_[i];
        const std::vector<Script>& here = open_.back().scripts;
        if (c == U'\\') {
            Token t = backslash_token(s_, i);
            emit(t.chars, here, t.symbol);
            return i + t.length;
        }
        if (c == U'{' && match_[i] != no_match) {
            open_.push_back({here, match_[i]});
            return i + 1;
        }
        if (c == U'}' && open_.size() > 1 && open_.back().closes_at == i) {
            open_.pop_back();
            return i + 1;
        }
        if (c == U'^' || c == U'_') return script(i, c == U'^' ? Script::super : Script::sub);
        emit(std::u32string(1, c), here, false);
        return i + 1;
    }

    // An operator at s[i] raises or lowers the one thing after it: a group, a command
    // or a character. With nothing to take it is a character itself.
    std::size_t script(std::size_t i, Script kind) {
        std::vector<Script> scripts = open_.back().scripts;
        if (scripts.size() < deepest_script) scripts.push_back(kind);
        const std::size_t next = i + 1;
        const char32_t n = next < s_.size() ? s_[next] : U'}';
        if (n == U'}' || n == U'^' || n == U'_') {
            emit(std::u32string(1, s_[i]), open_.back().scripts, false);
            return next;
        }
        if (n == U'{') {
            // An unclosed group after an operator runs to the end of the string.
            open_.push_back({std::move(scripts), match_[next]});
            return next + 1;
        }
        if (n == U'\\') {
            Token t = backslash_token(s_, next);
            emit(t.chars, scripts, t.symbol);
            return next + t.length;
        }
        emit(std::u32string(1, n), scripts, false);
        return next + 1;
    }

    void emit(const std::u32string& chars, const std::vector<Script>& scripts, bool symbol) {
        if (runs_.empty() || runs_.back().scripts != scripts || runs_.back().symbol != symbol)
            runs_.push_back({{}, scripts, symbol, scale_of(scripts), shift_of(scripts)});
        runs_.back().chars += chars;
    }

    std::u32string_view s_;
    std::vector<std::size_t> match_;
    std::vector<Group> open_;
    std::vector<MarkupRun> runs_;
};

}  // namespace

std::vector<MarkupRun> parse_markup(std::u32string_view s) { return Parser(s).run(); }

std::vector<Piece> set_markup(const std::u32string& chars, Face face, int size) {
    std::vector<Piece> pieces;
    float pen = 0;
    for (MarkupRun& r : parse_markup(chars)) {
        Piece p;
        p.face = r.symbol ? Face::symbol : face;
        p.size = std::max(smallest_size, static_cast<int>(std::lround(static_cast<float>(size) * r.scale)));
        p.x = pen;
        p.y = r.shift * static_cast<float>(size);
        p.width = run_width(r.chars, p.face, p.size);
        p.chars = std::move(r.chars);
        p.scripts = std::move(r.scripts);
        pen += p.width;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

}  // namespace liveplot::text

// The TeX-like markup: what each construct becomes, and what malformed markup draws.
#include "text/markup.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace liveplot;
using text::MarkupRun;
using text::Script;

namespace {

// Decodes the UTF-8 literal to code points before parsing, so the cases below can be written as
// plain UTF-8 strings, accented letters and Greek included.
std::vector<MarkupRun> parse(const std::string& utf8) { return text::parse_markup(text::decode_utf8(utf8)); }

// Runs written as "scripts:text" ('^' super, '_' sub, outermost first), a '*' after a
// symbol run, joined by '|': "v_{max}" is ":v|_:max".
std::string described(const std::vector<MarkupRun>& runs) {
    std::string out;
    for (const MarkupRun& r : runs) {
        // The separator goes only between runs, so an empty run list describes as the empty
        // string, as the "empty" case expects.
        if (!out.empty()) out += '|';
        // Each script level adds one character, outermost first, so "^_" is a subscript inside a
        // superscript.
        for (const Script k : r.scripts) out += k == Script::super ? '^' : '_';
        // The colon ends the script prefix, so a run on the baseline starts with ':' and its text
        // follows.
        out += ':' + text::encode_utf8(r.chars);
        // Marks symbol runs, which tells ":αβ*" (two commands) apart from the same letters typed
        // directly.
        if (r.symbol) out += '*';
    }
    return out;
}

// One parameterised case: the name becomes the gtest case name, the markup is the input, and runs
// is the expected described() form.
struct MarkupCase {
    const char* name;
    std::string markup;
    std::string runs;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, ParsesIntoRuns) { EXPECT_EQ(described(parse(GetParam().markup)), GetParam().runs); }

// Some cases trace as follows. In "e^{-x_i^2}" the ^2 raises 2 from the exponent's level, giving
// "^^", not from i. In "x^^2" one caret is drawn as text and the other raises 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"plain", "speed (m/s) é", ":speed (m/s) é"},
        MarkupCase{"empty", "", ""},
        MarkupCase{"greek_between_text", R"(2\pi r = \Omega)", ":2|:π*|: r = |:Ω*"},
        MarkupCase{"adjacent_symbols_share_a_run", R"(\alpha\beta)", ":αβ*"},
        MarkupCase{"command_ends_at_a_non_letter", R"(\pi2)", ":π*|:2"},
        MarkupCase{"latin_looking_capital_is_unknown", R"(\Alpha)", R"(:\Alpha)"},
        MarkupCase{"unknown_command_kept", R"(\foo x)", R"(:\foo x)"},
        MarkupCase{"command_with_trailing_letters_unknown", R"(\alphax)", R"(:\alphax)"},
        MarkupCase{"backslash_space_and_paren", R"(a\ b\))", R"(:a\ b\))"},
        MarkupCase{"trailing_backslash", R"(a\)", R"(:a\)"},
        MarkupCase{"backslash_before_non_ascii", R"(\é)", R"(:\é)"},
        MarkupCase{"escapes", R"(\\ \{ \} \^ \_)", R"(:\ { } ^ _)"},
        MarkupCase{"escaped_backslash_then_brace_group", R"(\\{x})", R"(:\x)"},
        MarkupCase{"superscript_character", "x^2", ":x|^:2"},
        MarkupCase{"superscript_group", "x^{10}", ":x|^:10"},
        MarkupCase{"subscript_character", "v_0", ":v|_:0"},
        MarkupCase{"subscript_group", "v_{max} = 1", ":v|_:max|: = 1"},
        MarkupCase{"nested_scripts", "e^{-x_i^2}", ":e|^:-x|^_:i|^^:2"},
        MarkupCase{"symbol_in_a_script", R"(e^{i\pi})", ":e|^:i|^:π*"},
        MarkupCase{"command_as_a_script", R"(x^\alpha y)", ":x|^:α*|: y"},
        MarkupCase{"unknown_command_raised_whole", R"(x^\foo)", R"(:x|^:\foo)"},
        MarkupCase{"escape_as_a_script", R"(x^\{)", ":x|^:{"},
        MarkupCase{"plain_group_just_groups", "{a}{b}", ":ab"},
        MarkupCase{"empty_script_group", "x^{}y", ":xy"},
        MarkupCase{"trailing_operators_drawn", "x^ y_", ":x|^: |:y_"},
        MarkupCase{"operator_at_the_end", "x^", ":x^"},
        MarkupCase{"operator_before_a_closing_brace", "{x^}", ":x^"},
        MarkupCase{"double_operator", "x^^2", ":x^|^:2"},
        MarkupCase{"unmatched_closing_brace", "a}b", ":a}b"},
        MarkupCase{"unmatched_opening_brace", "a{b", ":a{b"},
        MarkupCase{"unclosed_script_group_runs_to_the_end", "x^{10 m", ":x|^:10 m"},
        MarkupCase{"unmatched_inside_matched", "{a{b}", ":{ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Markup, EveryListedNameIsItsCharacter) {
    const std::vector<std::pair<const char*, char32_t>> names = {
        {"alpha", U'α'},   {"beta", U'β'},    {"gamma", U'γ'},       {"delta", U'δ'},   {"epsilon", U'ε'},
        {"zeta", U'ζ'},    {"eta", U'η'},     {"theta", U'θ'},       {"iota", U'ι'},    {"kappa", U'κ'},
        {"lambda", U'λ'},  {"mu", U'μ'},      {"nu", U'ν'},          {"xi", U'ξ'},      {"pi", U'π'},
        {"rho", U'ρ'},     {"sigma", U'σ'},   {"tau", U'τ'},         {"upsilon", U'υ'}, {"phi", U'φ'},
        {"chi", U'χ'},     {"psi", U'ψ'},     {"omega", U'ω'},       {"Gamma", U'Γ'},   {"Delta", U'Δ'},
        {"Theta", U'Θ'},   {"Lambda", U'Λ'},  {"Xi", U'Ξ'},          {"Pi", U'Π'},      {"Sigma", U'Σ'},
        {"Upsilon", U'Υ'}, {"Phi", U'Φ'},     {"Psi", U'Ψ'},         {"Omega", U'Ω'},   {"pm", U'±'},
        {"times", U'×'},   {"cdot", U'·'},    {"circ", U'∘'},        {"infty", U'∞'},   {"partial", U'∂'},
        {"nabla", U'∇'},   {"leq", U'≤'},     {"geq", U'≥'},         {"neq", U'≠'},     {"approx", U'≈'},
        {"rightarrow", U'→'}};
    // Each name with a backslash before it must give exactly one run that holds just that
    // character and is flagged as a symbol.
    for (const auto& [name, code] : names) {
        const auto runs = text::parse_markup(U"\\" + text::decode_utf8(name));
        // ASSERT rather than EXPECT, so that runs[0] is never read from an empty result.
        ASSERT_EQ(runs.size(), 1u) << name;
        EXPECT_EQ(runs[0].chars, std::u32string(1, code)) << name;
        EXPECT_TRUE(runs[0].symbol) << name;
    }
}

TEST(Markup, ScriptsAreSmallerAndMoveTheBaselineTheirWay) {
    // The group {a_b} is the exponent, and _c, which comes after the group, attaches to x, not to
    // a.
    const auto runs = parse("x^{a_b}_c");
    ASSERT_EQ(described(runs), ":x|^:a|^_:b|_:c");
    const MarkupRun &base = runs[0], &sup = runs[1], &sup_sub = runs[2], &sub = runs[3];
    EXPECT_EQ(base.scale, 1);
    EXPECT_EQ(base.shift, 0);
    EXPECT_LT(sup.scale, 1);
    EXPECT_GT(sup.shift, 0);
    EXPECT_LT(sub.shift, 0);
    // Superscript and subscript are one level deep, so they share a scale and differ only in the
    // direction of shift.
    EXPECT_EQ(sub.scale, sup.scale);
    EXPECT_LT(sup_sub.scale, sup.scale);
    EXPECT_LT(sup_sub.shift, sup.shift);  // a subscript of the exponent sits below it...
    EXPECT_GT(sup_sub.shift, 0);          // ...yet above the baseline
}

// Deep markup: linear work, no recursion, and everything still shown.
TEST(Markup, DeepNestingKeepsEveryCharacterWithinBounds) {
    constexpr int depth = 1000;
    // A thousand matched plain braces only group, so they leave nothing but the x.
    const std::string braces = std::string(depth, '{') + "x" + std::string(depth, '}');
    EXPECT_EQ(described(parse(braces)), ":x");
    // Braces that are never closed are drawn as literal text, all thousand of them.
    EXPECT_EQ(described(parse(std::string(depth, '{'))), ":" + std::string(depth, '{'));

    std::string scripts;
    // Builds a^{a^{...a}}: depth+1 letters a, each one a level deeper than the one before.
    for (int i = 0; i < depth; ++i) scripts += "a^{";
    scripts += "a" + std::string(depth, '}');
    const auto runs = parse(scripts);
    // Levels are capped. There is the base run plus one run per level up to deepest_script, and
    // anything deeper stays in the last run.
    ASSERT_EQ(runs.size(), text::deepest_script + 1);
    // Every run before the last holds one a, deepest_script letters in all, so the last holds the
    // rest. For example, if deepest_script were 3, the last run would hold 1001 - 3 = 998.
    EXPECT_EQ(runs.back().chars.size(), depth + 1 - text::deepest_script);
    EXPECT_EQ(runs.back().scripts.size(), text::deepest_script);
    // The deepest level is as small and as high as it gets: text cannot drift away.
    const auto shallower = parse(R"(a^{a^{a^{a}}})");
    // The capped run must draw like the third level of a short chain, so neither scale nor shift
    // changes past that depth.
    EXPECT_EQ(runs.back().scale, shallower.back().scale);
    EXPECT_EQ(runs.back().shift, shallower.back().shift);
    EXPECT_GT(runs.back().scale, 0.3f);

    std::string operators(depth, '^');
    // Of the thousand carets, all but the last are drawn as text, and the last raises the 2.
    EXPECT_EQ(described(parse("x" + operators + "2")), ":x" + std::string(depth - 1, '^') + "|^:2");
}

}  // namespace

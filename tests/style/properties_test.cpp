// Colour codes, one-code styling and named properties.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace liveplot;

TEST(ColorSpec, CodesAndWhiteForEverythingElse) {
    struct Case { const char* code; Color rgb; };
    // Each listed code gives its RGB; any other string gives white, including upper case, a colour
    // name, "none", the empty string, a doubled letter or a trailing space.
    const Case cases[] = {
        {"k", {0, 0, 0}},          {"b", {0, 0, 1}},          {"y", {1, 1, 0}},      {"dc", {0, 0.6f, 0.6f}},
        {"lb", {0.5f, 0.5f, 1}},   {"ub", {0, 0.25f, 1}},     {"ug", {0.2f, 0.6f, 0.4f}}, {"uc", {0.4f, 0.8f, 1}},
        {"um", {0.6f, 0, 0.4f}},   {"ubr", {0.4f, 0.2f, 0}},  {"uy", {1, 1, 1}},
        {"R", {1, 1, 1}},          {"red", {1, 1, 1}},        {"none", {1, 1, 1}},   {"", {1, 1, 1}},
        {"rr", {1, 1, 1}},         {"d", {1, 1, 1}},          {"ubr ", {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(color_spec_to_rgb(c.code), c.rgb) << '"' << c.code << '"';
}

namespace {

// One object of every kind that takes properties, each current in turn.
struct Styled : ::testing::Test {
    // One object of each kind, so index 0 is a valid handle for every kind.
    Plotter p;
    void SetUp() override {
        p.axes_list.resize(1);
        p.line_list.resize(1);
        p.surface_list.resize(1);
        p.patch_list.resize(1);
        p.text_list.resize(1);
    }
    Line& line() { return p.line_list[0]; }
    Surface& surface() { return p.surface_list[0]; }
    Patch& patch() { return p.patch_list[0]; }
    // Makes object 0 of the kind current, so set() without a handle acts on it.
    void make_current(ObjectKind kind) { p.current_object = handle_of(0, kind); }
};

}  // namespace

TEST_F(Styled, ColourCodeSetsColourAndEdgeOnly) {
    make_current(ObjectKind::Line);
    // A colour code sets both the colour and the marker edge colour, and leaves the style "-" and
    // the marker "none".
    p.set("r");
    EXPECT_EQ(line().color, "r");
    EXPECT_EQ(line().marker_edge_color, "r");
    EXPECT_EQ(line().line_style, "-");
    EXPECT_EQ(line().marker, "none");
    p.set("y");
    EXPECT_EQ(line().color, "y");
    EXPECT_EQ(line().marker, "none");
}

TEST_F(Styled, StyleAndMarkerCodesExcludeEachOther) {
    make_current(ObjectKind::Line);
    p.set(":");
    // A marker code switches the line style to "none", and a style code below switches the marker
    // off.
    p.set("o");
    EXPECT_EQ(line().marker, "o");
    EXPECT_EQ(line().line_style, "none");
    p.set("- -");
    EXPECT_EQ(line().line_style, "- -");
    EXPECT_EQ(line().marker, "none");
    p.set("x");
    EXPECT_EQ(line().marker, "x");
    EXPECT_EQ(line().line_style, "none");
    // The colour stays "b" through the style and marker codes.
    EXPECT_EQ(line().color, "b");
}

TEST_F(Styled, AnythingButOneWholeCodeIsIgnored) {
    make_current(ObjectKind::Line);
    const Line before = line();
    // Combined codes, padded codes, wrong case, the empty string, a doubled dash, "none" and a
    // property name all leave the line unchanged.
    for (const char* spec : {"b- -o", "ubr:", "r:", " r", "r ", "R", "", "--", "o-", "none", "Marker"}) {
        p.set(spec);
        EXPECT_EQ(line().color, before.color) << spec;
        EXPECT_EQ(line().marker_edge_color, before.marker_edge_color) << spec;
        EXPECT_EQ(line().line_style, before.line_style) << spec;
        EXPECT_EQ(line().marker, before.marker) << spec;
    }
}

TEST_F(Styled, EveryCodeIsRecognisedAndItsNearMissesAreNot) {
    make_current(ObjectKind::Line);
    for (const char* code : {"k", "r", "b", "g", "c", "m", "y", "w", "dr", "db", "dg", "dc", "dm", "dy", "lr",
                             "lb", "lg", "lc", "lm", "ly", "ur", "ub", "ug", "uy", "uc", "up", "uo", "um", "ubr"}) {
        // A fresh Line each time, so a value left by the previous code cannot satisfy the check.
        line() = Line{};
        p.set(code);
        EXPECT_EQ(line().color, code);
        EXPECT_EQ(line().marker_edge_color, code);
    }
    for (const char* code : {"-", "- -", ":", "-."}) {
        // The marker is set first so that its reset to "none" can be seen.
        line().marker = "o";
        p.set(code);
        EXPECT_EQ(line().line_style, code);
        EXPECT_EQ(line().marker, "none");
    }
    for (const char* code : {".", "+", "x", "d", "^", "v", "o", "*", "s", ">", "<", "p", "h"}) {
        // The style is set first so that its reset to "none" can be seen.
        line().line_style = "-";
        p.set(code);
        EXPECT_EQ(line().marker, code);
        EXPECT_EQ(line().line_style, "none");
    }
    // Same first bytes, other lengths, or a NUL inside: whole-string matches only.
    const Line before = line();
    using namespace std::string_literals;
    // std::string literals keep the embedded NUL; a C-string comparison would stop at it and take
    // "r\0" for "r".
    for (const std::string& spec : {"r\0"s, "\0r"s, "\0"s, "ub\0"s, "ubr\0"s, "-\0-"s, "- -\0"s, "u"s, "ubrr"s,
                                    "l"s, "dd"s, "ubg"s, "--"s, "---"s}) {
        p.set(spec);
        EXPECT_EQ(line().color, before.color);
        EXPECT_EQ(line().line_style, before.line_style);
        EXPECT_EQ(line().marker, before.marker);
    }
}

TEST_F(Styled, CodesOnSurfacesAndPatchesReachEdgesAndStyles) {
    make_current(ObjectKind::Surface);
    p.set("g");
    // On a surface the marker code still sets the line style to "none".
    p.set("o");  // the marker is not a surface property; its "none" style is
    EXPECT_EQ(surface().edge_color, "g");
    EXPECT_EQ(surface().line_style, "none");
    make_current(ObjectKind::Patch);
    p.set(":");
    // A style code on a patch sets its line style and leaves its edge colour at "k".
    EXPECT_EQ(patch().line_style, ":");
    EXPECT_EQ(patch().edge_color, "k");
}

TEST_F(Styled, NamedStringPropertiesPerKind) {
    // set tells whether writing "zz" under that name must change the field.
    struct Case { ObjectKind kind; const char* name; std::function<std::string(Styled&)> field; bool set; };
    // Names are case-sensitive and depend on the kind: on a line, "COLOR" sets the colour and the
    // marker edge colour, "Color" sets only the colour, and "color" sets nothing; on surfaces and
    // patches, "COLOR" sets the edge colour.
    const Case cases[] = {
        {ObjectKind::Line, "COLOR", [](Styled& s) { return s.line().color; }, true},
        {ObjectKind::Line, "COLOR", [](Styled& s) { return s.line().marker_edge_color; }, true},
        {ObjectKind::Line, "Color", [](Styled& s) { return s.line().color; }, true},
        {ObjectKind::Line, "Color", [](Styled& s) { return s.line().marker_edge_color; }, false},
        {ObjectKind::Line, "color", [](Styled& s) { return s.line().color; }, false},
        {ObjectKind::Line, "Marker", [](Styled& s) { return s.line().marker; }, true},
        {ObjectKind::Line, "LineStyle", [](Styled& s) { return s.line().line_style; }, true},
        {ObjectKind::Line, "MarkerEdgeColor", [](Styled& s) { return s.line().marker_edge_color; }, true},
        {ObjectKind::Line, "MarkerFaceColor", [](Styled& s) { return s.line().marker_face_color; }, true},
        {ObjectKind::Line, "EdgeColor", [](Styled& s) { return s.line().color; }, false},
        {ObjectKind::Surface, "COLOR", [](Styled& s) { return s.surface().edge_color; }, true},
        {ObjectKind::Surface, "EdgeColor", [](Styled& s) { return s.surface().edge_color; }, true},
        {ObjectKind::Surface, "FaceColor", [](Styled& s) { return s.surface().face_color; }, true},
        {ObjectKind::Surface, "LineStyle", [](Styled& s) { return s.surface().line_style; }, true},
        {ObjectKind::Surface, "Color", [](Styled& s) { return s.surface().edge_color; }, false},
        {ObjectKind::Patch, "COLOR", [](Styled& s) { return s.patch().edge_color; }, true},
        {ObjectKind::Patch, "EdgeColor", [](Styled& s) { return s.patch().edge_color; }, true},
        {ObjectKind::Patch, "FaceColor", [](Styled& s) { return s.patch().face_color; }, true},
        {ObjectKind::Patch, "LineStyle", [](Styled& s) { return s.patch().line_style; }, true},
        {ObjectKind::Patch, "Marker", [](Styled& s) { return s.patch().face_color; }, false},
        {ObjectKind::Axes, "TickDir", [](Styled& s) { return s.p.axes_list[0].tick_dir; }, true},
        {ObjectKind::Axes, "COLOR", [](Styled& s) { return s.p.axes_list[0].tick_dir; }, false},
    };
    for (const Case& c : cases) {
        // SetUp is called again so that each case starts from fresh objects.
        SetUp();
        const std::string before = c.field(*this);
        // The handle is given explicitly, so the current object plays no part.
        p.set(handle_of(0, c.kind), c.name, "zz");
        EXPECT_EQ(c.field(*this), c.set ? "zz" : before) << c.name << " on kind " << static_cast<int>(c.kind);
    }
}

TEST_F(Styled, NamedNumberPropertiesPerKind) {
    make_current(ObjectKind::Line);
    p.set("LineWidth", 2.5f);
    p.set("MarkerSize", 9.0f);
    p.set("Marker", 4.0f);
    EXPECT_EQ(line().line_width, 2.5f);
    // A number under "Marker" did not reach marker_size, which is still 9.
    EXPECT_EQ(line().marker_size, 9.0f);
    p.set(handle_of(0, ObjectKind::Surface), "LineWidth", 3.0f);
    p.set(handle_of(0, ObjectKind::Surface), "MarkerSize", 7.0f);
    p.set(handle_of(0, ObjectKind::Patch), "LineWidth", 4.0f);
    p.set(handle_of(0, ObjectKind::Axes), "LineWidth", 5.0f);
    EXPECT_EQ(surface().line_width, 3.0f);
    EXPECT_EQ(patch().line_width, 4.0f);
    // LineWidth on an axes leaves the axes' width at 1.
    EXPECT_EQ(p.axes_list[0].line_width, 1.0f);
}

TEST_F(Styled, HandlesOfOtherKindsOrPastTheListChangeNothing) {
    // An index past the single line, kinds without these properties, a negative handle and zero.
    for (const int h : {handle_of(1, ObjectKind::Line), handle_of(0, ObjectKind::Text), handle_of(0, ObjectKind::Figure),
                        handle_of(0, ObjectKind::Layer), -97, 0}) {
        p.set(h, "COLOR", "g");
        p.set(h, "LineWidth", 7.0f);
    }
    // The colour is still "b" and the width still 1, as before any of these calls.
    EXPECT_EQ(line().color, "b");
    EXPECT_EQ(line().line_width, 1.0f);
}

TEST_F(Styled, ShadingActsOnSurfacesOnly) {
    make_current(ObjectKind::Line);
    // With a line current, shading leaves the surface alone.
    p.shading("flat");
    EXPECT_EQ(surface().edge_color, "b");
    make_current(ObjectKind::Surface);
    p.shading("flat");
    EXPECT_EQ(surface().edge_color, "none");
    p.shading("faceted");
    EXPECT_EQ(surface().edge_color, "k");
    // Mode names are case-sensitive, so "Flat" changes nothing.
    p.shading("Flat");
    EXPECT_EQ(surface().edge_color, "k");
    // Index 3 is past the one surface, so shading does nothing.
    p.current_object = handle_of(3, ObjectKind::Surface);
    p.shading("flat");
    EXPECT_EQ(surface().edge_color, "k");
}

// A line counts the properties set to a new value, whichever way they are set, and
// nothing for a value it already has or a name it does not know.
TEST_F(Styled, LinesCountPropertiesSetToNewValues) {
    make_current(ObjectKind::Line);
    struct Step {
        std::function<void(Plotter&)> set;
        int counted;
    };
    const Step steps[] = {
        {[](Plotter& q) { q.set("r"); }, 2},                      // Color and the edge colour (COLOR)
        {[](Plotter& q) { q.set("r"); }, 0},
        {[](Plotter& q) { q.set("o"); }, 2},                      // marker, and no line style
        {[](Plotter& q) { q.set("LineWidth", 1.0f); }, 0},
        {[](Plotter& q) { q.set(3, "LineWidth", 2.0f); }, 1},
        {[](Plotter& q) { q.set("DisplayName", "x"); }, 1},
        {[](Plotter& q) { q.set("Nonsense", "x"); }, 0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // changes only grows, so the difference counts the properties this step set to a new
        // value.
        const std::uint64_t before = line().changes;
        steps[i].set(p);
        EXPECT_EQ(line().changes - before, static_cast<std::uint64_t>(steps[i].counted)) << "step " << i;
    }
}

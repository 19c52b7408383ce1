// UTF-8 decoding, font metrics and the look of drawn text.
#include "support/scene_plotter.h"
#include "text/fonts.h"
#include "text/layout.h"
#include "text/utf8.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string chars;
};

class Utf8 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8, DecodesOrReplacesEachBadByte) {
    EXPECT_EQ(text::decode_utf8(GetParam().bytes), GetParam().chars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    ::testing::Values(DecodeCase{"ascii_and_multibyte", "a\xC3\xA9\xE2\x88\x92\xF0\x9F\x98\x80", U"a\u00E9\u2212\U0001F600"},
                      DecodeCase{"latin1_byte", "caf\xE9!", U"caf\uFFFD!"},
                      DecodeCase{"truncated_at_end", "x\xE2\x88", U"x\uFFFD\uFFFD"},
                      DecodeCase{"overlong_slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      DecodeCase{"overlong_three_bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"beyond_unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"lone_continuation", "\x80z", U"\uFFFDz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, EncodingRoundTrips) {
    const std::u32string chars = U"a\u00E9\u2212\U0001F600";
    EXPECT_EQ(text::decode_utf8(text::encode_utf8(chars)), chars);
}

TEST(Fonts, StringsMeasureAsTheExportedHelveticaDoes) {
    ASSERT_TRUE(text::fonts_available());
    // Helvetica's advances in thousandths of the size: H 722, e 556, l 222, o 556.
    EXPECT_NEAR(text::text_width("Hello", {.size = 12}), 12 * (722 + 556 + 222 + 222 + 556) / 1000.0, 0.05);
    EXPECT_NEAR(text::text_width("Hello", {.size = 24}), 2 * text::text_width("Hello", {.size = 12}), 0.05);
    EXPECT_GT(text::text_width("Hello", {.bold = true}), text::text_width("Hello"));
    // Letters beyond ASCII measure as themselves: é is as wide as e, not as two bytes.
    EXPECT_NEAR(text::text_width("\xC3\xA9"), text::text_width("e"), 0.01);
    EXPECT_EQ(text::text_width(""), 0);
}

// A kept layout is the one the builder makes, for each look that sets the string
// differently; looks that only place it share one.
TEST(KeptLayouts, EachLookThatSetsAStringHasItsOwn) {
    const std::string s = "v_0 = 3\\alpha^2";
    const std::vector<TextLook> looks = {{}, {.size = 20}, {.bold = true}, {.markup = true},
                                         {.size = 20, .bold = true, .markup = true}};
    for (const TextLook& look : looks) {
        const std::shared_ptr<const text::TextBlock> kept = text::laid_out(s, look);
        const text::TextBlock fresh = text::lay_out(s, look);
        EXPECT_EQ(kept->width, fresh.width);
        EXPECT_EQ(kept->ascent, fresh.ascent);
        ASSERT_EQ(kept->pieces.size(), fresh.pieces.size());
        for (std::size_t i = 0; i < fresh.pieces.size(); ++i) {
            EXPECT_EQ(kept->pieces[i].chars, fresh.pieces[i].chars);
            EXPECT_EQ(kept->pieces[i].size, fresh.pieces[i].size);
            EXPECT_EQ(kept->pieces[i].x, fresh.pieces[i].x);
            EXPECT_EQ(kept->pieces[i].y, fresh.pieces[i].y);
        }
    }
    EXPECT_EQ(text::laid_out(s, {.angle = 90, .h = HAlign::right, .v = VAlign::top}), text::laid_out(s, {}));
}

// Many strings laid out after it (the kept ones are swept meanwhile) leave a layout in
// use whole.
TEST(KeptLayouts, OneInUseStaysWholeWhileOthersComeAndGo) {
    const std::shared_ptr<const text::TextBlock> held = text::laid_out("held", {});
    const float width = held->width;
    for (int i = 0; i < 5000; ++i) text::laid_out("string " + std::to_string(i), {});
    ASSERT_EQ(held->pieces.size(), 1u);
    EXPECT_EQ(held->pieces[0].chars, U"held");
    EXPECT_EQ(held->width, width);
    EXPECT_EQ(text::laid_out("held", {})->width, width);
}

TEST(Fonts, CharactersNoFontHasStillTakeRoom) {
    // A private-use character and invalid bytes: drawn as a replacement, never dropped.
    EXPECT_GT(text::text_width("\xEE\x80\x80"), 0);
    EXPECT_GT(text::text_width("\xFF"), 0);
}

// Pixels of a string drawn large at the window's centre.
struct DrawnText : ::testing::Test {
    std::set<int> greys;
    int dark = 0;
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;

    void draw(const std::string& s, const TextLook& look) {
        draw_lone_string(s, look);
        for (int y = 150; y < 450; ++y)
            for (int x = 250; x < 550; ++x) {
                const int v = pixel(x, y)[0];
                if (v == 255) continue;
                greys.insert(v);
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
                dark += v < 128 ? 1 : 0;
            }
    }
};

TEST_F(DrawnText, EdgesAreSmoothGreyLevels) {
    draw("Ag", {.size = 40});
    EXPECT_GT(dark, 100);
    EXPECT_GT(greys.size(), 20u);  // a 1-bit font would give one level
}

TEST_F(DrawnText, AQuarterTurnStandsUp) {
    draw("a long label", {.angle = 90});
    ASSERT_GE(right, left);
    EXPECT_GT(top - bottom, 3 * (right - left));
    EXPECT_GE(bottom, 299);  // turned about its start: it rises from there
}

}  // namespace

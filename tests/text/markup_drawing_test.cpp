// Markup drawn: scripts smaller and off the baseline on screen and in the files, Greek
// letters as themselves in every format, and the "Interpreter" switch.
#include "support/scene_plotter.h"
#include "text/layout.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// The inked boxes of a string drawn large at the window's centre, one per group of
// columns with ink, left to right.
struct InkBox {
    // The box starts inverted, so the first min and max taken against it hold real pixels. The
    // height counts both edge rows.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int height() const { return top - bottom + 1; }
};

// Draws the string, reads the red channel of a 400 by 250 region, and splits it into boxes of
// adjacent inked columns. A column without ink ends a box, so separated glyphs or scripts give
// separate boxes.
std::vector<InkBox> ink_of(const std::string& s, const TextLook& look) {
    draw_lone_string(s, look);
    constexpr int x0 = 300, x1 = 700, y0 = 200, y1 = 450;  // rows of 400 bytes: the default pack alignment holds
    // One byte per pixel with no row padding, so pixel (x, y) sits at (y - y0) * 400 + (x - x0).
    std::vector<unsigned char> grey(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RED, GL_UNSIGNED_BYTE, grey.data());
    std::vector<InkBox> boxes;
    bool in_group = false;
    for (int x = x0; x < x1; ++x) {
        std::optional<InkBox> column;
        for (int y = y0; y < y1; ++y) {
            // Values above 160 count as paper, so only the darker part of anti-aliased edges
            // counts as ink.
            if (grey[static_cast<std::size_t>((y - y0) * (x1 - x0) + (x - x0))] > 160) continue;
            // Rows are scanned upward, so the first inked row becomes the column's bottom and each
            // later inked row raises its top.
            if (!column) column = InkBox{x, x, y, y};
            column->top = y;
        }
        if (!column) {
            in_group = false;
            continue;
        }
        // A column after a gap opens a new box. A column next to inked columns widens the last box
        // and stretches its bottom and top.
        if (!in_group) boxes.push_back(*column);
        InkBox& b = boxes.back();
        b.right = x;
        b.bottom = std::min(b.bottom, column->bottom);
        b.top = std::max(b.top, column->top);
        in_group = true;
    }
    return boxes;
}

constexpr TextLook large_markup{.size = 40, .markup = true};

}  // namespace

// The files set symbols in the Symbol font: on screen they measure as it does (its
// advances in thousandths of the size), so what follows them lands where it does in a file.
TEST(MarkupOnScreen, SymbolsMeasureAsTheExportedSymbolFont) {
    // Advances are in thousandths of the size, so at size 20 alpha should measure 20 * 631 / 1000
    // = 12.62.
    const std::pair<const char*, int> widths[] = {{"\\alpha", 631}, {"\\Omega", 768}, {"\\infty", 713},
                                                  {"\\pm", 549},    {"\\times", 549}};
    for (const auto& [markup, width] : widths)
        EXPECT_NEAR(text::text_width(markup, {.size = 20, .markup = true}), 20 * width / 1000.0, 0.01) << markup;
}

TEST(MarkupOnScreen, ExponentIsSmallerAndRaisedIndexSmallerAndLowered) {
    // With markup, "2^2" must ink as two boxes: the base digit and the exponent.
    const auto up = ink_of("2^2", large_markup);
    ASSERT_EQ(up.size(), 2u);
    // The exponent is under 85% of the base's height, and its bottom is more than 8 pixels above
    // the base's bottom.
    EXPECT_LT(up[1].height(), 0.85 * up[0].height());
    EXPECT_GT(up[1].bottom, up[0].bottom + 8);
    EXPECT_GT(up[1].top, up[0].top);

    const auto down = ink_of("2_2", large_markup);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_LT(down[1].height(), 0.85 * down[0].height());
    // The index drops more than 4 pixels below the base's bottom.
    EXPECT_LT(down[1].bottom, down[0].bottom - 4);
    EXPECT_LT(down[1].top, down[0].top);
}

TEST(MarkupOnScreen, GreekLetterIsOneGlyphAndWithoutMarkupTheCommandItself) {
    // With markup the command becomes one glyph taller than 12 pixels. Without markup, its letters
    // ink at least five boxes, spanning over three times that glyph's width.
    const auto letter = ink_of("\\alpha", large_markup);
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_GT(letter[0].height(), 12);
    const auto written = ink_of("\\alpha", {.size = 40});
    ASSERT_GE(written.size(), 5u);
    EXPECT_GT(written.back().right - written.front().left, 3 * (letter[0].right - letter[0].left));
}

namespace {

// A picture titled with markup, exported by its file name.
struct MarkupFile : ::testing::Test {
    ScratchDir dir;
    // The scene draws a line and a title that mixes a Greek letter, an exponent and an index, in a
    // 400 by 300 picture.
    ScenePlotter plot{[](ScenePlotter& s) {
                          s.plot(Sequence{0, 1}, Sequence{0, 1});
                          s.title("\\alpha = 10^{-3} m, v_{max}");
                      },
                      400, 300};
};

// A PostScript text line: (string) x y size /Font S.
struct PostScriptText {
    std::string text, font;
    double x = 0, y = 0;
    int size = 0;
};

std::vector<PostScriptText> postscript_texts(const std::string& eps) {
    // Matches only whole lines of this form, capturing text, x, y, size and font. The push below
    // reorders them to the struct's field order.
    static const std::regex line(R"(^\((.*)\) ([-0-9.]+) ([-0-9.]+) ([0-9]+) /(\S+) S$)");
    std::vector<PostScriptText> out;
    std::istringstream in(eps);
    std::smatch m;
    for (std::string l; std::getline(in, l);)
        if (std::regex_match(l, m, line)) out.push_back({m[1], m[5], std::stod(m[2]), std::stod(m[3]), std::stoi(m[4])});
    return out;
}

// Returns the first exact match, or null if none matches. The pointer points into the given
// vector, so it is only valid while that vector lives.
const PostScriptText* find_text(const std::vector<PostScriptText>& all, const std::string& s) {
    for (const auto& t : all)
        if (t.text == s) return &t;
    return nullptr;
}

}  // namespace

TEST_F(MarkupFile, PostScriptAndPdfTakeGreekFromSymbolAndSetScriptsSmallerOffTheBaseline) {
    ASSERT_TRUE(plot.export_file("t.eps"));
    const auto texts = postscript_texts(dir.read("t.eps"));
    // The title is split into pieces: alpha set as its Symbol letter, the base text, the exponent
    // and the index.
    const auto *alpha = find_text(texts, "a"), *base = find_text(texts, " = 10"), *exponent = find_text(texts, "-3"),
               *index = find_text(texts, "max");
    ASSERT_TRUE(alpha && base && exponent && index) << dir.read("t.eps");
    EXPECT_EQ(alpha->font, "Symbol");
    EXPECT_EQ(base->font, "Helvetica");
    EXPECT_LT(exponent->size, base->size);
    // PostScript y grows upward, so the exponent sits higher than the base and the index lower.
    EXPECT_GT(exponent->y, base->y + 2);
    EXPECT_LT(index->y, base->y - 1);
    EXPECT_GT(exponent->x, base->x + 20);  // after "10", not over it
    // What readers see, in EPS and in PDF (whose text encoding differs).
    ASSERT_TRUE(plot.export_file("t.pdf"));
    for (const char* file : {"t.eps", "t.pdf"}) {
        int status = 0;
        // Ghostscript's txtwrite device prints the text a reader would extract. The status is
        // nonzero if it fails on the file.
        const std::string seen = command_output(
            std::string("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- ") + file, status);
        EXPECT_EQ(status, 0) << file;
        EXPECT_NE(seen.find("α = 10"), std::string::npos) << file << seen;
        EXPECT_NE(seen.find("-3"), std::string::npos) << file << seen;
    }
}

TEST_F(MarkupFile, SvgCarriesUnicodeAndSmallerRaisedScriptsAndKeepsItsSpaces) {
    ASSERT_TRUE(plot.export_file("t.svg"));
    int status = 0;
    // Each query runs xmllint on t.svg in the scratch directory and stores its exit status.
    // local-name() matches text elements whatever their namespace.
    const auto xpath = [&](const std::string& query) {
        return command_output("xmllint --xpath \"" + query + "\" t.svg", status);
    };
    // xmllint prints a string result followed by a newline.
    EXPECT_EQ(xpath("string(//*[local-name()='text'][contains(., 'α')])"), "α\n");
    const double base_y = std::stod(xpath("string(//*[local-name()='text'][contains(., '= 10')]/@y)"));
    const double exponent_y = std::stod(xpath("string(//*[local-name()='text'][.='-3']/@y)"));
    const double exponent_size = std::stod(xpath("string(//*[local-name()='text'][.='-3']/@font-size)"));
    EXPECT_EQ(status, 0);
    EXPECT_LT(exponent_y, base_y - 2);  // SVG's y grows downwards
    EXPECT_LT(exponent_size, 12);
    // Readers drop a text's outer spaces: none may be left for them to drop.
    EXPECT_EQ(xpath("count(//*[local-name()='text'][starts-with(., ' ') or substring(., string-length(.)) = ' '])"),
              "0\n");
    // Rendering the file with rsvg-convert shows that it parses as SVG.
    command_output("rsvg-convert -o t.png t.svg", status);
    EXPECT_EQ(status, 0);
}

TEST_F(MarkupFile, TexWritesGreekAsMathAndScriptsAsTextScriptsAndCompiles) {
    ASSERT_TRUE(plot.export_file("t.tex"));
    ASSERT_TRUE(plot.export_file("t.pgf"));
    // Greek goes in inline math, while scripts use text-mode superscript and subscript commands,
    // in both the .tex and the .pgf export.
    const std::string tex = R"($\alpha$ = 10\textsuperscript{-3} m, v\textsubscript{max})";
    EXPECT_NE(dir.read("t.tex").find(tex), std::string::npos) << dir.read("t.tex");
    EXPECT_NE(dir.read("t.pgf").find(tex), std::string::npos) << dir.read("t.pgf");
    int status = 0;
    // Asks the shell for pdflatex; if there is none, the compile check is skipped.
    command_output("command -v pdflatex", status);
    if (status != 0) GTEST_SKIP() << "no TeX installed";
    {
        std::ofstream doc("doc.tex");
        // includegraphics is redefined to do nothing, so the document compiles without any image
        // files.
        doc << "\\documentclass{article}\\usepackage{color}\\usepackage{graphicx}\\begin{document}\n"
               "\\renewcommand{\\includegraphics}[2][]{}\\input{t.tex}\n\\end{document}\n";
    }
    // Non-stop mode with halt-on-error makes pdflatex exit with a failing status instead of
    // waiting for input. In that case the log is printed.
    command_output("pdflatex -interaction=nonstopmode -halt-on-error doc.tex", status);
    EXPECT_EQ(status, 0) << dir.read("doc.log");
}

TEST(Interpreter, NoneDrawsTheStringAsWrittenForTextsAndAxesWithTheirLegends) {
    ScratchDir dir;
    ScenePlotter p(
        [](ScenePlotter& s) {
            s.axis(0, 10, 0, 10);
            // The axes' switch covers the title and the legend entries, which come out as written.
            s.set(s.gca(), "Interpreter", "none");
            s.title("\\beta_1");
            s.plot(Sequence{1, 2}, Sequence{1, 2});
            s.set("DisplayName", "\\delta_x");
            s.legend();
            s.text(2, 2, "\\alpha^2");
            // Set after the first text, this switch covers that text. The second text, made
            // afterwards, still reads markup, so gamma comes out as its Symbol letter with a
            // separate "2".
            s.set("Interpreter", "none");
            s.text(2, 6, "\\gamma^2");  // texts read markup unless told otherwise
        },
        400, 300);
    ASSERT_TRUE(p.export_file("t.eps"));
    const auto texts = postscript_texts(dir.read("t.eps"));
    // PostScript strings double the backslash, so the raw literal holds two.
    EXPECT_TRUE(find_text(texts, R"(\\beta_1)"));
    EXPECT_TRUE(find_text(texts, R"(\\alpha^2)"));
    EXPECT_TRUE(find_text(texts, R"(\\delta_x)"));
    const PostScriptText* gamma = find_text(texts, "g");
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->font, "Symbol");
    EXPECT_TRUE(find_text(texts, "2"));
}

TEST(Interpreter, ColourBarLabelsFollowTheBarsOwn) {
    ScratchDir dir;
    ScenePlotter p(
        [](ScenePlotter& s) {
            s.pseudocolor(Matrix{{0, 1}, {2, 3}});
            s.colorbar();
            s.title("\\mu_0");
            // The switch is set after the title but still reaches it, so it takes effect when the
            // labels are drawn. Both the title and the y label come out as written.
            s.set(s.gca(), "Interpreter", "none");
            s.y_label("\\sigma_0");
        },
        400, 300);
    ASSERT_TRUE(p.export_file("t.eps"));
    const auto texts = postscript_texts(dir.read("t.eps"));
    EXPECT_TRUE(find_text(texts, R"(\\mu_0)"));
    EXPECT_TRUE(find_text(texts, R"(\\sigma_0)"));
}

namespace {

struct HostileMarkup {
    const char* name;
    std::string title;
};

// n copies of s joined together; the result is empty for n <= 0.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class BadMarkup : public ::testing::TestWithParam<HostileMarkup> {};

}  // namespace

// Whatever a title holds, the rest of the picture is drawn and exported: the tick labels
// and a text object drawn after it.
TEST_P(BadMarkup, LeavesTheRestOfThePictureWhole) {
    ScratchDir dir;
    const std::string title = GetParam().title;
    ScenePlotter p(
        [title](ScenePlotter& s) {
            s.plot(Sequence{0, 1}, Sequence{0, 1});
            s.title(title);
            s.x_label(title);
            // The title and the x label both carry the hostile string. The text drawn after them
            // shows that drawing continued.
            s.text(0.5, 0.5, "after");
        },
        400, 300);
    // The picture is drawn on screen first and then exported, so both paths meet the same markup.
    draw_without_swap(p);
    ASSERT_TRUE(p.export_file("t.eps"));
    const auto texts = postscript_texts(dir.read("t.eps"));
    // A tick label and the later text must both reach the file.
    EXPECT_TRUE(find_text(texts, " 1.0"));
    EXPECT_TRUE(find_text(texts, "after"));
    int status = 0;
    // Ghostscript's nullpage device runs the PostScript without producing output. A zero status
    // means the file ran without error.
    command_output("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage t.eps", status);
    EXPECT_EQ(status, 0);
}

// The control-character case passes an explicit count of 12, so the string takes exactly the first
// twelve characters of its literal.
INSTANTIATE_TEST_SUITE_P(
    Titles, BadMarkup,
    ::testing::Values(HostileMarkup{"braces_1000_deep", std::string(1000, '{') + "x" + std::string(1000, '}')},
                      HostileMarkup{"unclosed_braces_1000_deep", repeated("x^{", 1000)},
                      HostileMarkup{"closing_braces_only", std::string(1000, '}')},
                      HostileMarkup{"operators_only", repeated("^_", 500)},
                      HostileMarkup{"ten_thousand_characters", repeated("\\alpha^{2}_i \\foo ", 625)},
                      HostileMarkup{"backslash_before_invalid_utf8", "\\\xFF\\\xC3 \\"},
                      HostileMarkup{"control_characters_in_a_command", std::string("\\al\x01pha^\x02 \x1b[0m", 12)},
                      HostileMarkup{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

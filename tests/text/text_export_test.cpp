// Strings in every vector format, read back by the format's own reader.
#include "support/scene_plotter.h"
#include "text/export_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// Delimiters, escapes and specials of every format, and letters beyond ASCII.
const std::string hostile = "a<b & (c) \\ ) % é µ";

bool has_tool(const std::string& name) {
    int status = 0;
    command_output("command -v " + name, status);
    return status == 0;
}

// The text a reader of a PostScript or PDF file sees, as UTF-8.
std::string ghostscript_text(const std::string& file, int& status) {
    return command_output("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- '" + file + "'", status);
}

// A picture whose title is the given string.
ScenePlotter titled(const std::string& title) {
    return ScenePlotter([title](ScenePlotter& s) {
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.title(title);
    }, 400, 300);
}

// Whether a file exports and its reader sees the title.
class HostileTitle : public ::testing::TestWithParam<const char*> {
protected:
    ScratchDir dir;
};

TEST_P(HostileTitle, ReachesThePostScriptAndPdfReaderIntact) {
    const std::string file = GetParam();
    auto p = titled(hostile);
    ASSERT_TRUE(p.export_file(file));
    int status = 0;
    const std::string seen = ghostscript_text(file, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(seen.find("a<b & (c) \\ ) % é µ"), std::string::npos) << seen;
    // The rest of the picture is still there: the tick labels after the title.
    EXPECT_NE(seen.find("1.0"), std::string::npos) << seen;
}

INSTANTIATE_TEST_SUITE_P(Formats, HostileTitle, ::testing::Values("t.eps", "t.ps", "t.pdf"));

TEST(HostileStrings, SvgParsesAndRendersWithTheTitleAsUnicode) {
    ScratchDir dir;
    auto p = titled(hostile);
    ASSERT_TRUE(p.export_file("t.svg"));
    int status = 0;
    // The reader's view of the title: xmllint evaluates the text node holding its last letter.
    const std::string seen =
        command_output("xmllint --xpath \"string(//*[local-name()='text'][contains(., 'µ')])\" t.svg", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, hostile + "\n");
    command_output("rsvg-convert -o t.png t.svg", status);
    EXPECT_EQ(status, 0);
}

TEST(HostileStrings, TexCompilesAndPgfCarriesTexEscapes) {
    ScratchDir dir;
    auto p = titled(hostile);
    ASSERT_TRUE(p.export_file("t.tex"));
    ASSERT_TRUE(p.export_file("t.pgf"));
    const std::string escaped = R"(a$<$b \& (c) \textbackslash{} ) \% \'{e} $\mu$)";
    EXPECT_NE(dir.read("t.pgf").find(escaped), std::string::npos);
    EXPECT_NE(dir.read("t.tex").find(escaped), std::string::npos);
    if (!has_tool("pdflatex")) GTEST_SKIP() << "no TeX installed";
    {
        std::ofstream doc("doc.tex");
        // The strings alone: the picture the file includes beside them is left out.
        doc << "\\documentclass{article}\\usepackage{color}\\usepackage{graphicx}\\begin{document}\n"
               "\\renewcommand{\\includegraphics}[2][]{}\\input{t.tex}\n\\end{document}\n";
    }
    int status = 0;
    command_output("pdflatex -interaction=nonstopmode -halt-on-error doc.tex", status);
    const std::string log = dir.read("doc.log");
    ASSERT_EQ(status, 0) << log.substr(log.find("\n!") == std::string::npos ? 0 : log.find("\n!"));
    // TeX's default fonts compose é from its accent and the letter.
    const std::string seen = ghostscript_text("doc.pdf", status);
    EXPECT_TRUE(seen.find("a<b & (c) \\ ) % é µ") != std::string::npos ||
                seen.find("a<b & (c) \\ ) % ´e µ") != std::string::npos)
        << seen;
}

TEST(Escaping, EachFormatsSpecialsAreEscaped) {
    EXPECT_EQ(text::postscript_escaped("(a)\\b\n\xe9"), "\\(a\\)\\\\b\\012\\351");
    EXPECT_EQ(text::xml_escaped(U"<a & 'b'> \"c\" \x1\xFFFE"), "&lt;a &amp; &apos;b&apos;&gt; &quot;c&quot; \xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(text::tex_escaped(U"#$%&_{}~^\\ α×°?"), R"(\#\$\%\&\_\{\}\~{}\^{}\textbackslash{} $\alpha$$\times$$^\circ$?)");
}

}  // namespace

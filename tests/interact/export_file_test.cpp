// export_file: every vector format, checked by a real reader, and the failure paths.
#include "support/gl_test.h"
#include "support/scene_plotter.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

using namespace liveplot;
using namespace liveplot::test;

namespace fs = std::filesystem;

namespace {

// A two-panel picture: the upper panel has a title and a four-point line, and the lower panel
// holds only a text object. Every export therefore carries a title, a polyline and a free string.
struct Picture : Plotter {
    void scene() override {
        subplot(2, 1, 1);
        title("upper");
        plot(Sequence{0, 1, 2, 3}, Sequence{1, 3, 2, 4});
        subplot(2, 1, 2);
        text(0.5, 0.5, "label");
    }
};

// Runs the command through the shell with all output discarded. std::system returns a wait status,
// so this yields the command's exit code, or -1 when the process did not exit normally, for
// example when a signal stopped it.
int exit_status(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Interprets the file on Ghostscript's nullpage device, so nothing is rendered, and returns 0 only
// if it runs through without error.
int ghostscript(const std::string& file) {
    return exit_status("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + file + "'");
}

// The temporary stream is destroyed at the end of the statement, so the content is flushed and
// closed before the next line reads or overwrites the file.
void write_file(const std::string& name, const std::string& content) { std::ofstream(name) << content; }

// Each test gets a new scratch folder and a 400 by 300 picture. Members are built in declaration
// order, so dir exists before picture, and picture is destroyed first.
class ExportFile : public ::testing::Test {
protected:
    void SetUp() override { picture.reshape(400, 300); }

    // Exports and returns what went to standard error.
    std::string export_capturing_errors(const std::string& path, bool& result) {
        ::testing::internal::CaptureStderr();
        // The success flag goes out through the reference because the return value is the captured
        // standard error text.
        result = picture.export_file(path);
        return ::testing::internal::GetCapturedStderr();
    }

    ScratchDir dir;
    Picture picture;
};

// One vector format: the file to export, the prefix it must begin with, a marker that shows the
// file is complete, and an external reader to check it.
struct FormatCase {
    const char* file;
    const char* starts_with;          // the format's signature
    const char* also_contains;        // a closing marker, so the file is complete
    int (*reader)(const std::string&);  // 0 when the reader accepts the file; null: no reader
};

int xml_parser(const std::string& file) { return exit_status("xmllint --noout '" + file + "'"); }

// The upper-case and mixed-case names check that the extension is matched regardless of case.
// Entries 0, 2 and 3 (eps, pdf, svg) are picked by index in the throwing-scene test, so keep them
// in that order.
const FormatCase format_cases[] = {
    {"a.eps", "%!PS-Adobe-3.0 EPSF-3.0", "%%EOF", ghostscript},
    {"a.ps", "%!PS-Adobe-3.0\n", "%%EOF", ghostscript},
    {"a.pdf", "%PDF-", "%%EOF", ghostscript},
    {"a.svg", "<?xml", "</svg>", xml_parser},
    {"a.pgf", "% Title: a", "\\begin{pgfpicture}", nullptr},
    {"a.tex", "% Title: a", "\\begin{picture}", nullptr},
    {"UPPER.EPS", "%!PS-Adobe-3.0 EPSF-3.0", "%%EOF", ghostscript},
    {"Mixed.Svg", "<?xml", "</svg>", xml_parser},
};

}  // namespace

TEST_F(ExportFile, WritesEachFormatThatItsReaderAccepts) {
    for (const FormatCase& c : format_cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(picture.export_file(c.file));
        const std::string content = dir.read(c.file);
        // rfind starting at position 0 returns 0 only when the content begins with the signature.
        EXPECT_EQ(content.rfind(c.starts_with, 0), 0u) << content.substr(0, 80);
        EXPECT_NE(content.find(c.also_contains), std::string::npos);
        if (c.reader) {
            EXPECT_EQ(c.reader(c.file), 0);
        }
    }
    // One entry per case means every export replaced its file under the final name.
    EXPECT_EQ(entries(dir.path()).size(), std::size(format_cases));  // no temporary files left
}

// Files carry the picture's name: the window's title, or else the file's base name,
// escaped for the format.
TEST_F(ExportFile, FilesCarryThePicturesName) {
    // An empty window title falls back to the base name. The SVG title gets XML entities, the PDF
    // title gets backslashed parentheses, and the newline in the EPS title becomes a space.
    const struct {
        const char* window_title;
        const char* file;
        const char* holds;
    } cases[] = {
        {"", "fig <1> & (2).svg", "<title>fig &lt;1&gt; &amp; (2)</title>"},
        {"waves", "a.svg", "<title>waves</title>"},
        {"", "fig (1).pdf", "/Title (fig \\(1\\))"},
        {"two\nlines", "a.eps", "%%Title: two lines\n"},
        {"", "plot.tex", "% Title: plot\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        picture.window_title = c.window_title;
        ASSERT_TRUE(picture.export_file(c.file));
        EXPECT_NE(dir.read(c.file).find(c.holds), std::string::npos);
    }
    // A file name holding <, > and & must still yield a document that parses.
    EXPECT_EQ(xml_parser("fig <1> & (2).svg"), 0);
}

// The TeX part includes the graphic by the final name, not the temporary one.
TEST_F(ExportFile, TexNamesTheGraphicBesideIt) {
    ASSERT_TRUE(picture.export_file("figure.tex"));
    const std::string tex = dir.read("figure.tex");
    const auto include = tex.find("\\includegraphics");
    ASSERT_NE(include, std::string::npos) << tex;
    // The first "]{figure}\n" must begin at the first ']' after \includegraphics. In
    // "[width=..]{figure}\n", the base name follows the options directly, with no extension or
    // temporary suffix.
    EXPECT_EQ(tex.find("]{figure}\n", include), tex.find(']', include)) << tex;
}

TEST_F(ExportFile, ReplacesAnExistingFileWithOrdinaryPermissions) {
    write_file("old.eps", "previous");
    // Fixing the umask makes 0644 the only expected mode. It is restored before any ASSERT can
    // return early.
    const mode_t previous_mask = umask(022);
    const bool written = picture.export_file("old.eps");
    umask(previous_mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(dir.read("old.eps").rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_EQ(fs::status("old.eps").permissions(), fs::perms(0644));  // not the 0600 of a temporary
}

TEST_F(ExportFile, WritesIntoAnotherFolder) {
    fs::create_directory("sub");
    // An absolute path into a subfolder; only p.pdf may appear there.
    ASSERT_TRUE(picture.export_file(dir.path() + "/sub/p.pdf"));
    EXPECT_EQ(entries("sub"), std::set<std::string>{"p.pdf"});
    EXPECT_EQ(ghostscript("sub/p.pdf"), 0);
}

TEST_F(ExportFile, RejectsUnknownExtensionsAndLeavesFilesAlone) {
    write_file("data.csv", "1,2,3\n");
    // "eps" has no dot and "folder/" ends in a separator, so both count as unknown extensions,
    // like csv and bmp. Each gives a single line that quotes the path.
    for (const char* path : {"data.csv", "picture.bmp", "noextension", "eps", "folder/"}) {
        SCOPED_TRACE(path);
        bool result = true;
        const std::string message = export_capturing_errors(path, result);
        EXPECT_FALSE(result);
        EXPECT_NE(message.find(std::string("'") + path + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown extension"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    // An existing file with a rejected extension keeps its content.
    EXPECT_EQ(dir.read("data.csv"), "1,2,3\n");
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"data.csv"});
}

TEST_F(ExportFile, ReportsAFolderThatCannotBeWritten) {
    write_file("plain", "");
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing/out.eps", "No such file or directory"},
        {"plain/out.eps", "Not a directory"},  // a file where a folder should be
    };
    // Each case must fail, name the path and give the system's reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool result = true;
        const std::string message = export_capturing_errors(c.path, result);
        EXPECT_FALSE(result);
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    // No temporary file is left beside "plain".
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"plain"});
}

TEST_F(ExportFile, FailedRenameRemovesTheTemporaryAndKeepsWhatWasThere) {
    // A non-empty folder under the target name makes the final rename fail.
    fs::create_directories("taken.svg/inside");  // a non-empty folder under the target name
    bool result = true;
    const std::string message = export_capturing_errors("taken.svg", result);
    EXPECT_FALSE(result);
    EXPECT_NE(message.find("'taken.svg'"), std::string::npos) << message;
    // Only the folder remains; the temporary was removed.
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"taken.svg"});
    EXPECT_EQ(entries("taken.svg"), std::set<std::string>{"inside"});
}

// A scene that throws in the middle of an export: the exception reaches the caller,
// nothing is left under the name, and the export after it works as if nothing happened
// (gl2ps's page ended, every flag of the plotter back).
TEST(ExportFileThrowingScene, LeavesNothingBrokenForTheNextExport) {
    ScratchDir dir;
    bool throw_now = false;
    // std::exchange clears the flag before throwing, so only the first scene pass after it is set
    // throws, and later passes draw normally.
    ScenePlotter p([&](ScenePlotter& s) {
        s.plot(Sequence{0, 1, 2}, Sequence{0, 1, 0});
        if (std::exchange(throw_now, false)) throw std::runtime_error("scene failed");
    }, 400, 300);
    p.display();
    // Every pairing of a failed export with a following good one: eps, pdf and svg after failures
    // in pdf, png and eps.
    for (const FormatCase& c : {format_cases[0], format_cases[2], format_cases[3]}) {
        for (const char* failing : {"failed.pdf", "failed.png", "failed.eps"}) {
            SCOPED_TRACE(std::string(failing) + " then " + c.file);
            throw_now = true;
            EXPECT_THROW(p.export_file(failing), std::runtime_error);
            // After the throw, the export flag, buffer swapping and GL render mode must be back as
            // in normal drawing.
            EXPECT_EQ(p.capturing_export, 0);
            EXPECT_TRUE(p.swap_buffers);
            GLint render_mode = 0;
            glGetIntegerv(GL_RENDER_MODE, &render_mode);
            EXPECT_EQ(render_mode, GL_RENDER);
            GLint options = 0;
            EXPECT_NE(gl2psGetOptions(&options), GL2PS_SUCCESS) << "a gl2ps page is still open";
            EXPECT_EQ(entries(dir.path()), std::set<std::string>{});

            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(p.export_file(c.file));
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            EXPECT_NE(dir.read(c.file).find(c.also_contains), std::string::npos);
            if (c.reader) {
                EXPECT_EQ(c.reader(c.file), 0);
            }
            // Removing the good file keeps the folder empty for the next pairing's entries check.
            fs::remove(c.file);
        }
    }
}

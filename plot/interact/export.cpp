// Export in any format gl2ps writes, or PNG from the framebuffer, chosen by the file
// name's extension.
//
// Every export takes one path: the picture goes to a uniquely named temporary file
// beside the target and is renamed onto it only once complete, so a failed export
// leaves no half-written file under the final name and leaves an existing file as it was.
#include "plotter.h"

#include "frame/scoped_value.h"
#include "interact/png_writer.h"
#include "interact/temporary_file.h"
#include "text/export_text.h"
#include "text/utf8.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>

namespace liveplot {

namespace {

// Feedback buffer growth per capture attempt, counted in floats (gl2ps's unit).
constexpr GLint capture_buffer_step = 4096576;

struct FileFormat {
    std::string_view extension;   // lower case, with the dot
    int gl2ps_format;             // png_format: pixels read back instead of a gl2ps page
};

constexpr int png_format = -1;

constexpr std::array<FileFormat, 7> file_formats = {{
    {".eps", GL2PS_EPS},
    {".ps", GL2PS_PS},
    {".pdf", GL2PS_PDF},
    {".svg", GL2PS_SVG},
    {".pgf", GL2PS_PGF},
    {".tex", GL2PS_TEX},
    {".png", png_format},
}};

std::string lower_case(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The format named by the path's extension (any letter case), or nullptr.
const FileFormat* format_of(const std::string& path) {
    const std::string extension = lower_case(std::filesystem::path(path).extension().string());
    for (const FileFormat& f : file_formats)
        if (extension == f.extension) return &f;
    return nullptr;
}

// The picture as drawn on screen: drawn without the buffer swap, then read back into
// the plotter's kept pixel storage, given back when the image goes.
class DrawnPixels {
public:
    explicit DrawnPixels(Plotter& plotter) : kept_(plotter.png_pixels) {
        image.pixels.swap(kept_);
        {
            const ScopedValue<bool> no_swap(plotter.swap_buffers, false);
            // The pointer's readout and the zoom box belong to the screen, not the file.
            const ScopedValue<bool> no_aids(plotter.on_screen_aids, false);
            const ScopedValue<bool> whole(plotter.reuse_pictures, false);
            plotter.display();
        }
        read_framebuffer(plotter.window_w, plotter.window_h, image);
    }
    ~DrawnPixels() { kept_.swap(image.pixels); }
    DrawnPixels(const DrawnPixels&) = delete;
    DrawnPixels& operator=(const DrawnPixels&) = delete;

    RgbImage image;

private:
    std::vector<unsigned char>& kept_;
};

// The picture's name as each format carries it: the title DSC comment of PostScript and
// the TeX comment line (one line), a PDF string, SVG's <title> element.
std::string title_for(int format, const std::string& name) {
    if (format == GL2PS_PDF) return text::postscript_escaped(name);
    if (format == GL2PS_SVG) return text::xml_escaped(text::decode_utf8(name));
    std::string line = name;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line;
}

// One gl2ps page, ended on every way out: gl2ps keeps the page in a global context
// that points at our file, and a scene that throws must not leave it there (the next
// export would be refused, or write through a closed file).
class CapturePage {
public:
    CapturePage(std::FILE* file, int format, const char* title, const char* file_name, GLint buffer_size)
        : state_(gl2psBeginPage(title, "gl2ps", nullptr, format, GL2PS_SIMPLE_SORT, GL2PS_USE_CURRENT_VIEWPORT,
                                GL_RGBA, 0, nullptr, 0, 0, 0, buffer_size, file, file_name)),
          open_(state_ == GL2PS_SUCCESS) {}
    ~CapturePage() {
        if (open_) gl2psEndPage();
    }
    CapturePage(const CapturePage&) = delete;
    CapturePage& operator=(const CapturePage&) = delete;

    // gl2psBeginPage's result: anything but success means there is no page to draw into.
    GLint begun() const { return state_; }
    // Ends the page: its contents go to the file; GL2PS_OVERFLOW asks for a bigger buffer.
    GLint end() {
        open_ = false;
        return gl2psEndPage();
    }

private:
    GLint state_;
    bool open_;
};

}  // namespace

int Plotter::capture_page(std::FILE* file, int format, const char* file_name) {
    // Long lines are reduced for the export's finer resolution by the first attempt's
    // configuration pass; later attempts draw the same picture again.
    const ScopedValue<int> capturing(capturing_export, 1);
    const ScopedValue<int> format_now(export_format, format);
    said_images_left_out = false;
    // Named as the window is, or else as the file.
    const std::string title =
        title_for(format, window_title.empty() ? std::filesystem::path(file_name).stem().string() : window_title);
    GLint buffer_size = 0;
    GLint state = GL2PS_OVERFLOW;
    for (bool first = true; state == GL2PS_OVERFLOW; first = false) {
        // A picture beyond what an int can size is not written (and the size never wraps).
        if (buffer_size > std::numeric_limits<GLint>::max() - capture_buffer_step) break;
        buffer_size += capture_buffer_step;
        CapturePage page(file, format, title.c_str(), file_name, buffer_size);
        if (page.begun() != GL2PS_SUCCESS) return GL2PS_ERROR;
        if (first) display();
        else run_display_pass();
        state = page.end();
    }
    return state == GL2PS_OVERFLOW ? GL2PS_ERROR : state;
}

std::optional<std::string> Plotter::write_picture(const std::string& path) {
    const FileFormat* format = format_of(path);
    if (!format) return "unknown extension (use .eps, .ps, .pdf, .svg, .pgf, .tex or .png)";
    const bool raster = format->gl2ps_format == png_format;
    if (raster && (window_w <= 0 || window_h <= 0)) return "the window has no area";

    TemporaryFile temporary(path);
    if (!temporary.file()) return std::strerror(errno);

    if (raster) {
        const DrawnPixels drawn(*this);
        if (!write_png(temporary.file(), drawn.image)) return "libpng could not write the image";
    } else {
        const int state = capture_page(temporary.file(), format->gl2ps_format, path.c_str());
        // An empty picture (no feedback) is still a valid page.
        if (state != GL2PS_SUCCESS && state != GL2PS_NO_FEEDBACK) return "gl2ps could not write the page";
    }
    if (!temporary.move_to(path)) return std::strerror(errno);
    return std::nullopt;
}

bool Plotter::export_file(const std::string& path) {
    const std::optional<std::string> failure = write_picture(path);
    if (failure) std::fprintf(stderr, "liveplot: cannot export '%s': %s\n", path.c_str(), failure->c_str());
    return !failure;
}

void Plotter::export_eps() {
    std::printf("Writing 'out.eps'... ");
    const std::optional<std::string> failure = write_picture("out.eps");
    if (failure) std::printf("failed: %s\n", failure->c_str());
    else std::printf("Done!\n");
    std::fflush(stdout);
}

void Plotter::export_png() {
    std::printf("Writing 'out.png'... ");
    std::fflush(stdout);  // before any reason export_file gives on standard error
    std::printf(export_file("out.png") ? "Done!\n" : "failed\n");
    std::fflush(stdout);
}

}  // namespace liveplot

// Vector export, in any format gl2ps writes, chosen by the file name's extension.
//
// Every export takes one path: the page goes to a uniquely named temporary file beside
// the target and is renamed onto it only once complete, so a failed export leaves no
// half-written file under the final name and leaves an existing file as it was.
#include "plotter.h"

#include <GL/gl.h>
#include <gl2ps.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
    int gl2ps_format;
};

constexpr std::array<FileFormat, 6> file_formats = {{
    {".eps", GL2PS_EPS},
    {".ps", GL2PS_PS},
    {".pdf", GL2PS_PDF},
    {".svg", GL2PS_SVG},
    {".pgf", GL2PS_PGF},
    {".tex", GL2PS_TEX},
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

// The permissions a file created with fopen would get: read and write as the umask allows.
mode_t default_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A unique, empty file in the target's folder, open for writing; removed again
// unless it has been moved onto the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        const std::filesystem::path t(target);
        std::string hidden = t.filename().string();
        hidden.insert(0, 1, '.');  // not "." + name: GCC 12 -O3 flags that as an overlapping copy
        hidden.append(".XXXXXX");
        name_ = (t.parent_path() / hidden).string();
        const int fd = mkstemp(name_.data());
        if (fd < 0) {
            name_.clear();
            return;
        }
        fchmod(fd, default_file_mode());
        file_ = fdopen(fd, "wb");
        if (!file_) close(fd);
    }
    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!name_.empty()) std::remove(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::FILE* file() const { return file_; }

    // Flushes and closes the file, then renames it onto target; false with errno set
    // when a step fails (the destructor then removes the file).
    bool move_to(const std::string& target) {
        errno = 0;
        const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
        const int write_error = errno != 0 ? errno : EIO;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!written) errno = write_error;
        if (!written || !closed) return false;
        if (std::rename(name_.c_str(), target.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
};

}  // namespace

int Plotter::capture_page(std::FILE* file, int format, const char* file_name) {
    GLint buffer_size = 0;
    GLint state = GL2PS_OVERFLOW;
    while (state == GL2PS_OVERFLOW) {
        // A picture beyond what an int can size is not written (and the size never wraps).
        if (buffer_size > std::numeric_limits<GLint>::max() - capture_buffer_step) return GL2PS_ERROR;
        buffer_size += capture_buffer_step;
        gl2psBeginPage("test", "gl2ps", nullptr, format, GL2PS_SIMPLE_SORT, GL2PS_USE_CURRENT_VIEWPORT, GL_RGBA, 0,
                       nullptr, 0, 0, 0, buffer_size, file, file_name);
        display();
        state = gl2psEndPage();
    }
    return state;
}

std::optional<std::string> Plotter::write_picture(const std::string& path) {
    const FileFormat* format = format_of(path);
    if (!format) return "unknown extension (use .eps, .ps, .pdf, .svg, .pgf or .tex)";

    TemporaryFile temporary(path);
    if (!temporary.file()) return std::strerror(errno);

    const int state = capture_page(temporary.file(), format->gl2ps_format, path.c_str());
    // An empty picture (no feedback) is still a valid page.
    if (state != GL2PS_SUCCESS && state != GL2PS_NO_FEEDBACK) return "gl2ps could not write the page";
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

}  // namespace liveplot

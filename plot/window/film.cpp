// Films through an ffmpeg child process, started with an argument vector (never a
// shell), fed raw RGB frames on its standard input.
#include "window/film.h"

#include "window/window.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

extern char** environ;

namespace liveplot {

namespace {

struct FilmFormat {
    std::string_view extension;                   // lower case, with the dot
    std::vector<const char*> encoder_arguments;   // codec, pixel format and container
};

// H.264 in yuv420p, so that every player opens the mp4.
const std::array<FilmFormat, 3> film_formats = {{
    {".mp4", {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "mp4"}},
    {".webm", {"-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p", "-f", "webm"}},
    {".gif", {"-f", "gif"}},
}};

const FilmFormat* film_format_of(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const FilmFormat& f : film_formats)
        if (extension == f.extension) return &f;
    return nullptr;
}

// Writes all of data to fd. A reader that went away gives EPIPE instead of a
// SIGPIPE that would end the program: the signal is blocked and taken back here.
bool write_all(int fd, const unsigned char* data, std::size_t size) {
    sigset_t pipe_signal, previous;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    bool ok = true;
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    if (!ok && errno == EPIPE) {
        const timespec no_wait{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

// A frame of another size than the recording's: the window's top-left part, on white
// where the window has become smaller.
RgbImage fitted(const RgbImage& frame, int width, int height) {
    RgbImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 255);
    const int columns = std::min(width, frame.width);
    const int rows = std::min(height, frame.height);
    // Rows run bottom-up: the top rows of both are their last ones.
    for (int r = 1; r <= rows; ++r) {
        const auto from = static_cast<std::size_t>(frame.height - r) * static_cast<std::size_t>(frame.width) * 3;
        const auto to = static_cast<std::size_t>(height - r) * static_cast<std::size_t>(width) * 3;
        std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(from), static_cast<std::size_t>(columns) * 3,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return out;
}

// The last non-empty line of what fd holds (read from its start).
std::string last_line(int fd) {
    std::string text;
    std::array<char, 4096> chunk{};
    if (lseek(fd, 0, SEEK_SET) < 0) return text;
    ssize_t n = 0;
    while ((n = read(fd, chunk.data(), chunk.size())) > 0) text.append(chunk.data(), static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto start = text.find_last_of("\r\n");
    return start == std::string::npos ? text : text.substr(start + 1);
}

// The folder for scratch files: the first of the usual variables that is set, else /tmp.
std::string scratch_folder() {
    for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
        if (const char* folder = std::getenv(variable); folder && *folder) return folder;
    return "/tmp";
}

// An unlinked scratch file for ffmpeg's messages; -1 (errno set) when none can be made.
int anonymous_log(const std::string& folder) {
    std::string name = (std::filesystem::path(folder) / "liveplot-ffmpeg-XXXXXX").string();
    const int fd = create_unique_file(name);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

// Starts ffmpeg (argv: null-terminated) with its standard input on input and its
// messages into log. The child is the encoder's alone: its own process group (a Ctrl-C
// meant for the program, which may catch it to finish the film, does not end the
// encoder), no blocked or ignored signal of ours, and no descriptor but those three.
int spawn_ffmpeg(const std::vector<char*>& argv, int input, int log, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, every;
    sigemptyset(&none);
    sigfillset(&every);
    sigdelset(&every, SIGKILL);
    sigdelset(&every, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawnp(&pid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

}  // namespace

FilmRecorder::~FilmRecorder() { finish(); }

bool FilmRecorder::start(const std::string& path, int width, int height, int fps) {
    finish();
    path_ = path;
    const FilmFormat* format = film_format_of(path);
    if (!format) {
        fail("unknown extension (use .mp4, .webm or .gif)");
        return false;
    }
    if (width < 1 || height < 1 || width > max_window_side || height > max_window_side) {
        fail("the window is " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return false;
    }
    if (fps < 1 || fps > 1000) {
        fail("a frame rate of " + std::to_string(fps) + " per second");
        return false;
    }
    temporary_ = std::make_unique<TemporaryFile>(path);
    if (!temporary_->file()) {
        fail(std::strerror(errno));
        return false;
    }
    width_ = width;
    height_ = height;
    frames_ = 0;
    wait_error_ = 0;

    // "file:" keeps any name a file name: never an option, a protocol or a pattern.
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
                                          "-f", "rawvideo", "-pixel_format", "rgb24",
                                          "-video_size", std::to_string(width) + "x" + std::to_string(height),
                                          "-framerate", std::to_string(fps), "-i", "pipe:0",
                                          // Bottom-up rows; H.264 in yuv420p needs even sides.
                                          "-vf", "vflip,pad=ceil(iw/2)*2:ceil(ih/2)*2:0:0:white"};
    for (const char* a : format->encoder_arguments) arguments.emplace_back(a);
    arguments.insert(arguments.end(), {"-y", "file:" + temporary_->name()});
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Each descriptor made below belongs to a member (or is closed) before anything that
    // could throw, and fail() closes them all.
    const std::string folder = scratch_folder();
    log_ = anonymous_log(folder);
    if (log_ < 0) {
        fail("cannot make a scratch file in '" + folder + "' (TMPDIR): " + std::strerror(errno));
        return false;
    }
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        fail(std::strerror(errno));
        return false;
    }
    const int error = spawn_ffmpeg(argv, ends[0], log_, pid_);
    close(ends[0]);
    pipe_ = ends[1];
    if (error != 0) {
        pid_ = -1;
        fail(error == ENOENT ? "ffmpeg was not found (install the Debian package 'ffmpeg')"
                             : std::string("cannot start ffmpeg: ") + std::strerror(error));
        return false;
    }
    return true;
}

bool FilmRecorder::add_frame(const RgbImage& frame) {
    if (!recording() || !well_formed(frame)) return false;
    const bool fits = frame.width == width_ && frame.height == height_;
    const bool written = fits ? write_all(pipe_, frame.pixels.data(), frame.pixels.size())
                              : write_all(pipe_, fitted(frame, width_, height_).pixels.data(), frame_bytes());
    if (!written) {
        wait_for_ffmpeg();
        fail(ffmpeg_reason());
        return false;
    }
    ++frames_;
    return true;
}

bool FilmRecorder::finish() {
    if (!recording()) return false;
    const bool encoded = wait_for_ffmpeg();
    if (frames_ == 0) {
        fail("no frame was recorded");
        return false;
    }
    if (!encoded) {
        fail(ffmpeg_reason());
        return false;
    }
    if (!temporary_->move_to(path_)) {
        fail(std::strerror(errno));
        return false;
    }
    end_process();
    return true;
}

// Closes ffmpeg's input, so that it completes the film, and waits for it to end.
bool FilmRecorder::wait_for_ffmpeg() {
    close(pipe_);
    pipe_ = -1;
    int status = 0;
    pid_t ended = -1;
    while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // Without its exit status (the program ignores SIGCHLD or reaps children itself:
    // ECHILD) nothing says the film is complete.
    wait_error_ = ended < 0 ? errno : 0;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FilmRecorder::ffmpeg_reason() {
    const std::string line = log_ >= 0 ? last_line(log_) : std::string();
    if (!line.empty()) return "ffmpeg: " + line;
    if (wait_error_ != 0) return std::string("cannot learn whether ffmpeg finished: ") + std::strerror(wait_error_);
    return "ffmpeg stopped";
}

// One line on standard error, then everything of this film goes: the process, the
// pipe and the temporary file.
void FilmRecorder::fail(const std::string& reason) {
    std::fprintf(stderr, "liveplot: cannot record '%s': %s\n", path_.c_str(), reason.c_str());
    end_process();
}

void FilmRecorder::end_process() {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    if (log_ >= 0) close(log_);
    log_ = -1;
    temporary_.reset();
}

}  // namespace liveplot

// Recording a film: frames piped to an ffmpeg process, written under a temporary
// name and renamed onto the target only when ffmpeg finished it.
#pragma once

#include "interact/png_writer.h"
#include "interact/temporary_file.h"

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

namespace liveplot {

class FilmRecorder {
public:
    FilmRecorder() = default;
    ~FilmRecorder();
    FilmRecorder(const FilmRecorder&) = delete;
    FilmRecorder& operator=(const FilmRecorder&) = delete;

    // Starts ffmpeg on a film of width x height frames at fps; false after one line
    // on standard error when it cannot (unknown extension, no ffmpeg, bad folder).
    bool start(const std::string& path, int width, int height, int fps);
    bool recording() const { return pid_ > 0; }
    // Appends one frame read back from the framebuffer; a frame of another size is
    // fitted at the top-left corner on white. False when nothing was added: not
    // recording, a frame that does not hold its width x height pixels (refused, the
    // recording goes on), or a failing ffmpeg (the recording stops after one line).
    bool add_frame(const RgbImage& frame);
    // Ends the film: true when it was complete and now lies under its name.
    bool finish();
    // Stops ffmpeg and drops the film: nothing takes its name.
    void abandon() { end_process(); }

private:
    void fail(const std::string& reason);
    void end_process();
    bool wait_for_ffmpeg();
    std::string ffmpeg_reason();
    std::size_t frame_bytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3; }

    std::string path_;
    std::unique_ptr<TemporaryFile> temporary_;
    int width_ = 0, height_ = 0;
    long frames_ = 0;
    pid_t pid_ = -1;
    int pipe_ = -1;  // ffmpeg's standard input
    int log_ = -1;   // ffmpeg's standard error, an unlinked file
    int wait_error_ = 0;  // errno of a waitpid that failed: ffmpeg's end is unknown
};

}  // namespace liveplot

/*
 * Filesystem and process helpers for tests. ScratchDir makes a unique temporary folder with
 * mkdtemp and switches into it; its destructor switches back and deletes the folder, so files a
 * test writes by relative name land in the folder and go away with it. command_output, output_of
 * and render_eps run shell commands through popen or system, and probe_film builds an ffprobe
 * query on top of output_of.
 */
#include "support/gl_test.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace liveplot::test {

namespace fs = std::filesystem;

// previous_ is set in the initializer list, before the working directory changes. mkdtemp replaces
// the XXXXXX in place, which is why the pattern's own buffer is passed.
ScratchDir::ScratchDir() : previous_(fs::current_path().string()) {
    std::string pattern = (fs::temp_directory_path() / "liveplot-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
    fs::current_path(path_);
}

// The error_code overloads keep the destructor from throwing. The directory is switched back
// before the folder is removed, so the folder is no longer the working directory when it is
// deleted.
ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

// A missing file leaves the stream empty, so the result is "".
std::string ScratchDir::read(const std::string& name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::string command_output(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int raw = pclose(pipe);
    // A command killed by a signal has no exit code, so it reports -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

int render_eps(const std::string& eps, const std::string& png) {
    // -dEPSCrop sizes the page to the EPS bounding box, and all of gs's output is discarded.
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -r72 -sOutputFile='" + png +
                                "' '" + eps + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string output_of(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    pclose(pipe);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string probe_film(const std::string& film) {
    // -count_frames makes ffprobe decode the stream so that nb_read_frames is filled in. The file:
    // prefix keeps a name that contains a colon from being read as another protocol.
    return output_of("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=codec_name,width,height,pix_fmt,nb_read_frames -of csv=p=0 'file:" + film + "'");
}

}  // namespace liveplot::test

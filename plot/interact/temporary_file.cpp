#include "interact/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace liveplot {

namespace {

// The process' umask, read without changing it (umask() itself can only be read by
// setting it, and a file another thread creates meanwhile would get the wrong mode);
// none when the kernel does not tell.
std::optional<mode_t> current_umask() {
    std::ifstream status("/proc/self/status");
    constexpr std::string_view key = "Umask:";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        char* end = nullptr;
        const unsigned long mask = std::strtoul(line.c_str() + key.size(), &end, 8);
        if (end == line.c_str() + key.size() || mask > 0777) return std::nullopt;
        return static_cast<mode_t>(mask);
    }
    return std::nullopt;
}

// The permissions a file created with fopen would get: read and write as the umask
// allows; a temporary's own 0600 when the umask cannot be read.
mode_t default_file_mode() {
    const std::optional<mode_t> mask = current_umask();
    return mask ? 0666 & ~*mask : 0600;
}

}  // namespace

int create_unique_file(std::string& name) {
    return mkostemp(name.data(), O_CLOEXEC);
}

TemporaryFile::TemporaryFile(const std::string& target) {
    const std::filesystem::path t(target);
    std::string hidden = t.filename().string();
    hidden.insert(0, 1, '.');  // not "." + name: GCC 12 -O3 flags that as an overlapping copy
    hidden.append(".XXXXXX");
    name_ = (t.parent_path() / hidden).string();
    const int fd = create_unique_file(name_);
    if (fd < 0) {
        name_.clear();
        return;
    }
    fchmod(fd, default_file_mode());
    file_ = fdopen(fd, "wb");
    if (!file_) close(fd);
}

TemporaryFile::~TemporaryFile() {
    if (file_) std::fclose(file_);
    if (!name_.empty()) std::remove(name_.c_str());
}

bool TemporaryFile::move_to(const std::string& target) {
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

}  // namespace liveplot

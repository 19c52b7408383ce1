#include "interact/temporary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace liveplot {

namespace {

// The permissions a file created with fopen would get: read and write as the umask allows.
mode_t default_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target) {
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

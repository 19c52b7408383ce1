// Files written whole or not at all: a temporary beside the target, renamed onto it
// once complete.
#pragma once

#include <cstdio>
#include <string>

namespace liveplot {

// Creates a new file from a name ending in "XXXXXX" (replaced in place by the unique
// part) with permissions 0600; its descriptor never reaches a child process. -1 with
// errno set when it cannot.
int create_unique_file(std::string& name);

// A unique, empty file in the target's folder (hidden, ".NAME.XXXXXX"), open for
// writing with the permissions fopen would give; removed again unless it has been
// moved onto the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file; nullptr (errno set) when it could not be made.
    std::FILE* file() const { return file_; }
    const std::string& name() const { return name_; }

    // Flushes and closes the file, then renames it onto target; false with errno set
    // when a step fails (the destructor then removes the file).
    bool move_to(const std::string& target);

private:
    std::string name_;
    std::FILE* file_ = nullptr;
};

}  // namespace liveplot

// Temporary files: the permissions fopen would give, without touching the process' umask,
// and descriptors that never reach a child process.
#include "interact/temporary_file.h"

#include "support/gl_test.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>

using namespace liveplot;
using namespace liveplot::test;

namespace {

std::atomic<int> umask_calls{0};

}  // namespace

// Every umask call of this program passes here first. The umask can only be read by
// setting it: a library that did so, even for a moment, would give a file that another
// thread creates meanwhile the wrong permissions.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umask_calls;
    using Umask = mode_t (*)(mode_t);
    static const auto real = reinterpret_cast<Umask>(dlsym(RTLD_NEXT, "umask"));
    return real(mask);
}

TEST(TemporaryFile, GetsFopensPermissionsWithoutChangingTheUmask) {
    ScratchDir dir;
    Plotter picture;
    picture.reshape(100, 80);
    const mode_t previous = umask(022);
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}}) {
        SCOPED_TRACE(testing::Message() << std::oct << mask);
        umask(mask);
        const int calls = umask_calls;
        {
            TemporaryFile file("target.eps");
            ASSERT_NE(file.file(), nullptr);
            EXPECT_EQ(fcntl(fileno(file.file()), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
            struct stat s{};
            ASSERT_EQ(stat(file.name().c_str(), &s), 0);
            EXPECT_EQ(s.st_mode & 0777, 0666 & ~mask);
        }
        ASSERT_TRUE(picture.export_file("picture.eps"));
        struct stat s{};
        ASSERT_EQ(stat("picture.eps", &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0666 & ~mask);
        EXPECT_EQ(umask_calls, calls);
        std::filesystem::remove("picture.eps");
    }
    umask(previous);
}

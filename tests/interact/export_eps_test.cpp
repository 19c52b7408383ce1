// Keyboard export of "out.eps".
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace liveplot;

namespace {

// The layer menu gives every picture a few lines and a string.
struct MenuPlotter : Plotter {
    void scene() override { layer("layer one", 1); }
};

}  // namespace

TEST(ExportEps, WritesAFileGhostscriptRenders) {
    test::ScratchDir dir;
    MenuPlotter p;
    p.reshape(400, 300);
    p.passive_motion(0, 0);
    testing::internal::CaptureStdout();
    p.keyboard('p', 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing 'out.eps'... Done!\n");
    const std::string eps = dir.read("out.eps");
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(eps.find("(layer one)"), std::string::npos);
    EXPECT_EQ(test::render_eps("out.eps", "out.png"), 0);
}

TEST(ExportEps, UnwritableFileSaysWhy) {
    test::ScratchDir dir;
    ASSERT_EQ(mkdir("out.eps", 0755), 0);  // a folder where the file should go
    Plotter p;
    p.reshape(400, 300);
    testing::internal::CaptureStdout();
    p.export_eps();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing 'out.eps'... failed: Is a directory\n");
}

TEST(Keyboard, OnlyExactKeysAct) {
    test::ScratchDir dir;
    Plotter p;
    p.reshape(400, 300);
    testing::internal::CaptureStdout();
    for (const unsigned char key : {'P', 'Q', 'S', 'c', 'x'}) p.keyboard(key, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dir.read("out.eps"), "");
    EXPECT_EQ(dir.read("out.png"), "");
}

TEST(KeyboardDeathTest, QuitExitsWithStatusZero) {
    // The GL driver runs threads: re-run the test binary instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Plotter p;
    EXPECT_EXIT(p.keyboard('q', 0, 0), testing::ExitedWithCode(0), "");
}

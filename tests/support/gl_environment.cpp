// Test main: one visible GLUT window per test process, opened in the environment's
// SetUp so that listing the tests at build time needs no display.
#include "support/gl_test.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "liveplot-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);  // a stencil, as liveplot's windows have
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(liveplot::test::window_width, liveplot::test::window_height);
        glutCreateWindow("liveplot-tests");
    }
    // Drawing still queued at exit would be compiled by the driver while the process
    // is tearing down, which crashes llvmpipe: finish it while everything is alive.
    void TearDown() override { glFinish(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);  // gtest owns and deletes it
    return RUN_ALL_TESTS();
}

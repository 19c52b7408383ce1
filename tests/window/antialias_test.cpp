// Antialiased windows: the display mode asks for four samples a pixel where offered.
#include "window/window.h"

#include "support/gl_test.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace liveplot;

namespace {

// Samples a pixel of a new window opened with the mode, which is closed again.
int samples_of_window(unsigned int mode) {
    const int previous = glutGetWindow();
    glutInitDisplayMode(mode);
    glutInitWindowSize(32, 32);
    const int window = glutCreateWindow("antialias");
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glutDestroyWindow(window);
    glutSetWindow(previous);
    return samples;
}

bool offered(int samples) {
    int count = 0;
    int* values = glutGetModeValues(GLUT_MULTISAMPLE, &count);
    const bool found = std::find(values, values + count, samples) != values + count;
    std::free(values);
    return found;
}

}  // namespace

TEST(Antialias, WindowsAskForFourSamplesWhereOffered) {
    if (!offered(4)) GTEST_SKIP() << "the display offers no four-sample visual";
    EXPECT_EQ(samples_of_window(window_display_mode(true)), 4);
    EXPECT_EQ(samples_of_window(window_display_mode(false)), 0);
}

// The screen scale read from the X server's resource text.
#include "window/x_resources.h"

#include <gtest/gtest.h>

using namespace liveplot;

// Each case expects Xft.dpi over 96, so 144 gives 1.5; null, empty, absent, non-numeric, negative,
// zero, overflowing or nan values all expect 1.
TEST(XResources, ScaleIsXftDpiOverNinetySixElseOne) {
    const struct {
        const char* resources;
        double scale;
    } cases[] = {
        {nullptr, 1},
        {"", 1},
        {"Xft.dpi:\t192\n", 2},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {"Xft.dpi: 120", 1.25},
        {"Xcursor.size:\t48\n", 1},
        {"Xft.dpi:\tlarge\n", 1},
        {"Xft.dpi:\t-192\n", 1},
        {"Xft.dpi:\t0\n", 1},
        {"Xft.dpi:\t1e300\n", 1},
        {"Xft.dpi:\tnan\n", 1},
        {"Xft.dpi:", 1},
    };
    for (const auto& c : cases) {
        // A null pointer is labelled "(none)" because it cannot be streamed as text.
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        EXPECT_DOUBLE_EQ(scale_of_resources(c.resources), c.scale);
    }
}

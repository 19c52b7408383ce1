// The screen scale from the X server's resources.
#include "window/x_resources.h"

#include "window/window.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace liveplot {

namespace {

// The ordinary screen's dots per inch, at which the scale is 1.
constexpr double ordinary_dpi = 96;
constexpr double least_dpi = 24;

}  // namespace

double scale_of_resources(const char* resources) {
    if (!resources) return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 1;
    double dpi = 0;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // The value is not promised to end in a NUL within its size.
        const std::string text(value.addr, strnlen(value.addr, value.size));
        char* end = nullptr;
        dpi = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) dpi = 0;
    }
    XrmDestroyDatabase(database);
    if (!std::isfinite(dpi) || dpi < least_dpi || dpi > ordinary_dpi * max_scale) return 1;
    return dpi / ordinary_dpi;
}

}  // namespace liveplot

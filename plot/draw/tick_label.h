// The text of a tick value, as every axes decoration prints it.
#pragma once

#include <cstdio>
#include <string>

namespace liveplot {

inline std::string tick_label(double t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4.1f", t);
    return buf;
}

}  // namespace liveplot

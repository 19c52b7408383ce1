// Ticks of a time axis: x values are seconds since 1970-01-01 00:00 UTC, ticked at
// round clock times (milliseconds to years, chosen from the span and the room the
// labels need) and labelled as clock times in the local time zone or in UTC.
#pragma once

#include "plotter.h"

#include <string>
#include <vector>

namespace liveplot {

struct TimeTicks {
    Sequence values;                  // ascending, within the limits
    std::vector<std::string> labels;  // one per value, no two the same
    std::string context;              // what the labels leave out (the date, the year), shown once; may be empty
};

// Refills ticks for limits lo..hi (either order) on an axis `pixels` wide. Labels such
// as "12:34:56.789", "12:34:56", "12:34", "Dec 16", "2026-12", "2026"; a tick at midnight
// of a clock-time axis reads as its date. Reads TZ again on every call.
void fill_time_ticks(double lo, double hi, bool utc, int pixels, TimeTicks& ticks);

// A time as the pointer readout shows it: "2026-12-16 12:34:56.789".
std::string time_readout(double t, bool utc);

}  // namespace liveplot

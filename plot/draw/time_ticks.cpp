// Time-axis ticks: a step from a table of round times, ticks at its multiples in civil
// time (so that hours and days fall on the local clock's), and labels that tell every
// tick apart.
#include "draw/time_ticks.h"

#include "draw/tick_label.h"
#include "text/layout.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace liveplot {

namespace {

enum class Unit { Subsecond, Second, Minute, Hour, Day, Month, Year };

struct TimeStep {
    Unit unit = Unit::Second;
    int count = 1;           // of the unit (of its power of ten below a second)
    double seconds = 1;      // length, months and years on average
    int decimals = 0;        // of a second, below one second
};

constexpr double minute = 60, hour = 3600, day = 86400;
constexpr double month = 30.436875 * day, year = 365.2425 * day;

// Times beyond this many seconds from 1970 have no calendar date here.
constexpr double furthest_time = 1e14;

// The linear rule's most ticks; label room may allow fewer.
constexpr int most_ticks = 10;
constexpr double pixels_between_labels = 16;

constexpr std::array<const char*, 12> month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::vector<TimeStep> make_steps() {
    std::vector<TimeStep> s;
    for (int e = 6; e >= 1; --e)
        for (const int m : {1, 2, 5}) s.push_back({Unit::Subsecond, m, m * std::pow(10.0, -e), e});
    for (const int n : {1, 2, 5, 10, 15, 30}) s.push_back({Unit::Second, n, n * 1.0, 0});
    for (const int n : {1, 2, 5, 10, 15, 30}) s.push_back({Unit::Minute, n, n * minute, 0});
    for (const int n : {1, 2, 3, 6, 12}) s.push_back({Unit::Hour, n, n * hour, 0});
    for (const int n : {1, 2, 7, 14}) s.push_back({Unit::Day, n, n * day, 0});
    for (const int n : {1, 2, 3, 6}) s.push_back({Unit::Month, n, n * month, 0});
    for (int n = 1; n <= 100000; n *= 10)
        for (const int m : {1, 2, 5}) s.push_back({Unit::Year, m * n, m * n * year, 0});
    return s;
}

const std::vector<TimeStep>& steps() {
    static const std::vector<TimeStep> table = make_steps();
    return table;
}

// A label as wide as the widest of the step's labels.
std::string widest_label(const TimeStep& s) {
    switch (s.unit) {
        case Unit::Subsecond: return "00:00:00." + std::string(static_cast<std::size_t>(s.decimals), '0');
        case Unit::Second: return "00:00:00";
        case Unit::Minute: case Unit::Hour: return "00:00";
        case Unit::Day: return "May 30";
        case Unit::Month: return "2000-00";
        case Unit::Year: return "2000";
    }
    return "00:00:00";
}

// The finest step whose ticks fit: at most the linear rule's count, and no more labels
// than the axis has room for side by side.
TimeStep choose_step(double span, int pixels) {
    for (const TimeStep& s : steps()) {
        int room = most_ticks;
        if (pixels > 0)
            room = static_cast<int>(pixels / (text::text_width(widest_label(s)) + pixels_between_labels));
        room = std::clamp(room, 2, most_ticks);
        if (span / s.seconds + 1 <= room) return s;
    }
    return steps().back();
}

bool sub_day(Unit u) { return u == Unit::Subsecond || u == Unit::Second || u == Unit::Minute || u == Unit::Hour; }

// --- civil time ---------------------------------------------------------------

bool civil_at(std::time_t t, bool utc, std::tm& c) {
    return utc ? gmtime_r(&t, &c) != nullptr : localtime_r(&t, &c) != nullptr;
}

// Seconds east of UTC of the clock at t.
double offset_at(double t, bool utc) {
    std::tm c{};
    if (utc || !civil_at(static_cast<std::time_t>(std::floor(t)), false, c)) return 0;
    return static_cast<double>(c.tm_gmtoff);
}

// The time of a civil date at midnight; NaN when there is none.
double midnight(int year_since_1900, int month_index, int day_of_month, bool utc) {
    std::tm c{};
    c.tm_year = year_since_1900;
    c.tm_mon = month_index;
    c.tm_mday = day_of_month;
    c.tm_isdst = -1;
    errno = 0;
    const std::time_t t = utc ? timegm(&c) : mktime(&c);
    if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nan("");
    return static_cast<double>(t);
}

// A time split into its civil date and clock, with `decimals` digits of the second.
struct Moment {
    std::tm civil{};
    long long fraction = 0;
    int decimals = 0;
    bool valid = false;
};

Moment moment_at(double t, bool utc, int decimals) {
    Moment m;
    m.decimals = decimals;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(t * scale);
    const double whole = std::floor(scaled / scale);
    m.fraction = static_cast<long long>(scaled - whole * scale);
    m.valid = civil_at(static_cast<std::time_t>(whole), utc, m.civil);
    return m;
}

bool at_midnight(const Moment& m) {
    return m.civil.tm_hour == 0 && m.civil.tm_min == 0 && m.civil.tm_sec == 0 && m.fraction == 0;
}

// --- labels -------------------------------------------------------------------

std::string date_label(const std::tm& c) {
    return printed("%s %d", month_names[static_cast<std::size_t>(c.tm_mon)], c.tm_mday);
}

std::string iso_date(const std::tm& c) { return printed("%04d-%02d-%02d", c.tm_year + 1900, c.tm_mon + 1, c.tm_mday); }

std::string clock_label(const Moment& m, Unit unit) {
    const std::tm& c = m.civil;
    if (unit == Unit::Minute || unit == Unit::Hour) return printed("%02d:%02d", c.tm_hour, c.tm_min);
    if (unit == Unit::Second) return printed("%02d:%02d:%02d", c.tm_hour, c.tm_min, c.tm_sec);
    return printed("%02d:%02d:%02d.%0*lld", c.tm_hour, c.tm_min, c.tm_sec, m.decimals, m.fraction);
}

std::string tick_text(const Moment& m, Unit unit) {
    const std::tm& c = m.civil;
    switch (unit) {
        case Unit::Year: return printed("%d", c.tm_year + 1900);
        case Unit::Month: return printed("%04d-%02d", c.tm_year + 1900, c.tm_mon + 1);
        case Unit::Day: return c.tm_mon == 0 && c.tm_mday == 1 ? printed("%d", c.tm_year + 1900) : date_label(c);
        default: return at_midnight(m) ? date_label(c) : clock_label(m, unit);
    }
}

bool has_repeats(std::vector<std::string> labels) {
    std::sort(labels.begin(), labels.end());
    return std::adjacent_find(labels.begin(), labels.end()) != labels.end();
}

bool same_date(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

std::string zone_name(const std::tm& c) { return c.tm_zone ? c.tm_zone : ""; }

std::string zone_offset(const std::tm& c) {
    const long offset = c.tm_gmtoff;
    return printed("%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 3600, std::labs(offset) % 3600 / 60);
}

// Appends the zone to every label that another label repeats.
void add_zone_to_repeats(const std::vector<Moment>& moments, std::string (*zone)(const std::tm&),
                         std::vector<std::string>& labels) {
    const std::vector<std::string> plain = labels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (std::count(plain.begin(), plain.end(), plain[i]) > 1) labels[i] = plain[i] + " " + zone(moments[i].civil);
}

// Labels that the first rule left equal take their date when the ticks span several
// days (the same clock time on each), then their zone (an hour that the change from
// daylight-saving time repeats), by name and else by offset.
void tell_apart(const std::vector<Moment>& moments, Unit unit, std::vector<std::string>& labels) {
    if (!has_repeats(labels)) return;
    if (sub_day(unit) && !same_date(moments.front().civil, moments.back().civil))
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (!at_midnight(moments[i])) labels[i] = date_label(moments[i].civil) + " " + clock_label(moments[i], unit);
    if (!has_repeats(labels)) return;
    std::vector<std::string> named = labels;
    add_zone_to_repeats(moments, zone_name, named);
    if (has_repeats(named)) add_zone_to_repeats(moments, zone_offset, labels);
    else labels.swap(named);
}

// --- tick values --------------------------------------------------------------

// Appends t when it lies within the limits and after the last tick.
void keep(double t, double lo, double hi, double step, Sequence& values) {
    // Ticks at the limits stay: a time near 1.8e9 s holds its value only to about 1e-7 s.
    const double slack = std::max(step * 1e-9, std::max(std::fabs(lo), std::fabs(hi)) * 1e-15);
    if (!(t >= lo - slack && t <= hi + slack)) return;
    if (!values.empty() && !(t > values.back() + step * 0.5)) return;
    values.push_back(t);
}

// Multiples of the step on the civil clock: the clock's offset from UTC moves them onto
// local hours. Across a change of daylight-saving time each clock time is taken under
// both offsets where it exists under them: an hour the change repeats is ticked twice,
// one it skips not at all.
void fill_clock_ticks(double lo, double hi, const TimeStep& s, bool utc, Sequence& values) {
    const double offsets[] = {offset_at(lo, utc), offset_at(hi, utc)};
    const double least = std::min(offsets[0], offsets[1]), most = std::max(offsets[0], offsets[1]);
    const double first = std::ceil((lo + least) / s.seconds - 1e-9);
    Sequence found;
    for (int k = 0; k <= 2 * most_ticks + 4; ++k) {
        const double local = (first + k) * s.seconds;
        if (local - most > hi + s.seconds) break;
        for (const double offset : offsets) {
            const double t = local - offset;
            if (offset_at(t, utc) == offset) found.push_back(t);
        }
    }
    std::sort(found.begin(), found.end());
    for (const double t : found) keep(t, lo, hi, s.seconds, values);
}

bool day_of_step(int day_of_month, int count) {
    if (count == 1) return true;
    if (count == 2) return day_of_month % 2 == 1 && day_of_month <= 29;
    return (day_of_month - 1) % count == 0 && day_of_month + count <= 29 + 1;
}

void fill_calendar_ticks(double lo, double hi, const TimeStep& s, bool utc, Sequence& values) {
    std::tm c{};
    if (!civil_at(static_cast<std::time_t>(std::floor(lo)), utc, c)) return;
    if (s.unit == Unit::Year) {
        const int y = c.tm_year + 1900;
        const int first = y >= 0 ? y / s.count * s.count : -((-y + s.count - 1) / s.count) * s.count;
        for (int k = 0; k <= 2 * most_ticks + 4; ++k) {
            const double t = midnight(first + k * s.count - 1900, 0, 1, utc);
            if (std::isnan(t) || t > hi) break;
            keep(t, lo, hi, day, values);
        }
        return;
    }
    // Month by month from lo's month; day ticks at the days of the month the step takes.
    for (int k = 0; k <= 12 * (most_ticks + 2); ++k) {
        const int months = c.tm_mon + k;
        const int y = c.tm_year + months / 12, m = months % 12;
        if (s.unit == Unit::Month) {
            if (m % s.count != 0) continue;
            const double t = midnight(y, m, 1, utc);
            if (std::isnan(t) || t > hi) break;
            keep(t, lo, hi, day, values);
            continue;
        }
        const double month_start = midnight(y, m, 1, utc);
        if (std::isnan(month_start) || month_start > hi) break;
        for (int d = 1; d <= 31; ++d) {
            if (!day_of_step(d, s.count)) continue;
            const double t = midnight(y, m, d, utc);
            std::tm check{};
            // mktime carries day 31 of a 30-day month into the next: not this month's day.
            if (std::isnan(t) || !civil_at(static_cast<std::time_t>(t), utc, check) || check.tm_mon != m) continue;
            keep(t, lo, hi, day, values);
        }
    }
}

}  // namespace

void fill_time_ticks(double lo, double hi, bool utc, int pixels, TimeTicks& ticks) {
    ticks.values.clear();
    ticks.labels.clear();
    ticks.context.clear();
    if (lo > hi) std::swap(lo, hi);
    if (!(hi > lo) || !(std::fabs(lo) < furthest_time) || !(std::fabs(hi) < furthest_time)) return;
    tzset();  // the zone in TZ now, not the one read first
    const TimeStep s = choose_step(hi - lo, pixels);
    if (sub_day(s.unit)) fill_clock_ticks(lo, hi, s, utc, ticks.values);
    else fill_calendar_ticks(lo, hi, s, utc, ticks.values);

    std::vector<Moment> moments;
    for (const double t : ticks.values) {
        moments.push_back(moment_at(t, utc, s.decimals));
        ticks.labels.push_back(moments.back().valid ? tick_text(moments.back(), s.unit) : tick_label(t));
    }
    tell_apart(moments, s.unit, ticks.labels);
    const Moment first = moment_at(ticks.values.empty() ? lo : ticks.values.front(), utc, 0);
    if (!first.valid) return;
    if (sub_day(s.unit)) ticks.context = iso_date(first.civil);
    else if (s.unit == Unit::Day) ticks.context = printed("%d", first.civil.tm_year + 1900);
}

std::string time_readout(double t, bool utc) {
    const Moment m = std::fabs(t) < furthest_time ? moment_at(t, utc, 3) : Moment{};
    if (!m.valid) return tick_label(t);
    return iso_date(m.civil) + " " + clock_label(m, Unit::Subsecond);
}

}  // namespace liveplot

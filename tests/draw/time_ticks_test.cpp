// Time axes: ticks at round clock times from milliseconds to years, in UTC and in fixed
// time zones (TZ set by the test), with labels that tell every tick apart.
#include "draw/time_ticks.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr double dec_16_2026 = 1797379200;  // 2026-12-16 00:00:00 UTC
constexpr double day = 86400, year = 365.2425 * day;
constexpr int axis_pixels = 600;

// Zones as POSIX rules, so the test needs no time-zone database.
constexpr const char* central_europe = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* india = "IST-5:30";

// Sets TZ for the fixture's lifetime.
class TimeZone : public ::testing::Test {
protected:
    void use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_value_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    const char* saved_ = std::getenv("TZ");
    std::string saved_value_ = saved_ ? saved_ : "";
};

TimeTicks ticks_of(double lo, double hi, bool utc) {
    TimeTicks t;
    fill_time_ticks(lo, hi, utc, axis_pixels, t);
    return t;
}

void expect_sound(const TimeTicks& t, double lo, double hi) {
    ASSERT_GE(t.values.size(), 2u);
    ASSERT_EQ(t.labels.size(), t.values.size());
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        EXPECT_GE(t.values[i], lo - 1e-6);
        EXPECT_LE(t.values[i], hi + 1e-6);
        if (i > 0) {
            EXPECT_GT(t.values[i], t.values[i - 1]);
        }
        EXPECT_FALSE(t.labels[i].empty());
    }
    EXPECT_EQ(std::set<std::string>(t.labels.begin(), t.labels.end()).size(), t.labels.size()) << "repeated labels";
}

using Strings = std::vector<std::string>;

struct LabelCase {
    const char* zone;  // nullptr: UTC
    double lo, span;
    Strings labels;
    std::string context;
};

using TimeLabels = TimeZone;

TEST_F(TimeLabels, RoundTimesReadAsClockTimes) {
    const double noonish = dec_16_2026 + 12 * 3600 + 34 * 60 + 56;  // 12:34:56 UTC
    const LabelCase cases[] = {
        {nullptr, noonish, 1e-3,
         {"12:34:56.0000", "12:34:56.0002", "12:34:56.0004", "12:34:56.0006", "12:34:56.0008", "12:34:56.0010"},
         "2026-12-16"},
        {nullptr, noonish, 10, {"12:34:56", "12:34:58", "12:35:00", "12:35:02", "12:35:04", "12:35:06"}, "2026-12-16"},
        {nullptr, dec_16_2026, 3 * day,
         {"Dec 16", "Dec 16 12:00", "Dec 17", "Dec 17 12:00", "Dec 18", "Dec 18 12:00", "Dec 19"}, "2026-12-16"},
        {nullptr, dec_16_2026 - 350 * day, 2 * year,
         {"2026-01", "2026-04", "2026-07", "2026-10", "2027-01", "2027-04", "2027-07", "2027-10"}, ""},
        {nullptr, dec_16_2026 + 12 * day, 30 * year, {"2030", "2035", "2040", "2045", "2050", "2055"}, ""},
        // Local hours of a zone half an hour from UTC: 05:30 to 11:30 there.
        {india, dec_16_2026, 6 * 3600, {"06:00", "07:00", "08:00", "09:00", "10:00", "11:00"}, "2026-12-16"},
        // A week across the new year in Central Europe: the year once, Jan 1 as its year.
        {central_europe, dec_16_2026 + 14 * day, 7 * day,
         {"Dec 31", "2027", "Jan 2", "Jan 3", "Jan 4", "Jan 5", "Jan 6"}, "2026"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone ? c.zone : "UTC") + " from " + std::to_string(c.lo) + " over " +
                     std::to_string(c.span));
        use(c.zone ? c.zone : "UTC0");
        const TimeTicks t = ticks_of(c.lo, c.lo + c.span, c.zone == nullptr);
        EXPECT_EQ(t.labels, c.labels);
        EXPECT_EQ(t.context, c.context);
    }
}

TEST_F(TimeLabels, EverySpanFromAMillisecondToThirtyYearsGivesDistinctLabels) {
    const double spans[] = {1e-3, 7e-3, 0.05, 0.9, 4, 45, 200, 1800, 4 * 3600, 20 * 3600, 2 * day, 9 * day,
                            40 * day, 100 * day, 300 * day, 2 * year, 7 * year, 30 * year};
    // Starts just before a change of daylight-saving time, and at an odd moment.
    const double starts[] = {1792889000 /* 2026-10-25 00:43 UTC, the clocks go back at 01:00 */,
                             dec_16_2026 + 12345.678};
    for (const char* zone : {"UTC0", central_europe, india})
        for (const bool utc : {false, true})
            for (const double lo : starts)
                for (const double span : spans) {
                    SCOPED_TRACE(std::string(zone) + (utc ? " utc " : " local ") + std::to_string(lo) + " + " +
                                 std::to_string(span));
                    use(zone);
                    const TimeTicks t = ticks_of(lo, lo + span, utc);
                    expect_sound(t, lo, lo + span);
                    const TimeTicks reversed = ticks_of(lo + span, lo, utc);
                    EXPECT_EQ(reversed.labels, t.labels);
                }
}

TEST_F(TimeLabels, AnHourThatTheClockRepeatsIsToldApart) {
    use(central_europe);
    // 00:30 to 03:30 UTC on 2026-10-25: 02:00 to 03:00 local happens twice.
    const double lo = 1792888200, hi = lo + 3 * 3600;
    TimeTicks t;
    fill_time_ticks(lo, hi, false, 2000, t);  // half hours
    expect_sound(t, lo, hi);
    const Strings expected = {"02:30 CEST", "02:00", "02:30 CET", "03:00", "03:30", "04:00", "04:30"};
    EXPECT_EQ(t.labels, expected);
}

TEST_F(TimeLabels, LimitsWithoutATimeGiveNoTicks) {
    use("UTC0");
    for (const auto& [lo, hi] : {std::pair{0.0, 0.0}, {1.0, std::nan("")}, {0.0, INFINITY}, {-1e300, 1e300}})
        EXPECT_TRUE(ticks_of(lo, hi, true).values.empty()) << lo << " " << hi;
    EXPECT_EQ(time_readout(dec_16_2026 + 0.25, true), "2026-12-16 00:00:00.250");
}

// A time axis in a scene: clock labels at its ticks and the date once.
TEST_F(TimeLabels, TheAxisDrawsClockLabelsAndTheDateOnce) {
    use("UTC0");
    Sequence x{dec_16_2026 + 3600, dec_16_2026 + 3 * 3600}, y{0, 1};
    ScenePlotter p([&](ScenePlotter& q) {
        q.plot(x, y);
        q.x_time("utc");
    });
    p.display();
    const Axes& a = p.axes_list.back();
    ASSERT_EQ(a.x_time_labels.size(), a.x_ticks.size());
    EXPECT_EQ(a.x_time_labels.front(), "01:00");
    EXPECT_EQ(a.x_time_context, "2026-12-16");
}

}  // namespace

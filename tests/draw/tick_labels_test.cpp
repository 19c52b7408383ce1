// Tick labels: every tick of an axis tells itself apart and reads as its value.
#include "draw/tick_label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace liveplot;

namespace {

// The power of ten a common factor "\times10^{e}" stands for (1 without one).
double factor_value(const std::string& factor) {
    if (factor.empty()) return 1;
    const auto open = factor.find('{');
    EXPECT_NE(open, std::string::npos) << factor;
    // The exponent is read by atoi from just after the brace, and atoi stops at the closing one.
    // For example, "\times10^{-7}" gives atoi("-7}") = -7, hence 1e-7.
    return std::pow(10.0, std::atoi(factor.c_str() + open + 1));
}

struct Range {
    double lo, hi;
    bool factored;  // read with a common factor
};

class TickLabelRanges : public ::testing::TestWithParam<Range> {};

TEST_P(TickLabelRanges, LabelsAreDistinctAndReadAsTheirTicks) {
    const Range r = GetParam();
    const Sequence ticks = tick_values(r.lo, r.hi);
    ASSERT_GE(ticks.size(), 2u);
    const TickLabels l = format_tick_labels(ticks);
    ASSERT_EQ(l.labels.size(), ticks.size());
    EXPECT_EQ(!l.factor.empty(), r.factored) << l.factor;
    const double scale = factor_value(l.factor);
    // The tolerance scales with the tick step: ticks 0.001 apart allow 1e-9. Each label, times the
    // factor, must read back as its own tick.
    const double step = ticks[1] - ticks[0];
    // A set of the labels as large as the tick list means no two labels are the same.
    EXPECT_EQ(std::set<std::string>(l.labels.begin(), l.labels.end()).size(), ticks.size());
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_NEAR(std::strtod(l.labels[k].c_str(), nullptr) * scale, ticks[k], std::fabs(step) * 1e-6) << l.labels[k];
        // A label made only of spaces, minus signs, zeros and points reads as zero, e.g. "-0.0".
        // That is allowed only for the tick at 0.
        EXPECT_NE(l.labels[k].find_first_not_of(" -0.") == std::string::npos && ticks[k] != 0, true)
            << "a nonzero tick reads as zero: " << l.labels[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, TickLabelRanges,
                         ::testing::Values(Range{0, 0.004, false}, Range{-0.003, 0.001, false}, Range{0, 5e-7, true},
                                           Range{1e-12, 5e-12, true}, Range{1e9, 5e9, true}, Range{-5e8, 5e8, true},
                                           Range{1e6, 1e6 + 1, true}, Range{0, 10, false}, Range{-1, 1, false},
                                           Range{0, 0.25, false}, Range{-250, 250, false}, Range{3.7, 3.71, false}));

TEST(TickLabels, TheFixedFormatStaysWhereItShowsEveryTick) {
    // Labels are right-aligned to four characters with one decimal, so "0.0" is padded to " 0.0"
    // and "10.0" fills the width.
    EXPECT_EQ(format_tick_labels(tick_values(0, 10)).labels,
              (std::vector<std::string>{" 0.0", " 2.0", " 4.0", " 6.0", " 8.0", "10.0"}));
    EXPECT_EQ(format_tick_labels(tick_values(-1, 1)).labels.front(), "-1.0");
    // Steps under 0.1 take the decimals they need.
    EXPECT_EQ(format_tick_labels(tick_values(0, 0.004)).labels[1], "0.002");
    // A 0.05 step needs two decimals, so even 0 and 0.1 print as "0.00" and "0.10".
    EXPECT_EQ(format_tick_labels(Sequence{0, 0.05, 0.1}).labels, (std::vector<std::string>{"0.00", "0.05", "0.10"}));
}

TEST(TickLabels, ARoundingResidueOfZeroReadsAsZero) {
    // Here -1e-17 is a rounding residue standing where 0 belongs. It must print " 0.0" with no
    // minus sign.
    const TickLabels l = format_tick_labels(Sequence{-0.2, -1e-17, 0.2});
    EXPECT_EQ(l.labels[1], " 0.0");
}

TEST(TickLabels, DecadesReadAsPowersOfTen) {
    // The second argument asks for decade labels, which come out as markup exponents.
    const TickLabels l = format_tick_labels(Sequence{1e-3, 1e-2, 1, 1e5}, true);
    EXPECT_TRUE(l.markup);
    EXPECT_EQ(l.labels, (std::vector<std::string>{"10^{-3}", "10^{-2}", "10^{0}", "10^{5}"}));
}

TEST(TickLabels, FewOrOddTicks) {
    EXPECT_TRUE(format_tick_labels(Sequence{}).labels.empty());
    EXPECT_EQ(format_tick_labels(Sequence{0.004}).labels, (std::vector<std::string>{"0.004"}));
}

}  // namespace

// The readout and data tips between the ticks: one decimal finer than the labels, so
// that a value over [0, 0.004] never reads 0.0; "%4.1f" where the labels use it.
TEST(ValueBetweenTicks, OneDecimalFinerThanTheLabelsInTheirFormat) {
    // Each row gives the ticks, whether they are decades, a value and its expected text. Ticks
    // 0.001 apart label with three decimals, so 0.0023127 reads "0.0023", and 0.05 steps give
    // "0.071". Factored ticks keep the factor after the finer digits, and a decade axis reads 3.7
    // plainly. NaN reads "nan", and with no ticks 0.25 prints "0.2".
    const struct {
        Sequence ticks;
        bool decades;
        double value;
        const char* text;
    } cases[] = {
        {{0, 2, 4, 6, 8, 10}, false, 3.14159, "3.1"},
        {{-1, 0, 1}, false, -0.04, "-0.0"},
        {{0, 0.001, 0.002, 0.003, 0.004}, false, 0.0023127, "0.0023"},
        {{0, 0.05, 0.1}, false, 0.0712, "0.071"},
        {{1e9, 1.5e9, 2e9}, false, 1.2345e9, "1.23\\times10^{9}"},
        {{2e-7, 4e-7}, false, 3.14e-7, "3.1\\times10^{-7}"},
        {{1e-2, 1, 1e2}, true, 3.7, "3.7"},
        {{0, 0.001}, false, std::nan(""), "nan"},
        {{}, false, 0.25, "0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(value_in_tick_format(c.value, format_tick_labels(c.ticks, c.decades)), c.text);
    }
}

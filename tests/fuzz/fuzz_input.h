// Turns fuzz bytes into the values a simulation might hand the library: ordinary and
// hostile doubles, sequences and matrices of any length (ragged, empty, mismatched),
// known and unknown strings.
#pragma once

#include "plotter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <limits>
#include <string>

namespace liveplot::fuzz {

// Each method consumes bytes from the front of the input. The order of calls therefore decides how
// a given input decodes. Once the bytes run out, the provider returns its fallback values instead
// of failing.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : in_(data, size) {}

    // This lets decoding loops stop as soon as the input is used up, instead of running on
    // fallback values.
    bool empty() { return in_.remaining_bytes() == 0; }
    int small(int lo, int hi) { return in_.ConsumeIntegralInRange<int>(lo, hi); }
    bool flag() { return in_.ConsumeBool(); }
    int any_int() { return in_.ConsumeIntegral<int>(); }

    // One draw in 0..3 picks the source. The sources are a table of edge values, a small integer
    // in -20..20, a uniform double in ±1000, or 64 raw bits. The raw bits may form NaN, an
    // infinity or a subnormal.
    double number() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double specials[] = {0, 1, -1, 0.5, 10, 100, -7.25, 1e-3, 1e308, -1e308, 5e-324, -5e-324,
                                       1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 3, 1e99, -1e99};
        switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: return in_.PickValueInArray(specials);
            case 1: return in_.ConsumeIntegralInRange<int>(-20, 20);
            case 2: return in_.ConsumeFloatingPointInRange<double>(-1000, 1000);
            default: {
                const std::uint64_t bits = in_.ConsumeIntegral<std::uint64_t>();
                double v;
                // memcpy reinterprets the bit pattern as a double without breaking aliasing rules.
                std::memcpy(&v, &bits, sizeof v);
                return v;
            }
        }
    }

    Sequence sequence(int max_length = 24) {
        // The length is drawn first, then one number per element. A length of 0 gives an empty
        // sequence.
        Sequence s(static_cast<std::size_t>(small(0, max_length)));
        for (double& v : s) v = number();
        return s;
    }

    // Mostly rectangular, sometimes ragged.
    Matrix matrix(int max_rows = 8, int max_cols = 8) {
        const int rows = small(0, max_rows);
        const int cols = small(0, max_cols);
        const bool ragged = flag();
        Matrix m(static_cast<std::size_t>(rows));
        for (Sequence& row : m) {
            // When ragged, each row draws its own length and cols goes unused. It is still drawn,
            // so the byte layout stays the same either way.
            row.resize(static_cast<std::size_t>(ragged ? small(0, max_cols) : cols));
            for (double& v : row) v = number();
        }
        return m;
    }

    Color color() {
        // Each channel comes from number(), so colors can be negative, huge or NaN.
        return {static_cast<float>(number()), static_cast<float>(number()), static_cast<float>(number())};
    }

    ColorList colors(int max_length = 8) {
        ColorList c(static_cast<std::size_t>(small(0, max_length)));
        for (Color& v : c) v = color();
        return c;
    }

    RGBGrid rgb_grid(int max_rows = 6, int max_cols = 6) {
        RGBGrid g(static_cast<std::size_t>(small(0, max_rows)));
        for (ColorList& row : g) row = colors(max_cols);
        return g;
    }

    std::string word() {
        static const char* const words[] = {
            "on", "off", "On", "", "r", "g", "b", "k", "w", "ubr", "uy", "dg", "lb", "-", "- -", "--", ":", "-.",
            "none", "None", "o", "s", "d", "+", "x", "*", "^", "v", ".", ">", "h", "flat", "faceted", "interp",
            "COLOR", "Color", "color", "Marker", "LineStyle", "LineWidth", "MarkerSize", "EdgeColor", "FaceColor",
            "MarkerEdgeColor", "MarkerFaceColor", "TickDir", "in", "out", "Jet", "HSV", "Hot", "Gray", "Cool",
            "Spring", "Summer", "Autumn", "Winter", "jet", "%s%n%d", "a layer", "DisplayName", "NorthEast",
            "NorthWest", "SouthEast", "SouthWest", "Best", "Viridis", "Turbo", "Cividis", "ShowText"};
        // Half the time the word comes from the list of option strings. Otherwise it is an
        // arbitrary string of up to 16 characters.
        if (flag()) return in_.PickValueInArray(words);
        return in_.ConsumeRandomLengthString(16);
    }

    // Handles of existing-looking objects, or anything at all.
    int handle() {
        // This has the index-times-100-plus-code shape of real handles; for example, draws of 3
        // and 2 give 302.
        if (flag()) return small(0, 20) * 100 + small(0, 9);
        return any_int();
    }

private:
    FuzzedDataProvider in_;
};

}  // namespace liveplot::fuzz

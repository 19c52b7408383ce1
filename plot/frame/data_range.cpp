// Data ranges under one rule for every kind (see data_range.h), and the extremes of
// sequences and matrices. Long sequences are scanned several values at a time.
#include "frame/data_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace liveplot {

namespace {

// A running range that values are offered to; on a logarithmic x axis (positive_only)
// only positive values may lower the minimum. A NaN compares false and changes nothing.
template <bool positive_only>
struct Range {
    double lo, hi;
    void offer(double v) {
        lo = v < lo && (!positive_only || v > 0) ? v : lo;
        hi = v > hi ? v : hi;
    }
    void merge(const Range& r) {
        lo = r.lo < lo ? r.lo : lo;
        hi = r.hi > hi ? r.hi : hi;
    }
};

// A zero extreme of s as one pass in order leaves it: +0 and -0 compare equal, so the
// first zero met wins, or the starting value when that was a zero already.
double settled_zero(double extreme, double start, const double* d, std::size_t n) {
    if (extreme != 0 || start == 0) return extreme;
    const double* first = std::find(d, d + n, 0.0);
    return first != d + n ? *first : extreme;
}

#ifdef __SSE2__
// Packed ranges, two values per lane pair: minpd(v, m) gives m when either is NaN or
// both are equal, and maxpd likewise, which is Range::offer lane by lane; packs and
// lanes merge by the same rule.
template <bool positive_only>
struct PackedRange {
    static constexpr std::size_t width = 2;
    __m128d lo, hi;
    static PackedRange from(const Range<positive_only>& r) { return {_mm_set1_pd(r.lo), _mm_set1_pd(r.hi)}; }
    void offer(const double* p) {
        const __m128d v = _mm_loadu_pd(p);
        hi = _mm_max_pd(v, hi);
        lo = _mm_min_pd(positive_only ? only_positive(v) : v, lo);
    }
    // A value not above zero (or NaN) becomes +inf, which never lowers a minimum.
    static __m128d only_positive(__m128d v) {
        const __m128d keep = _mm_cmpgt_pd(v, _mm_setzero_pd());
        const __m128d inf = _mm_set1_pd(std::numeric_limits<double>::infinity());
        return _mm_or_pd(_mm_and_pd(keep, v), _mm_andnot_pd(keep, inf));
    }
    void merge(const PackedRange& o) {
        lo = _mm_min_pd(o.lo, lo);
        hi = _mm_max_pd(o.hi, hi);
    }
    void merge_into(Range<positive_only>& r) const {
        r.merge({_mm_cvtsd_f64(lo), _mm_cvtsd_f64(hi)});
        r.merge({_mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo)), _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi))});
    }
};

// Offers d[0..n) in blocks of four packs to four packed ranges, which are independent
// so that the comparisons overlap; returns how many values were taken. Always inlined,
// so that it takes the instruction set of its caller.
template <class Pack, class Running>
[[gnu::always_inline]] inline std::size_t offer_in_blocks(Running& r, const double* d, std::size_t n) {
    constexpr std::size_t w = Pack::width, block = 4 * w;
    if (n < block) return 0;
    auto p0 = Pack::from(r), p1 = p0, p2 = p0, p3 = p0;
    std::size_t k = 0;
    for (; k + block <= n; k += block) {
        p0.offer(d + k);
        p1.offer(d + k + w);
        p2.offer(d + k + 2 * w);
        p3.offer(d + k + 3 * w);
    }
    p0.merge(p1);
    p2.merge(p3);
    p0.merge(p2);
    p0.merge_into(r);
    return k;
}

// Blocks of eight values.
template <bool positive_only>
std::size_t offer_packed(Range<positive_only>& r, const double* d, std::size_t n) {
    return offer_in_blocks<PackedRange<positive_only>>(r, d, n);
}

// As PackedRange, four values per instruction where the processor has AVX: vminpd
// and vmaxpd treat NaN and equal values as minpd and maxpd do.
#define LIVEPLOT_AVX __attribute__((target("avx")))
template <bool positive_only>
struct WideRange {
    static constexpr std::size_t width = 4;
    __m256d lo, hi;
    LIVEPLOT_AVX static WideRange from(const Range<positive_only>& r) {
        return {_mm256_set1_pd(r.lo), _mm256_set1_pd(r.hi)};
    }
    LIVEPLOT_AVX void offer(const double* p) {
        const __m256d v = _mm256_loadu_pd(p);
        hi = _mm256_max_pd(v, hi);
        lo = _mm256_min_pd(positive_only ? only_positive(v) : v, lo);
    }
    // A value not above zero (or NaN) becomes +inf, which never lowers a minimum.
    LIVEPLOT_AVX static __m256d only_positive(__m256d v) {
        const __m256d inf = _mm256_set1_pd(std::numeric_limits<double>::infinity());
        return _mm256_blendv_pd(inf, v, _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GT_OQ));
    }
    LIVEPLOT_AVX void merge(const WideRange& o) {
        lo = _mm256_min_pd(o.lo, lo);
        hi = _mm256_max_pd(o.hi, hi);
    }
    LIVEPLOT_AVX void merge_into(Range<positive_only>& r) const {
        PackedRange<positive_only> low{_mm256_castpd256_pd128(lo), _mm256_castpd256_pd128(hi)};
        low.merge({_mm256_extractf128_pd(lo, 1), _mm256_extractf128_pd(hi, 1)});
        low.merge_into(r);
    }
};

// Blocks of sixteen values.
template <bool positive_only>
LIVEPLOT_AVX std::size_t offer_wide(Range<positive_only>& r, const double* d, std::size_t n) {
    return offer_in_blocks<WideRange<positive_only>>(r, d, n);
}
#undef LIVEPLOT_AVX

bool has_avx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

// The longest stretch the widest packs available take, then what pairs can take.
template <bool positive_only>
std::size_t offer_packs(Range<positive_only>& r, const double* d, std::size_t n) {
    const std::size_t wide = has_avx() ? offer_wide(r, d, n) : 0;
    return wide + offer_packed(r, d + wide, n - wide);
}
#else
template <bool positive_only>
std::size_t offer_packs(Range<positive_only>&, const double*, std::size_t) {
    return 0;
}
#endif

// Widens lo..hi by every value of s. Values are taken several at a time: merged, the
// partial ranges give the extremes of one pass in order, except for the sign of a
// zero, which settled_zero restores.
template <bool positive_only>
void widen_by(double& lo, double& hi, const double* d, std::size_t n) {
    if (n == 0) return;
    Range<positive_only> r{lo, hi};
    for (std::size_t k = offer_packs(r, d, n); k < n; ++k) r.offer(d[k]);
    lo = settled_zero(r.lo, lo, d, n);
    hi = settled_zero(r.hi, hi, d, n);
}

template <bool positive_only>
void widen_by(double& lo, double& hi, const Sequence& s) {
    widen_by<positive_only>(lo, hi, s.data(), s.size());
}

struct Bounds {
    double& lo;
    double& hi;
    bool logarithmic;
};

Bounds bounds_on(Axes& a, DataAxis axis) {
    switch (axis) {
        case DataAxis::x: return {a.data_x_min, a.data_x_max, a.x_log != 0};
        case DataAxis::y:
            if (a.y2_current != 0) return {a.data_y2_min, a.data_y2_max, a.y2_log != 0};
            return {a.data_y_min, a.data_y_max, a.y_log != 0};
        case DataAxis::z: break;
    }
    return {a.data_z_min, a.data_z_max, false};  // there is no logarithmic z axis
}

// The bounds of one axis; a bound that is not a number (only a caller writing the field
// makes one) counts as having seen no value, so that the data still widen it.
Bounds bounds_of(Axes& a, DataAxis axis) {
    const Bounds b = bounds_on(a, axis);
    if (std::isnan(b.lo)) b.lo = empty_min;
    if (std::isnan(b.hi)) b.hi = empty_max;
    return b;
}

void widen_bounds(Bounds b, const Sequence& s) {
    if (b.logarithmic) widen_by<true>(b.lo, b.hi, s);
    else widen_by<false>(b.lo, b.hi, s);
}

struct Extremes {
    double lo = empty_min, hi = empty_max;
};

Extremes extremes_of(const Sequence& s) {
    Extremes e;
    widen_by<false>(e.lo, e.hi, s);
    return e;
}

Extremes extremes_of(const Matrix& m) {
    Extremes e;
    for (const Sequence& row : m) widen_by<false>(e.lo, e.hi, row);
    return e;
}

}  // namespace

bool current_layer_shows(Plotter& p) {
    const Layer* l = p.current_layer_record();
    return !l || l->visible != 0;
}

Axes* axes_taking_data(Plotter& p) { return current_layer_shows(p) ? p.current_axes_record() : nullptr; }

void widen(Axes& a, DataAxis axis, double value) {
    const Bounds b = bounds_of(a, axis);
    if (value < b.lo && (!b.logarithmic || value > 0)) b.lo = value;
    if (value > b.hi) b.hi = value;
}

void widen(Axes& a, DataAxis axis, const Sequence& values) { widen_bounds(bounds_of(a, axis), values); }

// Each bound takes the range's extreme by the rule for one value: only a lower (or
// higher) one replaces it, so a zero already there keeps its sign, as in one pass.
void widen(Axes& a, DataAxis axis, const SeriesRange& range) {
    const Bounds b = bounds_of(a, axis);
    const double lo = b.logarithmic ? range.lo_positive : range.lo;
    if (lo < b.lo) b.lo = lo;
    if (range.hi > b.hi) b.hi = range.hi;
}

void extend_range(SeriesRange& range, const double* values, std::size_t n) {
    widen_by<false>(range.lo, range.hi, values, n);
    double unused_hi = empty_max;
    widen_by<true>(range.lo_positive, unused_hi, values, n);
}

void widen(Axes& a, DataAxis axis, const Matrix& values) {
    const Bounds b = bounds_of(a, axis);
    for (const Sequence& row : values) widen_bounds(b, row);
}

double sequence_max(const Sequence& s) { return extremes_of(s).hi; }
double sequence_min(const Sequence& s) { return extremes_of(s).lo; }
double matrix_max(const Matrix& m) { return extremes_of(m).hi; }
double matrix_min(const Matrix& m) { return extremes_of(m).lo; }

}  // namespace liveplot

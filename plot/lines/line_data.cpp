// Line objects: get-or-create, the plotting calls that fill them, and point-wise appends.
#include "plotter.h"

#include "frame/creation.h"

#include "lines/line_internal.h"

#include <algorithm>
#include <iterator>
#include <limits>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace liveplot {

namespace {

// A value lowers the minimum or raises the maximum; a NaN compares false and changes nothing.
void widen(double& lo, double& hi, double v) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
}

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
double settled_zero(double extreme, double start, const Sequence& s) {
    if (extreme != 0 || start == 0) return extreme;
    const auto first = std::find(s.begin(), s.end(), 0.0);
    return first != s.end() ? *first : extreme;
}

#ifdef __SSE2__
// Packed ranges, two values per lane pair: minpd(v, m) gives m when either is NaN or
// both are equal, and maxpd likewise, which is Range::offer lane by lane; packs and
// lanes merge by the same rule.
template <bool positive_only>
struct PackedRange {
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

// Offers d[0..n) in blocks of eight to four packed ranges, which are independent so
// that the comparisons overlap; returns how many values were taken.
template <bool positive_only>
std::size_t offer_packed(Range<positive_only>& r, const double* d, std::size_t n) {
    if (n < 8) return 0;
    auto p0 = PackedRange<positive_only>::from(r), p1 = p0, p2 = p0, p3 = p0;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        p0.offer(d + k);
        p1.offer(d + k + 2);
        p2.offer(d + k + 4);
        p3.offer(d + k + 6);
    }
    p0.merge(p1);
    p2.merge(p3);
    p0.merge(p2);
    p0.merge_into(r);
    return k;
}

// As PackedRange, four values per instruction where the processor has AVX: vminpd
// and vmaxpd treat NaN and equal values as minpd and maxpd do.
#define LIVEPLOT_AVX __attribute__((target("avx")))
template <bool positive_only>
struct WideRange {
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

// As offer_packed, in blocks of sixteen.
template <bool positive_only>
LIVEPLOT_AVX std::size_t offer_wide(Range<positive_only>& r, const double* d, std::size_t n) {
    if (n < 16) return 0;
    auto w0 = WideRange<positive_only>::from(r), w1 = w0, w2 = w0, w3 = w0;
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16) {
        w0.offer(d + k);
        w1.offer(d + k + 4);
        w2.offer(d + k + 8);
        w3.offer(d + k + 12);
    }
    w0.merge(w1);
    w2.merge(w3);
    w0.merge(w2);
    w0.merge_into(r);
    return k;
}
#undef LIVEPLOT_AVX

bool has_avx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

// The longest stretch the widest packs available take, then what pairs can take.
template <bool positive_only>
std::size_t offer_packs(Range<positive_only>& r, const Sequence& s) {
    const std::size_t n = s.size();
    const std::size_t wide = has_avx() ? offer_wide(r, s.data(), n) : 0;
    return wide + offer_packed(r, s.data() + wide, n - wide);
}
#else
template <bool positive_only>
std::size_t offer_packs(Range<positive_only>&, const Sequence&) {
    return 0;
}
#endif

// Widens lo..hi by every value of s. Values are taken several at a time: merged, the
// partial ranges give the extremes of one pass in order, except for the sign of a
// zero, which settled_zero restores.
template <bool positive_only>
void widen_by(double& lo, double& hi, const Sequence& s) {
    Range<positive_only> r{lo, hi};
    for (std::size_t k = offer_packs(r, s); k < s.size(); ++k) r.offer(s[k]);
    lo = settled_zero(r.lo, lo, s);
    hi = settled_zero(r.hi, hi, s);
}

void widen_by_line(Axes& a, const Line& l) {
    if (a.x_log == 1) widen_by<true>(a.data_x_min, a.data_x_max, l.x_data);
    else widen_by<false>(a.data_x_min, a.data_x_max, l.x_data);
    widen_by<false>(a.data_y_min, a.data_y_max, l.y_data);
    widen_by<false>(a.data_z_min, a.data_z_max, l.z_data);
}

Sequence to_sequence(const Array& a) { return Sequence(std::begin(a), std::end(a)); }

// Data calls store nothing while the current layer is hidden; with no layer nothing hides them.
bool layer_shows(Plotter& p) {
    const Layer* l = p.current_layer_record();
    return !l || l->visible != 0;
}

// Stores the series in the current line while its layer shows, and widens the axes'
// data ranges. The series are copied into the line's storage even when passed by
// value: adopting the caller's buffer would free the old one each pass, and the holes
// it leaves in the heap cost the allocator more than the copy; copied, the caller's
// buffers are freed right after they were taken, and the next pass fits them again.
void store_series(Plotter& p, const Sequence& x, const Sequence& y, const Sequence& z) {
    Line* l = p.current_line_record();
    if (!l || !layer_shows(p)) return;
    l->x_data.assign(x.begin(), x.end());
    l->y_data.assign(y.begin(), y.end());
    l->z_data.assign(z.begin(), z.end());
    if (Axes* a = p.current_axes_record()) widen_by_line(*a, *l);
}

}  // namespace

int Plotter::line() {
    return get_or_create(*this, line_list, line_counter, current_line, ObjectKind::Line, "Line",
                         children_of(current_axes_record()))
        .handle;
}

int Plotter::line(const Sequence& x, const Sequence& y) {
    static const Sequence none;
    return line(x, y, none);
}

int Plotter::line(const Sequence& x, const Sequence& y, const Sequence& z) {
    const int handle = line();
    store_series(*this, x, y, z);
    return handle;
}

int Plotter::plot(Sequence x, Sequence y) { return line(x, y); }

int Plotter::plot(Sequence y) {
    const std::size_t n = y.size();
    Sequence x(n, 0.0);  // a single value sits at 0
    for (std::size_t i = 0; n > 1 && i < n; ++i) x[i] = static_cast<double>(i) / static_cast<double>(n - 1);
    return line(x, y);
}

int Plotter::plot(const Array& x, const Array& y) { return line(to_sequence(x), to_sequence(y)); }

int Plotter::plot_log_x(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->x_log = 1;
    return line(x, y);
}

int Plotter::plot_log_y(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->y_log = 1;
    return line(x, y);
}

int Plotter::plot_log_xy(const Sequence& x, const Sequence& y) {
    if (Axes* a = current_axes_record()) a->x_log = a->y_log = 1;
    return line(x, y);
}

int Plotter::plot_3d(const Sequence& x, const Sequence& y, const Sequence& z) {
    if (Axes* a = current_axes_record()) a->view_type = view_3d;
    line();
    const std::size_t n = common_length({&x, &y, &z});
    for (std::size_t i = 0; i < n; ++i) add_point(x[i], y[i], z[i]);
    return 0;
}

int Plotter::plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e) {
    return plot_error_bars(x, y, e, e);
}

int Plotter::plot_error_bars(const Sequence& x, const Sequence& y, const Sequence& e_plus, const Sequence& e_minus) {
    line();
    const std::size_t n = common_length({&x, &y, &e_plus, &e_minus});
    for (std::size_t i = 0; i < n; ++i) add_error_point(x[i], y[i], e_plus[i], e_minus[i]);
    if (Line* l = current_line_record()) l->errorbar = 1;
    return 0;
}

void Plotter::add_point(double x, double y) {
    Line* l = current_line_record();
    if (!l || !layer_shows(*this)) return;
    if (Axes* a = current_axes_record()) {
        widen(a->data_x_min, a->data_x_max, x);
        widen(a->data_y_min, a->data_y_max, y);
    }
    l->x_data.push_back(x);
    l->y_data.push_back(y);
}

void Plotter::add_point(double x, double y, double z) {
    Line* l = current_line_record();
    if (!l || !layer_shows(*this)) return;
    add_point(x, y);
    if (Axes* a = current_axes_record()) widen(a->data_z_min, a->data_z_max, z);
    l->z_data.push_back(z);
}

// Error-bar points are stored whatever the layer's visibility.
void Plotter::add_error_point(double x, double y, double e_plus, double e_minus) {
    Line* l = current_line_record();
    if (!l) return;
    if (Axes* a = current_axes_record()) {
        widen(a->data_x_min, a->data_x_max, x);
        widen(a->data_y_min, a->data_y_max, y - e_minus);
        widen(a->data_y_min, a->data_y_max, y + e_plus);
    }
    l->x_data.push_back(x);
    l->y_data.push_back(y);
    l->error_plus.push_back(e_plus);
    l->error_minus.push_back(e_minus);
}

}  // namespace liveplot

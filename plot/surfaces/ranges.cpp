// Extremes of sequences and matrices, shared by the surface and patch data calls.
#include "plotter.h"

namespace liveplot {

// Comparisons are strict, so a value that is not a number never replaces the running result.
double sequence_max(const Sequence& s) {
    double m = empty_max;
    for (const double v : s)
        if (v > m) m = v;
    return m;
}

double sequence_min(const Sequence& s) {
    double m = empty_min;
    for (const double v : s)
        if (v < m) m = v;
    return m;
}

double matrix_max(const Matrix& m) {
    double result = empty_max;
    for (const Sequence& row : m) {
        const double v = sequence_max(row);
        if (v > result) result = v;
    }
    return result;
}

double matrix_min(const Matrix& m) {
    double result = empty_min;
    for (const Sequence& row : m) {
        const double v = sequence_min(row);
        if (v < result) result = v;
    }
    return result;
}

}  // namespace liveplot

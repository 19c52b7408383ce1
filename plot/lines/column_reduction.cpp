// Reduction of long polylines to the first, lowest, highest and last point of every
// run of points in one pixel column.
#include "lines/column_reduction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace liveplot {

namespace {

// Points mapped farther than this many box widths from the limits are kept as they are:
// far out, single precision loses the segment's direction, and past the float range
// the vertex is not a number at all.
constexpr double placeable_boxes = 1e6;

// Position along an axis in `units` per box, ordered as the drawn mapping orders it,
// at the cost of a subtraction and a multiplication on a linear axis.
struct AxisScale {
    double lower, factor, bound;
    bool logarithmic;

    AxisScale(const UnitMap& m, double units)
        : lower(m.logarithmic ? std::log10(m.lower) : m.lower),
          factor(units / ((m.logarithmic ? std::log10(m.upper) : m.upper) - lower)),
          bound(placeable_boxes * units),
          logarithmic(m.logarithmic) {}

    double operator()(double v) const {
        if (!logarithmic) return (v - lower) * factor;
        if (v <= 0) return -bound / placeable_boxes;  // where UnitMap puts it: one box before the axis
        return (std::log10(v) - lower) * factor;
    }
    // Not a number, or too far out to be reduced.
    bool placeable(double t) const { return t >= -bound && t <= bound; }
};

// A run of consecutive points in one column: its ends and extremes, by index.
struct Run {
    double column = 0, last_x = 0;
    std::size_t first = 0, last = 0, low = 0, high = 0;
    double low_y = 0, high_y = 0;

    void start(std::size_t k, double c, double tx, double ty) {
        column = c;
        last_x = tx;
        first = last = low = high = k;
        low_y = high_y = ty;
    }
    // Ties keep the earliest point: any of them gives the same vertex.
    void extend(std::size_t k, double tx, double ty) {
        last = k;
        last_x = tx;
        if (ty < low_y) {
            low_y = ty;
            low = k;
        }
        if (ty > high_y) {
            high_y = ty;
            high = k;
        }
    }
};

// The pixel column of a position in column units. Points left of the box share column
// -1 and points right of it column `columns` + 1: no segment between two of them shows.
// A point exactly on the right edge keeps a column of its own, since it can still light
// the pixels next to the box.
double column_of(double tx, int columns) {
    const double right = columns;
    if (tx > right) return right + 1;
    return std::max(std::floor(tx), -1.0);
}

class Reducer {
public:
    Reducer(const double* x, const double* y, const UnitMap& mx, const UnitMap& my, std::size_t max_kept,
            VertexList& out)
        : x_(x), y_(y), mx_(mx), my_(my), max_floats_(2 * max_kept), out_(out) {}

    // The run's points in their original order, each once.
    bool emit(const Run& r) {
        std::size_t middle[2] = {r.low, r.high};
        if (middle[0] > middle[1]) std::swap(middle[0], middle[1]);
        if (!emit(r.first)) return false;
        if (middle[0] != r.first && !emit(middle[0])) return false;
        if (middle[1] != middle[0] && middle[1] != r.first && !emit(middle[1])) return false;
        return r.last == middle[1] || r.last == r.first || emit(r.last);
    }
    bool emit(std::size_t k) {
        if (out_.size() >= max_floats_) return false;
        out_.push_back(mx_(x_[k]));
        out_.push_back(my_(y_[k]));
        return true;
    }

private:
    const double* x_;
    const double* y_;
    const UnitMap& mx_;
    const UnitMap& my_;
    std::size_t max_floats_;
    VertexList& out_;
};

}  // namespace

bool reduce_to_columns(const double* x, const double* y, std::size_t n, const UnitMap& mx, const UnitMap& my,
                       int columns, std::size_t max_kept, VertexList& out) {
    out.clear();
    if (columns <= 0) return false;
    const AxisScale sx(mx, columns), sy(my, 1);
    Reducer reducer(x, y, mx, my, max_kept, out);
    Run run;
    bool open = false;
    for (std::size_t k = 0; k < n; ++k) {
        const double tx = sx(x[k]);
        const double ty = sy(y[k]);
        if (!sx.placeable(tx) || !sy.placeable(ty)) {
            if (open && !reducer.emit(run)) return false;
            open = false;
            if (!reducer.emit(k)) return false;
            continue;
        }
        const double column = column_of(tx, columns);
        if (open && column == run.column && tx >= run.last_x) {
            run.extend(k, tx, ty);
            continue;
        }
        if (open && !reducer.emit(run)) return false;
        run.start(k, column, tx, ty);
        open = true;
    }
    return !open || reducer.emit(run);
}

}  // namespace liveplot

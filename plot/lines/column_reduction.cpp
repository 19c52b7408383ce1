// Reduction of long polylines to the first, lowest, highest and last point of every
// run of points in one pixel column.
#include "lines/column_reduction.h"

#include <algorithm>
#include <array>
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
        : lower(m.origin()), factor(units / m.span()), bound(placeable_boxes * units), logarithmic(m.logarithmic()) {}

    double operator()(double v) const {
        if (!logarithmic) return (v - lower) * factor;
        if (v <= 0) return -bound / placeable_boxes;  // where UnitMap puts it: one box before the axis
        return (std::log10(v) - lower) * factor;
    }
    // Not a number, or too far out to be reduced.
    bool placeable(double t) const { return t >= -bound && t <= bound; }
};

// A run of consecutive points in one column. Besides the lowest and highest point it
// keeps what reaches deepest into the diamonds of the pixels on the column's centre
// line, which decide whether its end rows light: a point, or a segment crossing the
// centre line (kept by both its ends).
struct Run : ColumnRun {
    void start(std::size_t k, double c, double tx, double ty) {
        column = c;
        centre = c + 0.5;
        first = last = low = high = k;
        low_y = high_y = ty;
        const double off = std::fabs(tx - centre);
        down = {k, k, -ty - off};
        up = {k, k, ty - off};
        last_x = tx;
        last_y = ty;
    }
    // Ties keep the earliest point: any of them gives the same vertex.
    void extend(std::size_t k, double tx, double ty) {
        if ((last_x - centre) * (tx - centre) < 0) {
            const double crossing = last_y + (ty - last_y) * (centre - last_x) / (tx - last_x);
            deepen(down, last, k, -crossing);
            deepen(up, last, k, crossing);
        }
        // A point no higher than the deepest reach up and no lower than the deepest reach
        // down is neither an extreme nor deeper (the depths never exceed the extremes).
        if (ty > up.depth || -ty > down.depth) take_extremes(k, tx, ty);
        last = k;
        last_x = tx;
        last_y = ty;
    }
    void take_extremes(std::size_t k, double tx, double ty) {
        if (ty < low_y) {
            low_y = ty;
            low = k;
        }
        if (ty > high_y) {
            high_y = ty;
            high = k;
        }
        const double off = std::fabs(tx - centre);
        deepen(down, k, k, -ty - off);
        deepen(up, k, k, ty - off);
    }
    static void deepen(Deepest& d, std::size_t from, std::size_t to, double depth) {
        if (depth > d.depth) d = {from, to, depth};
    }
};

// The rasteriser snaps vertices to a grid of 1/256 pixel, and a segment running down a
// column's left edge lights the column to its left: a point's column is that of its
// position less half a snapping step. Points this close to that boundary may snap to
// either side, so they are kept as they are.
constexpr double snap_shift = 1.0 / 512;
constexpr double snap_doubt = 1.0 / 2048;

// The pixel column of a position in column units. Points left of the box share column
// -1 and points right of it column `columns`: no segment between two of them shows.
double column_of(double tx, int columns) {
    return std::clamp(std::floor(tx - snap_shift), -1.0, static_cast<double>(columns));
}

// Whether a position may snap into either of two columns.
bool on_column_edge(double tx) {
    const double t = tx - snap_shift;
    return std::fabs(t - std::round(t)) < snap_doubt;
}

class Reducer {
public:
    Reducer(const double* x, const double* y, const UnitMap& mx, const UnitMap& my, std::size_t max_kept,
            VertexList& out)
        : x_(x), y_(y), mx_(mx), my_(my), max_floats_(2 * max_kept), out_(out) {}

    // The run's points in their original order, each once.
    bool emit(const ColumnRun& r) {
        std::array<std::size_t, 8> keep{r.first, r.low, r.high, r.down.from, r.down.to, r.up.from, r.up.to, r.last};
        std::sort(keep.begin(), keep.end());
        for (std::size_t j = 0; j < keep.size(); ++j)
            if ((j == 0 || keep[j] != keep[j - 1]) && !emit(keep[j])) return false;
        return true;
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
                       int columns, int rows, std::size_t max_kept, VertexList& out) {
    ReductionProgress progress;
    out.clear();
    return continue_reduction(x, y, n, mx, my, columns, rows, max_kept, progress, out);
}

bool continue_reduction(const double* x, const double* y, std::size_t n, const UnitMap& mx, const UnitMap& my,
                        int columns, int rows, std::size_t max_kept, ReductionProgress& progress, VertexList& out) {
    if (columns <= 0 || rows <= 0 || progress.points > n || progress.closed_floats > out.size()) return false;
    out.resize(progress.closed_floats);  // the open run is emitted again with what follows it
    const AxisScale sx(mx, columns), sy(my, rows);
    Reducer reducer(x, y, mx, my, max_kept, out);
    Run run;
    static_cast<ColumnRun&>(run) = progress.run;
    bool open = progress.open;
    for (std::size_t k = progress.points; k < n; ++k) {
        const double tx = sx(x[k]);
        const double ty = sy(y[k]);
        if (!sx.placeable(tx) || !sy.placeable(ty) || on_column_edge(tx)) {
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
    progress = {n, out.size(), open, run};
    return !open || reducer.emit(run);
}

}  // namespace liveplot

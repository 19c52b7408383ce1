// Contour lines of a grid: crossings of each level on the grid edges, joined into polylines.
//
// Joining picks, for the current crossing, the first eligible neighbour in crossing-list
// order. Each grid edge holds at most one crossing per level, so an index from edge to
// list position turns that search into a look-up of six edges and a minimum, and the
// whole join is linear in the number of crossings.
#include "plotter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace liveplot {

namespace {

constexpr std::int32_t no_crossing = -1;
constexpr int state_free = 0, state_used = 1, state_start = 2;

// The part of the grid that Z, x and y all cover: row i spans columns 0 .. width(i) - 1.
class Field {
public:
    Field(const Sequence& x, const Sequence& y, const Matrix& Z) : x_(x), y_(y), Z_(Z) {
        rows_ = std::min(Z.size(), y.size());
        columns_ = Z.empty() ? 0 : std::min(Z.front().size(), x.size());
    }
    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    std::size_t width(std::size_t i) const { return std::min(columns_, Z_[i].size()); }
    const Sequence& row(std::size_t i) const { return Z_[i]; }
    const Sequence& x() const { return x_; }
    const Sequence& y() const { return y_; }

private:
    const Sequence& x_;
    const Sequence& y_;
    const Matrix& Z_;
    std::size_t rows_ = 0, columns_ = 0;
};

class LevelJoiner {
public:
    explicit LevelJoiner(const Field& f) : field_(f), index_(f.rows() * f.columns() * 2, no_crossing) {
        measure_blocks();
    }

    void contour(double level, Matrix& out) {
        collect(level);
        join(level, out);
        for (const CrossingPoint& c : crossings_) slot(c.column, c.row, c.edge) = no_crossing;
    }

private:
    std::int32_t& slot(int column, int row, int edge) {
        return index_[(static_cast<std::size_t>(row) * field_.columns() + static_cast<std::size_t>(column)) * 2 +
                      static_cast<std::size_t>(edge)];
    }

    void add(double x, double y, std::size_t j, std::size_t i, int edge) {
        const auto column = static_cast<int>(j), row = static_cast<int>(i);
        slot(column, row, edge) = static_cast<std::int32_t>(crossings_.size());
        crossings_.push_back({x, y, column, row, edge, state_free});
    }

    // Row by row, column by column: the edge along the row first, then the one along the column.
    void collect(double L) {
        crossings_.clear();
        const Sequence& x = field_.x();
        const Sequence& y = field_.y();
        for (std::size_t i = 0; i < field_.rows(); ++i) {
            const Sequence& z = field_.row(i);
            const std::size_t width = field_.width(i);
            const bool has_next_row = i + 1 < field_.rows();
            const Sequence* next = has_next_row ? &field_.row(i + 1) : nullptr;
            const std::size_t next_width = has_next_row ? field_.width(i + 1) : 0;
            for (std::size_t b = 0; b * block_columns < width; ++b) {
                const BlockRange& e = blocks_[i * blocks_per_row_ + b];
                if (!(e.min < L && L < e.max)) continue;  // no edge of the block crosses L
                const std::size_t end = std::min(width, (b + 1) * block_columns);
                for (std::size_t j = b * block_columns; j < end; ++j) {
                    const double here = z[j];
                    if (j + 1 < width && (z[j + 1] - L) * (here - L) < 0)
                        add((L - here) * (x[j + 1] - x[j]) / (z[j + 1] - here) + x[j], y[i], j, i, 0);
                    if (j < next_width && ((*next)[j] - L) * (here - L) < 0)
                        add(x[j], (L - here) * (y[i + 1] - y[i]) / ((*next)[j] - here) + y[i], j, i, 1);
                }
            }
        }
    }

    // Smallest and largest value that the edges of a block of cells touch. An edge crosses
    // L only when its ends lie strictly on both sides of L, so a level outside a block's
    // open range has no crossing there and the scan skips it; NaNs never cross.
    struct BlockRange {
        double min = std::numeric_limits<double>::infinity();
        double max = -std::numeric_limits<double>::infinity();
        void take(double v) {
            if (v < min) min = v;
            if (v > max) max = v;
        }
    };
    static constexpr std::size_t block_columns = 32;

    void measure_blocks() {
        blocks_per_row_ = (field_.columns() + block_columns - 1) / block_columns;
        blocks_.assign(field_.rows() * blocks_per_row_, BlockRange{});
        for (std::size_t i = 0; i < field_.rows(); ++i) {
            const Sequence& z = field_.row(i);
            const std::size_t width = field_.width(i);
            const std::size_t next_width = i + 1 < field_.rows() ? field_.width(i + 1) : 0;
            for (std::size_t j = 0; j < width; ++j) {
                BlockRange& e = blocks_[i * blocks_per_row_ + j / block_columns];
                e.take(z[j]);
                if (j + 1 < width) e.take(z[j + 1]);
                if (j < next_width) e.take(field_.row(i + 1)[j]);
            }
        }
    }

    std::int32_t at(int column, int row, int edge) {
        if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= field_.columns() ||
            static_cast<std::size_t>(row) >= field_.rows())
            return no_crossing;
        return slot(column, row, edge);
    }

    // The first crossing in list order that shares a cell with c and may be taken next:
    // a free one, or, once the line holds three crossings, a start point (it closes a
    // ring). The line's own start is never taken while extending the front: the front
    // grows away from it, and stepping back onto it would fold the line over itself and
    // cut it short, leaving a gap where the rest of the line is drawn separately.
    std::int32_t next_neighbour(const CrossingPoint& c, bool may_close, std::int32_t excluded) {
        const int u = c.column, v = c.row;
        std::int32_t candidates[6];
        if (c.edge == 0) {
            candidates[0] = at(u, v + 1, 0);
            candidates[1] = at(u, v - 1, 0);
            candidates[2] = at(u, v, 1);
            candidates[3] = at(u, v - 1, 1);
            candidates[4] = at(u + 1, v, 1);
            candidates[5] = at(u + 1, v - 1, 1);
        } else {
            candidates[0] = at(u + 1, v, 1);
            candidates[1] = at(u - 1, v, 1);
            candidates[2] = at(u, v, 0);
            candidates[3] = at(u, v + 1, 0);
            candidates[4] = at(u - 1, v, 0);
            candidates[5] = at(u - 1, v + 1, 0);
        }
        std::int32_t best = std::numeric_limits<std::int32_t>::max();
        for (const std::int32_t k : candidates) {
            if (k == no_crossing || k >= best || k == excluded) continue;
            const int state = crossings_[static_cast<std::size_t>(k)].state;
            if (state == state_free || (state == state_start && may_close)) best = k;
        }
        return best == std::numeric_limits<std::int32_t>::max() ? no_crossing : best;
    }

    // Extends from the start at the back, then from the start at the front; front_ holds
    // the front part in reverse.
    void join(double level, Matrix& out) {
        std::size_t first_free = 0;
        for (;;) {
            while (first_free < crossings_.size() && crossings_[first_free].state != state_free) ++first_free;
            if (first_free == crossings_.size()) return;
            const auto start = static_cast<std::int32_t>(first_free);
            crossings_[first_free].state = state_start;
            back_.assign(1, start);
            front_.clear();
            extend(back_, start, no_crossing);
            extend(front_, start, start);
            emit(level, out);
        }
    }

    void extend(std::vector<std::int32_t>& end, std::int32_t from, std::int32_t excluded) {
        std::int32_t current = from;
        for (;;) {
            const bool may_close = back_.size() + front_.size() >= 3;
            const std::int32_t k = next_neighbour(crossings_[static_cast<std::size_t>(current)], may_close, excluded);
            if (k == no_crossing) return;
            crossings_[static_cast<std::size_t>(k)].state = state_used;
            end.push_back(k);
            current = k;
        }
    }

    void emit(double level, Matrix& out) {
        out[0].push_back(level);
        out[1].push_back(static_cast<double>(back_.size() + front_.size()));
        auto put = [&](std::int32_t k) {
            out[0].push_back(crossings_[static_cast<std::size_t>(k)].x);
            out[1].push_back(crossings_[static_cast<std::size_t>(k)].y);
        };
        for (auto it = front_.rbegin(); it != front_.rend(); ++it) put(*it);
        for (const std::int32_t k : back_) put(k);
    }

    const Field& field_;
    std::vector<std::int32_t> index_;   // list position of the crossing on (row, column, edge)
    std::vector<CrossingPoint> crossings_;
    std::vector<std::int32_t> back_, front_;
    std::vector<BlockRange> blocks_;        // per row, per block of block_columns cells
    std::size_t blocks_per_row_ = 0;
};

}  // namespace

Matrix contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    Matrix out(2);
    const Field field(x, y, Z);
    if (levels.empty() || field.rows() == 0 || field.columns() == 0) return out;
    LevelJoiner joiner(field);
    for (const double level : levels) joiner.contour(level, out);
    return out;
}

}  // namespace liveplot

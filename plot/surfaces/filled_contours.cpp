// Filled contours: the regions between consecutive levels, as closed rings.
//
// Every corner gets a class: how many levels lie at or below its value (the top level
// counts as above a value equal to it, so the top band holds its upper level). A cell
// whose corners share a class lies inside one band and gives nothing, unless it borders
// the grid's edge or a missing cell. Other cells give, for each band they touch, the
// pieces of that band's boundary inside them: level segments (marching squares, with the
// band on the left) and, along a side without a neighbour, the part of the side within
// the band (counter-clockwise around the cell). Sides between two cells would cancel, so
// they are never made. Chaining the pieces end to start by their end-point keys gives
// rings with the band on their left: outer boundaries counter-clockwise, holes clockwise.
//
// A saddle cell (corners on alternate sides of a level) is resolved by the mean of its
// corners, the value of the bilinear surface at the cell's centre: when the mean is on
// the high side the high corners are joined through the centre, else the low ones. The
// same mean decides every level of the cell, so neighbouring bands share their boundary
// and the level segments of one cell never cross.
#include "plotter.h"

#include "surfaces/filled_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace liveplot {

namespace {

using Key = std::uint64_t;
constexpr int missing = -1;  // class of a corner without a finite value or coordinate

// One directed piece of a band's boundary or of a level line, from (x, y) to (ex, ey).
struct Piece {
    Key from, to;
    double x, y, ex, ey;
};

// Sorted, distinct levels that are numbers; NaN says nothing about where a band lies.
Sequence clean_levels(const Sequence& levels) {
    Sequence out;
    out.reserve(levels.size());
    for (const double l : levels)
        if (!std::isnan(l)) out.push_back(l);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The part of the grid every array covers, with the class of each corner.
class ClassGrid {
public:
    ClassGrid(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels)
        : x_(x), y_(y), Z_(Z), levels_(levels) {
        rows_ = std::min(Z.size(), y.size());
        columns_ = Z.empty() ? 0 : std::min(Z.front().size(), x.size());
    }
    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }
    std::size_t width(std::size_t i) const { return i < rows_ ? std::min(columns_, Z_[i].size()) : 0; }
    double x(std::size_t j) const { return x_[j]; }
    double y(std::size_t i) const { return y_[i]; }
    double z(std::size_t i, std::size_t j) const { return Z_[i][j]; }
    int band_count() const { return static_cast<int>(levels_.size()) - 1; }
    double level(int l) const { return levels_[static_cast<std::size_t>(l)]; }

    // Number of levels at or below v, except that v equal to the top level counts as in
    // the top band. 0: below every band; band_count() + 1: above every band.
    int class_of(double v) const {
        const auto c = static_cast<int>(std::upper_bound(levels_.begin(), levels_.end(), v) - levels_.begin());
        return c == static_cast<int>(levels_.size()) && v == levels_.back() ? c - 1 : c;
    }

    // Classes of row i, `missing` where a value or coordinate is not finite or absent.
    void classify_row(std::size_t i, std::vector<int>& out) const {
        out.assign(columns_, missing);
        if (i >= rows_ || !std::isfinite(y_[i])) return;
        const Sequence& z = Z_[i];
        const std::size_t w = width(i);
        int last = 0;  // neighbours mostly share a class: try the last one before searching
        for (std::size_t j = 0; j < w; ++j)
            if (std::isfinite(z[j]) && std::isfinite(x_[j])) out[j] = last = holds(last, z[j]) ? last : class_of(z[j]);
    }

    // Whether v belongs to class c.
    bool holds(int c, double v) const {
        const auto k = static_cast<std::size_t>(c), n = levels_.size();
        if (k > 0 && !(levels_[k - 1] <= v)) return false;
        if (k + 1 < n) return v < levels_[k];
        return k + 1 == n ? v <= levels_[k] : v > levels_.back();
    }

private:
    const Sequence& x_;
    const Sequence& y_;
    const Matrix& Z_;
    const Sequence& levels_;
    std::size_t rows_ = 0, columns_ = 0;
};

// Rolling window of three rows of corner classes and of cell validity.
struct RowWindow {
    std::vector<int> classes[2];        // rows i and i + 1
    std::vector<char> valid[3];         // cells of rows i - 1, i and i + 1

    static void cells_of(const std::vector<int>& lower, const std::vector<int>& upper, std::vector<char>& out) {
        const std::size_t n = lower.size();
        out.assign(n, 0);
        for (std::size_t j = 0; j + 1 < n; ++j)
            out[j] = lower[j] != missing && lower[j + 1] != missing && upper[j] != missing && upper[j + 1] != missing;
    }
};

// What a pass over the cells collects: each band's boundary, or the level lines that
// separate the bands (one list per level).
enum class Collect { bands, level_lines };

class BandBuilder {
public:
    BandBuilder(const ClassGrid& g, Collect what, std::vector<std::vector<Piece>>& out)
        : g_(g), what_(what), out_(out), level_keys_(static_cast<Key>(g.band_count()) + 1) {}

    void run() {
        const std::size_t rows = g_.rows();
        if (rows < 2 || g_.columns() < 2) return;
        RowWindow w;
        std::vector<int> third;
        g_.classify_row(0, w.classes[0]);
        g_.classify_row(1, w.classes[1]);
        w.valid[0].assign(g_.columns(), 0);
        RowWindow::cells_of(w.classes[0], w.classes[1], w.valid[1]);
        for (std::size_t i = 0; i + 1 < rows; ++i) {
            g_.classify_row(i + 2, third);  // all missing past the last row
            RowWindow::cells_of(w.classes[1], third, w.valid[2]);
            row(i, w);
            w.classes[0].swap(w.classes[1]);
            w.classes[1].swap(third);
            std::swap(w.valid[0], w.valid[1]);
            std::swap(w.valid[1], w.valid[2]);
        }
    }

private:
    struct Cell {
        std::size_t i, j;
        int c[4];          // classes of the corners, counter-clockwise from (i, j)
        bool outer[4];     // side k has no neighbouring cell
    };

    void row(std::size_t i, const RowWindow& w) {
        const std::vector<int>& lower = w.classes[0];
        const std::vector<int>& upper = w.classes[1];
        const std::vector<char>& here = w.valid[1];
        for (std::size_t j = 0; j + 1 < g_.columns(); ++j) {
            if (!here[j]) continue;
            Cell cell{i, j, {lower[j], lower[j + 1], upper[j + 1], upper[j]}, {}};
            cell.outer[0] = !w.valid[0][j];
            cell.outer[1] = !here[j + 1];
            cell.outer[2] = !w.valid[2][j];
            cell.outer[3] = j == 0 || !here[j - 1];
            const int lo = std::min({cell.c[0], cell.c[1], cell.c[2], cell.c[3]});
            const int hi = std::max({cell.c[0], cell.c[1], cell.c[2], cell.c[3]});
            if (what_ == Collect::level_lines) {
                // Level l separates the classes up to l from those above.
                for (int l = lo; l < hi && l <= g_.band_count(); ++l)
                    level_segments(cell, l, false, out_[static_cast<std::size_t>(l)]);
                continue;
            }
            const bool border = cell.outer[0] || cell.outer[1] || cell.outer[2] || cell.outer[3];
            if (lo == hi && !border) continue;
            const int first = std::max(lo, 1) - 1, last = std::min(hi, g_.band_count()) - 1;
            for (int b = first; b <= last; ++b) band_in_cell(cell, b);
        }
    }

    // Corner k of a cell, counter-clockwise from (i, j).
    std::size_t corner_row(const Cell& c, int k) const { return c.i + (k >= 2 ? 1 : 0); }
    std::size_t corner_column(const Cell& c, int k) const { return c.j + (k == 1 || k == 2 ? 1 : 0); }

    // Side k of a cell runs from corner k to corner k + 1; sides 0 and 2 lie along rows.
    // Its grid edge starts at the side's lower-index end.
    Key edge_id(const Cell& c, int k) const {
        const std::size_t r = k == 2 ? c.i + 1 : c.i;
        const std::size_t col = k == 1 ? c.j + 1 : c.j;
        return (static_cast<Key>(r) * g_.columns() + col) * 2 + (k % 2);
    }
    Key crossing_key(const Cell& c, int k, int level) const {
        return (edge_id(c, k) * level_keys_ + static_cast<Key>(level)) * 2;
    }
    Key corner_key(const Cell& c, int k) const {
        return (static_cast<Key>(corner_row(c, k)) * g_.columns() + corner_column(c, k)) * 2 + 1;
    }

    // Where side k crosses level l: interpolated from the edge's lower-index end, the
    // same arithmetic as the contour lines, so both meet exactly.
    Piece crossing(const Cell& c, int k, int l) const {
        const double L = g_.level(l);
        if (k % 2 == 0) {
            const std::size_t r = k == 0 ? c.i : c.i + 1;
            const double x = between(L, g_.z(r, c.j), g_.z(r, c.j + 1), g_.x(c.j), g_.x(c.j + 1));
            return {crossing_key(c, k, l), 0, x, g_.y(r), 0, 0};
        }
        const std::size_t col = k == 1 ? c.j + 1 : c.j;
        const double y = between(L, g_.z(c.i, col), g_.z(c.i + 1, col), g_.y(c.i), g_.y(c.i + 1));
        return {crossing_key(c, k, l), 0, g_.x(col), y, 0, 0};
    }

    // The coordinate between a and b where the values za..zb pass L. Values or coordinates
    // near the double range can overflow the usual arithmetic; halves cannot, and a mix
    // of the two ends stays between them.
    static double between(double L, double za, double zb, double a, double b) {
        const double v = (L - za) * (b - a) / (zb - za) + a;
        if (std::isfinite(v)) return v;
        double t = (L / 2 - za / 2) / (zb / 2 - za / 2);
        t = t >= 0 ? std::min(t, 1.0) : 0.0;
        return std::clamp(a * (1 - t) + b * t, std::min(a, b), std::max(a, b));
    }

    Piece corner(const Cell& c, int k) const {
        return {corner_key(c, k), 0, g_.x(corner_column(c, k)), g_.y(corner_row(c, k)), 0, 0};
    }

    bool centre_at_or_above(const Cell& c, int l) const {
        // Quarters first: the sum of four huge values would overflow.
        const double mean = g_.z(c.i, c.j) / 4 + g_.z(c.i, c.j + 1) / 4 + g_.z(c.i + 1, c.j + 1) / 4 + g_.z(c.i + 1, c.j) / 4;
        return g_.class_of(mean) >= l + 1;
    }

    static Piece joined(const Piece& from, const Piece& to) { return {from.from, to.from, from.x, from.y, to.x, to.y}; }

    // Segments of level l in the cell, with the side at or above the level on their left,
    // reversed when the band lies below the level.
    void level_segments(const Cell& c, int l, bool band_below, std::vector<Piece>& out) const {
        bool above[4];
        int count = 0;
        for (int k = 0; k < 4; ++k) count += above[k] = c.c[k] >= l + 1;
        if (count == 0 || count == 4) return;
        const bool saddle = count == 2 && above[0] == above[2];
        const bool joined_high = saddle && centre_at_or_above(c, l);
        for (int k = 0; k < 4; ++k) {
            if (!(above[k] && !above[(k + 1) % 4])) continue;  // not an exit
            int entry = 0;
            if (saddle) entry = joined_high ? (k + 1) % 4 : (k + 3) % 4;
            else
                while (!(!above[entry] && above[(entry + 1) % 4])) ++entry;
            Piece from = crossing(c, k, l), to = crossing(c, entry, l);
            if (band_below) std::swap(from, to);
            out.push_back(joined(from, to));
        }
    }

    // The part of an outer side within band b, counter-clockwise around the cell.
    void side_piece(const Cell& c, int k, int b, std::vector<Piece>& out) const {
        const int s = c.c[k], t = c.c[(k + 1) % 4];
        const int in = b + 1;
        Piece from{}, to{};
        if (s == in) from = corner(c, k);
        else if (s < in && t >= in) from = crossing(c, k, b);
        else if (s > in && t <= in) from = crossing(c, k, b + 1);
        else return;
        if (t == in) to = corner(c, (k + 1) % 4);
        else if (t < in) to = crossing(c, k, b);
        else to = crossing(c, k, b + 1);
        out.push_back(joined(from, to));
    }

    void band_in_cell(const Cell& c, int b) {
        std::vector<Piece>& out = out_[static_cast<std::size_t>(b)];
        level_segments(c, b, false, out);
        level_segments(c, b + 1, true, out);
        for (int k = 0; k < 4; ++k)
            if (c.outer[k]) side_piece(c, k, b, out);
    }

    const ClassGrid& g_;
    Collect what_;
    std::vector<std::vector<Piece>>& out_;
    Key level_keys_;
};

// Chains pieces end to start through an open-addressing table from start key to piece.
class Chainer {
public:
    explicit Chainer(const std::vector<Piece>& pieces) : pieces_(pieces) {
        std::size_t size = 16;
        while (size < pieces.size() * 2) size *= 2;
        mask_ = size - 1;
        keys_.assign(size, 0);
        heads_.assign(size, -1);
        next_.assign(pieces.size(), -1);
        used_.assign(pieces.size(), 0);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const std::size_t s = slot(pieces[p].from);
            if (heads_[s] == -1) keys_[s] = pieces[p].from;
            next_[p] = heads_[s];
            heads_[s] = static_cast<std::int32_t>(p);
        }
    }

    // Closed rings of the band boundary, each point once.
    void rings(std::vector<std::vector<std::array<double, 2>>>& out) {
        for (std::size_t p = 0; p < pieces_.size(); ++p) {
            if (used_[p]) continue;
            std::vector<std::array<double, 2>> ring = follow(p);
            tidy(ring);
            if (ring.size() >= 3) out.push_back(std::move(ring));
        }
    }

    // Level lines as polylines of a contour matrix: open ones from their free ends first,
    // then closed ones, which repeat their first point at the end.
    void lines(double level, Matrix& out) {
        std::vector<char> entered(pieces_.size(), 0);
        for (const Piece& piece : pieces_)
            for (std::int32_t q = heads_[slot(piece.to)]; q != -1; q = next_[static_cast<std::size_t>(q)])
                entered[static_cast<std::size_t>(q)] = 1;
        for (int closed = 0; closed < 2; ++closed)
            for (std::size_t p = 0; p < pieces_.size(); ++p) {
                if (used_[p] || (!closed && entered[p])) continue;
                std::vector<std::array<double, 2>> line = follow(p);
                line.push_back(end_point_);
                line.erase(std::unique(line.begin(), line.end()), line.end());
                // A loop there and back along one grid line bounds nothing, as in the bands.
                if (line.size() < 2 || (line.size() < 4 && line.front() == line.back())) continue;
                out[0].push_back(level);
                out[1].push_back(static_cast<double>(line.size()));
                for (const auto& q : line) {
                    out[0].push_back(q[0]);
                    out[1].push_back(q[1]);
                }
            }
    }

private:
    std::size_t slot(Key k) const {
        std::size_t s = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
        while (heads_[s] != -1 && keys_[s] != k) s = (s + 1) & mask_;
        return s;
    }

    std::int32_t unused_from(Key k) const {
        std::int32_t p = heads_[slot(k)];
        while (p != -1 && used_[static_cast<std::size_t>(p)]) p = next_[static_cast<std::size_t>(p)];
        return p;
    }

    // Start points of the chain from piece p until no unused piece continues it; the end
    // point of its last piece is left in end_point_.
    std::vector<std::array<double, 2>> follow(std::size_t p) {
        std::vector<std::array<double, 2>> points;
        for (auto at = static_cast<std::int32_t>(p); at != -1;) {
            const Piece& piece = pieces_[static_cast<std::size_t>(at)];
            used_[static_cast<std::size_t>(at)] = 1;
            points.push_back({piece.x, piece.y});
            end_point_ = {piece.ex, piece.ey};
            at = unused_from(piece.to);
        }
        return points;
    }

    // A crossing on a corner repeats the corner's point: keep each point once.
    static void tidy(std::vector<std::array<double, 2>>& ring) {
        ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
        while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    }

    const std::vector<Piece>& pieces_;
    std::size_t mask_ = 0;
    std::vector<Key> keys_;
    std::vector<std::int32_t> heads_, next_;
    std::vector<char> used_;
    std::array<double, 2> end_point_{};
};

// Rings come out counter-clockwise around their band when x and y grow along the grid;
// a grid that runs backwards along one axis mirrors them.
bool grid_is_mirrored(const ClassGrid& g) {
    const double dx = g.x(g.columns() - 1) - g.x(0);
    const double dy = g.y(g.rows() - 1) - g.y(0);
    return dx * dy < 0;
}

}  // namespace

std::vector<FilledBand> filled_contours(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    const Sequence sorted = clean_levels(levels);
    std::vector<FilledBand> bands;
    for (std::size_t b = 0; b + 1 < sorted.size(); ++b) bands.push_back({sorted[b], sorted[b + 1], {}});
    const ClassGrid grid(x, y, Z, sorted);
    if (bands.empty() || grid.rows() < 2 || grid.columns() < 2) return bands;
    std::vector<std::vector<Piece>> pieces(bands.size());
    BandBuilder(grid, Collect::bands, pieces).run();
    const bool mirrored = grid_is_mirrored(grid);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        Chainer(pieces[b]).rings(bands[b].rings);
        if (mirrored)
            for (auto& ring : bands[b].rings) std::reverse(ring.begin(), ring.end());
    }
    return bands;
}

}  // namespace liveplot

namespace liveplot {

Matrix filled_contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    Matrix out(2);
    const Sequence sorted = clean_levels(levels);
    const ClassGrid grid(x, y, Z, sorted);
    if (sorted.empty() || grid.rows() < 2 || grid.columns() < 2) return out;
    std::vector<std::vector<Piece>> pieces(sorted.size());
    BandBuilder(grid, Collect::level_lines, pieces).run();
    for (std::size_t l = 0; l < sorted.size(); ++l) Chainer(pieces[l]).lines(sorted[l], out);
    return out;
}

}  // namespace liveplot

/*
 * Rebuilds contour lines one level at a time. Every grid edge whose two values lie strictly on
 * opposite sides of the level gives an interpolated crossing. Crossings that share a cell are then
 * chained into lines, and each step scans the whole list. A line grows at its back first, then at
 * its front from its start. The state field marks a crossing as free (0), used (1) or a line's
 * start (2).
 */
#include "surfaces/contour_reference.h"

#include <deque>

namespace liveplot::test {

namespace {

// Returns false instead of reading past the end, so any edge that needs a value from a short or
// ragged sequence is skipped.
bool value_at(const Sequence& s, std::size_t i, double& out) {
    if (i >= s.size()) return false;
    out = s[i];
    return true;
}

bool value_at(const Matrix& m, std::size_t i, std::size_t j, double& out) {
    return i < m.size() && value_at(m[i], j, out);
}

std::vector<CrossingPoint> collect(const Sequence& x, const Sequence& y, const Matrix& Z, double L) {
    std::vector<CrossingPoint> list;
    const std::size_t rows = Z.size();
    const std::size_t columns = Z.empty() ? 0 : Z[0].size();
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            double z0, z1, x0, x1, y0, y1;
            // Edge 0 runs along row i to column j + 1, and edge 1 runs down column j to row i + 1.
            // The product test fails when a value equals the level or is NaN. For z0 = 0, z1 = 1,
            // L = 0.5 over x from 0 to 2, the crossing is at x = 1.
            if (j < columns - 1 && value_at(Z, i, j, z0) && value_at(Z, i, j + 1, z1) && value_at(x, j, x0) &&
                value_at(x, j + 1, x1) && value_at(y, i, y0) && (z1 - L) * (z0 - L) < 0)
                list.push_back({(L - z0) * (x1 - x0) / (z1 - z0) + x0, y0, int(j), int(i), 0, 0});
            if (i < rows - 1 && value_at(Z, i, j, z0) && value_at(Z, i + 1, j, z1) && value_at(x, j, x0) &&
                value_at(y, i, y0) && value_at(y, i + 1, y1) && (z1 - L) * (z0 - L) < 0)
                list.push_back({x0, (L - z0) * (y1 - y0) / (z1 - z0) + y0, int(j), int(i), 1, 0});
        }
    }
    return list;
}

// True when o lies on another edge of one of the two cells beside c's edge.
bool neighbours(const CrossingPoint& c, const CrossingPoint& o) {
    const int u = c.column, v = c.row;
    auto is = [&](int edge, int a, int b) { return o.edge == edge && o.column == a && o.row == b; };
    if (c.edge == 0)
        return is(0, u, v + 1) || is(0, u, v - 1) || is(1, u, v) || is(1, u, v - 1) || is(1, u + 1, v) ||
               is(1, u + 1, v - 1);
    return is(1, u + 1, v) || is(1, u - 1, v) || is(0, u, v) || is(0, u, v + 1) || is(0, u - 1, v) ||
           is(0, u - 1, v + 1);
}

}  // namespace

Matrix reference_contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels) {
    Matrix out(2);
    for (const double L : levels) {
        std::vector<CrossingPoint> list = collect(x, y, Z, L);
        for (;;) {
            std::size_t first = 0;
            while (first < list.size() && list[first].state != 0) ++first;
            if (first == list.size()) break;
            list[first].state = 2;
            std::deque<std::size_t> queue{first};
            std::size_t current = first;
            bool at_back = true;
            for (;;) {
                std::size_t found = list.size();
                for (std::size_t k = 0; k < list.size(); ++k) {
                    const bool own_start_at_front = !at_back && k == first;
                    // A start (state 2) can be taken again once three crossings are queued, so a
                    // ring ends by repeating its first point; the front may never take its own
                    // start.
                    const bool eligible =
                        list[k].state == 0 || (list[k].state == 2 && queue.size() >= 3 && !own_start_at_front);
                    if (eligible && neighbours(list[current], list[k])) {
                        found = k;
                        break;
                    }
                }
                if (found < list.size()) {
                    list[found].state = 1;
                    if (at_back) queue.push_back(found);
                    else queue.push_front(found);
                    current = found;
                } else if (at_back) {
                    // If the back already closed a ring, the start's neighbours are all used and
                    // the next pass ends the line.
                    current = queue.front();
                    at_back = false;
                } else {
                    break;
                }
            }
            // Each line adds its level and point count, then its x and y values, to the two rows.
            out[0].push_back(L);
            out[1].push_back(static_cast<double>(queue.size()));
            for (const std::size_t k : queue) {
                out[0].push_back(list[k].x);
                out[1].push_back(list[k].y);
            }
        }
    }
    return out;
}

}  // namespace liveplot::test

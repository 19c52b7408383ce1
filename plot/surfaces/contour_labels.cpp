// Level labels along contour lines. Each line is walked in pixels; a label goes where the
// chord across the label's length is nearly as long as the line itself (the line is
// straight there), starting from the middle of the stretch the label serves and moving
// outwards. The line is then cut where it runs through the label's box.
#include "surfaces/contour_labels.h"

#include "draw/tick_label.h"

#include <algorithm>
#include <cmath>

namespace liveplot {

namespace {

using Point = std::array<double, 2>;

constexpr double padding = 3;          // pixels around the text, kept free of line
constexpr double straightness = 0.95;  // smallest chord / arc ratio under a label
constexpr double candidate_step = 3;   // pixels between tried positions
constexpr double room_factor = 1.5;    // a line shorter than this many label lengths gets none
// Lines longer than this (pixels; mostly outside the box, in a view zoomed in a
// thousandfold) go unlabelled: the search along them would take too long.
constexpr double longest_labelled_line = 1e6;

struct Box {
    double x0, y0, x1, y1;
    bool holds(const Point& p) const { return p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1; }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// One run of finite points of a line, in pixels, with the arc length at each point.
class Path {
public:
    explicit Path(std::vector<Point> points) : p_(std::move(points)), s_(p_.size(), 0.0) {
        for (std::size_t k = 1; k < p_.size(); ++k) s_[k] = s_[k - 1] + std::hypot(p_[k][0] - p_[k - 1][0], p_[k][1] - p_[k - 1][1]);
    }
    double length() const { return s_.empty() ? 0 : s_.back(); }
    bool closed() const { return p_.size() >= 4 && p_.front() == p_.back(); }
    std::size_t size() const { return p_.size(); }
    const Point& point(std::size_t k) const { return p_[k]; }
    double arc(std::size_t k) const { return s_[k]; }

    // Index of the segment that holds arc length s (the last one past the end).
    std::size_t segment_at(double s) const {
        const auto it = std::upper_bound(s_.begin(), s_.end(), s);
        const auto k = static_cast<std::size_t>(it - s_.begin());
        return std::min(k == 0 ? 0 : k - 1, p_.size() - 2);
    }
    Point at(double s) const {
        const std::size_t k = segment_at(s);
        const double span = s_[k + 1] - s_[k];
        const double t = span > 0 ? std::clamp((s - s_[k]) / span, 0.0, 1.0) : 0.0;
        return {p_[k][0] + t * (p_[k + 1][0] - p_[k][0]), p_[k][1] + t * (p_[k + 1][1] - p_[k][1])};
    }

private:
    std::vector<Point> p_;
    std::vector<double> s_;
};

// Which line passes through each small square of the box, so that a label goes only
// where no other line runs under it.
class Occupancy {
public:
    static constexpr double cell = 4;  // pixels
    static constexpr int empty = -1, crowded = -2;

    Occupancy(double w, double h)
        : columns_(static_cast<std::size_t>(std::max(1.0, std::ceil(w / cell)))),
          rows_(static_cast<std::size_t>(std::max(1.0, std::ceil(h / cell)))), owner_(columns_ * rows_, empty) {}

    void add(const Path& path, int id) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            Point a = path.point(k), b = path.point(k + 1);
            if (!clip(a, b)) continue;
            const double steps = std::ceil(std::hypot(b[0] - a[0], b[1] - a[1]) / (cell / 2));
            for (double t = 0; t <= steps; ++t) {
                const double f = steps > 0 ? t / steps : 0;
                mark(a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), id);
            }
        }
    }
    // Whether only line `id` (or nothing) passes through the box.
    bool only(const Box& box, int id) const {
        const std::size_t c0 = index(box.x0, columns_), c1 = index(box.x1, columns_);
        const std::size_t r0 = index(box.y0, rows_), r1 = index(box.y1, rows_);
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c) {
                const int o = owner_[r * columns_ + c];
                if (o != empty && o != id) return false;
            }
        return true;
    }

private:
    // Cuts segment a-b to the box (Liang-Barsky); false when it misses the box.
    bool clip(Point& a, Point& b) const {
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        const double w = static_cast<double>(columns_) * cell, h = static_cast<double>(rows_) * cell;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a[0], w - a[0], a[1], h - a[1]};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) return false;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
        if (!(t0 <= t1)) return false;
        b = {a[0] + t1 * dx, a[1] + t1 * dy};
        a = {a[0] + t0 * dx, a[1] + t0 * dy};
        return true;
    }

    static std::size_t index(double v, std::size_t n) {
        const double k = std::floor(v / cell);
        return k <= 0 ? 0 : std::min(static_cast<std::size_t>(k), n - 1);
    }
    void mark(double x, double y, int id) {
        if (!(x >= 0 && y >= 0 && x < static_cast<double>(columns_) * cell && y < static_cast<double>(rows_) * cell)) return;
        int& o = owner_[index(y, rows_) * columns_ + index(x, columns_)];
        o = o == empty || o == id ? id : crowded;
    }

    std::size_t columns_, rows_;
    std::vector<int> owner_;
};

// Fraction of the way from a (inside the box) to b (outside) where the segment leaves it.
double leaving_fraction(const Point& a, const Point& b, const Box& box) {
    double t = 1;
    auto limit = [&](double from, double to, double edge) {
        if (to != from) {
            const double f = (edge - from) / (to - from);
            if (f >= 0 && f < t) t = f;
        }
    };
    if (b[0] < box.x0) limit(a[0], b[0], box.x0);
    if (b[0] > box.x1) limit(a[0], b[0], box.x1);
    if (b[1] < box.y0) limit(a[1], b[1], box.y0);
    if (b[1] > box.y1) limit(a[1], b[1], box.y1);
    return t;
}

// Arc length where the path, followed from s in the given direction, leaves the box.
double leave_box(const Path& path, double s, const Box& box, int direction) {
    Point inside = path.at(s);
    double at = s;
    std::size_t k = path.segment_at(s);
    if (direction > 0) ++k;
    for (;;) {
        const Point& v = path.point(k);
        if (!box.holds(v)) return at + direction * leaving_fraction(inside, v, box) * std::fabs(path.arc(k) - at);
        inside = v;
        at = path.arc(k);
        if (direction < 0 ? k == 0 : k + 1 == path.size()) return at;
        k = direction < 0 ? k - 1 : k + 1;
    }
}

class Placer {
public:
    Placer(const LabelLayout& layout, const Occupancy& occupancy, LabelledContours& out)
        : layout_(layout), occupancy_(occupancy), out_(out) {}

    void line(const Path& path, double level, int id) {
        id_ = id;
        if (path.size() < 2) return;  // a single point draws nothing
        std::vector<std::array<double, 2>> gaps;  // arc-length intervals under labels
        label(path, level, gaps);
        std::sort(gaps.begin(), gaps.end());
        double from = 0;
        for (const auto& g : gaps) {
            strip(path, from, g[0]);
            from = std::max(from, g[1]);
        }
        strip(path, from, path.length());
    }

private:
    void label(const Path& path, double level, std::vector<std::array<double, 2>>& gaps) {
        const std::string text = value_label(level);
        const int width = layout_.text_width ? layout_.text_width(text) : 0;
        const double need = width + 2 * padding;
        const double total = path.length();
        if (width <= 0 || total < room_factor * need || !(total <= longest_labelled_line)) return;
        const double count = path.closed() ? 1 : std::max(1.0, std::floor(total / layout_.spacing));
        for (double q = 0; q < count; ++q) {
            const double a = std::max(q * total / count, need / 2);
            const double b = std::min((q + 1) * total / count, total - need / 2);
            const double mid = (a + b) / 2;
            for (double off = 0; mid - off >= a || mid + off <= b; off += candidate_step) {
                if (try_at(path, mid + off, need, width, text, gaps)) break;
                if (off > 0 && try_at(path, mid - off, need, width, text, gaps)) break;
            }
        }
    }

    bool try_at(const Path& path, double s, double need, int width, const std::string& text,
                std::vector<std::array<double, 2>>& gaps) {
        if (s < need / 2 || s > path.length() - need / 2) return false;
        const Point a = path.at(s - need / 2), b = path.at(s + need / 2);
        if (std::hypot(b[0] - a[0], b[1] - a[1]) < straightness * need) return false;
        const Point c = path.at(s);
        const double half_w = width / 2.0 + padding, half_h = layout_.text_height / 2.0 + padding;
        const Box box{c[0] - half_w, c[1] - half_h, c[0] + half_w, c[1] + half_h};
        if (box.x0 < 0 || box.y0 < 0 || box.x1 > layout_.box_width || box.y1 > layout_.box_height) return false;
        for (const Box& other : placed_)
            if (box.meets(other)) return false;
        if (!occupancy_.only(box, id_)) return false;
        placed_.push_back(box);
        gaps.push_back({leave_box(path, s, box, -1), leave_box(path, s, box, +1)});
        out_.labels.push_back({text, static_cast<float>(c[0] / layout_.box_width),
                               static_cast<float>(c[1] / layout_.box_height), width});
        return true;
    }

    // The part of the path between arc lengths from and to, back in unit coordinates.
    void strip(const Path& path, double from, double to) {
        if (!(to > from)) return;
        std::vector<std::array<float, 2>> out;
        auto put = [&](const Point& p) {
            out.push_back({static_cast<float>(p[0] / layout_.box_width), static_cast<float>(p[1] / layout_.box_height)});
        };
        put(path.at(from));
        for (std::size_t k = 0; k < path.size(); ++k)
            if (path.arc(k) > from && path.arc(k) < to) put(path.point(k));
        put(path.at(to));
        out_.strips.push_back(std::move(out));
    }

    const LabelLayout& layout_;
    const Occupancy& occupancy_;
    LabelledContours& out_;
    std::vector<Box> placed_;
    int id_ = 0;
};

}  // namespace


LabelledContours place_contour_labels(const Matrix& lines, const UnitMap& mx, const UnitMap& my, const LabelLayout& layout) {
    LabelledContours out;
    if (lines.size() < 2) return out;
    const Sequence& xs = lines[0];
    const Sequence& ys = lines[1];
    const std::size_t end = std::min(xs.size(), ys.size());
    std::vector<Path> paths;
    Sequence levels;
    std::size_t k = 0;
    while (k < end) {
        const double level = xs[k];
        const double count = ys[k];
        const std::size_t n = count >= 1 ? static_cast<std::size_t>(std::min(count, static_cast<double>(end))) : 0;
        const std::size_t last = std::min(end, k + 1 + n);
        // Runs of finite points: a point that maps nowhere breaks the line.
        std::vector<Point> run;
        for (std::size_t c = k + 1; c <= last; ++c) {
            const Point p = c < last ? Point{mx.fraction(xs[c]) * layout.box_width, my.fraction(ys[c]) * layout.box_height}
                                     : Point{NAN, NAN};
            if (std::isfinite(p[0]) && std::isfinite(p[1])) {
                run.push_back(p);
                continue;
            }
            if (!run.empty()) {
                paths.emplace_back(std::move(run));
                levels.push_back(level);
            }
            run.clear();
        }
        k = last;
    }
    Occupancy occupancy(layout.box_width, layout.box_height);
    for (std::size_t p = 0; p < paths.size(); ++p) occupancy.add(paths[p], static_cast<int>(p));
    Placer placer(layout, occupancy, out);
    for (std::size_t p = 0; p < paths.size(); ++p) placer.line(paths[p], levels[p], static_cast<int>(p));
    return out;
}

}  // namespace liveplot

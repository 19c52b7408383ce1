// Data-to-drawing coordinate maps of one axis, decoded once per drawn object: the
// logarithms of a logarithmic axis' limits are taken then, so per-point work is a
// subtraction and a division (and one log10 of the point on a logarithmic axis).
// Plotter::normalized_x and friends use the same maps, so both paths give identical
// coordinates.
#pragma once

#include "plotter.h"

#include <cmath>

namespace liveplot {

// Position of a value between an axis' limits: 0 at the lower, 1 at the upper limit.
class UnitMap {
public:
    UnitMap(double lower, double upper, bool logarithmic)
        : logarithmic_(logarithmic),
          origin_(logarithmic ? std::log10(lower) : lower),
          span_(logarithmic ? std::log10(upper) - std::log10(lower) : upper - lower) {}

    double fraction(double v) const {
        if (!logarithmic_) return (v - origin_) / span_;
        if (v <= 0) return -1;  // no logarithm: place it one box-width before the axis
        return (std::log10(v) - origin_) / span_;
    }
    float operator()(double v) const { return static_cast<float>(fraction(v)); }
    // The terms of fraction(): whether it takes the logarithm, the origin and the span.
    bool logarithmic() const { return logarithmic_; }
    double origin() const { return origin_; }
    double span() const { return span_; }

private:
    bool logarithmic_;
    double origin_;  // the lower limit, or its log10
    double span_;    // from the lower to the upper limit, or between their log10
};

// Position of a value between an axis' limits mapped to -1..1 (always linear).
class CubeMap {
public:
    CubeMap(double lower, double upper) : lower_(lower), span_(upper - lower) {}
    float operator()(double v) const { return static_cast<float>((v - lower_) * 2 / span_ - 1); }

private:
    double lower_, span_;
};

// Size of the axes box in whole pixels, as the 2-D axes drawing sets its viewport.
inline int box_pixel_width(const Axes& a, int window_w) {
    return static_cast<int>(a.position_w * static_cast<float>(window_w));
}
inline int box_pixel_height(const Axes& a, int window_h) {
    return static_cast<int>(a.position_h * static_cast<float>(window_h));
}

inline UnitMap unit_map_x(const Axes& a) { return {a.x_lim_min, a.x_lim_max, a.x_log != 0}; }
// A reversed y axis ("ij") runs from its upper limit at the bottom to its lower at the top.
inline UnitMap unit_map_y(const Axes& a) {
    if (a.y_reverse != 0) return {a.y_lim_max, a.y_lim_min, a.y_log != 0};
    return {a.y_lim_min, a.y_lim_max, a.y_log != 0};
}
inline CubeMap cube_map_x(const Axes& a) { return {a.x_lim_min, a.x_lim_max}; }
inline CubeMap cube_map_y(const Axes& a) { return {a.y_lim_min, a.y_lim_max}; }
inline CubeMap cube_map_z(const Axes& a) { return {a.z_lim_min, a.z_lim_max}; }

}  // namespace liveplot

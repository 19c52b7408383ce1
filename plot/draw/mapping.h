// Data-to-drawing coordinate maps of one axis, decoded once per drawn object: the
// logarithms of a logarithmic axis' limits are taken then, so per-point work is a
// subtraction and a division (and one log10 of the point on a logarithmic axis).
// Plotter::normalized_x and friends use the same maps, so both paths give identical
// coordinates.
#pragma once

#include "plotter.h"

#include <cmath>
#include <utility>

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

// The 2-D axes' labelled tick marks, as a fraction of the window; unlabelled ones are half as long.
inline constexpr double tick_mark_length = 0.01;

// Corner and size of the axes box in whole pixels, as the 2-D axes drawing sets its viewport.
inline int box_pixel_x(const Axes& a, int window_w) { return static_cast<int>(static_cast<float>(window_w) * a.position_x); }
inline int box_pixel_y(const Axes& a, int window_h) { return static_cast<int>(static_cast<float>(window_h) * a.position_y); }
inline int box_pixel_width(const Axes& a, int window_w) {
    return static_cast<int>(a.position_w * static_cast<float>(window_w));
}
inline int box_pixel_height(const Axes& a, int window_h) {
    return static_cast<int>(a.position_h * static_cast<float>(window_h));
}

inline UnitMap unit_map_x(const Axes& a) { return {a.x_lim_min, a.x_lim_max, a.x_log != 0}; }
// A reversed y axis ("ij") runs from its upper limit at the bottom to its lower at the
// top; the right y axis too.
inline UnitMap y_map(const Axes& a, double lower, double upper, int logarithmic) {
    if (a.y_reverse != 0) return {upper, lower, logarithmic != 0};
    return {lower, upper, logarithmic != 0};
}
inline UnitMap unit_map_y(const Axes& a) { return y_map(a, a.y_lim_min, a.y_lim_max, a.y_log); }
inline UnitMap unit_map_y2(const Axes& a) { return y_map(a, a.y2_lim_min, a.y2_lim_max, a.y2_log); }
// The y map of an object drawn against y axis `y_axis` (1: the right one, where there is one).
inline UnitMap unit_map_y(const Axes& a, int y_axis) { return y_axis != 0 && a.y2_on != 0 ? unit_map_y2(a) : unit_map_y(a); }

// While alive, the axes' y limits and scale are those of its right y axis, so that
// everything that maps y through the axes maps an object of the right axis; nothing
// changes unless `active` (the object plots against the right axis and there is one).
class RightAxisMapping {
public:
    RightAxisMapping(Axes& a, int y_axis) : a_(a), active_(y_axis != 0 && a.y2_on != 0) { swap(); }
    ~RightAxisMapping() { swap(); }
    RightAxisMapping(const RightAxisMapping&) = delete;
    RightAxisMapping& operator=(const RightAxisMapping&) = delete;

private:
    void swap() {
        if (!active_) return;
        std::swap(a_.y_lim_min, a_.y2_lim_min);
        std::swap(a_.y_lim_max, a_.y2_lim_max);
        std::swap(a_.y_log, a_.y2_log);
    }
    Axes& a_;
    bool active_;
};
inline CubeMap cube_map_x(const Axes& a) { return {a.x_lim_min, a.x_lim_max}; }
inline CubeMap cube_map_y(const Axes& a) { return {a.y_lim_min, a.y_lim_max}; }
inline CubeMap cube_map_z(const Axes& a) { return {a.z_lim_min, a.z_lim_max}; }

}  // namespace liveplot

// Where the pointer is in terms of axes, and how one axis' limits move when the user
// zooms or pans: the geometry shared by the mouse, the keyboard and the on-screen aids.
#pragma once

#include "plotter.h"

#include <optional>
#include <vector>

namespace liveplot::nav {

// A window pixel in figure-normalised coordinates (origin bottom-left), in double so
// that zooming about it keeps it under the pointer.
struct Point {
    double x = 0, y = 0;
};

// None while the window has no area, so that nothing lies under the pointer.
std::optional<Point> figure_point(int x, int y, int width, int height);

// Whether p lies in the axes' box (edges included).
bool in_box(const Axes& a, Point p);

// The part of an axes under the pointer: the box, or the band of one axis' tick labels.
enum class Spot { Box, XLabels, YLabels };

struct Hit {
    std::size_t index = 0;
    Spot spot = Spot::Box;
};

// The drawn 2-D or 3-D axes under p; where they overlap, the one drawn last. A box
// wins over a tick-label band.
std::optional<Hit> axes_at(const std::vector<Axes>& list, Point p, int width, int height);

// Where p lies across the box: 0 at the lower limit, 1 at the upper. On a reversed y
// axis ("ij") the lower limit is at the top.
double box_fraction_x(const Axes& a, Point p);
double box_fraction_y(const Axes& a, Point p);

// Where p lies up the box: 0 at its bottom edge, 1 at its top, whichever way y grows.
double box_height_fraction(const Axes& a, Point p);

// The data value at fraction f across one axis' limits (along the logarithm on a log axis).
double value_at(double lo, double hi, bool log, double f);

// The data coordinates at p in a 2-D axes (along the logarithm on a log axis): what the
// pointer readout shows and what a click captures; zoom and pan move limits along
// the same scale (sub_range).
Point data_at(const Axes& a, Point p);

struct Limits {
    double lo = 0, hi = 1;
};

// The limits from fraction a to fraction b of the current span (in log10 on a log axis):
// zoom, pan and box zoom are all this. None when the result would be equal, reversed,
// not finite or beyond what a double tells apart; the caller keeps the last limits.
std::optional<Limits> sub_range(double lo, double hi, bool log, double a, double b);

// Fractions that zoom by factor k about fraction f (k above 1 zooms in).
Limits zoom_fractions(double f, double k);

// Wall time since start-up in milliseconds, at least 1: the clock of double clicks and of
// the pointer's rest.
int now_ms();

}  // namespace liveplot::nav

// The text around a two-dimensional axes box: what it says, how it looks, where it
// goes and the room it takes. The drawing and the fitting of the box share it, so a
// box is shrunk by exactly the text drawn around it.
#pragma once

#include "draw/tick_label.h"
#include "plotter.h"

namespace liveplot {

// The looks of an axes' strings from its FontSize, FontWeight and Interpreter, sizes in points.
struct AxesLooks {
    TextLook tick, label, title;
};
AxesLooks axes_looks(const Axes& a);

// An axes' tick labels: decades of a log axis as powers of ten, clock times on a time axis.
TickLabels x_tick_labels(const Axes& a);
TickLabels y_tick_labels(const Axes& a);
TickLabels y2_tick_labels(const Axes& a);  // of the right y axis

// A value of the axes as the pointer readout and data tips show it: the time on a time
// axis, else in the format of the axis' tick labels, a decimal finer (may hold markup).
std::string x_value_label(const Axes& a, double x);
std::string y_value_label(const Axes& a, double y, int y_axis = 0);  // y_axis 1: the right one

// Pixels the decorations take beyond each side of the box.
struct Margins {
    float left = 0, bottom = 0, right = 0, top = 0;
};
Margins decoration_margins(const Axes& a, int window_w, int window_h, double scale);

// Shrinks the box of a 2-D axes inside its cell where its decorations would not fit
// around it, leaving it where they do. Repeated calls with an unchanged box keep it.
void fit_box(Axes& a, int window_w, int window_h, double scale);

// Pixels between a box edge and the nearest text band.
constexpr double decoration_gap = 0.01;  // of the window side
constexpr float y_label_gap = 4;         // y tick labels to the y label

}  // namespace liveplot

// Data ranges: how the values of every data call (lines, point-wise appends, surfaces,
// patches) widen the current axes' data_*_min / data_*_max, under one rule:
// - a value lowers the minimum when strictly below it and raises the maximum when
//   strictly above it, so a NaN changes nothing;
// - infinities widen like any value (Axes::update_limits_and_ticks then keeps the last
//   finite limits);
// - on a logarithmic axis only a positive value lowers the minimum;
// - data in a hidden layer widen nothing.
#pragma once

#include "plotter.h"

#include <cstddef>

namespace liveplot {

enum class DataAxis { x, y, z };

// Data calls store nothing while the current layer is hidden; with no layer nothing hides them.
bool current_layer_shows(Plotter& p);

// The axes whose data ranges a data call widens: the current axes while its layer
// shows, else nullptr.
Axes* axes_taking_data(Plotter& p);

// Widen one axis of a by a value, a sequence or every row of a matrix.
void widen(Axes& a, DataAxis axis, double value);
void widen(Axes& a, DataAxis axis, const Sequence& values);
void widen(Axes& a, DataAxis axis, const Matrix& values);
// Widen one axis by a series' range: as widening by each of its values in order.
void widen(Axes& a, DataAxis axis, const SeriesRange& range);

// Takes values[0..n) into a range, as values that follow those it has seen.
void extend_range(SeriesRange& range, const double* values, std::size_t n);

}  // namespace liveplot

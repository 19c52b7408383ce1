// Images: a matrix of values (through the colour map) or of colours drawn one flat
// colour per cell, as one texture on screen and as pixel data in vector exports.
#pragma once

#include "plotter.h"

namespace liveplot {

// Where an image's cells lie: centres of the first and last column and row, and counts.
struct ImageCells {
    double x_first = 1, x_last = 1, y_first = 1, y_last = 1;
    std::size_t columns = 0, rows = 0;

    // Width and height of one cell; a single column or row is one unit wide.
    double cell_width() const { return columns > 1 ? (x_last - x_first) / static_cast<double>(columns - 1) : 1.0; }
    double cell_height() const { return rows > 1 ? (y_last - y_first) / static_cast<double>(rows - 1) : 1.0; }
    double left() const { return x_first - cell_width() / 2; }
    double right() const { return x_last + cell_width() / 2; }
    double bottom() const { return y_first - cell_height() / 2; }
    double top() const { return y_last + cell_height() / 2; }
};

ImageCells image_cells(const Surface& s);

}  // namespace liveplot

// The layer menu's geometry, shared by its drawing and its hit-testing: one row per
// layer at the window's left edge, in window pixels with y downwards.
#pragma once

#include <cstddef>
#include <optional>

namespace liveplot::layer_menu {

constexpr int shown_until_x = 24;   // the menu shows while the pointer is this far left or further
constexpr int row_pitch = 20;       // row j is the band 20 j < y < 20 j + 20
constexpr int first_baseline = 17;  // bottom of row 0's box; its name sits 3 pixels higher
constexpr float box_left = 4, box_right = 18, box_height = 14;
constexpr float name_x = 22;
constexpr int click_first_x = 2, click_last_x = 19;  // clicks toggle a row between these columns

// The bottom of row j's box.
inline float baseline(std::size_t row) { return static_cast<float>(first_baseline + row_pitch * static_cast<int>(row)); }

// The row whose band holds y, if any of `rows` does.
inline std::optional<std::size_t> row_at(int y, std::size_t rows) {
    if (y <= 0 || y % row_pitch == 0) return std::nullopt;
    const auto row = static_cast<std::size_t>(y / row_pitch);
    if (row >= rows) return std::nullopt;
    return row;
}

}  // namespace liveplot::layer_menu

// The 256-entry tables of the perceptual colour maps (generated: scripts/colormap-tables).
#pragma once

#include "plotter.h"

#include <array>

namespace liveplot {

using PerceptualTable = std::array<Color, 256>;

extern const PerceptualTable viridis_table;
extern const PerceptualTable plasma_table;
extern const PerceptualTable inferno_table;
extern const PerceptualTable magma_table;
extern const PerceptualTable cividis_table;
extern const PerceptualTable turbo_table;

}  // namespace liveplot

// Named colour maps and the value-to-colour lookup.
#include "plotter.h"

#include "surfaces/colormap_index.h"
#include "surfaces/perceptual_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace liveplot {

namespace {

// Each named map is sampled at this many evenly spaced points by Plotter::colormap.
constexpr int colormap_size = 64;

Color hsv_color(float t) {
    // Six linear ramps over h in 0..6: t = 0.25 gives h = 1.5 and colour {0.5, 1, 0}.
    const float h = 6 * t;
    if (h <= 1) return {1, h, 0};
    if (h <= 2) return {2 - h, 1, 0};
    if (h <= 3) return {0, 1, h - 2};
    if (h <= 4) return {0, 4 - h, 1};
    if (h <= 5) return {h - 4, 0, 1};
    return {1, 0, 6 - h};
}

Color jet_color(float t) {
    // Eight steps of j: t = 0.5 gives j = 4, in the third branch, colour {0.5, 1, 0.5}.
    const float j = 8 * t;
    if (j <= 1) return {0, 0, 0.5f + j / 2};
    if (j <= 3) return {0, (j - 1) / 2, 1};
    if (j <= 5) return {(j - 3) / 2, 1, 1 - (j - 3) / 2};
    if (j <= 7) return {1, 1 - (j - 5) / 2, 0};
    return {1 - (j - 7) / 2, 0, 0};
}

Color hot_color(float t) {
    // Red rises, then green, then blue: t = 0.5 gives k = 1.5 and colour {1, 0.5, 0}.
    const float k = 3 * t;
    if (k <= 1) return {k, 0, 0};
    if (k <= 2) return {1, k - 1, 0};
    return {1, 1, k - 2};
}

struct NamedTable {
    std::string_view name;
    const PerceptualTable& table;
};

const NamedTable perceptual_maps[] = {
    {"Viridis", viridis_table}, {"Plasma", plasma_table},   {"Inferno", inferno_table},
    {"Magma", magma_table},     {"Cividis", cividis_table}, {"Turbo", turbo_table},
};

// Entry floor(256 t) of the table, the last one for t = 1; a t that is not a number takes the first.
Color table_color(const PerceptualTable& table, float t) {
    // !(t > 0) catches zero, negatives and NaN alike.
    if (!(t > 0)) return table.front();
    // The min keeps t >= 1 on the last entry; the cast truncates t times the size.
    const auto index = static_cast<std::size_t>(std::min(t * static_cast<float>(table.size()), static_cast<float>(table.size() - 1)));
    return table[index];
}

}  // namespace

// Table maps are tried first, before clamping, because table_color handles out-of-range t itself;
// a name matching nothing falls through to {t, 0, t}.
Color colormap_color(const std::string& name, float t) {
    for (const NamedTable& m : perceptual_maps)
        if (m.name == name) return table_color(m.table, t);
    // Clamps to 0..1; a NaN t fails both tests and passes through unchanged.
    if (t > 1) t = 1;
    if (t < 0) t = 0;
    if (name == "Gray") return {t, t, t};
    if (name == "HSV") return hsv_color(t);
    if (name == "Jet") return jet_color(t);
    if (name == "Hot") return hot_color(t);
    if (name == "Cool") return {t, 1 - t, 1};
    if (name == "Spring") return {1, t, 1 - t};
    if (name == "Summer") return {t, 1, 0};
    if (name == "Autumn") return {1, t, 0};
    if (name == "Winter") return {0, t, 1 - t};
    return {t, 0, t};
}

void Plotter::colormap(const std::string& name) {
    cmap.clear();
    cmap.reserve(colormap_size);
    // i / 63 spans 0..1 exactly: entry 0 takes t = 0, entry 63 takes t = 1.
    for (int i = 0; i < colormap_size; ++i)
        cmap.push_back(colormap_color(name, static_cast<float>(i) / static_cast<float>(colormap_size - 1)));
}

// Each shorthand rebuilds cmap from the named map.
void Plotter::gray() { colormap("Gray"); }
void Plotter::jet() { colormap("Jet"); }
void Plotter::hsv() { colormap("HSV"); }
void Plotter::hot() { colormap("Hot"); }
void Plotter::cool() { colormap("Cool"); }
void Plotter::spring() { colormap("Spring"); }
void Plotter::summer() { colormap("Summer"); }
void Plotter::autumn() { colormap("Autumn"); }
void Plotter::winter() { colormap("Winter"); }
void Plotter::viridis() { colormap("Viridis"); }
void Plotter::plasma() { colormap("Plasma"); }
void Plotter::inferno() { colormap("Inferno"); }
void Plotter::magma() { colormap("Magma"); }
void Plotter::cividis() { colormap("Cividis"); }
void Plotter::turbo() { colormap("Turbo"); }

Color Plotter::value_to_color(double v, double lo, double hi) const {
    // An empty map gives black, and this check keeps colormap_index's n from being 0.
    if (cmap.empty()) return {0, 0, 0};
    return cmap[colormap_index(v, lo, hi, cmap.size())];
}

}  // namespace liveplot

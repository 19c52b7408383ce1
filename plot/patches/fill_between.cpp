// Bands between two curves: the fill_between data calls and their polygons.
#include "plotter.h"

#include "lines/line_internal.h"
#include "patches/band.h"

#include <cmath>
#include <utility>

namespace liveplot {

namespace {

// Stops at the first value that is not finite; an empty list counts as all finite.
bool all_finite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

BandPolygons band_polygons(const Sequence& x, const Sequence& y1, const Sequence& y2) {
    BandPolygons band;
    const std::size_t n = common_length({&x, &y1, &y2});
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t j = i + 1;
        if (!all_finite({x[i], x[j], y1[i], y1[j], y2[i], y2[j]})) continue;
        const double da = y1[i] - y2[i], db = y1[j] - y2[j];
        // Curves meeting at both ends enclose nothing; meeting at one end only, the quadrilateral
        // below collapses to a triangle.
        if (da == 0 && db == 0) continue;
        // Opposite signs mean the curves cross inside the interval: with x (0,1), y1 (0,2) and y2
        // (1,1), da is -1, db is 1, t is 0.5 and the crossing is (0.5,1).
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // The curves cross at t along the interval: one triangle on either side.
            const double t = da / (da - db);
            const double xc = x[i] + t * (x[j] - x[i]), yc = y1[i] + t * (y1[j] - y1[i]);
            band.x.push_back({x[i], xc, x[i]});
            band.y.push_back({y1[i], yc, y2[i]});
            band.x.push_back({xc, x[j], x[j]});
            band.y.push_back({yc, y1[j], y2[j]});
        } else {
            // Traced forward along y1 and back along y2, so the outline does not cross itself.
            band.x.push_back({x[i], x[j], x[j], x[i]});
            band.y.push_back({y1[i], y1[j], y2[j], y2[i]});
        }
    }
    return band;
}

int Plotter::fill_between(const Sequence& x, const Sequence& y1, const Sequence& y2) {
    BandPolygons band = band_polygons(x, y1, y2);  // built aside: the series may be this patch's rows
    // Only a patch the allocation pass adds anew takes the light blue face and no edge, so colours
    // already on a reused patch stay.
    const bool fresh = mode == allocation_pass && patch_counter >= static_cast<int>(patch_list.size());
    const int handle = patch();
    Patch* p = current_patch_record();
    if (!p) return handle;
    if (fresh) {
        static const std::string light_blue = "lb", none = "none";
        p->face_color = light_blue;
        p->edge_color = none;
    }
    p->type = patch_band;
    p->x_data = std::move(band.x);
    p->y_data = std::move(band.y);
    // Cleared so z values or colours left on a reused record do not apply to the band.
    p->z_data.clear();
    p->rgb_colors.clear();
    widen_patch_range();
    return handle;
}

int Plotter::fill_between(const Sequence& x, const Sequence& y1, double y2) {
    // The constant is repeated once per x value, filling down to a horizontal line at y2.
    return fill_between(x, y1, Sequence(x.size(), y2));
}

}  // namespace liveplot

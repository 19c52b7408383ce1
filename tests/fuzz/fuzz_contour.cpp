// Fuzz target: contour lines, filled contours and contour labels of arbitrary grids,
// coordinates and levels.
#include "fuzz_input.h"

#include "surfaces/contour_labels.h"
#include "surfaces/filled_contour.h"

#include <cmath>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Every ring holds at least three points, all finite, between levels in order.
void check_bands(const std::vector<liveplot::FilledBand>& bands) {
    for (const liveplot::FilledBand& b : bands) {
        check(b.lower < b.upper);
        for (const auto& ring : b.rings) {
            check(ring.size() >= 3);
            for (const auto& p : ring) check(std::isfinite(p[0]) && std::isfinite(p[1]));
        }
    }
}

// The result is two rows of equal length, each polyline a header and its points.
void check_lines(const liveplot::Matrix& c) {
    check(c.empty() || (c.size() == 2 && c[0].size() == c[1].size()));
}

// Labels stay inside the box; their text boxes never overlap.
void check_labels(const liveplot::LabelledContours& out, const liveplot::LabelLayout& layout) {
    for (std::size_t i = 0; i < out.labels.size(); ++i) {
        const auto& a = out.labels[i];
        const float ax = a.x * layout.box_width, ay = a.y * layout.box_height, aw = static_cast<float>(a.width) / 2;
        const float ah = static_cast<float>(layout.text_height) / 2;
        check(ax - aw >= 0 && ax + aw <= layout.box_width && ay - ah >= 0 && ay + ah <= layout.box_height);
        for (std::size_t j = i + 1; j < out.labels.size(); ++j) {
            const auto& b = out.labels[j];
            const float bx = b.x * layout.box_width, by = b.y * layout.box_height, bw = static_cast<float>(b.width) / 2;
            check(!(std::fabs(ax - bx) < aw + bw && std::fabs(ay - by) < 2 * ah));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    liveplot::fuzz::FuzzInput in(data, size);
    const liveplot::Sequence x = in.sequence(40);
    const liveplot::Sequence y = in.sequence(40);
    const liveplot::Matrix z = in.matrix(40, 40);
    const liveplot::Sequence levels = in.sequence(12);
    const liveplot::Matrix lines = liveplot::contour_lines(x, y, z, levels);
    check_lines(lines);
    check_bands(liveplot::filled_contours(x, y, z, levels));
    const liveplot::Matrix band_lines = liveplot::filled_contour_lines(x, y, z, levels);
    check_lines(band_lines);

    liveplot::LabelLayout layout;
    layout.box_width = static_cast<float>(in.small(1, 2000));
    layout.box_height = static_cast<float>(in.small(1, 2000));
    layout.spacing = static_cast<float>(in.small(1, 1000));
    layout.text_width = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
    const liveplot::UnitMap mx{in.number(), in.number(), in.flag()}, my{in.number(), in.number(), in.flag()};
    check_labels(liveplot::place_contour_labels(in.flag() ? lines : band_lines, mx, my, layout), layout);
    return 0;
}

// Scatter plots: sizes and colours per point, stored, drawn in one block and exported.
#include "support/ten_by_ten.h"
#include "support/rendered_picture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// Vertices drawn in the data area (inside the box, away from its frame, not black), by their colour.
struct Drawn {
    std::size_t points = 0;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
std::map<std::array<int, 3>, Drawn> by_colour(const std::vector<Primitive>& all, Primitive::Kind kind) {
    std::map<std::array<int, 3>, Drawn> out;
    for (const Primitive& p : only(all, kind))
        for (const Vertex& v : p.vertices) {
            if (v.x < box_x + 2 || v.x > box_x + box_w - 2 || v.y < box_y + 2 || v.y > box_y + box_h - 2) continue;
            if (v.r + v.g + v.b == 0) continue;  // the black tick marks
            Drawn& d = out[{static_cast<int>(std::lround(v.r * 255)), static_cast<int>(std::lround(v.g * 255)),
                            static_cast<int>(std::lround(v.b * 255))}];
            ++d.points;
            d.left = std::min(d.left, v.x), d.right = std::max(d.right, v.x);
            d.bottom = std::min(d.bottom, v.y), d.top = std::max(d.top, v.y);
        }
    return out;
}

std::array<int, 3> bytes(const Color& c) {
    return {static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)), static_cast<int>(std::lround(c[2] * 255))};
}

}  // namespace

TEST(Scatter, StoresSizesAndColoursFromValuesThroughTheColourLimits) {
    auto p = in_axes([](ScenePlotter& s) {
        s.scatter(Sequence{1, 2, 3}, Sequence{4, 5, 6}, Sequence{3, 6, 9}, Sequence{10, 15, 20});
        s.scatter(Sequence{1, 2}, Sequence{1, 2}, Sequence{5}, Sequence{0, 40});  // clamped to the first's limits
        s.scatter(Sequence{1}, Sequence{1}, Sequence{}, ColorList{{0.25f, 0.5f, 1}});
        s.scatter(Sequence{7, 8}, Sequence{7, 8});
        s.set("s");
    });
    p.display();
    const Axes& a = p.axes_list.at(1);
    EXPECT_EQ(a.c_lim_min, 10);
    EXPECT_EQ(a.c_lim_max, 20);
    const Line& first = p.line_list.at(0);
    EXPECT_EQ(first.line_style, "none");
    EXPECT_EQ(first.marker, "o");
    EXPECT_EQ(first.marker_sizes, (Sequence{3, 6, 9}));
    EXPECT_EQ(first.marker_colors, (ColorList{p.cmap[0], p.cmap[32], p.cmap[63]}));
    EXPECT_EQ(p.line_list.at(1).marker_colors, (ColorList{p.cmap[0], p.cmap[63]}));
    EXPECT_EQ(p.line_list.at(2).marker_colors, (ColorList{{0.25f, 0.5f, 1}}));
    EXPECT_EQ(p.line_list.at(3).marker, "s");  // set after the call, kept on every pass
    EXPECT_TRUE(p.line_list.at(3).marker_colors.empty());
    EXPECT_EQ(a.data_x_min, 1);
    EXPECT_EQ(a.data_y_max, 8);
}

// One block of segments for the outlines (and one of triangles for "flat" fills): each
// point in its colour, its marker as large as its size says.
TEST(Scatter, DrawsEveryPointInItsColourAndSize) {
    auto p = in_axes([](ScenePlotter& s) {
        s.scatter(Sequence{2, 5, 8, 3, 4}, Sequence{2, 5, 8, 8, 8}, Sequence{4, 8, 16, -1, NAN}, Sequence{0, 5, 10, 5, 5});
        s.set("s");
        s.set("MarkerFaceColor", "flat");
    });
    p.display();
    const auto all = capture_redraw(p);
    const auto outlines = by_colour(all, Primitive::Line);
    const auto fills = by_colour(all, Primitive::Polygon);
    const double xs[] = {2, 5, 8}, ys[] = {2, 5, 8}, sizes[] = {4, 8, 16};
    const std::size_t entries[] = {0, 32, 63};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto colour = bytes(p.cmap[entries[k]]);
        ASSERT_TRUE(outlines.count(colour));
        const Drawn& o = outlines.at(colour);
        EXPECT_EQ(o.points, 8u);  // a square: four segments, and only this point in this colour
        EXPECT_NEAR(o.right - o.left, 2 * sizes[k] / 400 * box_w, 0.6);
        EXPECT_NEAR(o.top - o.bottom, 2 * sizes[k] / 300 * box_h, 0.6);
        EXPECT_NEAR((o.left + o.right) / 2, wx(xs[k]), 0.6);
        EXPECT_NEAR((o.bottom + o.top) / 2, wy(ys[k]), 0.6);
        ASSERT_TRUE(fills.count(colour));
        EXPECT_EQ(fills.at(colour).points, 4u * 3);  // a fan of four triangles
    }
    EXPECT_EQ(outlines.size(), 3u) << "the points of size -1 and NaN are not drawn";
}

TEST(Scatter, ExportedMarkersKeepTheirColoursAndSizes) {
    ScratchDir dir;
    auto p = in_axes([](ScenePlotter& s) {
        s.scatter(Sequence{2, 7}, Sequence{5, 5}, Sequence{10, 30}, ColorList{{1, 0, 0}, {0, 0, 1}});
        s.set("s");
        s.set("MarkerFaceColor", "flat");
    });
    p.display();
    ASSERT_TRUE(p.export_file("scatter.eps"));
    const Picture picture = render(dir.path() + "/scatter.eps", 400, 300);
    ASSERT_EQ(picture.width, 400);
    using Rgb = std::array<unsigned char, 3>;
    const int y = static_cast<int>(wy(5));
    EXPECT_EQ(picture.at(static_cast<int>(wx(2)), y), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(static_cast<int>(wx(7)), y), (Rgb{0, 0, 255}));
    // The blue square reaches 30 / 400 of the box each way, the red one 10 / 400.
    EXPECT_EQ(picture.at(static_cast<int>(wx(7) + 0.06f * box_w), y), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.at(static_cast<int>(wx(2) + 0.06f * box_w), y), (Rgb{255, 255, 255}));
}

// Bands between two curves: their polygons, pixels where the curves cross, breaks at
// NaN, outlines along the curves only, and opacity.
#include "support/ten_by_ten.h"

#include "patches/band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace liveplot;
using namespace liveplot::test;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

int px(double x) { return static_cast<int>(wx(x)); }
int py(double y) { return static_cast<int>(wy(y)); }

using RGB = std::array<unsigned char, 3>;
constexpr RGB white{255, 255, 255}, red{255, 0, 0};

// Signed area of a polygon (shoelace), to compare the band's pieces with the region.
double area(const Sequence& x, const Sequence& y) {
    double twice = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const std::size_t next = (k + 1) % x.size();
        twice += x[k] * y[next] - x[next] * y[k];
    }
    return twice / 2;
}

double total_area(const BandPolygons& b) {
    double sum = 0;
    for (std::size_t i = 0; i < b.x.size(); ++i) sum += std::fabs(area(b.x[i], b.y[i]));
    return sum;
}

}  // namespace

// The area between the curves, |y1 - y2| integrated: crossing curves must not cancel.
TEST(BandPolygons, CoverTheAreaBetweenTheCurves) {
    struct Case { const char* name; Sequence x, y1, y2; double area; std::size_t pieces; };
    const Case cases[] = {
        {"apart", {0, 1, 2}, {1, 1, 1}, {0, 0, 0}, 2, 2},
        {"crossing inside an interval", {0, 2}, {0, 2}, {2, 0}, 2, 2},
        {"touching at a sample", {0, 1, 2}, {0, 1, 2}, {2, 1, 0}, 2, 2},
        {"equal everywhere", {0, 1, 2}, {1, 1, 1}, {1, 1, 1}, 0, 0},
        {"NaN removes both intervals beside it", {0, 1, 2, 3}, {1, not_a_number, 1, 1}, {0, 0, 0, 0}, 1, 1},
        {"mismatched lengths: the common part", {0, 1, 2, 3}, {1, 1}, {0, 0, 0}, 1, 1},
        {"one point", {0}, {1}, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BandPolygons b = band_polygons(c.x, c.y1, c.y2);
        EXPECT_EQ(b.x.size(), c.pieces);
        EXPECT_NEAR(total_area(b), c.area, 1e-12);
    }
}

// Two curves crossing at (5, 5): the band fills left and right of the crossing, not above
// or below it, as a quadrilateral through the four ends would.
TEST(FillBetween, CrossingCurvesFillOnlyBetweenThem) {
    auto p = in_axes([](ScenePlotter& s) {
        s.fill_between(Sequence{0, 10}, Sequence{0, 10}, Sequence{10, 0});
        s.set("FaceColor", "r");
    });
    draw_without_swap(p);
    EXPECT_EQ(pixel(px(2), py(5)), red);
    EXPECT_EQ(pixel(px(8), py(5)), red);
    EXPECT_EQ(pixel(px(5), py(2)), white);
    EXPECT_EQ(pixel(px(5), py(8)), white);
}

TEST(FillBetween, NaNBreaksTheBandAndAScalarIsAFlatCurve) {
    auto p = in_axes([](ScenePlotter& s) {
        s.fill_between(Sequence{1, 3, 5, 7, 9}, Sequence{6, 6, not_a_number, 6, 6}, 2.0);
        s.set("FaceColor", "r");
    });
    draw_without_swap(p);
    EXPECT_EQ(pixel(px(2), py(4)), red);
    EXPECT_EQ(pixel(px(4), py(4)), white);
    EXPECT_EQ(pixel(px(6), py(4)), white);
    EXPECT_EQ(pixel(px(8), py(4)), red);
    EXPECT_EQ(pixel(px(8), py(1)), white);  // below the flat curve at 2
}

// No outline by default; with an edge colour, the two curves and the crossing, never the
// cuts between the pieces.
TEST(FillBetween, OutlinedAlongTheCurvesOnly) {
    const auto outlines = [](const char* edge) {
        auto p = in_axes([edge](ScenePlotter& s) {
            s.fill_between(Sequence{0, 5, 10}, Sequence{2, 2, 8}, Sequence{4, 4, 4});
            if (edge) s.set("EdgeColor", edge);
        });
        std::vector<Primitive> lines;
        for (const Primitive& prim : only(capture_redraw(p), Primitive::Line))
            if (is_red(prim)) lines.push_back(prim);
        return lines;
    };
    EXPECT_TRUE(outlines(nullptr).empty());
    const auto drawn = outlines("r");
    // Interval 0..5 whole; 5..10 crosses at 5 + 5/3: two triangles with two curve sides each.
    EXPECT_EQ(drawn.size(), 2u + 4);
    for (const Primitive& prim : drawn) EXPECT_FALSE(near(prim.vertices[0].x, prim.vertices[1].x, 0.01f));
}

TEST(FillBetween, FaceAlphaBlendsOnScreenAndInTheSvg) {
    ScratchDir dir;
    auto p = in_axes([](ScenePlotter& s) {
        s.fill_between(Sequence{0, 10}, Sequence{2, 2}, Sequence{6, 6});
        s.set("FaceColor", "r");
        s.set("FaceAlpha", 0.5f);
        s.set("DisplayName", "band");
    });
    draw_without_swap(p);
    const RGB blended = pixel(px(5), py(4));
    EXPECT_EQ(blended[0], 255);
    EXPECT_NEAR(blended[1], 128, 2);
    EXPECT_NEAR(blended[2], 128, 2);
    ASSERT_TRUE(p.export_file("band.svg"));
    EXPECT_NE(dir.read("band.svg").find("opacity=\"0.5"), std::string::npos);
}

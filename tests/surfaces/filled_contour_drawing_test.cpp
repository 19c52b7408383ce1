// Filled contours in a scene: band colours against the colour bar, the fill as
// tessellated triangles (holes left open), level lines over the bands, the export, and
// bands computed only when their data change.
#include "support/gl_test.h"
#include "support/rendered_picture.h"
#include "support/scene_plotter.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace liveplot;
using test::Primitive;

namespace {

struct Grid {
    Sequence x, y;
    Matrix Z;
};

template <class F>
Grid grid(int n, F f) {
    Grid g;
    for (int k = 0; k <= n; ++k) g.x.push_back(10.0 * k / n);
    g.y = g.x;
    for (const double yi : g.y) {
        Sequence row;
        for (const double xj : g.x) row.push_back(f(xj, yi));
        g.Z.push_back(row);
    }
    return g;
}

// z = x: bands are upright strips, levels are upright lines, some along grid columns.
const Grid ramp = grid(20, [](double x, double) { return x; });
// A peak in the middle: the lower band is a frame with a hole.
const Grid peak = grid(40, [](double x, double y) { return std::exp(-((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 8); });

// A scene of one filled contour over fixed x and y limits 0..10, with a colour bar.
test::ScenePlotter filled_scene(const Grid& g, Sequence levels, std::function<void(test::ScenePlotter&)> style = {}) {
    return test::ScenePlotter([&g, levels, style](test::ScenePlotter& p) {
        p.jet();
        p.filled_contour(g.x, g.y, g.Z, levels);
        if (style) style(p);
        p.axis(0, 10, 0, 10);
        p.colorbar();
    });
}

const Axes& plot_axes(const Plotter& p) { return p.axes_list.at(static_cast<std::size_t>(index_of(p.axes_list.back().handle)) - 1); }
const Axes& bar_axes(const Plotter& p) { return p.axes_list.back(); }

int px(const Plotter& p, double x) {
    const Axes& a = plot_axes(p);
    return static_cast<int>((a.position_x + x / 10 * a.position_w) * test::window_width);
}
int py(const Plotter& p, double y) {
    const Axes& a = plot_axes(p);
    return static_cast<int>((a.position_y + y / 10 * a.position_h) * test::window_height);
}

// The colour bar's pixel at the height of value v.
std::array<unsigned char, 3> bar_pixel(const Plotter& p, double v) {
    const Axes& b = bar_axes(p);
    const double t = (v - b.z_lim_min) / (b.z_lim_max - b.z_lim_min);
    return test::pixel(static_cast<int>((b.position_x + b.position_w / 2) * test::window_width),
                       static_cast<int>((b.position_y + t * b.position_h) * test::window_height));
}

double triangle_area(const Primitive& t) {
    const auto& v = t.vertices;
    return std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2;
}

double rings_area(const FilledBand& b) {
    double twice = 0;
    for (const auto& r : b.rings)
        for (std::size_t k = 0; k < r.size(); ++k)
            twice += r[k][0] * r[(k + 1) % r.size()][1] - r[(k + 1) % r.size()][0] * r[k][1];
    return twice / 2;
}

}  // namespace

TEST(FilledContourScene, EachBandShowsTheColourTheBarShowsForItsMiddle) {
    // Middles away from the borders between colour-map entries, where a pixel could go either way.
    auto p = filled_scene(ramp, {0, 2, 5, 7, 10});
    p.display();  // the bar takes the limits the first pass settles
    test::draw_without_swap(p);
    const double middles[] = {1, 3.5, 6, 8.5};
    std::set<std::array<unsigned char, 3>> seen;
    for (const double m : middles) {
        const auto band = test::pixel(px(p, m), py(p, 5));
        EXPECT_EQ(band, bar_pixel(p, m)) << "band around " << m;
        seen.insert(band);
    }
    EXPECT_EQ(seen.size(), 4u) << "four bands, four colours";
}

TEST(FilledContourScene, TrianglesCoverEachBandAndLeaveItsHolesOpen) {
    auto p = filled_scene(peak, {0, 0.5, 1});
    p.display();
    const Surface& s = p.surface_list[0];
    ASSERT_EQ(s.bands.size(), 2u);
    ASSERT_EQ(s.bands[0].rings.size(), 2u) << "a frame around a hole";
    // Triangles of each band's colour, summed, against the rings' area in pixels.
    const auto all = test::capture_redraw(p);
    std::map<std::array<float, 3>, double> area_by_colour;
    for (const Primitive& t : test::only(all, Primitive::Polygon))
        area_by_colour[{t.vertices[0].r, t.vertices[0].g, t.vertices[0].b}] += triangle_area(t);
    const Axes& a = plot_axes(p);
    const double pixels_per_unit_area =
        (a.position_w * test::window_width / 10.0) * (a.position_h * test::window_height / 10.0);
    std::vector<double> areas;
    for (const auto& [colour, area] : area_by_colour)
        if (area > 1000) areas.push_back(area);  // the colour bar's bands are thin: leave them out
    ASSERT_EQ(areas.size(), 2u);
    std::sort(areas.begin(), areas.end());
    const double outer = rings_area(s.bands[0]) * pixels_per_unit_area;
    const double inner = rings_area(s.bands[1]) * pixels_per_unit_area;
    EXPECT_NEAR(areas[0], std::min(outer, inner), 1e-3 * outer);
    EXPECT_NEAR(areas[1], std::max(outer, inner), 1e-3 * outer);
}

TEST(FilledContourScene, LevelLinesOnlyWithAnEdgeColourAndOverTheBands) {
    struct Case {
        const char* edge;
        bool lines;
    };
    for (const Case c : {Case{"none", false}, Case{"r", true}}) {
        auto p = filled_scene(ramp, {0, 5, 10}, [&c](test::ScenePlotter& q) {
            q.set("EdgeColor", c.edge);
            q.set("LineWidth", 3.0f);
        });
        test::draw_without_swap(p);
        // The level at x = 5 is an upright line through the middle of the box.
        const auto on_line = test::pixel(px(p, 5), py(p, 5));
        const bool red = on_line == std::array<unsigned char, 3>{255, 0, 0};
        EXPECT_EQ(red, c.lines) << c.edge;
        const auto red_segments = [&] {
            int n = 0;
            for (const Primitive& l : test::only(test::capture_redraw(p), Primitive::Line))
                if (l.vertices[0].r > 0.99f && l.vertices[0].g < 0.01f && l.vertices[0].b < 0.01f) ++n;
            return n;
        }();
        EXPECT_EQ(red_segments > 0, c.lines) << c.edge;
    }
}

TEST(FilledContourScene, ExportedPictureShowsTheBandsAndTheLines) {
    test::ScratchDir dir;
    auto p = filled_scene(ramp, {0, 2.5, 5, 7.5, 10}, [](test::ScenePlotter& q) {
        q.set("EdgeColor", "k");
        q.set("LineWidth", 3.0f);
    });
    p.display();
    test::draw_without_swap(p);
    std::array<unsigned char, 3> screen[4];
    const double middles[] = {1.25, 3.75, 6.25, 8.75};
    for (int b = 0; b < 4; ++b) screen[b] = test::pixel(px(p, middles[b]), py(p, 5));
    ASSERT_TRUE(p.export_file("bands.eps"));
    EXPECT_NE(dir.read("bands.eps").find("3 W"), std::string::npos) << "edge width mirrored to the export";
    const test::Picture pic = test::render(dir.path() + "/bands.eps");
    ASSERT_EQ(pic.width, test::window_width);
    for (int b = 0; b < 4; ++b) {
        const auto exported = pic.at(px(p, middles[b]), py(p, 5));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(exported[k], screen[b][k], 2) << "band " << b;
    }
    // The level lines are drawn over the fill in the export too.
    EXPECT_EQ(pic.at(px(p, 5), py(p, 5)), (std::array<unsigned char, 3>{0, 0, 0}));
}

TEST(FilledContourScene, BandsAreComputedOnlyWhenTheirDataChange) {
    Grid g = peak;
    g.Z[3][3] = std::nan("");  // NaN equals NaN when data are compared
    Sequence levels = {0, 0.5, 1};
    test::ScenePlotter p([&](test::ScenePlotter& q) { q.filled_contour(g.x, g.y, g.Z, levels); });
    p.display();
    Surface& s = p.surface_list[0];
    ASSERT_FALSE(s.band_triangles.at(0).empty());
    // A mark that only a recomputation would wipe out.
    s.band_triangles[0].clear();
    p.display();
    EXPECT_TRUE(p.surface_list[0].band_triangles[0].empty()) << "same data: the bands stand";
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a value", [&] { g.Z[20][20] += 0.1; }},
        {"a coordinate", [&] { g.x[0] -= 1; }},
        {"the levels", [&] { levels[1] = 0.6; }},
    };
    for (const Change& c : changes) {
        p.surface_list[0].band_triangles[0].clear();
        c.apply();
        p.display();
        EXPECT_FALSE(p.surface_list[0].band_triangles[0].empty()) << c.name;
    }
}

TEST(FilledContourScene, LevelRequests) {
    const Matrix Z = {{0, 1}, {2, 4}};
    struct Case {
        const char* name;
        std::function<void(Plotter&)> call;
        std::size_t levels;
    };
    const Case cases[] = {
        {"ten bands by default", [&](Plotter& q) { q.filled_contour(Z); }, 11},
        {"n bands", [&](Plotter& q) { q.filled_contour(Z, 4); }, 5},
        {"a count that is not positive", [&](Plotter& q) { q.filled_contour(Z, -3); }, 11},
        {"the largest count stops at a thousand levels", [&](Plotter& q) { q.filled_contour(Z, INT_MAX); }, 1000},
        {"given levels as given", [&](Plotter& q) { q.filled_contour(Z, Sequence{3, 1, 2}); }, 3},
    };
    for (const Case& c : cases) {
        test::ScenePlotter p([&](test::ScenePlotter& q) { c.call(q); });
        p.display();
        const Surface& s = p.surface_list[0];
        EXPECT_EQ(s.levels.size(), c.levels) << c.name;
        EXPECT_EQ(s.bands.size(), c.levels - 1) << c.name;
        EXPECT_EQ(s.edge_color, "none") << c.name;
    }
    // The generated levels run from the smallest to the largest value.
    test::ScenePlotter p([&](test::ScenePlotter& q) { q.filled_contour(Z, 4); });
    p.display();
    EXPECT_EQ(p.surface_list[0].levels, (Sequence{0, 1, 2, 3, 4}));
}

TEST(FilledContourScene, NamedBandsHaveALegendRow) {
    auto p = filled_scene(ramp, {0, 5, 10}, [](test::ScenePlotter& q) {
        q.set("DisplayName", "bands");
        q.legend();
    });
    p.display();
    test::ScratchDir dir;
    ASSERT_TRUE(p.export_file("legend.eps"));
    EXPECT_NE(dir.read("legend.eps").find("(bands)"), std::string::npos);
}

// The legend: rows of named children, its corners, "Best", limits, the export.
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace liveplot;
using namespace liveplot::test;

namespace {

// The legend lies at the front of the depth range; everything else of a 2-D scene at 0.5.
bool in_front(const Primitive& p) {
    // A primitive counts as legend only when every vertex has depth below 0.01, so a data line at
    // 0.5 that crosses the box is never counted. A primitive with no vertices passes as well.
    return std::all_of(p.vertices.begin(), p.vertices.end(), [](const Vertex& v) { return v.z < 0.01f; });
}

// Keeps the front primitives of one kind in the order only() returns them. The row tests below
// compare neighbours in that order, so reordering here would break those checks.
std::vector<Primitive> legend_part(const std::vector<Primitive>& all, Primitive::Kind kind) {
    std::vector<Primitive> out;
    for (const Primitive& p : only(all, kind))
        if (in_front(p)) out.push_back(p);
    return out;
}

// Starts inverted, with x0 above x1, so an empty result stays inverted. Callers test x0 < x1 to
// learn whether any white fill was found.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Extent of the white fill of the legend box.
Box legend_box(const std::vector<Primitive>& all) {
    Box b;
    for (const Primitive& p : legend_part(all, Primitive::Polygon)) {
        const Vertex& first = p.vertices[0];
        // Only a pure white first vertex marks the box fill. Coloured sample squares, such as the
        // yellow patch row, are skipped so they don't widen the extent.
        if (first.r < 1 || first.g < 1 || first.b < 1) continue;
        for (const Vertex& v : p.vertices) {
            // The extent grows to the union of every white polygon's vertices, so a fill drawn in
            // several pieces still gives one box.
            b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
            b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
        }
    }
    return b;
}

Color color_of(const Vertex& v) { return {v.r, v.g, v.b}; }

// In 800 x 600 the default axes box spans (104, 66)-(724, 555).
constexpr float left = 104, bottom = 66, right = 724, top = 555;

}  // namespace

TEST(Legend, OneRowPerNamedChildInCreationOrder) {
    ScenePlotter p([](ScenePlotter& s) {
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.set("r");
        s.set("DisplayName", "rise");
        s.plot(Sequence{0, 1}, Sequence{1, 0});  // no name: no row
        s.plot(Sequence{0, 1}, Sequence{0.5, 0.5});
        s.set("g");
        s.set("Marker", "o");
        // The name goes on through the explicit object handle here. The row for "flat" shows that
        // this form names the object just as the implicit one does.
        s.set(s.gco(), "DisplayName", "flat");
        s.patch(Matrix{{0.2, 0.4, 0.4}}, Matrix{{0.2, 0.2, 0.4}});
        s.set("FaceColor", "y");
        s.set("DisplayName", "area");
        s.legend();
    });
    const auto drawn = capture_redraw(p);
    const Box box = legend_box(drawn);
    ASSERT_LT(box.x0, box.x1) << "a white box is drawn";
    // The box's top-right corner sits 6 pixels inside the axes box, so x1 is near 718 and y1 near
    // 549.
    EXPECT_NEAR(box.x1, right - 6, 1);
    EXPECT_NEAR(box.y1, top - 6, 1);
    // The height is three 16-pixel rows plus 4 pixels of padding above and below: 4 + 48 + 4 = 56.
    EXPECT_NEAR(box.y1 - box.y0, 4 + 3 * 16 + 4, 1);

    // The three names, one row under the other.
    const auto names = legend_part(drawn, Primitive::Bitmap);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_GT(names[0].vertices[0].y, names[1].vertices[0].y);
    EXPECT_GT(names[1].vertices[0].y, names[2].vertices[0].y);

    // Samples: a red stroke, a green stroke with a circle, a yellow square; each beside its name.
    const auto lines = legend_part(drawn, Primitive::Line);
    const auto segments_in = [&](const Color& c) {
        return std::count_if(lines.begin(), lines.end(), [&](const Primitive& l) { return color_of(l.vertices[0]) == c; });
    };
    EXPECT_EQ(segments_in({1, 0, 0}), 1);
    EXPECT_EQ(segments_in({0, 1, 0}), 1 + 20) << "the stroke and the circle marker's outline";
    EXPECT_EQ(segments_in({0, 0, 1}), 0) << "the unnamed line has no row";
    const auto squares = legend_part(drawn, Primitive::Polygon);
    EXPECT_TRUE(std::any_of(squares.begin(), squares.end(),
                            [](const Primitive& q) { return color_of(q.vertices[0]) == Color{1, 1, 0}; }));
    // Each sample stroke starts horizontally inside the box, so the samples belong to the legend
    // and not to the plotted data.
    for (const Primitive& l : lines) {
        EXPECT_GE(l.vertices[0].x, box.x0);
        EXPECT_LE(l.vertices[0].x, box.x1);
    }
}

TEST(Legend, SurfaceRowShowsTheMiddleColourOfTheMap) {
    ScenePlotter p([](ScenePlotter& s) {
        s.pseudocolor(Matrix{{0, 1}, {2, 3}});
        s.set("DisplayName", "field");
        s.legend("NorthWest");
    });
    const auto squares = legend_part(capture_redraw(p), Primitive::Polygon);
    // The square's colour must equal the map's colour at the middle of a 0..1 range, whatever the
    // data's own range (0..3 here).
    const Color middle = p.value_to_color(0.5, 0, 1);
    EXPECT_TRUE(std::any_of(squares.begin(), squares.end(),
                            [&](const Primitive& q) { return color_of(q.vertices[0]) == middle; }));
}

TEST(Legend, CornersAndBestInsideThePlottingArea) {
    struct Case { const char* location; bool west, south; };
    const Case cases[] = {{"NorthEast", false, false}, {"NorthWest", true, false}, {"SouthEast", false, true},
                          {"SouthWest", true, true}, {"Best", true, true}};
    for (const Case& c : cases) {
        // Points crowd every corner but the south-west one.
        ScenePlotter p([&](ScenePlotter& s) {
            s.axis(0, 10, 0, 10);
            Sequence x, y;
            // Each cluster is five points, stepping 0.1 right and 0.1 down from its start, e.g.
            // (9.5, 0.5) to (9.9, 0.1). Only the south-west corner stays empty, which is where
            // "Best" is expected.
            for (const auto& [cx, cy] : {std::pair{9.5, 9.5}, {0.5, 9.5}, {9.5, 0.5}})
                for (int k = 0; k < 5; ++k) x.push_back(cx + 0.1 * k), y.push_back(cy - 0.1 * k);
            s.plot(x, y);
            s.set("DisplayName", "points");
            s.legend(c.location);
        });
        const Box box = legend_box(capture_redraw(p));
        SCOPED_TRACE(c.location);
        // The box sits 6 pixels from the chosen edges of the axes box: a west legend starts near x
        // 110, a south one near y 72.
        if (c.west) EXPECT_NEAR(box.x0, left + 6, 1);
        else EXPECT_NEAR(box.x1, right - 6, 1);
        if (c.south) EXPECT_NEAR(box.y0, bottom + 6, 1);
        else EXPECT_NEAR(box.y1, top - 6, 1);
    }
}

TEST(Legend, SwitchesAndWhatDrawsNoLegend) {
    struct Case { const char* name; std::function<void(ScenePlotter&)> script; bool drawn; };
    const auto named = [](ScenePlotter& s) {
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.set("DisplayName", "a");
    };
    // Locations match only in their exact spelling, so "northeast" and "Top" turn nothing on. An
    // unknown word after "SouthWest" leaves that corner in place. Children with no name or an
    // empty one draw no box, and neither does legend called after colorbar.
    const Case cases[] = {
        {"no call", named, false},
        {"on", [&](ScenePlotter& s) { named(s); s.legend("on"); }, true},
        {"off after on", [&](ScenePlotter& s) { named(s); s.legend(); s.legend("off"); }, false},
        {"unknown location ignored", [&](ScenePlotter& s) { named(s); s.legend("northeast"); s.legend("Top"); }, false},
        {"unknown after a corner keeps it", [&](ScenePlotter& s) { named(s); s.legend("SouthWest"); s.legend("x"); }, true},
        {"nothing named", [](ScenePlotter& s) { s.plot(Sequence{0, 1}, Sequence{0, 1}); s.legend(); }, false},
        {"empty name", [](ScenePlotter& s) { s.plot(Sequence{0, 1}, Sequence{0, 1}); s.set("DisplayName", ""); s.legend(); }, false},
        {"colour bar axes", [](ScenePlotter& s) { s.pseudocolor(Matrix{{0, 1}, {2, 3}}); s.set("DisplayName", "v");
                                                  s.colorbar(); s.legend(); }, false},
    };
    for (const Case& c : cases) {
        ScenePlotter p(c.script);
        const auto drawn = capture_redraw(p);
        // Any polygon in front counts as a drawn legend, the white fill being one.
        EXPECT_EQ(!legend_part(drawn, Primitive::Polygon).empty(), c.drawn) << c.name;
    }
}

TEST(Legend, RowsThatDoNotFitAreLeftOutAndLongNamesCut) {
    ScenePlotter p([](ScenePlotter& s) {
        for (int k = 0; k < 300; ++k) {
            s.plot(Sequence{0, 1}, Sequence{0, 1});
            // The first name is 500 characters long. The rest carry a control byte, a high byte
            // and a "%s", and must still stay inside the box.
            s.set("DisplayName", k == 0 ? std::string(500, 'W') : "line " + std::to_string(k) + "\x01\xff%s");
        }
        s.legend("Best");
    });
    const auto drawn = capture_redraw(p);
    const Box box = legend_box(drawn);
    // Whatever the names, the box stays at least 5 pixels inside every edge of the axes box.
    EXPECT_GE(box.x0, left + 5);
    EXPECT_LE(box.x1, right - 5);
    EXPECT_GE(box.y0, bottom + 5);
    EXPECT_LE(box.y1, top - 5);
    for (const Primitive& g : legend_part(drawn, Primitive::Bitmap)) {
        EXPECT_LT(g.vertices[0].x, box.x1);
        EXPECT_GT(g.vertices[0].y, box.y0);
    }
    // Rows that fit: the axes height 555 - 66 = 489, less 12 for the two 6-pixel margins and 8 for
    // the two 4-pixel paddings, leaves 469. Then 469 / 16 gives 29 rows, each with one blue sample
    // stroke in front.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Primitive& q) { return q.kind == Primitive::Line && in_front(q) &&
                                                                                    q.vertices[0].b == 1; }),
              (555 - 66 - 12 - 8) / 16) << "one sample per row that fits";
}

TEST(Legend, ThreeDimensionalAxesPutItInTheCornerOfTheCell) {
    ScenePlotter p([](ScenePlotter& s) {
        s.subplot(1, 2, 2);
        s.plot_3d(Sequence{0, 1}, Sequence{0, 1}, Sequence{0, 1});
        s.set("DisplayName", "path");
        s.legend("SouthWest");
    });
    const Box box = legend_box(capture_redraw(p));
    // The right-hand cell of the 800-wide window begins at x 400. The south-west box sits 6 pixels
    // in from that cell's corner.
    EXPECT_NEAR(box.x0, 400 + 6, 1);
    EXPECT_NEAR(box.y0, 6, 1);
}

TEST(LegendExport, NamesAndBoxAreDrawnLastInTheFile) {
    ScratchDir dir;
    ScenePlotter p([](ScenePlotter& s) {
        s.plot(Sequence{0, 1}, Sequence{0, 1});
        s.set("DisplayName", "height [m]");
        s.plot(Sequence{0, 1}, Sequence{1, 0});
        s.set("DisplayName", "speed");
        s.legend();
    });
    p.display();
    p.export_eps();
    const std::string eps = dir.read("out.eps");
    // Names appear as PostScript strings in parentheses, with brackets kept as typed, in row
    // order.
    const auto height = eps.find("(height [m])");
    const auto speed = eps.find("(speed)");
    ASSERT_NE(height, std::string::npos);
    ASSERT_NE(speed, std::string::npos);
    EXPECT_LT(height, speed);
    // The box's white fill follows the data lines.
    EXPECT_LT(eps.find("0 0 1 C"), eps.find("1 1 1 C"));
    // The title-less picture has no other text after the tick labels: the names come last.
    EXPECT_EQ(eps.find(" /Arial S", eps.find('\n', speed)), std::string::npos);
    // The exported file must also render to an image, with the converter returning 0.
    EXPECT_EQ(render_eps("out.eps", "out.png"), 0);
}

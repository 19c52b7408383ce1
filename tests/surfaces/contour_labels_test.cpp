// Level labels on contour lines: where they go, the gaps under them, and their text on
// screen and in the export.
#include "draw/tick_label.h"
#include "support/scene_plotter.h"
#include "surfaces/contour_labels.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace liveplot;

namespace {

// The label box in pixels. Labels are placed in fractions of the box, and text_box scales them
// back to pixels.
constexpr float box_w = 600, box_h = 450;

// A fixed 7 pixels per character makes widths predictable without a font: "0.5" is 21 pixels wide.
LabelLayout layout() {
    LabelLayout l;
    l.box_width = box_w;
    l.box_height = box_h;
    l.text_width = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
    return l;
}

// Used for both axes. By the cases below, 0..10 spans the box, so one data unit is 60 pixels
// across and 45 pixels up.
const UnitMap unit{0, 10, false};

// The text's own box, in pixels.
struct Rect {
    float x0, y0, x1, y1;
};
// A label at (0.5, 0.5) with width 21 spans x from 289.5 to 310.5.
Rect text_box(const ContourLabel& l, const LabelLayout& layout) {
    const float cx = l.x * layout.box_width, cy = l.y * layout.box_height;
    const float hw = static_cast<float>(l.width) / 2, hh = static_cast<float>(layout.text_height) / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// A contour matrix of one polyline.
Matrix polyline(double level, const std::vector<std::array<double, 2>>& points) {
    // As built here, column 0 holds the level over the point count, and each following column
    // holds one point's x over its y.
    Matrix m = {{level}, {static_cast<double>(points.size())}};
    for (const auto& p : points) {
        m[0].push_back(p[0]);
        m[1].push_back(p[1]);
    }
    return m;
}

// There are n + 1 points, and k % n makes the last equal the first, so the ring closes exactly.
std::vector<std::array<double, 2>> circle(double cx, double cy, double r, int n) {
    std::vector<std::array<double, 2>> c;
    for (int k = 0; k <= n; ++k) {
        const double t = 2 * M_PI * (k % n) / n;
        c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return c;
}

}  // namespace

// sin x cos y on an 81 × 81 grid over 0..10, with 12 levels from -0.88 to 0.88 in steps of 0.16.
// Every label must lie inside the box, carry one of the level texts, and overlap no other label.
TEST(ContourLabels, StayInsideApartAndBreakTheirLines) {
    Sequence x, y, levels;
    for (int k = 0; k <= 80; ++k) x.push_back(10.0 * k / 80);
    y = x;
    Matrix Z;
    for (const double yi : y) {
        Sequence row;
        for (const double xj : x) row.push_back(std::sin(xj) * std::cos(yi));
        Z.push_back(row);
    }
    for (int l = 0; l < 12; ++l) levels.push_back(-0.88 + 0.16 * l);
    const LabelLayout lay = layout();
    const LabelledContours out = place_contour_labels(contour_lines(x, y, Z, levels), unit, unit, lay);
    ASSERT_GT(out.labels.size(), 10u);
    for (std::size_t i = 0; i < out.labels.size(); ++i) {
        const Rect a = text_box(out.labels[i], lay);
        EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= box_w && a.y1 <= box_h) << out.labels[i].text;
        bool known = false;
        for (const double l : levels) known |= out.labels[i].text == value_label(l);
        EXPECT_TRUE(known) << out.labels[i].text;
        for (std::size_t j = i + 1; j < out.labels.size(); ++j) {
            const Rect b = text_box(out.labels[j], lay);
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << "labels " << i << " and " << j;
        }
        // No line runs under the text: no strip point inside its box, and no segment through its middle.
        const float cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
        for (const auto& strip : out.strips)
            for (std::size_t k = 0; k < strip.size(); ++k) {
                const float px = strip[k][0] * box_w, py = strip[k][1] * box_h;
                EXPECT_FALSE(px > a.x0 && px < a.x1 && py > a.y0 && py < a.y1) << out.labels[i].text;
                if (k == 0) continue;
                const float qx = strip[k - 1][0] * box_w, qy = strip[k - 1][1] * box_h;
                // If the text's centre lay on the segment, the distances from the ends would add
                // up to the segment's length. Requiring at least one pixel more keeps every
                // segment off the centre.
                EXPECT_GT(std::hypot(px - cx, py - cy) + std::hypot(qx - cx, qy - cy), std::hypot(px - qx, py - qy) + 1);
            }
    }
}

TEST(ContourLabels, OnePerRingOnePerSpacingOfOpenLineNoneOnShortLines) {
    LabelLayout lay = layout();
    // With spacing 150, the open line from x 0.5 to 9.5 is 9 × 60 = 540 pixels long and takes 3
    // labels, each of which cuts the line, giving 4 strips.
    lay.spacing = 150;
    struct Case {
        const char* name;
        Matrix lines;
        std::size_t labels, strips;
    };
    const Case cases[] = {
        {"a ring", polyline(0.5, circle(5, 5, 3, 200)), 1, 2},
        {"an open line of 540 pixels, 150 apart", polyline(2, {{0.5, 5}, {2, 5.01}, {6, 4.99}, {9.5, 5}}), 3, 4},
        {"a line too short for its label", polyline(2, {{5, 5}, {5.2, 5}}), 0, 1},
        {"a zigzag, nowhere straight", [] {
             std::vector<std::array<double, 2>> z;
             // Steps of 0.04 units (2.4 pixels) alternate between ±0.05 units (±2.25 pixels), so
             // no stretch is straight enough for a label.
             for (int k = 0; k < 200; ++k) z.push_back({0.5 + 0.04 * k, 5 + (k % 2 ? 0.05 : -0.05)});
             return polyline(2, z);
         }(), 0, 1},
        {"a label would leave the box", polyline(1, {{0, 9.99}, {10, 9.99}}), 0, 1},
        {"a point that maps nowhere splits the line", polyline(1, {{1, 1}, {1.5, 1}, {NAN, 1}, {3, 1}, {3.5, 1}}), 0, 2},
    };
    for (const Case& c : cases) {
        const LabelledContours out = place_contour_labels(c.lines, unit, unit, lay);
        EXPECT_EQ(out.labels.size(), c.labels) << c.name;
        EXPECT_EQ(out.strips.size(), c.strips) << c.name;
    }
    // A line without a label keeps every point.
    const Matrix plain = polyline(2, {{5, 5}, {5.1, 5.05}, {5.2, 5}});
    const auto out = place_contour_labels(plain, unit, unit, lay);
    ASSERT_EQ(out.strips.size(), 1u);
    EXPECT_EQ(out.strips[0].size(), 3u);
}

TEST(ContourLabels, TextInTheTickLabelFormat) {
    // Levels get one decimal in fixed notation: 12.345 gives "12.3", and 1e6 gives "1000000.0".
    const std::pair<double, const char*> cases[] = {{0.5, "0.5"}, {-1, "-1.0"}, {12.345, "12.3"}, {1e6, "1000000.0"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(value_label(level), text);
}

TEST(ContourLabels, DrawnOnScreenAndExported) {
    test::ScratchDir dir;
    Sequence x, y;
    Matrix Z;
    // x² + y² on a 41 × 41 grid over -2..2, whose level sets are circles around the origin.
    for (int k = 0; k <= 40; ++k) x.push_back(-2 + 4.0 * k / 40);
    y = x;
    for (const double yi : y) {
        Sequence row;
        for (const double xj : x) row.push_back(xj * xj + yi * yi);
        Z.push_back(row);
    }
    // Levels that no grid value equals, so that each is one closed ring.
    const Sequence levels = {0.3, 1.2, 2.1};
    for (const char* on : {"off", "on"}) {
        test::ScenePlotter p([&](test::ScenePlotter& q) {
            q.contour(x, y, Z, levels);
            q.set("ShowText", on);
        });
        p.display();
        const auto bitmaps = test::only(test::capture_redraw(p), test::Primitive::Bitmap);
        const bool labelled = std::string(on) == "on";
        // One label per ring, each one string, beside the tick labels.
        test::ScenePlotter plain([&](test::ScenePlotter& q) { q.contour(x, y, Z, levels); });
        plain.display();
        const auto plain_bitmaps = test::only(test::capture_redraw(plain), test::Primitive::Bitmap);
        // Compared with the same contour without ShowText, each label adds one bitmap when labels
        // are on, and none when they are off.
        EXPECT_EQ(bitmaps.size() - plain_bitmaps.size(), labelled ? 3u : 0u) << on;
        ASSERT_TRUE(p.export_file("labels.eps"));
        const std::string eps = dir.read("labels.eps");
        // The labels' text appears in parentheses in the EPS file, so finding "(0.3)" shows that
        // the label was exported.
        for (const char* text : {"(0.3)", "(1.2)", "(2.1)"}) EXPECT_EQ(eps.find(text) != std::string::npos, labelled) << text;
    }
}

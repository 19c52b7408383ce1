// Histograms: bin edges and counts against numpy's, normalisations, the bars and bad input.
#include "patches/histogram.h"
#include "patches/patch_fixture.h"
#include "support/scene_plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>

using namespace liveplot;

namespace {

// One named case from the included reference data: edges and counts from automatic binning, counts
// for edges given by the case, and the edges and counts for `bins` bins spread evenly over the
// data. All of them are compared with exact equality, so the stored numbers must match bit for
// bit.
struct Reference {
    const char* name;
    Sequence data, auto_edges, auto_counts, given_edges, given_counts;
    int bins;
    Sequence even_edges, even_counts;
};

// Each braced entry in the included file fills the fields of Reference in declaration order.
const Reference references[] = {
#include "patches/data/numpy_histograms.inc"
};

// Sums of three dyadic fractions of a multiplicative hash: exact in doubles, the same
// numbers the reference script bins.
Sequence hashed_values(std::size_t n) {
    Sequence v(n);
    // Each term is an integer below 2^32 divided by 2^32, so it is exact in a double and lies in
    // [0, 1). For indices up to thirty million, the product stays far below 2^64, so it does not
    // wrap before the modulo.
    const auto u = [](std::uint64_t i) { return static_cast<double>((i * 2654435761u) % (std::uint64_t{1} << 32)) / 4294967296.0; };
    // Each value uses three consecutive indices, 3k to 3k + 2, so no index is shared between
    // values, and every value lies in [0, 3).
    for (std::size_t k = 0; k < n; ++k) v[k] = u(3 * k) + u(3 * k + 1) + u(3 * k + 2);
    return v;
}

using Histograms = test::PatchFixture;

// Bar heights of a histogram patch (the top of each bar).
Sequence heights(const Patch& h) {
    Sequence out;
    // Each bar's y polygon runs 0, 0, count, count, so vertex 2 is the top. `at` throws if a bar
    // has fewer than three vertices.
    for (const Sequence& bar : h.y_data) out.push_back(bar.at(2));
    return out;
}

}  // namespace

TEST(HistogramBins, EdgesAndCountsEqualNumpys) {
    for (const Reference& r : references) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(auto_bin_edges(r.data), r.auto_edges);
        EXPECT_EQ(histogram_counts(r.data, r.auto_edges), r.auto_counts);
        EXPECT_EQ(histogram_counts(r.data, r.given_edges), r.given_counts);
        EXPECT_EQ(even_bins_over(r.data, static_cast<std::size_t>(r.bins)), r.even_edges);
        EXPECT_EQ(histogram_counts(r.data, r.even_edges), r.even_counts);
    }
}

TEST(HistogramBins, TenMillionValuesEqualNumpys) {
    const Sequence data = hashed_values(10'000'000);
    const Sequence edges = auto_bin_edges(data);
    // The first three entries of the HASHED_AUTO_EDGES list are read as the edge count, the first
    // edge and the last edge. The lambda runs at once so that the count can initialise a const.
    const std::size_t edge_count = [] { const double e[] = {HASHED_AUTO_EDGES}; return static_cast<std::size_t>(e[0]); }();
    ASSERT_EQ(edges.size(), edge_count);
    const double ends[] = {HASHED_AUTO_EDGES};
    EXPECT_EQ(edges.front(), ends[1]);
    EXPECT_EQ(edges.back(), ends[2]);
    // The macros expand to braced lists, so `Sequence MACRO` is a brace initialisation. The
    // parentheses keep its commas out of the EXPECT_EQ arguments.
    EXPECT_EQ(histogram_counts(data, edges), (Sequence HASHED_AUTO_COUNTS));
    EXPECT_EQ(histogram_counts(data, Sequence HASHED_GIVEN_EDGES), (Sequence HASHED_GIVEN_COUNTS));
}

TEST(HistogramBins, UnsoundEdgesCountNothing) {
    const Sequence data = {1, 2, 3};
    // Each edge list is rejected as a whole, giving an empty result rather than zeros: no edges,
    // one edge (no bin), decreasing edges, a repeated edge (a zero-width bin), a NaN edge and an
    // infinite edge.
    for (const Sequence& edges : {Sequence{}, Sequence{1}, Sequence{3, 2, 1}, Sequence{1, 2, 2, 3}, Sequence{1, NAN, 3},
                                  Sequence{-INFINITY, 0, 5}}) {
        EXPECT_TRUE(histogram_counts(data, edges).empty());
    }
}

TEST_F(Histograms, BarsSpanTheBinsUpToTheirCounts) {
    // NaN and infinity fall in no bin. For the finite values, 0 goes to [0, 1), the two 1s to [1,
    // 2) and the three 2s to [2, 4], giving counts 1, 2, 3.
    const int h = p.histogram(Sequence{0, 1, 1, 2, 2, 2, NAN, INFINITY}, Sequence{0, 1, 2, 4});
    EXPECT_EQ(kind_of(h), static_cast<int>(ObjectKind::Patch));
    const Patch& r = patch();
    EXPECT_EQ(r.bin_counts, (Sequence{1, 2, 3}));
    // Bar i is a quadrilateral from edge i to edge i + 1. Its x runs left, right, right, left, and
    // its y runs 0, 0, count, count.
    EXPECT_EQ(r.x_data, (Matrix{{0, 1, 1, 0}, {1, 2, 2, 1}, {2, 4, 4, 2}}));
    EXPECT_EQ(r.y_data, (Matrix{{0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 3, 3}}));
    EXPECT_EQ(axes().data_x_min, 0);
    EXPECT_EQ(axes().data_x_max, 4);
    EXPECT_EQ(axes().data_y_max, 3);
    p.patch(Matrix{{0, 1, 1}}, Matrix{{0, 0, 1}});  // the same record given polygons is no histogram
    rematch();
    p.patch(Matrix{{0, 1, 1}}, Matrix{{0, 0, 1}});
    EXPECT_TRUE(patch().bin_edges.empty());
    // The normalisation has no bins to work on, so the given polygon is kept as it is.
    p.set("Normalization", "pdf");
    EXPECT_EQ(patch().x_data, (Matrix{{0, 1, 1}}));
}

TEST_F(Histograms, NormalisationsSumOrIntegrateToOne) {
    const Sequence data = {0.5, 1.5, 1.7, 2.2, 3.9, 3.1, 3.3, 9.0, 7.5};
    const Sequence edges = {0, 1, 3, 4, 10};  // uneven widths
    struct Case {
        const char* normalization;
        double (*total)(const Sequence& heights, const Sequence& edges);
        double expected;
    };
    // The data falls 1, 3, 3, 2 into bins of widths 1, 2, 1, 6. "count" sums to the 9 values.
    // "probability" divides by 9. "pdf" also divides by the width, so height times width sums to
    // 1. "cdf" accumulates, so its last bar is 1.
    const Case cases[] = {
        {"count", [](const Sequence& h, const Sequence&) { return std::accumulate(h.begin(), h.end(), 0.0); }, 9},
        {"probability", [](const Sequence& h, const Sequence&) { return std::accumulate(h.begin(), h.end(), 0.0); }, 1},
        {"pdf", [](const Sequence& h, const Sequence& e) {
             double area = 0;
             for (std::size_t i = 0; i < h.size(); ++i) area += h[i] * (e[i + 1] - e[i]);
             return area;
         }, 1},
        {"cdf", [](const Sequence& h, const Sequence&) { return h.back(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalization);
        p.histogram(data, edges);
        p.set("Normalization", c.normalization);
        // Each iteration adds a histogram in the same pass, so the last patch is the one just
        // normalised.
        const Sequence h = heights(patch(p.patch_list.size() - 1));
        ASSERT_EQ(h.size(), 4u);
        EXPECT_NEAR(c.total(h, edges), c.expected, 1e-12);
        // Only "cdf" must be non-decreasing. The count heights 1, 3, 3, 2 already fall at the end.
        EXPECT_TRUE(std::is_sorted(h.begin(), h.end()) || std::string(c.normalization) != "cdf");
    }
    // Set on the record, the next pass's call builds the bars so and widens the range by them.
    rematch();
    // The range is cleared, so the maximum checked below comes only from this pass's two calls.
    // These calls match the records set to "count" and "probability", in call order.
    axes().reset_data_range();
    p.histogram(data, edges);
    EXPECT_EQ(patch().normalization, "count");
    p.histogram(data, edges);
    EXPECT_EQ(heights(patch(1)), (Sequence{1.0 / 9, 3.0 / 9, 3.0 / 9, 2.0 / 9}));
    EXPECT_EQ(axes().data_y_max, 3);  // the count histogram in the same axes is the taller
}

TEST_F(Histograms, BadBinRequests) {
    const Sequence data = {1, 2, 2, 3, 4, 7};
    // Zero and negative bin counts fall back to automatic edges. A huge count is capped at
    // max_bin_count, and all six values are still counted.
    p.histogram(data, 0);
    EXPECT_EQ(patch(0).bin_edges, auto_bin_edges(data));
    p.histogram(data, -5);
    EXPECT_EQ(patch(1).bin_edges, auto_bin_edges(data));
    p.histogram(data, 1'000'000'000);
    EXPECT_EQ(patch(2).bin_counts.size(), max_bin_count);
    EXPECT_EQ(std::accumulate(patch(2).bin_counts.begin(), patch(2).bin_counts.end(), 0.0), 6);
    p.histogram(data, Sequence{4, 2, 1});  // decreasing: no bars
    EXPECT_TRUE(patch(3).x_data.empty());
    p.histogram(Sequence{}, 5);  // no data: five empty bins over 0..1
    EXPECT_EQ(heights(patch(4)), Sequence(5, 0.0));
    EXPECT_EQ(patch(4).bin_edges.back(), 1);
}

TEST(HistogramDrawing, BarsAreDrawnFilledAndOutlinedAndFaceAlphaBlends) {
    test::ScratchDir dir;
    struct Scene : Plotter {
        void scene() override {
            histogram(Sequence{0.5, 1.5, 1.5, 2.5, 2.5, 2.5}, Sequence{0, 1, 2, 3});
            set("FaceColor", "b");
            set("FaceAlpha", 0.5f);
            axis(0, 3, 0, 3);
        }
    } p;
    p.reshape(test::window_width, test::window_height);
    p.display();
    const auto all = test::capture_redraw(p);
    std::size_t fills = 0;
    for (const test::Primitive& t : test::only(all, test::Primitive::Polygon))
        if (t.vertices[0].b > 0.99f && t.vertices[0].a < 0.51f) ++fills;
    EXPECT_EQ(fills, 2u * 3);  // three bars, two triangles each, half transparent
    test::draw_without_swap(p);
    const Axes& a = p.axes_list.at(1);
    // Inside the tallest bar, blue over white at half strength.
    const auto inside = test::pixel(static_cast<int>((a.position_x + a.position_w * 2.5 / 3) * test::window_width),
                                    static_cast<int>((a.position_y + a.position_h * 0.5) * test::window_height));
    // Blue at alpha 0.5 over white leaves red at half strength, 255 / 2, about 128.
    EXPECT_NEAR(inside[0], 128, 2);
    EXPECT_EQ(inside[2], 255);
    ASSERT_TRUE(p.export_file("h.svg"));
    EXPECT_NE(dir.read("h.svg").find("fill-opacity=\"0.5"), std::string::npos);
}

TEST(HistogramBins, PairCountsEqualNumpysHistogram2d) {
    const Matrix expected = PAIRS_COUNTS;
    EXPECT_EQ(histogram2_counts(Sequence PAIRS_X, Sequence PAIRS_Y, Sequence PAIRS_X_EDGES, Sequence PAIRS_Y_EDGES), expected);
    // Decreasing x edges reject the whole count, giving an empty matrix.
    EXPECT_TRUE(histogram2_counts(Sequence{1}, Sequence{1}, Sequence{1, 0}, Sequence{0, 1}).empty());
}

TEST(Histogram2, CountsDrawnAsAnImageOverTheBins) {
    test::ScenePlotter p([](test::ScenePlotter& s) {
        // Two bins per axis over 0..2, and the NaN pair is dropped. The six pairs give row y [0,
        // 1) with 2 at x 0 and 1 at x 2, and row y [1, 2] with 3 at x [1, 2].
        s.histogram2(Sequence{0, 0, 1, 2, 2, 2, NAN}, Sequence{0, 0, 1, 2, 2, 0, 1}, 2);
    });
    p.display();
    const Surface& image = p.surface_list.at(0);
    EXPECT_EQ(image.type, surface_image);
    EXPECT_EQ(image.color_values, (Matrix{{2, 1}, {0, 3}}));  // rows are y bins: [0, 1) then [1, 2]
    // X holds the bin centres, and the colour limit reaches the largest count, 3.
    EXPECT_EQ(image.X, (Matrix{{0.5, 1.5}}));
    EXPECT_EQ(p.axes_list.at(1).c_lim_max, 3);
}

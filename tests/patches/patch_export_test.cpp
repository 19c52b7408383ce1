// A bar chart and coloured polygons written to EPS and rendered back.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace liveplot;

namespace {

struct BarsAndPolygons : Plotter {
    void scene() override {
        subplot(1, 2, 1);
        bar(Sequence{3, 1, 2, 4});
        title("bars");
        subplot(1, 2, 2);
        patch(Matrix{{0, 2, 1}, {2, 4, 4, 2}}, Matrix{{0, 0, 2}, {1, 1, 3, 3}}, Sequence{5, 10});
        set("EdgeColor", "b");
        set("LineWidth", 3.0f);
    }
};

}  // namespace

TEST(PatchExport, BarChartAndColouredPolygonsRenderFromEps) {
    test::ScratchDir dir;
    BarsAndPolygons s;
    s.reshape(test::window_width, test::window_height);
    s.display();
    testing::internal::CaptureStdout();
    s.export_eps();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing 'out.eps'... Done!\n");
    const std::string eps = dir.read("out.eps");
    ASSERT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(eps.find("3 W"), std::string::npos);  // the outline width reached the export
    EXPECT_EQ(test::render_eps(dir.path() + "/out.eps", dir.path() + "/out.png"), 0);
    // Set LIVEPLOT_KEEP_PNG to a path to look at the picture.
    if (const char* keep = std::getenv("LIVEPLOT_KEEP_PNG"))
        test::render_eps(dir.path() + "/out.eps", keep);
}

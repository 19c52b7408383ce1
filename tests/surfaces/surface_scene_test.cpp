// A whole scene of surfaces, drawn on screen and exported: shaded surface with a colour
// bar, a pseudo-colour grid and a contour plot.
#include "support/gl_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace liveplot;

namespace {

struct SurfaceScene : Plotter {
    Sequence x, y;
    Matrix Z;
    SurfaceScene() {
        for (int k = 0; k < 25; ++k) x.push_back(-3 + 6.0 * k / 24);
        y = x;
        for (const double yi : y) {
            Sequence row;
            for (const double xj : x) row.push_back(std::exp(-(xj * xj + yi * yi) / 3) * std::cos(xj) + 0.1 * yi);
            Z.push_back(row);
        }
    }
    void scene() override {
        subplot(2, 2, 1);
        faceted_surface(x, y, Z);
        colorbar();
        subplot(2, 2, 2);
        pseudocolor(x, y, Z);
        subplot(2, 2, 3);
        contour(x, y, Z, 8);
        subplot(2, 2, 4);
        wire_mesh(x, y, Z);
    }
};

bool is_white(std::array<unsigned char, 3> c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }

}  // namespace

TEST(SurfaceSceneTest, DrawsOnScreenAndExports) {
    test::ScratchDir dir;
    SurfaceScene p;
    p.reshape(test::window_width, test::window_height);
    test::draw_without_swap(p);
    // Middle of the pseudo-colour grid (top right cell): a colour, not the background.
    EXPECT_FALSE(is_white(test::pixel(static_cast<int>(0.75 * test::window_width), static_cast<int>(0.75 * test::window_height))));
    // Some bands of the colour bar beside the surface.
    const Axes& bar = p.axes_list[3];  // after the built-in two and the first subplot
    ASSERT_EQ(bar.view_type, view_colorbar);
    const int bar_x = static_cast<int>((bar.position_x + bar.position_w / 2) * test::window_width);
    const auto low = test::pixel(bar_x, static_cast<int>((bar.position_y + 0.05f) * test::window_height));
    const auto high = test::pixel(bar_x, static_cast<int>((bar.position_y + bar.position_h - 0.05f) * test::window_height));
    EXPECT_FALSE(is_white(low));
    EXPECT_NE(low, high);

    p.export_eps();
    const std::string eps = dir.read("out.eps");
    ASSERT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(eps.find("2 W"), std::string::npos) << "contour width mirrored to the export";
    ASSERT_EQ(test::render_eps(dir.path() + "/out.eps", dir.path() + "/out.png"), 0);
    if (const char* keep = std::getenv("LIVEPLOT_KEEP_PNG"))
        std::filesystem::copy_file(dir.path() + "/out.png", keep, std::filesystem::copy_options::overwrite_existing);
}

// The grid lines of a surface keep their own width in the export, whatever was drawn before.
TEST(SurfaceSceneTest, ExportedGridLinesTakeTheSurfacesWidth) {
    test::ScratchDir dir;
    struct WideLineThenGrid : Plotter {
        void scene() override {
            plot(Sequence{1, 2}, Sequence{1, 2});
            set("LineWidth", 4.0f);
            pseudocolor(Sequence{1, 2}, Sequence{1, 2}, Matrix{{1, 2}, {3, 4}});
        }
    } p;
    p.reshape(test::window_width, test::window_height);
    ASSERT_TRUE(p.export_file("grid.eps"));
    const std::string eps = dir.read("grid.eps");
    EXPECT_NE(eps.find("4 W"), std::string::npos);
    EXPECT_NE(eps.find("0.5 W"), std::string::npos) << "the grid's width reached the export";
}

// Images: cells coloured through the colour map on screen and in EPS, PDF and SVG, NaN cells
// transparent, axis("ij"), the texture kept and refreshed, and odd sizes.
#include "support/rendered_picture.h"
#include "support/scene_plotter.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace liveplot;
using namespace liveplot::test;

namespace {

using Rgb = std::array<unsigned char, 3>;

constexpr Rgb white = {255, 255, 255};

Rgb bytes(const Color& c) {
    return {static_cast<unsigned char>(std::lround(c[0] * 255)), static_cast<unsigned char>(std::lround(c[1] * 255)),
            static_cast<unsigned char>(std::lround(c[2] * 255))};
}

bool close_to(Rgb a, Rgb b) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > 1) return false;
    return true;
}

// A field of 3 rows and 4 columns, one cell not a number, its values spread over the map.
const Matrix field = {{0, 1, 2, 3}, {4, NAN, 6, 7}, {8, 9, 10, 11}};

// The window pixel at the centre of cell (r, c) of an image drawn with the default
// centres (1..n) in axes limits that hold exactly its cells.
std::array<int, 2> cell_centre(const Plotter& p, std::size_t r, std::size_t c, std::size_t rows, std::size_t columns, bool top_down = false) {
    const Axes& a = p.axes_list.at(1);
    const double fx = (static_cast<double>(c) + 0.5) / static_cast<double>(columns);
    double fy = (static_cast<double>(r) + 0.5) / static_cast<double>(rows);
    if (top_down) fy = 1 - fy;
    return {static_cast<int>((a.position_x + a.position_w * fx) * window_width),
            static_cast<int>((a.position_y + a.position_h * fy) * window_height)};
}

ScenePlotter image_scene(const Matrix& m, bool top_down = false) {
    return ScenePlotter([m, top_down](ScenePlotter& s) {
        s.imagesc(m);
        s.axis(0.5, static_cast<double>(m.front().size()) + 0.5, 0.5, static_cast<double>(m.size()) + 0.5);
        if (top_down) s.axis("ij");
    });
}

}  // namespace

TEST(Image, CellsShowTheirColourMapColoursAndNaNShowsTheBackground) {
    for (const bool top_down : {false, true}) {
        SCOPED_TRACE(top_down ? "ij" : "xy");
        auto p = image_scene(field, top_down);
        p.display();
        draw_without_swap(p);
        const Axes& a = p.axes_list.at(1);
        EXPECT_EQ(a.c_lim_min, 0);
        EXPECT_EQ(a.c_lim_max, 11);
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 4; ++c) {
                const auto at = cell_centre(p, r, c, 3, 4, top_down);
                const Rgb expected = std::isnan(field[r][c]) ? white : bytes(p.value_to_color(field[r][c], 0, 11));
                EXPECT_EQ(pixel(at[0], at[1]), expected) << r << ", " << c;
            }
    }
}

TEST(Image, ExportedAsPixelDataOverTheCellsInEpsPdfAndSvg) {
    ScratchDir dir;
    auto p = image_scene(field);
    p.display();
    for (const char* name : {"field.eps", "field.pdf", "field.svg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(p.export_file(name));
        const Picture picture = render(dir.path() + "/" + name);
        ASSERT_EQ(picture.width, window_width);
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 4; ++c) {
                const auto at = cell_centre(p, r, c, 3, 4);
                const Rgb expected = std::isnan(field[r][c]) ? white : bytes(p.value_to_color(field[r][c], 0, 11));
                EXPECT_TRUE(close_to(picture.at(at[0], at[1]), expected)) << r << ", " << c;
            }
        // Just inside the image's left edge, between two tick marks of the first row.
        const Axes& a = p.axes_list.at(1);
        const int edge = static_cast<int>(a.position_x * window_width);
        const int y = static_cast<int>((a.position_y + a.position_h * 0.75 / 3) * window_height);
        EXPECT_TRUE(close_to(picture.at(edge + 2, y), bytes(p.value_to_color(0, 0, 11))));
    }
}

// An export shows the image as the screen does: cut where the box cuts it (gl2ps does not
// clip pixel data), and what lies behind a NaN cell showing through it.
TEST(Image, ExportShowsWhatTheScreenShows) {
    struct Case {
        const char* name;
        std::array<double, 4> limits;
        bool ij, behind;  // rows from the top; a green image under the field
    };
    const Case cases[] = {
        {"cut on every side", {1.2, 3.9, 0.8, 3.1}, false, false},
        {"cut, first row on top", {1.2, 3.9, 0.8, 3.1}, true, false},
        {"NaN shows what lies behind", {0.5, 4.5, 0.5, 3.5}, false, true},
        {"cut, NaN over an image", {1.2, 3.9, 0.8, 3.1}, true, true},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlotter p([&c](ScenePlotter& s) {
            if (c.behind) s.image(Sequence{1, 4}, Sequence{1, 3}, RGBGrid(3, std::vector<Color>(4, Color{0, 0.8f, 0})));
            s.imagesc(field);
            s.axis(c.limits[0], c.limits[1], c.limits[2], c.limits[3]);
            s.axis(c.ij ? "ij" : "xy");
        });
        p.display();
        draw_without_swap(p);
        const Axes& a = p.axes_list.at(1);
        const int left = static_cast<int>(a.position_x * window_width), right = static_cast<int>((a.position_x + a.position_w) * window_width);
        const int bottom = static_cast<int>(a.position_y * window_height), top = static_cast<int>((a.position_y + a.position_h) * window_height);
        // Rows and columns through the box, out to the window's edge on the sides without
        // tick labels and to just short of the labels on the others, as the screen shows them.
        struct Path {
            int x, y, dx, dy, n;
            std::vector<Rgb> shown;
        };
        std::vector<Path> paths;
        for (const double f : {0.2, 0.5, 0.8}) {
            paths.push_back({left - 5, bottom + static_cast<int>(f * (top - bottom)), 1, 0, window_width - (left - 5), {}});
            paths.push_back({left + static_cast<int>(f * (right - left)), bottom - 3, 0, 1, window_height - (bottom - 3), {}});
        }
        for (Path& path : paths)
            for (int k = 0; k < path.n; ++k) path.shown.push_back(pixel(path.x + k * path.dx, path.y + k * path.dy));
        for (const char* name : {"shown.eps", "shown.pdf", "shown.svg"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(p.export_file(name));
            const Picture picture = render(dir.path() + "/" + name);
            ASSERT_EQ(picture.width, window_width);
            // The frame, tick marks and cell edges may fall a pixel apart (librsvg also blurs
            // each cell edge over a pixel or two); the image beyond the box, or a cell over
            // what it should show, differs by dozens of pixels.
            const int allowed = std::string_view(name).ends_with(".svg") ? 16 : 8;
            for (const Path& path : paths) {
                int differing = 0;
                for (int k = 0; k < path.n; ++k)
                    if (!close_to(path.shown[static_cast<std::size_t>(k)], picture.at(path.x + k * path.dx, path.y + k * path.dy))) ++differing;
                EXPECT_LE(differing, allowed) << (path.dx != 0 ? "row " : "column ") << path.x << ", " << path.y;
            }
        }
    }
}

TEST(Image, FormatsWithoutImagesSaySoOnce) {
    ScratchDir dir;
    auto p = image_scene(field);
    p.display();
    for (const char* name : {"field.tex", "field.pgf"}) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(p.export_file(name));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "liveplot: this format carries no images: they are left out\n") << name;
    }
}

TEST(Image, TextureIsKeptAndSentAgainOnlyWhenTheValuesChange) {
    Matrix m = {{1, 2}, {3, 4}};
    ScenePlotter p([&m](ScenePlotter& s) { s.imagesc(m); });
    p.display();
    const int version = p.surface_list.at(0).image_version;
    ASSERT_FALSE(p.image_textures.empty());
    const unsigned texture = p.image_textures.at(0).name;
    p.display();
    EXPECT_EQ(p.surface_list.at(0).image_version, version);
    m[0][0] = 1.5;  // within the colour limits the first pass fixed, another entry
    p.display();
    EXPECT_GT(p.surface_list.at(0).image_version, version);
    EXPECT_EQ(p.image_textures.at(0).name, texture);
    EXPECT_EQ(p.image_textures.at(0).version, p.surface_list.at(0).image_version);
}

TEST(Image, OddSizesAndTheTextureLimit) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    // Its right half 1, its left half 0.
    Sequence wide(static_cast<std::size_t>(limit) + 1, 0.0);
    std::fill(wide.begin() + limit / 2, wide.end(), 1.0);
    struct Case {
        const char* name;
        Matrix m;
        double x_min, x_max;  // the data range it gives; none when it is empty
    };
    const Case cases[] = {
        {"0 x 0", {}, empty_min, empty_max},
        {"1 x 1", {{5}}, 0.5, 1.5},
        {"ragged", {{1, 2, 3}, {4}}, 0.5, 3.5},
        {"wider than a texture", {wide}, 0.5, static_cast<double>(limit) + 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlotter p([&c](ScenePlotter& s) { s.imagesc(c.m); });
        p.display();
        while (glGetError() != GL_NO_ERROR) {}
        draw_without_swap(p);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(p.axes_list.at(1).data_x_min, c.x_min);
        EXPECT_EQ(p.axes_list.at(1).data_x_max, c.x_max);
    }
    // The wide one shows its two halves' colours at its two ends.
    ScenePlotter p([&wide, limit](ScenePlotter& s) {
        s.imagesc(Matrix{wide});
        s.axis(0.5, limit + 1.5, 0.5, 1.5);
    });
    p.display();
    draw_without_swap(p);
    const Axes& a = p.axes_list.at(1);
    const int y = static_cast<int>((a.position_y + a.position_h * 0.3f) * window_height);
    EXPECT_EQ(pixel(static_cast<int>(a.position_x * window_width) + 12, y), bytes(p.cmap.front()));  // past the tick marks
    EXPECT_EQ(pixel(static_cast<int>((a.position_x + a.position_w) * window_width) - 2, y), bytes(p.cmap.back()));
}

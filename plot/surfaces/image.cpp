// Images: the data calls, the cells' colours as RGBA pixels (kept with the surface and
// compared as they are rebuilt, so a texture is sent again only when they change), and
// their drawing: one texture on screen, pixel data in EPS, PS and PDF, an embedded PNG in SVG.
#include "surfaces/image.h"

#include "draw/mapping.h"
#include "frame/color_limits.h"
#include "frame/data_range.h"
#include "interact/png_writer.h"
#include "surfaces/colormap_index.h"
#include "surfaces/filled_contour.h"

#include <GL/gl.h>
#include <gl2ps.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace liveplot {

namespace {

// Images lie behind the plane of lines and text, as filled contours do.
constexpr float image_depth = -0.5f;

using Pixel = std::array<unsigned char, 4>;

unsigned char to_byte(float c) { return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }
Pixel opaque(const Color& c) { return {to_byte(c[0]), to_byte(c[1]), to_byte(c[2]), 255}; }
constexpr Pixel transparent = {0, 0, 0, 0};

// Writes pixel k and tells whether it changed.
bool put(std::vector<unsigned char>& rgba, std::size_t k, Pixel p) {
    unsigned char* at = rgba.data() + 4 * k;
    if (std::equal(p.begin(), p.end(), at)) return false;
    std::copy(p.begin(), p.end(), at);
    return true;
}

// The cells' pixels, row 0 first (at the bottom unless the y axis is reversed). Cells past
// a short row, and values that are not numbers, are transparent.
template <class CellPixel>
bool fill_pixels(Surface& s, std::size_t rows, std::size_t columns, CellPixel cell) {
    const std::size_t n = rows * columns;
    bool changed = s.image_rgba.size() != 4 * n;
    s.image_rgba.resize(4 * n);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) changed |= put(s.image_rgba, r * columns + c, cell(r, c));
    return changed;
}

// Centres of the first and last cell along one side, from a range that names them
// (two or more values: the first and the last; one: both) or 1..n.
std::array<double, 2> centres(const Sequence* range, std::size_t n) {
    if (range && !range->empty()) return {range->front(), range->back()};
    return {1.0, static_cast<double>(std::max<std::size_t>(n, 1))};
}

// The common steps of every image data call; fill writes the pixels and says whether they changed.
template <class Fill>
int image_call(Plotter& p, const Sequence* x_range, const Sequence* y_range, std::size_t rows, std::size_t columns, Fill fill) {
    const int handle = p.surface();
    Surface* s = p.current_surface_record();
    if (!s) return handle;
    s->type = surface_image;
    s->Z.clear();
    s->contour_matrix.clear();
    forget_filled_contour(*s);
    const auto x = centres(x_range, columns), y = centres(y_range, rows);
    s->X.assign(1, Sequence{x[0], x[1]});
    s->Y.assign(1, Sequence{y[0], y[1]});
    if (rows == 0 || columns == 0) {
        s->image_rgba.clear();
        ++s->image_version;
        return handle;
    }
    if (fill(*s)) ++s->image_version;
    const ImageCells cells = image_cells(*s);
    if (Axes* a = axes_taking_data(p)) {
        widen(*a, DataAxis::x, Sequence{cells.left(), cells.right()});
        widen(*a, DataAxis::y, Sequence{cells.bottom(), cells.top()});
    }
    return handle;
}

std::size_t first_row_length(const Matrix& m) { return m.empty() ? 0 : m.front().size(); }
std::size_t first_row_length(const RGBGrid& g) { return g.empty() ? 0 : g.front().size(); }

}  // namespace

ImageCells image_cells(const Surface& s) {
    ImageCells cells;
    cells.columns = s.image_columns;
    cells.rows = s.image_rows;
    if (!s.X.empty() && s.X.front().size() >= 2) cells.x_first = s.X.front()[0], cells.x_last = s.X.front()[1];
    if (!s.Y.empty() && s.Y.front().size() >= 2) cells.y_first = s.Y.front()[0], cells.y_last = s.Y.front()[1];
    return cells;
}

int Plotter::imagesc(const Matrix& M) { return imagesc_of(nullptr, nullptr, M); }

int Plotter::imagesc(const Sequence& x_range, const Sequence& y_range, const Matrix& M) { return imagesc_of(&x_range, &y_range, M); }

int Plotter::image(const RGBGrid& rgb) { return image_of(nullptr, nullptr, rgb); }

int Plotter::image(const Sequence& x_range, const Sequence& y_range, const RGBGrid& rgb) { return image_of(&x_range, &y_range, rgb); }

int Plotter::imagesc_of(const Sequence* x_range, const Sequence* y_range, const Matrix& M) {
    const std::size_t rows = M.size(), columns = first_row_length(M);
    // The limits first: the values may be storage of the surface the call matches.
    const ValueSpan limits = color_limits(current_axes_record(), {matrix_min(M), matrix_max(M)});
    return image_call(*this, x_range, y_range, rows, columns, [&](Surface& s) {
        s.image_rows = rows;
        s.image_columns = columns;
        // The colour of every map entry once; the values only pick entries.
        std::vector<Pixel> entries;
        for (const Color& c : cmap) entries.push_back(opaque(c));
        const auto entry_of = [&](double v) -> Pixel {
            if (entries.empty()) return opaque({0, 0, 0});
            return entries[colormap_index(v, limits.lo, limits.hi, entries.size())];
        };
        const bool changed = fill_pixels(s, rows, columns, [&](std::size_t r, std::size_t c) {
            if (c >= M[r].size() || std::isnan(M[r][c])) return transparent;
            return entry_of(M[r][c]);
        });
        s.color_values = M;
        s.rgb_colors.clear();
        return changed;
    });
}

int Plotter::image_of(const Sequence* x_range, const Sequence* y_range, const RGBGrid& rgb) {
    const std::size_t rows = rgb.size(), columns = first_row_length(rgb);
    return image_call(*this, x_range, y_range, rows, columns, [&](Surface& s) {
        s.image_rows = rows;
        s.image_columns = columns;
        const bool changed = fill_pixels(s, rows, columns, [&](std::size_t r, std::size_t c) {
            if (c >= rgb[r].size()) return transparent;
            const Color& k = rgb[r][c];
            if (std::isnan(k[0]) || std::isnan(k[1]) || std::isnan(k[2])) return transparent;
            return opaque(k);
        });
        s.rgb_colors = rgb;
        s.color_values.clear();
        return changed;
    });
}

namespace {

// The texture an image is drawn from, made again when it no longer names one (a new GL
// context) and sent again when the pixels changed. Larger than the GL limit, it holds
// every k-th cell.
class TextureUpload {
public:
    TextureUpload(ImageTexture& t, const Surface& s) : t_(t), s_(s) {}

    bool bind() {
        if (t_.name == 0 || !glIsTexture(t_.name)) {
            GLuint name = 0;
            glGenTextures(1, &name);
            t_ = ImageTexture{};
            t_.name = name;
        }
        glBindTexture(GL_TEXTURE_2D, t_.name);
        if (t_.version == s_.image_version && t_.columns == s_.image_columns && t_.rows == s_.image_rows) return true;
        GLint limit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
        if (limit <= 0) return false;
        const std::size_t step_x = (s_.image_columns + static_cast<std::size_t>(limit) - 1) / static_cast<std::size_t>(limit);
        const std::size_t step_y = (s_.image_rows + static_cast<std::size_t>(limit) - 1) / static_cast<std::size_t>(limit);
        const std::vector<unsigned char>& pixels = step_x == 1 && step_y == 1 ? s_.image_rgba : subsampled(step_x, step_y);
        const auto w = static_cast<GLsizei>((s_.image_columns + step_x - 1) / step_x);
        const auto h = static_cast<GLsizei>((s_.image_rows + step_y - 1) / step_y);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (w == t_.width && h == t_.height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        t_.width = w;
        t_.height = h;
        t_.columns = s_.image_columns;
        t_.rows = s_.image_rows;
        t_.version = s_.image_version;
        return true;
    }

private:
    const std::vector<unsigned char>& subsampled(std::size_t step_x, std::size_t step_y) {
        scratch_.clear();
        for (std::size_t r = 0; r < s_.image_rows; r += step_y)
            for (std::size_t c = 0; c < s_.image_columns; c += step_x) {
                const unsigned char* p = s_.image_rgba.data() + 4 * (r * s_.image_columns + c);
                scratch_.insert(scratch_.end(), p, p + 4);
            }
        return scratch_;
    }

    ImageTexture& t_;
    const Surface& s_;
    std::vector<unsigned char> scratch_;
};

// Formats whose gl2ps writer carries pixel data. SVG takes an embedded PNG of our own
// instead: gl2ps writes SVG images only when built with libpng, and Debian's is not.
bool carries_images(int format) { return format == GL2PS_EPS || format == GL2PS_PS || format == GL2PS_PDF; }

std::string base64(const std::vector<unsigned char>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = static_cast<unsigned>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<unsigned>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

}  // namespace

void Plotter::draw_image() {
    const Surface* s = current_surface_record();
    const Axes* a = current_axes_record();
    if (!s || !a || s->image_rows == 0 || s->image_columns == 0 || s->image_rgba.size() < 4 * s->image_rows * s->image_columns) return;
    const ImageCells cells = image_cells(*s);
    const UnitMap mx = unit_map_x(*a), my = unit_map_y(*a);
    const float x0 = mx(cells.left()), x1 = mx(cells.right()), y0 = my(cells.bottom()), y1 = my(cells.top());
    GLint render_mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &render_mode);
    if (render_mode == GL_FEEDBACK) {
        export_image(*s, x0, y0, x1, y1);
        return;
    }
    if (image_textures.size() < surface_list.size()) image_textures.resize(surface_list.size());
    TextureUpload upload(image_textures[static_cast<std::size_t>(current_surface)], *s);
    if (!upload.bind()) return;
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Transparent cells (NaN) leave what lies behind them.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex3f(x0, y0, image_depth);
    glTexCoord2f(1, 0), glVertex3f(x1, y0, image_depth);
    glTexCoord2f(1, 1), glVertex3f(x1, y1, image_depth);
    glTexCoord2f(0, 1), glVertex3f(x0, y1, image_depth);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

namespace {

// One side of an exported image: the output pixels that cover the part of the cells inside
// the box, in box fractions. Wholly inside, one pixel per cell; cut by the box, cells are
// split into about as many pixels as they cover on screen, so that the cut falls where the
// screen cuts them.
class ExportSide {
public:
    // The cells' outer edges at box fractions first and last (last below first when the
    // axis is reversed), n cells, the box extent in pixels; `as_on_screen`: cells split
    // into their screen pixels even when wholly inside (for readers that smooth images).
    ExportSide(double first, double last, std::size_t n, double box_pixels, bool as_on_screen)
        : first_(first), last_(last), n_(n) {
        const double lo = std::min(first, last), hi = std::max(first, last);
        start_ = std::max(lo, 0.0);
        const double end = std::min(hi, 1.0);
        if (!(end > start_) || n == 0 || !std::isfinite(hi - lo)) return;
        std::size_t per_cell = 1;
        if (as_on_screen || start_ > lo || end < hi) {
            const double cell_pixels = (hi - lo) * box_pixels / static_cast<double>(n);
            per_cell = static_cast<std::size_t>(std::clamp(std::ceil(cell_pixels), 1.0, most_pixels_per_cell));
        }
        const double shown_cells = (end - start_) / (hi - lo) * static_cast<double>(n);
        count_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(shown_cells * static_cast<double>(per_cell))));
        step_ = (end - start_) / static_cast<double>(count_);
    }

    std::size_t count() const { return count_; }
    double start() const { return start_; }  // box fraction where pixel 0 begins
    double step() const { return step_; }    // box fraction per pixel
    // The cell under the centre of output pixel j.
    std::size_t cell(std::size_t j) const {
        const double f = start_ + (static_cast<double>(j) + 0.5) * step_;
        const double u = (f - first_) / (last_ - first_) * static_cast<double>(n_);
        return static_cast<std::size_t>(std::clamp(std::floor(u), 0.0, static_cast<double>(n_ - 1)));
    }

private:
    // A box is a few thousand pixels at most; this only bounds a degenerate zoom.
    static constexpr double most_pixels_per_cell = 4096;
    double first_, last_;
    std::size_t n_;
    double start_ = 0, step_ = 0;
    std::size_t count_ = 0;
};

// Column ranges [first, second) of the opaque pixels of one output row.
using Runs = std::vector<std::pair<std::size_t, std::size_t>>;

template <class Opaque>
void opaque_runs(std::size_t columns, Opaque opaque, Runs& runs) {
    runs.clear();
    for (std::size_t j = 0; j < columns;) {
        if (!opaque(j)) {
            ++j;
            continue;
        }
        const std::size_t begin = j;
        while (j < columns && opaque(j)) ++j;
        runs.emplace_back(begin, j);
    }
}

}  // namespace

// In a vector export the image is pixel data: at the matrix's own resolution when it lies
// inside the box, cut to the box as the screen cuts it otherwise. No format's pixel data
// carries transparency, so transparent cells (NaN) are left out: the opaque cells go as
// rectangles of rows that share their runs of opaque pixels (one rectangle without NaN).
void Plotter::export_image(const Surface& s, float x0, float y0, float x1, float y1) {
    if (!carries_images(export_format) && export_format != GL2PS_SVG) {
        if (!said_images_left_out) std::fprintf(stderr, "liveplot: this format carries no images: they are left out\n");
        said_images_left_out = true;
        return;
    }
    const Axes* a = current_axes_record();
    const double box_w = box_pixel_width(*a, window_w), box_h = box_pixel_height(*a, window_h);
    // SVG readers smooth an image as they scale it (librsvg ignores "pixelated"): there it
    // goes at the screen's resolution, so that only the cells' edges can blur.
    const bool svg = export_format == GL2PS_SVG;
    const ExportSide across(x0, x1, s.image_columns, box_w, svg), up(y0, y1, s.image_rows, box_h, svg);
    if (across.count() == 0 || up.count() == 0) return;
    std::vector<std::size_t> column_cell(across.count()), row_cell(up.count());
    for (std::size_t j = 0; j < column_cell.size(); ++j) column_cell[j] = across.cell(j);
    for (std::size_t i = 0; i < row_cell.size(); ++i) row_cell[i] = up.cell(i);
    const auto texel = [&](std::size_t i, std::size_t j) {
        return s.image_rgba.data() + 4 * (row_cell[i] * s.image_columns + column_cell[j]);
    };
    if (svg) {
        // One PNG of the visible pixels, NaN cells transparent, placed over the box's part.
        std::vector<unsigned char> rgba;
        rgba.reserve(4 * across.count() * up.count());
        for (std::size_t i = 0; i < up.count(); ++i)
            for (std::size_t j = 0; j < across.count(); ++j) rgba.insert(rgba.end(), texel(i, j), texel(i, j) + 4);
        const std::vector<unsigned char> png =
            encode_png_rgba(rgba.data(), static_cast<int>(across.count()), static_cast<int>(up.count()));
        if (png.empty()) return;
        const double width = static_cast<double>(across.count()) * across.step() * box_w;
        const double height = static_cast<double>(up.count()) * up.step() * box_h;
        glRasterPos3f(0, 0, image_depth);  // the box's corner, then moved to the image's
        glBitmap(0, 0, 0, 0, static_cast<float>(across.start() * box_w), static_cast<float>(up.start() * box_h), nullptr);
        GLfloat corner[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, corner);
        char place[256];
        std::snprintf(place, sizeof place,
                      "<image x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" preserveAspectRatio=\"none\" "
                      "style=\"image-rendering:pixelated\" href=\"data:image/png;base64,",
                      static_cast<double>(corner[0]), window_h - static_cast<double>(corner[1]) - height, width, height);
        gl2psSpecial(GL2PS_SVG, (place + base64(png) + "\"/>\n").c_str());
        return;
    }
    // The pixels of rows [i0, i1) and columns [j0, j1), bottom-up, placed from the box's corner.
    std::vector<float> rgb;
    const auto emit = [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
        rgb.clear();
        for (std::size_t i = i0; i < i1; ++i)
            for (std::size_t j = j0; j < j1; ++j) {
                const unsigned char* p = texel(i, j);
                for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<float>(p[k]) / 255.0f);
            }
        glRasterPos3f(0, 0, image_depth);  // a valid raster position, moved to the rectangle's corner
        glBitmap(0, 0, 0, 0, static_cast<float>((across.start() + static_cast<double>(j0) * across.step()) * box_w),
                 static_cast<float>((up.start() + static_cast<double>(i0) * up.step()) * box_h), nullptr);
        gl2psDrawPixels(static_cast<GLsizei>(j1 - j0), static_cast<GLsizei>(i1 - i0), 0, 0, GL_RGB, GL_FLOAT, rgb.data());
    };
    glPixelZoom(static_cast<float>(across.step() * box_w), static_cast<float>(up.step() * box_h));
    Runs block, row;
    std::size_t block_start = 0;
    for (std::size_t i = 0; i <= up.count(); ++i) {
        if (i < up.count()) opaque_runs(across.count(), [&](std::size_t j) { return texel(i, j)[3] != 0; }, row);
        if (i < up.count() && row == block) continue;
        for (const auto& [j0, j1] : block) emit(block_start, i, j0, j1);
        block.swap(row);
        block_start = i;
    }
    glPixelZoom(1, 1);
}

}  // namespace liveplot

// Drawing of the current line: styled polyline, markers and error bars in two
// dimensions, the plain polyline in the three-dimensional cube.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "draw/marker_drawing.h"
#include "lines/line_internal.h"
#include "lines/scatter.h"
#include "style/style_codes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace liveplot {

namespace {

// Window size in pixels as a reciprocal; a window not yet sized gives zero extents.
float per_pixel(float size, int pixels) { return pixels > 0 ? size / static_cast<float>(pixels) : 0.0f; }

// Which pieces of a line (segments, markers and their strokes) a frame draws: all of
// them, or, over a kept picture, those whose pixels can reach a rectangle that takes
// them: the line's old pieces go to the rectangles taking what is drawn before it, its
// new ones also to those that start with it. Pieces are given in the unit square of
// the axes box.
class PieceFilter {
public:
    PieceFilter(RedrawnArea& area, const Axes& a, int window_w, int window_h, const Line& l, int line, std::size_t n)
        : area_(area),
          x_(static_cast<float>(box_pixel_x(a, window_w))),
          y_(static_cast<float>(box_pixel_y(a, window_h))),
          w_(static_cast<float>(box_pixel_width(a, window_w))),
          h_(static_cast<float>(box_pixel_height(a, window_h))),
          stroke_reach_(static_cast<float>(stroke_pixel_reach(l, gl::pixels_per_point))),
          marker_reach_(marker_pixel_reach(l, a, window_w, window_h, gl::pixels_per_point)),
          before_(area.taking),
          after_(area.taking_with(line)),
          new_from_(static_cast<std::size_t>(line) < area.new_from.size() ? std::min(area.new_from[static_cast<std::size_t>(line)], n)
                                                                           : n) {}

    bool all() const { return !area_.active(); }
    // Whether no rectangle takes any piece of the line.
    bool none() const { return !all() && after_ == 0; }
    // The first new point; pieces before it are old.
    std::size_t new_from() const { return all() ? 0 : new_from_; }
    // The rectangles that take the old pieces, or the new ones, from now on.
    void take_old() { if (!all()) area_.take(before_); }
    void take_new() { if (!all()) area_.take(after_); }
    // A stroke from (x0, y0) to (x1, y1); one with a coordinate that is not finite is drawn.
    bool meets(float x0, float y0, float x1, float y1) const { return meets(x0, y0, x1, y1, stroke_reach_); }
    // The marker on the point (x, y), whole.
    bool meets_marker(float x, float y) const {
        if (all()) return true;
        if (!(std::isfinite(x) && std::isfinite(y))) return true;
        const float px = x_ + x * w_, py = y_ + y * h_;
        const auto across = static_cast<float>(marker_reach_[0]), up = static_cast<float>(marker_reach_[1]);
        return area_.meets(px - across, py - up, px + across, py + up, stroke_reach_);
    }

private:
    bool meets(float x0, float y0, float x1, float y1, float reach) const {
        if (all()) return true;
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return true;
        return area_.meets(x_ + std::min(x0, x1) * w_, y_ + std::min(y0, y1) * h_, x_ + std::max(x0, x1) * w_,
                           y_ + std::max(y0, y1) * h_, reach);
    }

    RedrawnArea& area_;
    float x_, y_, w_, h_;
    float stroke_reach_;
    std::array<int, 2> marker_reach_;
    std::size_t before_, after_, new_from_;
};

void draw_polyline(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n) {
    if (n == 0) return;
    glBegin(GL_LINE_STRIP);
    for (std::size_t k = 0; k < n; ++k) glVertex2f(mx(l.x_data[k]), my(l.y_data[k]));
    glEnd();
}

// The segments first <= j < end (segment j joins points j and j + 1) of a solid polyline
// that pass the filter, as runs: each segment of a strip is rasterised on its own, so
// the pixels they reach are those of the whole strip.
void draw_polyline_pieces(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t first, std::size_t end,
                          const PieceFilter& f) {
    bool open = false;
    float x0 = 0, y0 = 0;
    for (std::size_t k = first; k <= end; ++k) {
        const float x1 = mx(l.x_data[k]), y1 = my(l.y_data[k]);
        if (k > first && f.meets(x0, y0, x1, y1)) {
            if (!open) {
                glBegin(GL_LINE_STRIP);
                glVertex2f(x0, y0);
                open = true;
            }
            glVertex2f(x1, y1);
        } else if (open) {
            glEnd();
            open = false;
        }
        x0 = x1;
        y0 = y1;
    }
    if (open) glEnd();
}

// The markers of points first <= k < end that pass the filter.
void draw_marker_points(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t first, std::size_t end,
                        const PieceFilter& f) {
    gl::point_size(l.line_width);
    glBegin(GL_POINTS);
    for (std::size_t k = first; k < end; ++k) {
        const float x = mx(l.x_data[k]), y = my(l.y_data[k]);
        if (f.meets_marker(x, y)) glVertex2f(x, y);
    }
    glEnd();
}

// Every point's outline in one block of segments, point after point.
void draw_marker_outlines(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t first, std::size_t end,
                          const std::vector<MarkerSegment>& outline, MarkerExtent e, const PieceFilter& f) {
    glBegin(GL_LINES);
    for (std::size_t k = first; k < end; ++k) {
        const float x = mx(l.x_data[k]), y = my(l.y_data[k]);
        if (f.all()) emit_outline(outline, x, y, e);
        else if (f.meets_marker(x, y))
            // The strokes of an outline are rasterised one by one: those reaching a
            // rectangle are enough.
            for (const MarkerSegment& s : outline) {
                const float x0 = x + s.from.x * e.half_width, y0 = y + s.from.y * e.half_height;
                const float x1 = x + s.to.x * e.half_width, y1 = y + s.to.y * e.half_height;
                if (f.meets(x0, y0, x1, y1)) {
                    glVertex2f(x0, y0);
                    glVertex2f(x1, y1);
                }
            }
    }
    glEnd();
}

// The old markers, then the new ones. Over a kept picture, the rectangles that start
// with this line's new pieces do not take its old markers: drawn in the line's colour
// after its segments, they would only paint again, in that colour, what the kept
// picture or its new segments already show there.
void draw_markers(const Line& l, const UnitMap& mx, const UnitMap& my, std::size_t n, MarkerExtent e, PieceFilter& f) {
    gl::stipple_off();
    const MarkerOutline& outline = marker_outline(marker_shape(l.marker));
    if (n == 0) return;
    const std::size_t new_from = f.new_from();
    const auto draw = [&](std::size_t first, std::size_t end) {
        if (outline.point) draw_marker_points(l, mx, my, first, end, f);
        else if (!outline.segments.empty()) draw_marker_outlines(l, mx, my, first, end, outline.segments, e, f);
    };
    f.take_old();
    if (new_from > 0) draw(0, new_from);
    f.take_new();
    if (new_from < n) draw(new_from, n);
}

// The two ends of one segment, inside an open GL_LINES block.
void emit_segment(float x1, float y1, float x2, float y2) {
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
}

// Per point: the bar from bottom to top, then caps across the value, the top and the bottom.
void draw_error_bars(const Line& l, const UnitMap& mx, const UnitMap& my, MarkerExtent e) {
    gl::stipple_off();
    const std::size_t n = common_length({&l.x_data, &l.y_data, &l.error_plus, &l.error_minus});
    if (n == 0) return;
    glBegin(GL_LINES);
    for (std::size_t k = 0; k < n; ++k) {
        const double y = l.y_data[k];
        const float px = mx(l.x_data[k]);
        const float top = my(y + l.error_plus[k]);
        const float bottom = my(y - l.error_minus[k]);
        const float mid = my(y);
        const float left = px - e.half_width, right = px + e.half_width;
        emit_segment(px, top, px, bottom);
        emit_segment(left, mid, right, mid);
        emit_segment(left, top, right, top);
        emit_segment(left, bottom, right, bottom);
    }
    glEnd();
}

// Multisampling switched off for a scope, when it was on.
class SingleSampled {
public:
    explicit SingleSampled(bool wanted) : switched_(wanted && glIsEnabled(GL_MULTISAMPLE)) {
        if (switched_) glDisable(GL_MULTISAMPLE);
    }
    ~SingleSampled() {
        if (switched_) glEnable(GL_MULTISAMPLE);
    }
    SingleSampled(const SingleSampled&) = delete;
    SingleSampled& operator=(const SingleSampled&) = delete;

private:
    bool switched_;
};

// The pixels of the box the line is drawn in.
struct BoxPixels {
    int w = 0, h = 0;
};

void draw_styled_geometry(const Line& l, const Axes& a, PixelGrid grid, BoxPixels box, std::size_t n,
                          PieceFilter& f) {
    const UnitMap mx = unit_map_x(a);
    const UnitMap my = unit_map_y(a);
    switch (l.kind) {
        case line_stairs: draw_steps(l, mx, my, n); break;
        case line_stem: draw_stems(l, mx, my, n); break;
        case line_quiver: draw_arrows(l, mx, my, box.w, box.h); break;
        case line_x_reference:
        case line_y_reference: draw_reference_lines(l, mx, my); break;
        default: {
            // A line with several points in every pixel column is a band of pixels that its
            // columns' extremes decide: the reduction draws exactly those pixels only when
            // they are rasterised whole, so such a line is drawn single-sampled, reduced or not.
            const SingleSampled whole_pixels(drawn_by_pixel_columns(l, n, grid));
            // A line drawn whole goes where its new pieces go.
            f.take_new();
            if (draw_reduced_polyline(l, a, grid)) break;
            // A stipple pattern runs along the whole strip: only a solid one is drawn in pieces.
            if (f.all() || n == 0 || stipple_pattern(l.line_style) != 0) {
                draw_polyline(l, mx, my, n);
                break;
            }
            const std::size_t first_new_segment = f.new_from() > 0 ? f.new_from() - 1 : 0;
            f.take_old();
            draw_polyline_pieces(l, mx, my, 0, first_new_segment, f);
            f.take_new();
            draw_polyline_pieces(l, mx, my, first_new_segment, n - 1, f);
            break;
        }
    }
}

// Arrows and reference lines mark no points.
bool marks_points(const Line& l) { return l.kind == line_plain || l.kind == line_stairs || l.kind == line_stem; }

// unit: the marker extent of size 1.
void draw_line_2d(const Line& l, const Axes& a, MarkerExtent unit, PixelGrid grid, BoxPixels box, PieceFilter& f) {
    const MarkerExtent e{unit.half_width * l.marker_size, unit.half_height * l.marker_size};
    const UnitMap mx = unit_map_x(a);
    const UnitMap my = unit_map_y(a);
    const std::size_t n = common_length({&l.x_data, &l.y_data});
    if (l.line_style != "none") {
        // An unknown style keeps whatever stipple the previous drawing left.
        if (const auto pattern = stipple_pattern(l.line_style)) gl::stipple(*pattern);
        draw_styled_geometry(l, a, grid, box, n, f);
    }
    if (l.marker != "none" && marks_points(l)) {
        if (draws_point_styles(l)) draw_point_styled_markers(l, mx, my, n, unit);
        else draw_markers(l, mx, my, n, e, f);
    }
    if (l.errorbar != 0) draw_error_bars(l, mx, my, e);
    f.take_new();
}

// Styles, markers and error bars belong to two dimensions; the stipple is left alone.
void draw_line_3d(const Line& l, const Axes& a) {
    const CubeMap mx = cube_map_x(a);
    const CubeMap my = cube_map_y(a);
    const CubeMap mz = cube_map_z(a);
    const std::size_t n = common_length({&l.x_data, &l.y_data, &l.z_data});
    if (n == 0) return;
    glBegin(GL_LINE_STRIP);
    for (std::size_t k = 0; k < n; ++k) glVertex3d(mx(l.x_data[k]), my(l.y_data[k]), mz(l.z_data[k]));
    glEnd();
}

// A reference line's label sits this many pixels inside the box, beside the line.
constexpr float label_inset = 3;

// A distance in whole pixels, rounded up. Any size a scene can set reaches this far: one
// that is not a number, or beyond every window, reaches everywhere (sums of a few stay ints).
int whole_pixels(double distance) {
    constexpr double everywhere = 1 << 24;
    const double d = std::fabs(distance);
    return d < everywhere ? static_cast<int>(std::ceil(d)) : static_cast<int>(everywhere);
}

}  // namespace

int stroke_pixel_reach(const Line& l, double pixels_per_point) {
    // Within its width (at least a pixel), and a pixel more for the rounding.
    return whole_pixels(std::max(1.0, l.line_width * pixels_per_point)) + 2;
}

std::array<int, 2> marker_pixel_reach(const Line& l, const Axes& a, int window_w, int window_h, double pixels_per_point) {
    if (l.marker == "none") return {0, 0};
    // As the drawing sizes them (MarkerExtent of draw_line), a pixel more for the rounding.
    const double size = l.marker_size * pixels_per_point;
    const auto reach = [&](int box, int window) {
        return window > 0 ? whole_pixels(size * box / window) + 1 : 0;
    };
    return {reach(box_pixel_width(a, window_w), window_w), reach(box_pixel_height(a, window_h), window_h)};
}

int pixel_reach(const Line& l, double pixels_per_point) {
    // Marker outlines lie within the marker size of their point.
    const double markers = l.marker != "none" ? l.marker_size * pixels_per_point : 0.0;
    return stroke_pixel_reach(l, pixels_per_point) + whole_pixels(markers);
}

// Each label in the line's colour, along its line where the limits show it: up a vertical
// line, ending near the top, on its left; along a horizontal one, ending near the right,
// above it.
void Plotter::draw_reference_labels(const Line& l, const Axes& a) {
    const bool vertical = l.kind == line_x_reference;
    if (!vertical && l.kind != line_y_reference) return;
    const float w = static_cast<float>(box_pixel_width(a, window_w)), h = static_cast<float>(box_pixel_height(a, window_h));
    if (w <= 0 || h <= 0) return;
    const UnitMap m = vertical ? unit_map_x(a) : unit_map_y(a);
    for (const double v : vertical ? l.x_data : l.y_data) {
        const float at = m(v);
        if (!std::isfinite(v) || !(at >= 0 && at <= 1)) continue;
        if (vertical) {
            glRasterPos2f(at - label_inset / w, 1 - label_inset / h);
            draw_glyphs(l.label, {.angle = 90, .h = HAlign::right, .v = VAlign::bottom});
        } else {
            glRasterPos2f(1 - label_inset / w, at + label_inset / h);
            draw_glyphs(l.label, {.h = HAlign::right, .v = VAlign::bottom});
        }
    }
}

void Plotter::draw_line() {
    const Line* l = current_line_record();
    const Axes* a = current_axes_record();
    if (!l || !a) return;
    if (debug) std::printf("mode: %d handle: %4d Line \n", mode, l->handle);
    const Color rgb = color_spec_to_rgb(l->color);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    gl::line_width(l->line_width);
    gl::point_size(l->line_width);
    // Marker sizes are in points too (marker_pixel_reach follows this sizing).
    const MarkerExtent unit{per_pixel(gl::pixels_per_point, window_w), per_pixel(gl::pixels_per_point, window_h)};
    if (a->view_type == view_2d) {
        PieceFilter pieces(redrawn_area, *a, window_w, window_h, *l, current_line,
                           common_length({&l->x_data, &l->y_data}));
        if (pieces.none()) return;
        draw_line_2d(*l, *a, unit, reduction_grid(*this, *a), {box_pixel_width(*a, window_w), box_pixel_height(*a, window_h)},
                     pieces);
        if (!l->label.empty()) draw_reference_labels(*l, *a);
    }
    else if (a->view_type == view_3d) draw_line_3d(*l, *a);
}

}  // namespace liveplot

// The legend: a framed box at a corner of the plotting area with one row per named child.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/mapping.h"
#include "draw/marker_drawing.h"
#include "draw/tick_label.h"
#include "style/style_codes.h"
#include "text/layout.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace liveplot {

namespace {

// Geometry in window pixels.
constexpr float frame_gap = 6;        // plotting-area frame to legend box
constexpr float padding = 4;          // box to its rows
constexpr float row_pitch = 16;
constexpr float sample_length = 28;   // the line sample; a square sample sits at its middle
constexpr float square_side = 10;
constexpr float sample_to_name = 6;
constexpr float baseline_below_centre = 4;


struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // window points (pixels at scale 1), origin bottom-left
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The plotting area: the box of a 2-D axes, the cell of a 3-D one.
Rect plotting_area(const Axes& a, float w, float h) {
    if (a.view_type == view_3d) return {a.cell_x * w, a.cell_y * h, a.cell_w * w, a.cell_h * h};
    return {a.position_x * w, a.position_y * h, a.position_w * w, a.position_h * h};
}

// Children of the axes with a name, in creation order, as handles.
std::vector<int> named_children(const Plotter& p, const Axes& a) {
    std::vector<int> named;
    for (const int child : a.children) {
        const auto index = static_cast<std::size_t>(index_of(child));
        const std::string* name = nullptr;
        switch (static_cast<ObjectKind>(kind_of(child))) {
            case ObjectKind::Line: if (index < p.line_list.size()) name = &p.line_list[index].display_name; break;
            case ObjectKind::Surface: if (index < p.surface_list.size()) name = &p.surface_list[index].display_name; break;
            case ObjectKind::Patch: if (index < p.patch_list.size()) name = &p.patch_list[index].display_name; break;
            default: break;
        }
        if (name && !name->empty()) named.push_back(child);
    }
    return named;
}

const std::string& name_of(const Plotter& p, int handle) {
    const auto index = static_cast<std::size_t>(index_of(handle));
    switch (static_cast<ObjectKind>(kind_of(handle))) {
        case ObjectKind::Line: return p.line_list[index].display_name;
        case ObjectKind::Surface: return p.surface_list[index].display_name;
        default: return p.patch_list[index].display_name;
    }
}

// Names are set as the axes' other labels are.
TextLook name_look(const Axes& a) { return {.markup = reads_markup(a.interpreter)}; }

float name_width(std::string_view s, const TextLook& look) { return text::text_width(s, look); }

// The longest start of s, in whole characters, that fits in `room` pixels.
std::string fitting_start(std::string_view s, float room, const TextLook& look) {
    if (name_width(s, look) <= room) return std::string(s);
    const std::u32string chars = text::decode_utf8(s);
    std::size_t lo = 0, hi = chars.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (name_width(text::encode_utf8(chars.substr(0, mid)), look) <= room) lo = mid;
        else hi = mid - 1;
    }
    return text::encode_utf8(chars.substr(0, lo));
}

// Box size for the named rows that fit in the area; zero rows when none fits.
struct Layout {
    float w = 0, h = 0;
    std::size_t rows = 0;
    float name_room = 0;
};

Layout layout(const Plotter& p, const std::vector<int>& named, const Rect& area, const TextLook& look) {
    Layout l;
    const float fixed = 2 * padding + sample_length + sample_to_name;
    const float max_w = area.w - 2 * frame_gap;
    const float max_h = area.h - 2 * frame_gap - 2 * padding;
    if (max_w <= fixed || max_h < row_pitch) return l;
    float widest = 0;
    for (const int h : named) widest = std::max(widest, name_width(name_of(p, h), look));
    l.w = std::min(max_w, fixed + widest);
    l.name_room = l.w - fixed;
    l.rows = std::min(named.size(), static_cast<std::size_t>(max_h / row_pitch));
    l.h = 2 * padding + static_cast<float>(l.rows) * row_pitch;
    return l;
}

Rect box_at(const std::string& corner, const Rect& area, const Layout& l) {
    const bool west = corner == "NorthWest" || corner == "SouthWest";
    const bool south = corner == "SouthEast" || corner == "SouthWest";
    const float x = west ? area.x + frame_gap : area.x + area.w - frame_gap - l.w;
    const float y = south ? area.y + frame_gap : area.y + area.h - frame_gap - l.h;
    return {x, y, l.w, l.h};
}

// Data points of the axes' lines and patches inside a box of a 2-D axes.
std::size_t points_inside(const Plotter& p, const Axes& a, const Rect& box, float W, float H) {
    const UnitMap mx = unit_map_x(a), my = unit_map_y(a);
    const double x0 = a.position_x * W, y0 = a.position_y * H, w = a.position_w * W, h = a.position_h * H;
    std::size_t count = 0;
    const auto tally = [&](const Sequence& xs, const Sequence& ys) {
        const std::size_t n = std::min(xs.size(), ys.size());
        for (std::size_t k = 0; k < n; ++k)
            if (box.contains(static_cast<float>(x0 + w * mx.fraction(xs[k])), static_cast<float>(y0 + h * my.fraction(ys[k]))))
                ++count;
    };
    for (const int child : a.children) {
        const auto index = static_cast<std::size_t>(index_of(child));
        if (kind_of(child) == static_cast<int>(ObjectKind::Line) && index < p.line_list.size()) {
            tally(p.line_list[index].x_data, p.line_list[index].y_data);
        } else if (kind_of(child) == static_cast<int>(ObjectKind::Patch) && index < p.patch_list.size()) {
            const Patch& patch = p.patch_list[index];
            for (std::size_t i = 0; i < std::min(patch.x_data.size(), patch.y_data.size()); ++i)
                tally(patch.x_data[i], patch.y_data[i]);
        }
    }
    return count;
}

// "Best": the corner covering the fewest data points, the earlier corner on a tie.
// A 3-D axes has no flat data positions to weigh, so it takes the default corner.
std::string corner_of(const Plotter& p, const Axes& a, const Rect& area, const Layout& l, float W, float H) {
    if (a.legend_location != "Best") return a.legend_location;
    static const std::string corners[] = {"NorthEast", "NorthWest", "SouthEast", "SouthWest"};
    if (a.view_type != view_2d) return corners[0];
    std::string best = corners[0];
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (const std::string& c : corners) {
        const std::size_t n = points_inside(p, a, box_at(c, area, l), W, H);
        if (n < fewest) {
            fewest = n;
            best = c;
        }
    }
    return best;
}

// The frame cycle's figure-normalised view takes pixels through these.
struct ToFigure {
    float sx, sy;
    void vertex(float x, float y) const { glVertex2f(x * sx, y * sy); }
};

void filled_rect(const ToFigure& f, const Rect& r) {
    glBegin(GL_QUADS);
    f.vertex(r.x, r.y);
    f.vertex(r.x + r.w, r.y);
    f.vertex(r.x + r.w, r.y + r.h);
    f.vertex(r.x, r.y + r.h);
    glEnd();
}

void outlined_rect(const ToFigure& f, const Rect& r) { draw_box(r.x * f.sx, r.y * f.sy, r.w * f.sx, r.h * f.sy); }

void set_color(const Color& c) { glColor3f(c[0], c[1], c[2]); }

void line_sample(const Line& l, const ToFigure& f, float x, float y) {
    set_color(color_spec_to_rgb(l.color));
    gl::line_width(l.line_width);
    gl::point_size(l.line_width);
    if (l.line_style != "none") {
        if (const auto pattern = stipple_pattern(l.line_style)) gl::stipple(*pattern);
        glBegin(GL_LINE_STRIP);
        f.vertex(x, y);
        f.vertex(x + sample_length, y);
        glEnd();
    }
    draw_marker_at(l, (x + sample_length / 2) * f.sx, y * f.sy, {l.marker_size * f.sx, l.marker_size * f.sy});
    gl::stipple_off();
}

Rect square_at(float x, float y) {
    return {x + (sample_length - square_side) / 2, y - square_side / 2, square_side, square_side};
}

void patch_sample(const Patch& patch, const ToFigure& f, float x, float y) {
    const Rect square = square_at(x, y);
    if (patch.face_color != "none") {
        set_color(color_spec_to_rgb(patch.face_color));
        filled_rect(f, square);
    }
    if (patch.edge_color != "none") {
        set_color(color_spec_to_rgb(patch.edge_color));
        gl::line_width(patch.line_width);
        outlined_rect(f, square);
    }
}

}  // namespace

void Plotter::draw_legend() {
    const Axes* a = current_axes_record();
    if (!a || a->legend_on == 0 || a->view_type == view_colorbar || window_w <= 0 || window_h <= 0) return;
    const std::vector<int> named = named_children(*this, *a);
    if (named.empty()) return;
    // Laid out in points, so that the box, its samples and its names grow together with the scale.
    const float W = static_cast<float>(window_w) / gl::pixels_per_point, H = static_cast<float>(window_h) / gl::pixels_per_point;
    const Rect area = plotting_area(*a, W, H);
    const TextLook look = name_look(*a);
    const Layout l = layout(*this, named, area, look);
    if (l.rows == 0) return;
    const Rect box = box_at(corner_of(*this, *a, area, l, W, H), area, l);
    const ToFigure f{1.0f / W, 1.0f / H};

    // At the front of the depth range: over the data, on screen and in the export's depth sort.
    glDepthRange(0, 0);
    gl::unit_square_view(0, 0, window_w, window_h);
    gl::stipple_off();
    glColor3f(1, 1, 1);
    filled_rect(f, box);
    glColor3f(0, 0, 0);
    gl::line_width(1);
    outlined_rect(f, box);
    const Color middle = value_to_color(0.5, 0, 1);
    for (std::size_t r = 0; r < l.rows; ++r) {
        const int handle = named[r];
        const auto index = static_cast<std::size_t>(index_of(handle));
        const float x = box.x + padding;
        const float y = box.y + box.h - padding - row_pitch * (static_cast<float>(r) + 0.5f);
        switch (static_cast<ObjectKind>(kind_of(handle))) {
            case ObjectKind::Line: line_sample(line_list[index], f, x, y); break;
            case ObjectKind::Surface: set_color(middle); filled_rect(f, square_at(x, y)); break;
            default: patch_sample(patch_list[index], f, x, y); break;
        }
        const std::string name = fitting_start(name_of(*this, handle), l.name_room, look);
        draw_string_at((x + sample_length + sample_to_name) * f.sx, (y - baseline_below_centre) * f.sy, name, look);
    }
    glDepthRange(0, 1);
}

}  // namespace liveplot

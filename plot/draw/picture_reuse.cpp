// The window's last picture, kept in a framebuffer object: a frame whose figure did not
// change is a copy of it; a frame where lines only grew by appending is that copy with
// the figure drawn again inside rectangles around the new points; anything else is
// drawn whole. A stencil confines that drawing to the rectangles sample by sample (a
// scissor box alone lets multisampled edges reach the pixels beside it). A rectangle
// takes, in drawing order, every piece that reaches it from the first new piece in it
// on: its samples hold the full redraw's colours from all before (in the kept picture),
// and the rest paints them as a full redraw does. Where a string or a legend reaches
// (blended, or in front of later lines), the rectangle is cleared and takes everything,
// strings last (the kept picture's own: which ones yield depends on all drawn before).
// Outside, nothing that is drawn changed. So the picture is always a full redraw's.
#define GL_GLEXT_PROTOTYPES 1  // framebuffer objects, part of OpenGL since 3.0
#include "plotter.h"

#include "draw/layer_menu.h"
#include "draw/mapping.h"
#include "lines/line_internal.h"
#include "text/text_drawing.h"
#include "window/offscreen_context.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace liveplot {

namespace {

// Rectangles drawn again, at most: more of them are merged, since every piece drawn
// is tested against each.
constexpr std::size_t most_rectangles = 24;
// Beyond this share of the window, drawing everything once costs less.
constexpr double largest_share = 0.5;

// Window pixels x0 <= x < x1, y0 <= y < y1, from the bottom left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long long area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelRect joined(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect clipped(const PixelRect& r, const PixelRect& to) {
    return {std::max(r.x0, to.x0), std::max(r.y0, to.y0), std::min(r.x1, to.x1), std::min(r.y1, to.y1)};
}

// --- what the picture was drawn from ------------------------------------------------

GLint bound_draw_framebuffer() {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    return target;
}

GLint stencil_bits_of_target() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

GLint samples_of_target() {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

bool feedback_mode() {
    GLint render_mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &render_mode);
    return render_mode != GL_RENDER;
}

bool menu_shown(const Plotter& p) { return p.pointer_x <= layer_menu::shown_until_x; }

bool same_layer(const Layer& a, const Layer& b) {
    return a.handle == b.handle && a.visible == b.visible && a.name == b.name && a.children == b.children;
}

// Everything of an axes that its drawing reads (its children's data apart). Data ranges,
// the user's view and the following state show only through the limits compared here.
// A test notices when Axes gains a field, so that it is added here if drawing reads it.
bool same_drawing(const Axes& a, const Axes& b) {
    return a.handle == b.handle && a.azimuth == b.azimuth && a.elevation == b.elevation &&
           a.view_type == b.view_type && a.colorbar_cmap == b.colorbar_cmap && a.colorbar_parent == b.colorbar_parent &&
           a.axis_on == b.axis_on && a.grid_style == b.grid_style && a.line_width == b.line_width &&
           a.tick_dir == b.tick_dir && a.interpreter == b.interpreter && a.visible == b.visible &&
           a.x_grid == b.x_grid && a.y_grid == b.y_grid && a.z_grid == b.z_grid && a.children == b.children &&
           a.selected == b.selected && a.position_x == b.position_x && a.position_y == b.position_y &&
           a.position_w == b.position_w && a.position_h == b.position_h && a.cell_x == b.cell_x &&
           a.cell_y == b.cell_y && a.cell_w == b.cell_w && a.cell_h == b.cell_h && a.x_lim_min == b.x_lim_min &&
           a.x_lim_max == b.x_lim_max && a.y_lim_min == b.y_lim_min && a.y_lim_max == b.y_lim_max &&
           a.z_lim_min == b.z_lim_min && a.z_lim_max == b.z_lim_max && a.x_log == b.x_log && a.y_log == b.y_log &&
           a.y_reverse == b.y_reverse && a.x_ticks == b.x_ticks && a.y_ticks == b.y_ticks && a.z_ticks == b.z_ticks &&
           a.x_minor_ticks == b.x_minor_ticks && a.y_minor_ticks == b.y_minor_ticks &&
           a.tick_labels_on == b.tick_labels_on && a.camera_target == b.camera_target &&
           a.camera_up == b.camera_up && a.title == b.title && a.x_label == b.x_label && a.y_label == b.y_label &&
           a.c_lim_min == b.c_lim_min && a.c_lim_max == b.c_lim_max && a.legend_on == b.legend_on &&
           a.legend_location == b.legend_location && a.font_size == b.font_size && a.font_weight == b.font_weight &&
           a.box_fit.done == b.box_fit.done && a.box_fit.given == b.box_fit.given &&
           a.box_fit.fitted == b.box_fit.fitted && a.x_time == b.x_time && a.x_time_labels == b.x_time_labels &&
           a.x_time_context == b.x_time_context && a.y2_on == b.y2_on && a.y2_lim_min == b.y2_lim_min &&
           a.y2_lim_max == b.y2_lim_max && a.y2_log == b.y2_log && a.y2_ticks == b.y2_ticks &&
           a.y2_minor_ticks == b.y2_minor_ticks && a.y2_label == b.y2_label;
}

// Lines whose every change is counted: plain polylines of x and y on the left y axis,
// without error bars, per-point sizes or colours, or a stream behind them.
bool counted(const Line& l) {
    return l.kind == line_plain && l.y_axis == 0 && l.errorbar == 0 && l.marker_sizes.empty() &&
           l.marker_colors.empty() && l.z_data.empty() && !l.stream;
}

std::size_t points_of(const Line& l) { return std::min(l.x_data.size(), l.y_data.size()); }

// What the picture keeps of a line: its data's change count, its points and its look.
KeptPicture::LineState state_of(const Line& l) {
    return {l.data_changes, points_of(l), l.color, l.line_style, l.line_width, l.marker, l.marker_size,
            l.marker_edge_color, l.marker_face_color, l.display_name};
}

// The look of a line as its drawing and its legend row read it (a plain line's).
bool same_look(const Line& l, const KeptPicture::LineState& s) {
    return l.color == s.color && l.line_style == s.line_style && l.line_width == s.line_width &&
           l.marker == s.marker && l.marker_size == s.marker_size && l.marker_edge_color == s.marker_edge_color &&
           l.marker_face_color == s.marker_face_color && l.display_name == s.display_name;
}

// --- where a grown line changed the picture ------------------------------------------

// The axes box in window pixels, as the 2-D axes drawing sets its viewport.
PixelRect box_of(const Axes& a, int window_w, int window_h) {
    const int x = box_pixel_x(a, window_w), y = box_pixel_y(a, window_h);
    return {x, y, x + box_pixel_width(a, window_w), y + box_pixel_height(a, window_h)};
}

PixelRect widened(const PixelRect& r, int margin) {
    return {r.x0 - margin, r.y0 - margin, r.x1 + margin, r.y1 + margin};
}

// Pixels the points from `first` on can touch (with the segment that joins them to the
// point before); the whole box when one is not finite.
PixelRect rect_of_points(const Line& l, const Axes& a, std::size_t first, std::size_t n, int window_w, int window_h,
                         double scale) {
    const PixelRect box = box_of(a, window_w, window_h);
    const int reach = pixel_reach(l, scale);
    const int stroke = stroke_pixel_reach(l, scale);
    const std::array<int, 2> marker = marker_pixel_reach(l, a, window_w, window_h, scale);
    const UnitMap mx = unit_map_x(a), my = unit_map_y(a);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t k = first; k < n; ++k) {
        const double x = box.x0 + mx.fraction(l.x_data[k]) * (box.x1 - box.x0);
        const double y = box.y0 + my.fraction(l.y_data[k]) * (box.y1 - box.y0);
        if (!std::isfinite(x) || !std::isfinite(y)) return widened(box, reach);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Far beyond the box the coordinates are clipped before they reach an int.
    const auto limit = [](double v, int lo, int hi) { return static_cast<int>(std::clamp(v, double(lo), double(hi))); };
    const PixelRect around = widened(box, reach);
    const PixelRect points{limit(std::floor(x0), around.x0, around.x1), limit(std::floor(y0), around.y0, around.y1),
                           limit(std::ceil(x1), around.x0, around.x1), limit(std::ceil(y1), around.y0, around.y1)};
    return clipped({points.x0 - stroke - marker[0], points.y0 - stroke - marker[1], points.x1 + stroke + marker[0],
                    points.y1 + stroke + marker[1]},
                   around);
}

// Joins the rectangles whose joint box is no larger than the two (they may overlap: the
// stencil marks their union), then the pair that grows least, until few are left.
void merge(std::vector<PixelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (joined(rects[i], rects[j]).area() <= rects[i].area() + rects[j].area()) {
                    rects[i] = joined(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    while (rects.size() > most_rectangles) {
        std::size_t best_i = 0, best_j = 1;
        long long best_growth = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth = joined(rects[i], rects[j]).area() - rects[i].area() - rects[j].area();
                if (best_growth < 0 || growth < best_growth) {
                    best_growth = growth;
                    best_i = i;
                    best_j = j;
                }
            }
        rects[best_i] = joined(rects[best_i], rects[best_j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
        merge(rects);  // the joined one may now overlap others
    }
}

// --- copies between the window and the kept picture ----------------------------------

void clear_gl_errors() {
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Gives the kept picture storage like the target's (size and samples) in this context.
// The colour format of the kept picture: with alpha only when the target has it (a
// window without alpha copies to and from storage without it in about half the time).
GLenum format_for_target() {
    GLint alpha = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

GLenum stored_format(const KeptPicture& k) {
    GLint format = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, k.color);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return static_cast<GLenum>(format);
}

bool make_storage(KeptPicture& k, const void* context, int width, int height, int samples, GLenum format) {
    if (k.framebuffer != 0 && k.context == context && k.width == width && k.height == height && k.samples == samples &&
        stored_format(k) == format)
        return true;
    if (k.framebuffer == 0 || k.context != context) {
        // Names of another context died with it (or belong to it): new ones here.
        glGenFramebuffers(1, &k.framebuffer);
        glGenRenderbuffers(1, &k.color);
        k.context = context;
    }
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    clear_gl_errors();
    glBindRenderbuffer(GL_RENDERBUFFER, k.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, k.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, k.color);
    const bool made = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    k.width = made ? width : 0;
    k.height = made ? height : 0;
    k.samples = samples;
    return made;
}

// Copies the rectangles from one framebuffer to the other (the target is read through
// its draw buffer); bindings, read buffer and scissor test are as they were afterwards.
// False when the driver refused (the formats or sample counts of the two differ).
bool copy(GLuint from, GLuint to, const std::vector<PixelRect>& rects) {
    GLint draw = 0, read = 0, read_buffer = 0, draw_buffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    clear_gl_errors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glGetIntegerv(GL_READ_BUFFER, &read_buffer);
    // The window's picture is in the buffer it draws into (its back buffer).
    if (from == static_cast<GLuint>(draw)) glReadBuffer(static_cast<GLenum>(draw_buffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    for (const PixelRect& r : rects)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const bool copied = glGetError() == GL_NO_ERROR;
    glReadBuffer(static_cast<GLenum>(read_buffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return copied;
}

// Where drawing reaches a string's glyphs: its box, and beyond it as far as glyphs may
// overhang their advance and blend a pixel further.
float string_margin(const std::array<float, 4>& box) { return 4 + (box[3] - box[1]) / 2; }

bool string_meets(const std::array<float, 4>& box, const PixelRect& r) {
    return RedrawnArea::reaches({r.x0, r.y0, r.x1, r.y1}, box[0], box[1], box[2], box[3], string_margin(box));
}

bool meet(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// A rectangle drawn again, and the line (list index) whose new pieces it takes first,
// with that line's place in the drawing order; one that was cleared takes everything
// (order -1).
struct Redrawn {
    PixelRect rect;
    long order = -1;
    int line = -1;
};

// What a frame draws again: the rectangles in the order in which the drawing reaches
// them, and per line its first new point.
struct Changes {
    std::vector<Redrawn> rects;
    PixelRect bounds;  // around all of them
    std::vector<std::size_t> new_from;
};

// The stencil value of the samples around the rectangles: no rectangle takes them.
constexpr GLint taken_by_none = 255;

// While alive: the rectangles' depth is cleared as a redraw clears the window (and their
// colour, for those that take everything), each is marked in the stencil by its place,
// and drawing reaches only the samples of the rectangles taking it (RedrawnArea::take).
// The scissor and stencil state of the program, and its clear colour, are given back at
// the end.
class ConfinedToRectangles {
public:
    ConfinedToRectangles(const Changes& changes, const PixelRect& window) {
        glPushAttrib(GL_SCISSOR_BIT | GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
        const std::vector<Redrawn>& rects = changes.rects;
        const PixelRect& bounds = changes.bounds;
        glEnable(GL_SCISSOR_TEST);
        glStencilMask(~0u);
        // Unmarked around them, as far as a multisampled edge reaches past the scissor box.
        scissor(clipped(widened(bounds, 3), window));
        glClearStencil(taken_by_none);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearColor(1, 1, 1, 0);
        // The cleared ones last: where they overlap another, everything is drawn again.
        for (const bool cleared : {false, true})
            for (std::size_t i = 0; i < rects.size(); ++i) {
                if ((rects[i].order < 0) != cleared) continue;
                glClearStencil(static_cast<GLint>(i + 1));
                scissor(rects[i].rect);
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (cleared ? GL_COLOR_BUFFER_BIT : 0));
            }
        // The scissor box spares the rasteriser the rest of the window; it reaches a pixel
        // beyond the rectangles, since a multisampled edge may miss samples of its last row.
        scissor(clipped(widened(bounds, 1), window));
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    ~ConfinedToRectangles() { glPopAttrib(); }
    ConfinedToRectangles(const ConfinedToRectangles&) = delete;
    ConfinedToRectangles& operator=(const ConfinedToRectangles&) = delete;

private:
    static void scissor(const PixelRect& r) { glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0); }
};

// The area drawing tests its pieces against while alive; the cleared rectangles take
// what is drawn from the start.
class RedrawnWhileAlive {
public:
    RedrawnWhileAlive(RedrawnArea& area, const Changes& changes) : area_(area) {
        std::size_t cleared = 0;
        for (const Redrawn& r : changes.rects) {
            area_.rects.push_back({r.rect.x0, r.rect.y0, r.rect.x1, r.rect.y1});
            area_.first_lines.push_back(r.line);
            cleared += r.order < 0;
        }
        const PixelRect& b = changes.bounds;
        area_.bounds = {b.x0, b.y0, b.x1, b.y1};
        area_.new_from = changes.new_from;
        area_.take(cleared);
    }
    ~RedrawnWhileAlive() {
        area_.rects.clear();
        area_.first_lines.clear();
        area_.new_from.clear();
        area_.taking = 0;
    }
    RedrawnWhileAlive(const RedrawnWhileAlive&) = delete;
    RedrawnWhileAlive& operator=(const RedrawnWhileAlive&) = delete;

private:
    RedrawnArea& area_;
};

// Each line's place in the drawing order (figure, visible layers, axes, children); -1
// for lines that are not drawn.
std::vector<long> drawing_order(Plotter& p) {
    std::vector<long> order(p.line_list.size(), -1);
    const Figure* fig = p.current_figure_record();
    if (!fig) return order;
    long next = 0;
    const auto index = [](int handle) { return static_cast<std::size_t>(index_of(handle)); };
    for (const int layer : fig->children) {
        if (kind_of(layer) != static_cast<int>(ObjectKind::Layer) || index(layer) >= p.layer_list.size()) continue;
        const Layer& l = p.layer_list[index(layer)];
        if (l.visible == 0) continue;
        for (const int axes : l.children) {
            if (kind_of(axes) != static_cast<int>(ObjectKind::Axes) || index(axes) >= p.axes_list.size()) continue;
            for (const int child : p.axes_list[index(axes)].children)
                if (kind_of(child) == static_cast<int>(ObjectKind::Line) && index(child) < order.size())
                    order[index(child)] = next++;
        }
    }
    return order;
}

// Whether a rectangle must be cleared and take everything: a string (blended over what
// lies beneath) or a legend (drawn in front of the later axes' lines) reaches it.
bool takes_everything(const Plotter& p, const PixelRect& r) {
    const KeptPicture& k = p.kept_picture;
    for (std::size_t i = 0; i < k.strings.size() && i < k.string_boxes.size(); ++i)
        if (string_meets(k.string_boxes[i], r)) return true;
    for (const Axes& a : p.axes_list)
        if (a.legend_on != 0 && meet(widened(box_of(a, p.window_w, p.window_h), 2), r)) return true;
    return false;
}

// Where the figure changed since its kept picture: no rectangle when nothing did; none
// at all (nullopt) when it must be drawn whole.
std::optional<Changes> changed_rectangles(Plotter& p) {
    const KeptPicture& k = p.kept_picture;
    if (!p.reuse_pictures || !k.valid || p.capturing_export != 0 || feedback_mode()) return std::nullopt;
    if (k.context != current_gl_context() || k.width != p.window_w || k.height != p.window_h ||
        k.target != bound_draw_framebuffer() || k.samples != samples_of_target() ||
        k.allocations != p.allocation_passes || k.scale != p.scale || menu_shown(p) != k.menu_shown ||
        !p.on_screen_aids_idle())
        return std::nullopt;
    // The drawing is confined to the rectangles by the stencil.
    if (stencil_bits_of_target() == 0) return std::nullopt;
    // Surfaces, patches and texts do not count their changes yet.
    if (!p.surface_list.empty() || !p.patch_list.empty() || !p.text_list.empty()) return std::nullopt;
    if (p.layer_list.size() != k.layers.size() || p.axes_list.size() != k.axes.size() ||
        p.line_list.size() != k.lines.size())
        return std::nullopt;
    for (std::size_t i = 0; i < p.layer_list.size(); ++i)
        if (!same_layer(p.layer_list[i], k.layers[i])) return std::nullopt;
    Changes changes;
    changes.new_from.resize(p.line_list.size());
    for (std::size_t i = 0; i < p.line_list.size(); ++i) changes.new_from[i] = points_of(p.line_list[i]);
    const std::vector<long> order = drawing_order(p);
    std::vector<Redrawn> grown;  // the new pieces of each line that grew
    const PixelRect window{0, 0, p.window_w, p.window_h};
    for (std::size_t i = 0; i < p.axes_list.size(); ++i) {
        const Axes& a = p.axes_list[i];
        if (a.view_type != view_2d || !same_drawing(a, k.axes[i])) return std::nullopt;
        for (const int child : a.children) {
            const auto index = static_cast<std::size_t>(index_of(child));
            if (kind_of(child) != static_cast<int>(ObjectKind::Line) || index >= p.line_list.size()) continue;
            const Line& l = p.line_list[index];
            const KeptPicture::LineState& before = k.lines[index];
            if (!counted(l) || !same_look(l, before)) return std::nullopt;
            if (l.data_changes == before.data_changes) continue;
            const std::size_t n = points_of(l);
            // One change of the data that kept every point drawn and added more: an append.
            const bool appended = l.data_changes == before.data_changes + 1 &&
                                  l.history.kept_points == before.points && n > before.points;
            // The best corner of a legend follows the data.
            if (!appended || (a.legend_on != 0 && a.legend_location == "Best") || order[index] < 0) return std::nullopt;
            changes.new_from[index] = before.points;
            PixelRect r;
            // A line drawn from its columns' extremes may change anywhere along its last run.
            if (drawn_by_pixel_columns(l, n, reduction_grid(p, a))) {
                r = widened(box_of(a, p.window_w, p.window_h), pixel_reach(l, p.scale));
                changes.new_from[index] = 0;
            } else {
                r = rect_of_points(l, a, before.points > 0 ? before.points - 1 : 0, n, p.window_w, p.window_h, p.scale);
            }
            r = clipped(r, window);
            if (!r.empty()) grown.push_back({r, order[index], static_cast<int>(index)});
        }
    }
    std::vector<PixelRect> rects;
    for (const Redrawn& g : grown) rects.push_back(g.rect);
    merge(rects);
    long long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    if (static_cast<double>(area) > largest_share * static_cast<double>(window.area())) return std::nullopt;
    // Each takes what is drawn from the first new piece that reaches it on.
    if (!rects.empty()) changes.bounds = rects.front();
    for (const PixelRect& r : rects) {
        changes.bounds = joined(changes.bounds, r);
        Redrawn first{r, -1, -1};
        if (!takes_everything(p, r))
            for (const Redrawn& g : grown)
                if (meet(g.rect, r) && (first.line < 0 || g.order < first.order)) first = {r, g.order, g.line};
        changes.rects.push_back(first);
    }
    std::stable_sort(changes.rects.begin(), changes.rects.end(),
                     [](const Redrawn& a, const Redrawn& b) { return a.order < b.order; });
    return changes;
}

}  // namespace

void RedrawnArea::take(std::size_t count) {
    taking = count;
    // A sample of the rectangle at place i is marked i + 1.
    glStencilFunc(GL_GEQUAL, static_cast<GLint>(count), static_cast<GLuint>(taken_by_none));
}

std::vector<QueuedText> KeptPicture::strings_meeting(const RedrawnArea& area) const {
    std::vector<QueuedText> meeting;
    for (std::size_t i = 0; i < strings.size() && i < string_boxes.size(); ++i) {
        const auto& b = string_boxes[i];
        if (area.meets(b[0], b[1], b[2], b[3], string_margin(b), true)) meeting.push_back(strings[i]);
    }
    return meeting;
}

bool Plotter::draw_over_kept_picture() {
    const auto changes = changed_rectangles(*this);
    if (!changes) return false;
    const auto target = static_cast<GLuint>(bound_draw_framebuffer());
    if (!copy(kept_picture.framebuffer, target, {{0, 0, window_w, window_h}})) {
        kept_picture.valid = false;
        return false;
    }
    if (!changes->rects.empty()) {
        std::vector<PixelRect> rects;
        for (const Redrawn& r : changes->rects) rects.push_back(r.rect);
        {
            const ConfinedToRectangles confined(*changes, {0, 0, window_w, window_h});
            const RedrawnWhileAlive redrawn(redrawn_area, *changes);
            draw_figure_contents();
        }
        if (!copy(target, kept_picture.framebuffer, rects)) {
            kept_picture.valid = false;
            return true;  // the frame is drawn; the next one starts again from nothing
        }
    }
    for (std::size_t i = 0; i < line_list.size(); ++i)
        kept_picture.lines[i] = state_of(line_list[i]);
    ++kept_picture.reused_frames;
    return true;
}

void Plotter::keep_picture() {
    KeptPicture& k = kept_picture;
    if (!reuse_pictures || capturing_export != 0 || feedback_mode()) return;
    k.valid = false;
    // A picture with the zoom box, readout or tip in it is not one to draw over.
    if (!on_screen_aids_idle()) return;
    const GLint target = bound_draw_framebuffer();
    if (!make_storage(k, current_gl_context(), window_w, window_h, samples_of_target(), format_for_target())) return;
    if (!copy(static_cast<GLuint>(target), k.framebuffer, {{0, 0, window_w, window_h}})) return;
    k.valid = true;
    k.target = target;
    k.allocations = allocation_passes;
    k.scale = scale;
    k.menu_shown = menu_shown(*this);
    k.layers = layer_list;
    k.axes = axes_list;
    k.lines.resize(line_list.size());
    for (std::size_t i = 0; i < line_list.size(); ++i) k.lines[i] = state_of(line_list[i]);
    k.strings = text_queue.texts;
    k.string_boxes.clear();
    for (const QueuedText& q : k.strings) k.string_boxes.push_back(text::box_of(q));
}

}  // namespace liveplot

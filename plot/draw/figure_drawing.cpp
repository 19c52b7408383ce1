// The drawing walk: figure, visible layers, their axes and children; the layer menu.
#include "plotter.h"

#include "draw/gl_mirror.h"
#include "draw/axes_text.h"
#include "draw/layer_menu.h"
#include "draw/mapping.h"
#include "draw/tick_label.h"
#include "interact/navigation.h"
#include "lines/line_internal.h"
#include "text/export_text.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace liveplot {

namespace {

// The pointer readout: small text this many pixels inside the box's lower-right corner.
constexpr int readout_inset = 4;
constexpr int readout_size = 10;

// Whether gl2ps is capturing the picture for a file: the on-screen aids stay out of it.
bool exporting() {
    GLint options = 0;
    return gl2psGetOptions(&options) == GL2PS_SUCCESS;
}

void draw_strip(std::initializer_list<std::array<float, 2>> points) {
    glBegin(GL_LINE_STRIP);
    for (const auto& p : points) glVertex2f(p[0], p[1]);
    glEnd();
}

// Whether anything a 2-D axes draws apart from its strings (frame, ticks, children, the
// legend inside the box) can reach the redrawn area: its box, widened by the tick marks,
// a doubled frame and the reach of its lines.
bool reaches_redrawn_area(const Plotter& p, const Axes& a) {
    if (!p.redrawn_area.active() || a.view_type != view_2d) return true;
    double reach = tick_mark_length * std::max(p.window_w, p.window_h) + 2.0 * a.line_width * gl::pixels_per_point;
    for (const int child : a.children) {
        const auto index = static_cast<std::size_t>(index_of(child));
        if (kind_of(child) == static_cast<int>(ObjectKind::Line) && index < p.line_list.size())
            reach = std::max(reach, static_cast<double>(pixel_reach(p.line_list[index], gl::pixels_per_point)));
        else if (kind_of(child) != static_cast<int>(ObjectKind::Line))
            return true;  // only lines are known to stay near the box
    }
    const auto x = static_cast<float>(box_pixel_x(a, p.window_w)), y = static_cast<float>(box_pixel_y(a, p.window_h));
    return p.redrawn_area.meets(x, y, x + static_cast<float>(box_pixel_width(a, p.window_w)),
                                y + static_cast<float>(box_pixel_height(a, p.window_h)), static_cast<float>(std::ceil(reach)) + 3,
                                true);
}

}  // namespace

void Plotter::draw_figure() {
    const Figure* fig = current_figure_record();
    if (debug) std::printf("mode: %d handle: %4d Figure\n", mode, fig ? fig->handle : 0);
    if (fig && fig->visible != 0 && !draw_over_kept_picture()) {
        draw_figure_contents();
        keep_picture();
    }
    if (swap_buffers) glutSwapBuffers();
}

void Plotter::draw_figure_contents() {
    const Figure* fig = current_figure_record();
    if (!fig) return;
    const bool over_kept = redrawn_area.active();
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, window_w, window_h);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 3);
    if (!over_kept) {
        glClearColor(1, 1, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Equal depths pass, so later drawing lies on top as in the export; nearer 3-D parts still hide farther ones.
    glDepthFunc(GL_LEQUAL);
    text_queue.texts.clear();
    text_queue.occupied.clear();
    text_queue.open = true;
    text::begin_export_page();
    // Drawing moves the current records but never changes the lists.
    for (const int child : fig->children) {
        if (kind_of(child) != static_cast<int>(ObjectKind::Layer)) continue;
        current_layer = index_of(child);
        const Layer* l = current_layer_record();
        if (l && l->visible != 0) draw_layer();
    }
    // What follows the layers goes to every rectangle drawn again.
    if (over_kept) redrawn_area.take(redrawn_area.rects.size());
    if (on_screen_aids && !exporting()) draw_on_screen_aids();
    draw_layer_menu();
    text_queue.open = false;
    // Over the kept picture the strings are those of the whole picture it keeps (a
    // string's room, left out or not, depends on strings drawn before it anywhere).
    if (over_kept) text_queue.texts = kept_picture.strings_meeting(redrawn_area);
    draw_queued_strings();
    glFlush();
    glViewport(0, 0, window_w, window_h);
}

void Plotter::draw_layer() {
    const Layer* l = current_layer_record();
    if (!l) return;
    if (debug) std::printf("mode: %d handle: %4d Layer ( %s ) \n", mode, l->handle, l->name.c_str());
    for (const int child : l->children) {
        if (kind_of(child) != static_cast<int>(ObjectKind::Axes)) continue;
        current_axes = index_of(child);
        if (current_axes_record()) draw_axes();
    }
}

void Plotter::draw_axes() {
    const Axes* a = current_axes_record();
    if (!a) return;
    if (debug) std::printf("mode: %d handle: %4d Axes  #Children %d\n", mode, a->handle, static_cast<int>(a->children.size()));
    if (a->children.empty()) {
        if (a->view_type == view_colorbar) draw_colorbar();
        return;
    }
    if (!reaches_redrawn_area(*this, *a)) return;
    switch (a->view_type) {
        case view_2d: draw_axes_2d(); break;
        case view_3d: draw_axes_3d(); break;
        case view_colorbar: draw_colorbar(); break;
        default: break;
    }
    // Children are drawn in the view the decoration left; those of the right y axis
    // through its limits.
    Axes& axes = axes_list[static_cast<std::size_t>(current_axes)];
    const auto draw_on_its_y_axis = [&](const auto* record, void (Plotter::*draw)()) {
        if (!record) return;
        const RightAxisMapping right(axes, record->y_axis);
        (this->*draw)();
    };
    for (const int child : a->children) {
        const int index = index_of(child);
        switch (static_cast<ObjectKind>(kind_of(child))) {
            case ObjectKind::Line: current_line = index; draw_on_its_y_axis(current_line_record(), &Plotter::draw_line); break;
            case ObjectKind::Surface:
                current_surface = index;
                draw_on_its_y_axis(current_surface_record(), &Plotter::draw_surface);
                break;
            case ObjectKind::Text: current_text = index; if (current_text_record()) draw_text(); break;
            case ObjectKind::Patch: current_patch = index; draw_on_its_y_axis(current_patch_record(), &Plotter::draw_patch); break;
            default: break;
        }
    }
    draw_legend();
}

void Plotter::draw_on_screen_aids() {
    const gl::PixelsPerPoint points(scale);
    draw_zoom_box();
    draw_pointer_readout();
    update_data_tip();
    draw_data_tip();
}

bool Plotter::on_screen_aids_idle() {
    if (!on_screen_aids || exporting()) return true;
    if ((drag.button == GLUT_RIGHT_BUTTON && drag.moved != 0) || data_tip.pinned != 0) return false;
    // The readout, and any tip that is not pinned, show only over the box of 2-D axes.
    const auto p = nav::figure_point(pointer_x, pointer_y, window_w, window_h);
    const auto hit = p ? nav::axes_at(axes_list, *p, window_w, window_h) : std::nullopt;
    return !hit || hit->spot != nav::Spot::Box || axes_list[hit->index].view_type != view_2d;
}

void Plotter::draw_zoom_box() {
    if (drag.button != GLUT_RIGHT_BUTTON || drag.moved == 0) return;
    gl::window_pixel_view(window_w, window_h);
    glDisable(GL_LINE_STIPPLE);
    gl::line_width(1);
    glColor3f(0, 0, 0);
    const auto x0 = static_cast<float>(drag.start_x), y0 = static_cast<float>(drag.start_y);
    draw_box(x0, y0, static_cast<float>(drag.x) - x0, static_cast<float>(drag.y) - y0);
}

void Plotter::draw_pointer_readout() {
    const auto p = nav::figure_point(pointer_x, pointer_y, window_w, window_h);
    const auto hit = p ? nav::axes_at(axes_list, *p, window_w, window_h) : std::nullopt;
    if (!hit || hit->spot != nav::Spot::Box) return;
    const Axes& a = axes_list[hit->index];
    if (a.view_type != view_2d) return;
    const nav::Point data = nav::data_at(a, *p);
    std::string text = x_value_label(a, data.x) + ", " + y_value_label(a, data.y);
    if (a.y2_on != 0) text += " | " + y_value_label(a, nav::value_at(a.y2_lim_min, a.y2_lim_max, a.y2_log != 0, nav::box_fraction_y(a, *p)), 1);
    gl::window_pixel_view(window_w, window_h);
    glColor3f(0, 0, 0);
    const double right = (a.position_x + a.position_w) * window_w, bottom = (1 - a.position_y) * window_h;
    const double inset = readout_inset * gl::pixels_per_point;
    glRasterPos2d(right - inset, bottom - inset);
    // Values read with a common factor carry it as markup.
    draw_glyphs(text, {.size = readout_size, .h = HAlign::right, .markup = true});
}

void Plotter::draw_layer_menu() {
    if (pointer_x > layer_menu::shown_until_x) return;
    gl::window_pixel_view(window_w, window_h);
    gl::stipple_off();
    gl::line_width(2);
    glColor3f(0, 0, 1);
    for (std::size_t j = 0; j < layer_list.size(); ++j) {
        const Layer& l = layer_list[j];
        const float base = layer_menu::baseline(j);
        const float left = layer_menu::box_left, right = layer_menu::box_right, top = base - layer_menu::box_height;
        if (l.visible == 1 || l.visible == 0) draw_strip({{left, top}, {left, base}, {right, base}, {right, top}, {left, top}});
        if (l.visible == 1) draw_strip({{10, base - 12}, {9, base - 2}, {16, base - 10}});  // the tick
        glColor3f(0, 0, 1);
        glRasterPos2f(layer_menu::name_x, base - 3);
        draw_glyphs(l.name);
    }
}

}  // namespace liveplot

// The text around a two-dimensional axes box and the room it takes.
#include "draw/axes_text.h"

#include "draw/mapping.h"
#include "draw/time_ticks.h"
#include "text/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace liveplot {

namespace {

// The smallest part of its given size a box keeps, however much text surrounds it.
constexpr float smallest_box_part = 0.3f;

// A size in points, whole; one that is not a positive number reads as 12.
int points(float size) { return text::scaled_size(size, 1); }

// Height of a line of text in a look: capital height and descent.
float line_height(const TextLook& look) {
    const text::TextBlock b = text::lay_out("0", look);
    return b.ascent + b.descent;
}

// The fraction f of a side of `side` pixels, raised by the least steps that make it
// truncate to `pixels` whole pixels. It starts from the quotient, a float step or two
// short at most: stepping there from a far smaller f would take billions of steps.
float at_least(float f, float side, float pixels) {
    const float whole = std::floor(pixels);
    if (!(side > 0) || !std::isfinite(whole) || !std::isfinite(f)) return f;
    f = std::max(f, whole / side);
    for (int step = 0; step < 64 && std::floor(f * side) < whole; ++step)
        f = std::nextafter(f, std::numeric_limits<float>::max());
    return f;
}

// Calls f(key field, axes field) for every field of an axes that the room its text takes
// is measured from, beside its box: one list, so that the key compares and keeps exactly these.
template <class Key, class F>
void for_each_room_field(Key& k, const Axes& a, F f) {
    f(k.cell_x, a.cell_x), f(k.cell_y, a.cell_y), f(k.cell_w, a.cell_w), f(k.cell_h, a.cell_h);
    f(k.font_size, a.font_size), f(k.axis_on, a.axis_on), f(k.tick_labels_on, a.tick_labels_on);
    f(k.x_time, a.x_time), f(k.x_log, a.x_log), f(k.y_log, a.y_log), f(k.y2_on, a.y2_on), f(k.y2_log, a.y2_log);
    f(k.x_lim_min, a.x_lim_min), f(k.x_lim_max, a.x_lim_max), f(k.y_lim_min, a.y_lim_min);
    f(k.y_lim_max, a.y_lim_max), f(k.y2_lim_min, a.y2_lim_min), f(k.y2_lim_max, a.y2_lim_max);
    f(k.font_weight, a.font_weight), f(k.interpreter, a.interpreter), f(k.title, a.title);
    f(k.x_label, a.x_label), f(k.y_label, a.y_label), f(k.y2_label, a.y2_label);
    f(k.x_ticks, a.x_ticks), f(k.y_ticks, a.y_ticks), f(k.y2_ticks, a.y2_ticks);
    f(k.x_time_labels, a.x_time_labels), f(k.x_time_context, a.x_time_context);
}

bool room_unchanged(const Axes& a, int window_w, int window_h, double scale) {
    const TextRoomKey& k = a.box_fit.room;
    bool same = k.window_w == window_w && k.window_h == window_h && k.scale == scale;
    for_each_room_field(k, a, [&same](const auto& kept, const auto& now) { same = same && kept == now; });
    return same;
}

void set_box(Axes& a, const std::array<float, 4>& box) {
    a.position_x = box[0];
    a.position_y = box[1];
    a.position_w = box[2];
    a.position_h = box[3];
}

void keep_room(Axes& a, int window_w, int window_h, double scale) {
    TextRoomKey& k = a.box_fit.room;
    k.window_w = window_w;
    k.window_h = window_h;
    k.scale = scale;
    for_each_room_field(k, a, [](auto& kept, const auto& now) { kept = now; });
}

}  // namespace

AxesLooks axes_looks(const Axes& a) {
    const bool bold = a.font_weight == "bold";
    const bool markup = reads_markup(a.interpreter);
    const int size = points(a.font_size);
    // The title a little larger than the rest.
    const int title = points(static_cast<float>(size) * 1.1f);
    return {{.size = size, .bold = bold},
            {.size = size, .bold = bold, .markup = markup},
            {.size = title, .bold = bold, .markup = markup}};
}

TickLabels x_tick_labels(const Axes& a) {
    // A time axis made its clock-time labels with its ticks; the date or year they leave
    // out goes where a common factor would.
    if (a.x_time != time_off && a.x_time_labels.size() == a.x_ticks.size())
        return {.labels = a.x_time_labels, .factor = a.x_time_context};
    return format_tick_labels(a.x_ticks, a.x_log != 0 && spans_a_decade(a.x_lim_min, a.x_lim_max));
}

TickLabels y_tick_labels(const Axes& a) {
    return format_tick_labels(a.y_ticks, a.y_log != 0 && spans_a_decade(a.y_lim_min, a.y_lim_max));
}

TickLabels y2_tick_labels(const Axes& a) {
    return format_tick_labels(a.y2_ticks, a.y2_log != 0 && spans_a_decade(a.y2_lim_min, a.y2_lim_max));
}

std::string x_value_label(const Axes& a, double x) {
    if (a.x_time != time_off) return time_readout(x, a.x_time == time_utc);
    return value_in_tick_format(x, x_tick_labels(a));
}

std::string y_value_label(const Axes& a, double y, int y_axis) {
    return value_in_tick_format(y, y_axis != 0 && a.y2_on != 0 ? y2_tick_labels(a) : y_tick_labels(a));
}

Margins decoration_margins(const Axes& a, int window_w, int window_h, double scale) {
    AxesLooks looks = axes_looks(a);
    looks.tick = text::at_scale(looks.tick, scale);
    looks.label = text::at_scale(looks.label, scale);
    looks.title = text::at_scale(looks.title, scale);
    const auto gap_x = static_cast<float>(decoration_gap * window_w), gap_y = static_cast<float>(decoration_gap * window_h);
    const text::TextBlock probe = text::lay_out("0", looks.tick);
    Margins m;
    float bottom_band = 0;  // below the box: tick labels, then the x label
    const auto widest = [](const TickLabels& labels, TextLook look) {
        look.markup = labels.markup;
        float w = 0;
        for (const std::string& s : labels.labels) w = std::max(w, text::text_width(s, look));
        return w;
    };
    // Beside the box: a y axis' tick labels, then its label turned a quarter.
    const auto beside = [&](float labels_band, const std::string& label) {
        if (label.empty()) return labels_band;
        const text::TextBlock b = text::lay_out(label, looks.label);
        return std::max(labels_band, gap_x) + y_label_gap * static_cast<float>(scale) + b.ascent + b.descent;
    };
    const auto factor_height = [&](const TickLabels& labels) {
        return gap_y + text::lay_out(labels.factor, {.size = looks.tick.size, .markup = true}).ascent;
    };
    const bool tick_labels = a.axis_on != 0 && a.tick_labels_on != 0;
    if (tick_labels) {
        const TickLabels x = x_tick_labels(a), y = y_tick_labels(a);
        TextLook tick = looks.tick;
        tick.markup = x.markup;
        const UnitMap mx = unit_map_x(a);
        const float box_w = a.position_w * static_cast<float>(window_w);
        float widest_x = 0;
        for (std::size_t k = 0; k < x.labels.size(); ++k) {
            const text::TextBlock b = text::lay_out(x.labels[k], tick);
            widest_x = std::max(widest_x, b.descent);
            // A label centred on the last tick reaches past the box's right edge.
            m.right = std::max(m.right, static_cast<float>(mx.fraction(a.x_ticks[k])) * box_w + b.width / 2 - box_w);
        }
        bottom_band = static_cast<float>(tick.size) + probe.descent;
        if (!x.factor.empty()) bottom_band += static_cast<float>(tick.size) + 2;
        m.left = gap_x + widest(y, looks.tick);
        m.top = probe.ascent / 2;
        if (!y.factor.empty()) m.top = factor_height(y);
    }
    if (!a.x_label.empty()) bottom_band = std::max(bottom_band, static_cast<float>(looks.tick.size)) +
                                          static_cast<float>(looks.label.size) + line_height(looks.label) / 4;
    if (bottom_band > 0) m.bottom = gap_y + bottom_band;
    m.left = beside(m.left, a.y_label);
    if (a.y2_on != 0) {
        // The right y axis mirrors the left one.
        const TickLabels y2 = y2_tick_labels(a);
        m.right = std::max(m.right, beside(tick_labels ? gap_x + widest(y2, looks.tick) : 0, a.y2_label));
        if (tick_labels && !y2.factor.empty()) m.top = std::max(m.top, factor_height(y2));
    }
    if (!a.title.empty()) {
        const text::TextBlock b = text::lay_out(a.title, looks.title);
        m.top = std::max(m.top, gap_y + b.descent + b.ascent + 2);
    }
    return m;
}

void fit_box(Axes& a, int window_w, int window_h, double scale) {
    if (window_w <= 0 || window_h <= 0) return;
    const std::array<float, 4> now = {a.position_x, a.position_y, a.position_w, a.position_h};
    // A box this fit left unchanged since is fitted again from the box it was given. That
    // box, or the same box given again (a scene places its axes on every pass), is fitted
    // as before while the room its text takes was measured from what the axes holds now.
    const Axes::BoxFit& last = a.box_fit;
    const bool fitted_before = last.done && (now == last.fitted || now == last.given);
    if (fitted_before && room_unchanged(a, window_w, window_h, scale)) {
        set_box(a, last.fitted);
        return;
    }
    const std::array<float, 4> given = fitted_before ? last.given : now;
    set_box(a, given);
    const Margins m = decoration_margins(a, window_w, window_h, scale);
    const auto W = static_cast<float>(window_w), H = static_cast<float>(window_h);
    float left = given[0] * W, bottom = given[1] * H, right = (given[0] + given[2]) * W, top = (given[1] + given[3]) * H;
    left = std::max(left, a.cell_x * W + m.left);
    bottom = std::max(bottom, a.cell_y * H + m.bottom);
    right = std::min(right, (a.cell_x + a.cell_w) * W - m.right);
    top = std::min(top, (a.cell_y + a.cell_h) * H - m.top);
    // Too little room: the box keeps a part of its size, the text then overlaps.
    const float least_w = smallest_box_part * given[2] * W, least_h = smallest_box_part * given[3] * H;
    if (right - left < least_w) right = std::min(left + least_w, (given[0] + given[2]) * W), left = right - least_w;
    if (top - bottom < least_h) top = std::min(bottom + least_h, (given[1] + given[3]) * H), bottom = top - least_h;
    // A moved edge lands on a whole pixel, as the viewport and the line reduction take it.
    if (left != given[0] * W) left = std::ceil(left);
    if (bottom != given[1] * H) bottom = std::ceil(bottom);
    if (right != (given[0] + given[2]) * W) right = std::floor(right);
    if (top != (given[1] + given[3]) * H) top = std::floor(top);
    // An edge that stayed keeps its value; the whole pixels of a moved one survive the
    // truncation that the viewport and the line reduction apply to these fractions.
    const bool kept_x = left == given[0] * W && right == (given[0] + given[2]) * W;
    const bool kept_y = bottom == given[1] * H && top == (given[1] + given[3]) * H;
    a.position_x = kept_x ? given[0] : at_least(left / W, W, left);
    a.position_w = kept_x ? given[2] : at_least((right - left) / W, W, right - left);
    a.position_y = kept_y ? given[1] : at_least(bottom / H, H, bottom);
    a.position_h = kept_y ? given[3] : at_least((top - bottom) / H, H, top - bottom);
    a.box_fit.done = true;
    a.box_fit.given = given;
    a.box_fit.fitted = {a.position_x, a.position_y, a.position_w, a.position_h};
    keep_room(a, window_w, window_h, scale);
}

void Plotter::fit_axes_boxes() {
    for (Axes& a : axes_list)
        if (a.view_type == view_2d) fit_box(a, window_w, window_h, scale);
}

}  // namespace liveplot

// Lines drawn from streams: the snapshot a plotting call takes, and whether the
// streams drawn have moved on since.
#include "plotter.h"
#include "stream.h"

#include "frame/data_range.h"

namespace liveplot {

namespace {

// Whether the line's last copy of the ring still holds: made from this ring, for the same
// view, reaching the newest sample, and the ring has since taken no sample and lost none.
// Then the copy comes back from the line's history instead of being made again, as an
// unchanged series does.
bool last_copy_stands(const Line& l, const StreamRing& ring, double width) {
    const LineHistory& h = l.history;
    return h.stream.get() == &ring && l.stream_complete && l.stream_width == width &&
           ring.clears() == l.stream_clears && ring.pushed() == l.stream_pushed;
}

void take_back_last_copy(Line& l) {
    LineHistory& h = l.history;
    l.x_data.swap(h.x);
    l.y_data.swap(h.y);
    h.kept_points = std::min(l.x_data.size(), l.y_data.size());
    --l.changes;  // undoes the refill's counts
    --l.data_changes;
}

void copy_stream(Line& l, const StreamRing& ring, double width) {
    // The last copy is given up: the copy goes to the larger of its storage and the spare,
    // so that steady redraws allocate nothing.
    LineHistory& h = l.history;
    if (h.x.capacity() > l.x_data.capacity()) l.x_data.swap(h.x);
    if (h.y.capacity() > l.y_data.capacity()) l.y_data.swap(h.y);
    // Read before copying, so that a clear during the copy still asks for a redraw.
    l.stream_clears = ring.clears();
    const StreamCopy copied = width >= 0 ? ring.copy_newest(l.x_data, l.y_data, width) : ring.copy(l.x_data, l.y_data);
    l.stream_pushed = copied.pushed;
    l.stream_width = width;
    l.stream_complete = copied.first + copied.count == copied.pushed;
    h.ranged = false;
    h.stored_x = l.x_data.data();
    h.stored_y = l.y_data.data();
    h.stored_points = {l.x_data.size(), l.y_data.size()};
}

// Widens the axes by the copy's ranges, taken once for each copy (a copy that stands
// keeps them).
void widen_by_copy(Axes& a, Line& l) {
    LineHistory& h = l.history;
    if (!h.ranged) {
        h.x_range = h.y_range = {};
        extend_range(h.x_range, l.x_data.data(), l.x_data.size());
        extend_range(h.y_range, l.y_data.data(), l.y_data.size());
        h.ranged = true;
    }
    widen(a, DataAxis::x, h.x_range);
    widen(a, DataAxis::y, h.y_range);
}

}  // namespace

int Plotter::plot(const Stream& stream) {
    const int handle = line();
    Line* l = current_line_record();
    if (!l || !current_layer_shows(*this)) return handle;
    const StreamRing& ring = *stream.ring();
    Axes* a = current_axes_record();
    const double width = a && a->following() ? a->follow_width : -1;
    if (last_copy_stands(*l, ring, width)) take_back_last_copy(*l);
    else copy_stream(*l, ring, width);
    l->stream = stream.ring();
    if (a) widen_by_copy(*a, *l);
    return handle;
}

int Plotter::plot_log_y(const Stream& stream) {
    if (Axes* a = current_axes_record()) a->y_log = 1;
    return plot(stream);
}

int Plotter::plot_log_xy(const Stream& stream) {
    if (Axes* a = current_axes_record()) a->x_log = a->y_log = 1;
    return plot(stream);
}

bool Plotter::streams_changed() const {
    for (const Line& l : line_list)
        if (l.stream && (l.stream->pushed() != l.stream_pushed || l.stream->clears() != l.stream_clears)) return true;
    return false;
}

}  // namespace liveplot

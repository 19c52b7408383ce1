// Lines drawn from streams: the snapshot a plotting call takes, and whether the
// streams drawn have moved on since.
#include "plotter.h"
#include "stream.h"

#include "frame/data_range.h"

namespace liveplot {

int Plotter::plot(const Stream& stream) {
    const int handle = line();
    Line* l = current_line_record();
    if (!l || !current_layer_shows(*this)) return handle;
    const StreamRing& ring = *stream.ring();
    // Read before copying, so that a clear during the copy still asks for a redraw.
    l->stream_clears = ring.clears();
    const Axes* a = current_axes_record();
    const StreamCopy copied = a && a->following() ? ring.copy_newest(l->x_data, l->y_data, a->follow_width)
                                                  : ring.copy(l->x_data, l->y_data);
    l->stream = stream.ring();
    l->stream_pushed = copied.pushed;
    l->history.ranged = false;  // the ranges kept for series given by value do not hold for these
    if (Axes* taking = axes_taking_data(*this)) {
        widen(*taking, DataAxis::x, l->x_data);
        widen(*taking, DataAxis::y, l->y_data);
    }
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

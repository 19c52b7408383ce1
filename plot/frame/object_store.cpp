// Construction, window size, handle accessors and the current-record lookups.
#include "plotter.h"

#include <GL/gl.h>

namespace liveplot {

namespace {

// The record at index in list, or nullptr when the index names none.
template <class Record>
Record* record_at(std::vector<Record>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

Plotter::Plotter() {
    colormap("Jet");
    pointer_x = 100;
    pointer_y = 0;
}

// The size is always stored, since take_time_ticks reads window_w for pixel widths; the GL
// viewport changes only during a display pass.
void Plotter::reshape(int width, int height) {
    window_w = width;
    window_h = height;
    if (mode == display_pass) glViewport(0, 0, width, height);
}

// Gives 0 instead of a handle when current_axes names no record.
int Plotter::gca() const {
    if (current_axes < 0 || current_axes >= static_cast<int>(axes_list.size())) return 0;
    return axes_list[static_cast<std::size_t>(current_axes)].handle;
}

void Plotter::line_width(float width) {
    // current_object is set by every get_or_create call, so after an axes, surface or text is
    // created this call does nothing, even if a line was made earlier.
    if (kind_of(current_object) != static_cast<int>(ObjectKind::Line)) return;
    Line* line = record_at(line_list, index_of(current_object));
    if (!line) return;
    // One width serves as both line width and marker size.
    line->line_width = width;
    line->marker_size = width;
}

// Each lookup gives nullptr when its current index is negative or past the end of a list that
// clear_lists_for_level emptied, so callers test before use.
Figure* Plotter::current_figure_record() { return record_at(figure_list, current_figure); }
Layer* Plotter::current_layer_record() { return record_at(layer_list, current_layer); }
Axes* Plotter::current_axes_record() { return record_at(axes_list, current_axes); }
Line* Plotter::current_line_record() { return record_at(line_list, current_line); }
Surface* Plotter::current_surface_record() { return record_at(surface_list, current_surface); }
Patch* Plotter::current_patch_record() { return record_at(patch_list, current_patch); }
Text* Plotter::current_text_record() { return record_at(text_list, current_text); }

}  // namespace liveplot

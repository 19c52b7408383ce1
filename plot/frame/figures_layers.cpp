// Get-or-create of figures and layers.
#include "plotter.h"

#include <cstdio>

namespace liveplot {

int Plotter::figure() {
    const int handle = handle_of(figure_counter, ObjectKind::Figure);
    current_object = handle;
    if (debug) std::printf("mode: %d handle: %4d Figure\n", mode, handle);
    if (mode == allocation_pass) figure_list.push_back(Figure{handle, 1, {}});
    if (figure_counter < static_cast<int>(figure_list.size())) current_figure = figure_counter;
    ++figure_counter;
    return handle;
}

int Plotter::layer() {
    const int handle = handle_of(layer_counter, ObjectKind::Layer);
    current_object = handle;
    if (debug) std::printf("mode: %d handle: %4d Layer\n", mode, handle);
    if (mode == allocation_pass) {
        layer_list.push_back(Layer{handle, 1, {}, {}});
        if (Figure* f = current_figure_record()) f->children.push_back(handle);
    }
    if (layer_counter < static_cast<int>(layer_list.size())) current_layer = layer_counter;
    ++layer_counter;
    axes();  // every layer gets an axes of its own
    return handle;
}

int Plotter::layer(const std::string& name, int visible) {
    const int handle = layer();
    // Applied only when the layer is built, so a menu toggle survives later passes.
    if (mode == allocation_pass) {
        if (Layer* l = current_layer_record()) {
            l->visible = visible;
            l->name = name;
        }
    }
    return handle;
}

}  // namespace liveplot

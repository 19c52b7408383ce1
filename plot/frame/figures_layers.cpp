// Get-or-create of figures and layers.
#include "plotter.h"

#include "frame/creation.h"

namespace liveplot {

int Plotter::figure() {
    return get_or_create(*this, figure_list, figure_counter, current_figure, ObjectKind::Figure, "Figure", nullptr)
        .handle;
}

namespace {

// The next layer, with an axes of its own (created or matched with it).
Creation next_layer(Plotter& p) {
    const Creation made = get_or_create(p, p.layer_list, p.layer_counter, p.current_layer, ObjectKind::Layer, "Layer",
                                        children_of(p.current_figure_record()));
    p.axes();
    return made;
}

}  // namespace

int Plotter::layer() { return next_layer(*this).handle; }

int Plotter::layer(const std::string& name, int visible) {
    const Creation made = next_layer(*this);
    // Applied only when the layer is built, so a menu toggle survives later passes.
    if (made.built) {
        if (Layer* l = current_layer_record()) {
            l->visible = visible;
            l->name = name;
        }
    }
    return made.handle;
}

}  // namespace liveplot

// The per-redraw frame cycle: allocation, configuration and display passes.
#include "plotter.h"
#include "draw/gl_mirror.h"

#include <iostream>

namespace liveplot {

namespace {

// A scene whose calls never match the stored objects would otherwise rebuild them
// forever; after this many rebuilds within one redraw we draw what we have.
constexpr int max_reallocations = 2;

void trace(int debug, const char* line) {
    if (debug) std::cout << line << std::endl;
}

}  // namespace

void Plotter::display() {
    const gl::PixelsPerPoint points(scale);
    settle();
    run_display_pass();
}

void Plotter::settle() {
    const gl::PixelsPerPoint points(scale);
    if (mode == allocation_pass) run_allocation_pass();
    if (mode == configuration_pass) {
        int reallocations = 0;
        while (!run_configuration_pass()) {
            if (reallocations == max_reallocations) {
                trace(debug, "scene did not settle: drawing the objects as they stand");
                break;
            }
            ++reallocations;
            run_allocation_pass();
        }
    }
}

void Plotter::begin_pass(int pass) {
    mode = pass;
    figure_counter = layer_counter = axes_counter = line_counter = 0;
    surface_counter = patch_counter = text_counter = 0;
    if (pass == allocation_pass) clear_lists_for_level();
    figure();
    layer();
    axes();
}

void Plotter::run_allocation_pass() {
    trace(debug, "============================= allocation ...");
    // The user's zoom of an axes stays with the axes at the same position.
    std::vector<AxesView> views;
    for (const Axes& a : axes_list) views.push_back(a.view);
    begin_pass(allocation_pass);
    scene();
    for (std::size_t i = 0; i < views.size() && i < axes_list.size(); ++i) axes_list[i].view = views[i];
    trace(debug, "done");
    mode = configuration_pass;
}

bool Plotter::run_configuration_pass() {
    trace(debug, "============================= configulation ...");
    begin_pass(configuration_pass);
    scene();
    const bool matched = counters_match();
    update_all_limits_and_ticks();
    fit_axes_boxes();
    if (matched) reduce_long_lines();
    trace(debug, "done");
    mode = matched ? display_pass : allocation_pass;
    return matched;
}

void Plotter::run_display_pass() {
    mode = display_pass;
    trace(debug, "============================= display ...");
    draw_figure();
    trace(debug, " done ");
    mode = configuration_pass;
}

namespace {

// Records kept by an allocation pass lose the children it is about to rebuild.
template <class Record>
void forget_children(std::vector<Record>& kept) {
    for (Record& r : kept) r.children.clear();
}

}  // namespace

// A list that the level keeps is matched again by the allocation pass, record by record.
void Plotter::clear_lists_for_level() {
    if (level <= 0) figure_list.clear();
    if (level <= 1) {
        layer_list.clear();
        forget_children(figure_list);
    }
    if (level <= 2) {
        axes_list.clear();
        forget_children(layer_list);
    }
    if (level <= 3) {
        line_list.clear();
        surface_list.clear();
        text_list.clear();
        patch_list.clear();
        forget_children(axes_list);
    }
}

bool Plotter::counters_match() const {
    // Patches take part in no comparison: a scene may change how many it creates.
    struct Check { int counter; std::size_t size; const char* message; };
    const Check checks[] = {
        {figure_counter, figure_list.size(), "not match in Figure"},
        {axes_counter, axes_list.size(), "not match in Axes"},
        {line_counter, line_list.size(), "not match in Line"},
        {surface_counter, surface_list.size(), "not match in Surface"},
        {text_counter, text_list.size(), "not match in Text"},
        {layer_counter, layer_list.size(), "not match in Layer"},
    };
    bool matched = true;
    for (const Check& c : checks) {
        if (static_cast<std::size_t>(c.counter) != c.size) {
            trace(debug, c.message);
            matched = false;
        }
    }
    return matched;
}

}  // namespace liveplot

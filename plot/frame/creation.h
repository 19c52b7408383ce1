// The get-or-create step every kind shares: the n-th creation call of a kind in a pass
// stands for the record at index n of the kind's list.
#pragma once

#include "plotter.h"

#include <cstdio>
#include <vector>

namespace liveplot {

// What a creation call stood for: the handle, and whether it built a fresh record.
struct Creation {
    int handle = 0;
    bool built = false;
};

// A record matched again keeps its styles; the scene's data calls of this pass refill
// its data, so axes forget their data ranges and lines their points.
template <class Record>
void prepare_for_refill(Record&) {}
inline void prepare_for_refill(Axes& a) {
    a.reset_data_range();
    a.y2_on = a.y2_current = 0;  // until the scene chooses the right axis again
}
// A line's series move aside into its history, where the next data call compares them
// with what it is given. Every refill counts as a change unless that call finds its series
// the same as before.
inline void prepare_for_refill(Line& l) {
    LineHistory& h = l.history;
    const bool as_stored = h.stored_x == l.x_data.data() && h.stored_y == l.y_data.data() &&
                           h.stored_points == std::array<std::size_t, 2>{l.x_data.size(), l.y_data.size()};
    h.ranged = h.ranged && as_stored;
    h.stream = as_stored ? std::move(l.stream) : nullptr;
    l.stream.reset();
    l.x_data.swap(h.x);
    l.y_data.swap(h.y);
    h.kept_points = 0;
    ++l.changes;
    ++l.data_changes;
    l.x_data.clear();
    l.y_data.clear();
    l.z_data.clear();
    l.error_plus.clear();
    l.error_minus.clear();
    l.u_data.clear();
    l.v_data.clear();
    l.kind = line_plain;  // the data call of this pass says again what it draws
    l.label.clear();
    l.marker_sizes.clear();
    l.marker_colors.clear();
}

// The children list of a parent record, or nullptr without one.
template <class Parent>
std::vector<int>* children_of(Parent* parent) {
    return parent ? &parent->children : nullptr;
}

// Names the next record of a kind and makes it the current object. A record at the
// counter is matched (and prepared for refilling) in an allocation or configuration
// pass; an allocation pass that finds none appends a fresh one, with its handle in the
// parent's children. The record at the counter, when there is one, becomes the current
// record of its kind; the counter advances.
template <class Record>
Creation get_or_create(Plotter& p, std::vector<Record>& list, int& counter, int& current, ObjectKind kind,
                       const char* trace_word, std::vector<int>* parent_children) {
    const Creation made{handle_of(counter, kind), p.mode == allocation_pass && counter >= static_cast<int>(list.size())};
    p.current_object = made.handle;
    if (p.debug) std::printf("mode: %d handle: %4d %s\n", p.mode, made.handle, trace_word);
    if (made.built) {
        if (parent_children) parent_children->push_back(made.handle);
        Record r;
        r.handle = made.handle;
        list.push_back(std::move(r));
    }
    const bool exists = counter < static_cast<int>(list.size());
    if (exists && !made.built && p.mode != display_pass) prepare_for_refill(list[static_cast<std::size_t>(counter)]);
    if (exists) current = counter;
    ++counter;
    return made;
}

// A line, patch or surface plots against the y axis its axes' scene chose last (the right
// one after yyaxis("right")); set when the scene rebuilds or refills it.
template <class Record>
void take_chosen_y_axis(Plotter& p, Record* r) {
    if (!r || p.mode == display_pass) return;
    if (const Axes* a = p.current_axes_record()) r->y_axis = a->y2_current;
}

}  // namespace liveplot

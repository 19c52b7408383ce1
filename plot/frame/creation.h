// The get-or-create step shared by the kinds that live in an axes (lines, surfaces,
// patches, texts): the n-th call of a kind in a pass stands for the record at index n.
#pragma once

#include "plotter.h"

#include <cstdio>
#include <vector>

namespace liveplot {

// Names the next record of a kind: makes it the current object, appends a fresh record
// (and its handle to the current axes' children) in an allocation pass, makes the
// record at the counter current when it exists, and advances the counter.
template <class Record>
int create_in_axes(Plotter& p, std::vector<Record>& list, int& counter, int& current, ObjectKind kind,
                   const char* word) {
    const int handle = handle_of(counter, kind);
    p.current_object = handle;
    if (p.debug) std::printf("mode: %d handle: %4d %s\n", p.mode, handle, word);
    if (p.mode == allocation_pass) {
        if (Axes* a = p.current_axes_record()) a->children.push_back(handle);
        Record r;
        r.handle = handle;
        list.push_back(std::move(r));
    }
    if (counter < static_cast<int>(list.size())) current = counter;
    ++counter;
    return handle;
}

}  // namespace liveplot

// Fuzz target: a scene interpreter. The bytes become a sequence of library calls of
// every kind, with hostile numbers, lengths and strings, run through several redraws
// (allocation, configuration and display passes), mouse events and an export.
#include "fuzz_input.h"
#include "fuzz_window.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

using namespace liveplot;
using fuzz::FuzzInput;

// This caps the library calls per scene run, so every run ends even on long inputs.
constexpr int max_calls_per_scene = 48;
// The first 8 bytes go only to the head decoder. The script starts after them, so head choices
// never shift how the scene decodes.
constexpr std::size_t head_size = 8;  // window, drift, rebuild level and export choices

// The op is drawn in 0..16, so 16 reaches the default text() call.
void call_frame(Plotter& p, FuzzInput& in, int op) {
    switch (op) {
        case 0: p.axes(); break;
        case 1: p.subplot(in.small(-1, 4), in.small(-1, 4), in.small(-2, 17)); break;
        case 2: p.colorbar(); break;
        case 3: p.axis(in.number(), in.number(), in.number(), in.number()); break;
        case 4: p.axis(in.number(), in.number(), in.number(), in.number(), in.number(), in.number()); break;
        case 5: p.axis(in.word()); break;
        case 6: p.grid(in.word()); break;
        // Raw ints go to overloads that take flags, including negative and very large values.
        case 7: p.grid(in.any_int()); p.axis(in.any_int()); p.tick_labels(in.any_int()); break;
        case 8: p.title(in.word()); p.x_label(in.word()); p.y_label(in.word()); break;
        case 9: p.capture_mouse(); p.selected(in.any_int()); break;
        case 10: p.layer(in.word(), in.small(-1, 2)); break;
        case 11: p.layer(); break;
        case 12: p.figure(); break;
        case 13: p.text(in.number(), in.number(), in.word()); break;
        case 14: p.legend(in.word()); break;
        case 15: p.legend(); break;
        default: p.text(); break;
    }
}

// The op is drawn in 0..14, so 14 reaches the two-sequence line call.
void call_lines(Plotter& p, FuzzInput& in, int op) {
    switch (op) {
        case 0: p.line(); break;
        case 1: p.plot(in.sequence(), in.sequence()); break;
        case 2: p.plot(in.sequence()); break;
        case 3: {
            const Sequence x = in.sequence(), y = in.sequence();
            // The Array views point into x and y, which stay alive until the break.
            p.plot(Array(x.data(), x.size()), Array(y.data(), y.size()));
            break;
        }
        case 4: p.plot_log_x(in.sequence(), in.sequence()); break;
        case 5: p.plot_log_y(in.sequence(), in.sequence()); break;
        case 6: p.plot_log_xy(in.sequence(), in.sequence()); break;
        case 7: p.plot_3d(in.sequence(), in.sequence(), in.sequence()); break;
        case 8: p.plot_error_bars(in.sequence(), in.sequence(), in.sequence()); break;
        case 9: p.plot_error_bars(in.sequence(), in.sequence(), in.sequence(), in.sequence()); break;
        case 10: p.add_point(in.number(), in.number()); break;
        case 11: p.add_point(in.number(), in.number(), in.number()); break;
        case 12: p.add_error_point(in.number(), in.number(), in.number(), in.number()); break;
        case 13: p.line(in.sequence(), in.sequence(), in.sequence()); break;
        default: p.line(in.sequence(), in.sequence()); break;
    }
}

void call_styles(Plotter& p, FuzzInput& in, int op) {
    switch (op) {
        case 0: p.set(in.word()); break;
        case 1: p.set(in.word(), in.word()); break;
        case 2: p.set(in.handle(), in.word(), in.word()); break;
        case 3: p.set(in.word(), static_cast<float>(in.number())); break;
        case 4: p.set(in.handle(), in.word(), static_cast<float>(in.number())); break;
        case 5: p.shading(in.word()); break;
        case 6: p.line_width(static_cast<float>(in.number())); break;
        case 7: p.colormap(in.word()); break;
        default: {
            // The index is bounded by std::size of this table, so adding or removing a map keeps
            // the draw in range.
            void (Plotter::*const maps[])() = {&Plotter::gray, &Plotter::jet, &Plotter::hsv, &Plotter::hot,
                                               &Plotter::cool, &Plotter::spring, &Plotter::summer,
                                               &Plotter::autumn, &Plotter::winter, &Plotter::viridis,
                                               &Plotter::plasma, &Plotter::inferno, &Plotter::magma,
                                               &Plotter::cividis, &Plotter::turbo};
            (p.*maps[in.small(0, static_cast<int>(std::size(maps)) - 1)])();
            break;
        }
    }
}

// The op is drawn in 0..31, so 31 reaches the default surface() call.
void call_surfaces(Plotter& p, FuzzInput& in, int op) {
    switch (op) {
        case 0: p.surface(in.matrix()); break;
        case 1: p.surface(in.matrix(), in.matrix()); break;
        case 2: p.surface(in.matrix(), in.rgb_grid()); break;
        case 3: p.surface(in.sequence(), in.sequence(), in.matrix()); break;
        case 4: p.surface(in.sequence(), in.sequence(), in.matrix(), in.matrix()); break;
        case 5: p.surface(in.sequence(), in.sequence(), in.matrix(), in.rgb_grid()); break;
        case 6: p.surface(in.matrix(), in.matrix(), in.matrix()); break;
        case 7: p.surface(in.matrix(), in.matrix(), in.matrix(), in.matrix()); break;
        case 8: p.surface(in.matrix(), in.matrix(), in.matrix(), in.rgb_grid()); break;
        case 9: p.faceted_surface(in.sequence(), in.sequence(), in.matrix()); break;
        case 10: p.wire_mesh(in.sequence(), in.sequence(), in.matrix()); break;
        case 11: p.pseudocolor(in.matrix()); break;
        case 12: p.pseudocolor(in.rgb_grid()); break;
        case 13: p.pseudocolor(in.sequence(), in.sequence(), in.matrix()); break;
        case 14: p.pseudocolor(in.sequence(), in.sequence(), in.rgb_grid()); break;
        case 15: p.pseudocolor(in.matrix(), in.matrix(), in.matrix()); break;
        case 16: p.pseudocolor(in.matrix(), in.matrix(), in.rgb_grid()); break;
        case 17: p.contour(in.matrix()); break;
        case 18: p.contour(in.matrix(), in.small(-3, 12)); break;
        case 19: p.contour(in.matrix(), in.sequence(6)); break;
        case 20: p.contour(in.sequence(), in.sequence(), in.matrix()); break;
        case 21: p.contour(in.sequence(), in.sequence(), in.matrix(), in.small(-3, 12)); break;
        case 22: p.contour(in.sequence(), in.sequence(), in.matrix(), in.sequence(6)); break;
        case 23: p.contour(in.matrix(), in.any_int()); break;  // any level count a caller may compute
        case 24: p.contour(in.sequence(), in.sequence(), in.matrix(), in.any_int()); break;
        case 25: p.filled_contour(in.matrix()); break;
        case 26: p.filled_contour(in.matrix(), in.any_int()); break;
        case 27: p.filled_contour(in.matrix(), in.sequence(6)); break;
        case 28: p.filled_contour(in.sequence(), in.sequence(), in.matrix()); break;
        case 29: p.filled_contour(in.sequence(), in.sequence(), in.matrix(), in.small(-3, 12)); break;
        case 30: p.filled_contour(in.sequence(), in.sequence(), in.matrix(), in.sequence(6)); break;
        default: p.surface(); break;
    }
}

// The op is drawn in 0..11; 10 fills faces and vertices by hand, and 11 reaches the default.
void call_patches(Plotter& p, FuzzInput& in, int op) {
    switch (op) {
        case 0: p.patch(in.matrix(), in.matrix()); break;
        case 1: p.patch(in.matrix(), in.matrix(), in.matrix()); break;
        case 2: p.patch(in.matrix(), in.matrix(), in.sequence()); break;
        case 3: p.patch(in.matrix(), in.matrix(), in.matrix(), in.sequence()); break;
        case 4: p.patch(in.matrix(), in.matrix(), in.colors()); break;
        case 5: p.patch(in.matrix(), in.matrix(), in.matrix(), in.colors()); break;
        case 6: p.bar(in.sequence(), in.sequence(), static_cast<float>(in.number())); break;
        case 7: p.bar(in.sequence()); break;
        case 8: p.bar(in.sequence(), static_cast<float>(in.number())); break;
        case 9: p.bar(in.sequence(), in.sequence()); break;
        case 10: {
            // Faces and vertices are filled only by direct access to the record.
            p.patch();
            // The record lookup can return null, for example before any patch exists, so it is
            // checked first.
            if (Patch* patch = p.current_patch_record()) {
                patch->vertices = in.matrix();
                patch->faces.resize(static_cast<std::size_t>(in.small(0, 4)));
                for (auto& face : patch->faces) {
                    face.resize(static_cast<std::size_t>(in.small(0, 4)));
                    // Indices fall in -1..8 or are any int, so faces may point before, past or far
                    // outside the vertex rows.
                    for (int& index : face) index = in.flag() ? in.small(-1, 8) : in.any_int();
                }
            }
            break;
        }
        default: p.patch(); break;
    }
}

// Public record fields a scene may write directly, with any value.
void edit_records(Plotter& p, FuzzInput& in, int op) {
    // The op is drawn in 0..5, so 5 reaches the text record.
    switch (op) {
        case 0:
            if (Axes* a = p.current_axes_record()) {
                a->view_type = in.small(-1, 3);
                a->azimuth = static_cast<float>(in.number());
                a->elevation = static_cast<float>(in.number());
                a->tick_dir = in.word();
                a->grid_style = in.word();
            }
            break;
        case 1:
            if (Axes* a = p.current_axes_record()) {
                // Draws of -1 and 2 put values outside 0 and 1 into these fields.
                a->x_log = in.small(-1, 2);
                a->y_log = in.small(-1, 2);
                a->x_grid = in.small(0, 1);
                a->y_grid = in.small(0, 1);
                a->z_grid = in.small(0, 1);
                a->c_lim_min = in.number();
                a->c_lim_max = in.number();
                a->line_width = static_cast<float>(in.number());
            }
            break;
        case 2:
            if (Surface* s = p.current_surface_record()) {
                s->type = in.small(-1, 4);
                s->level_count = in.any_int();
                s->line_width = static_cast<float>(in.number());
                s->face_color = in.word();
                s->edge_color = in.word();
            }
            break;
        case 3:
            if (Line* l = p.current_line_record()) {
                l->errorbar = in.small(-1, 2);
                l->marker = in.word();
                l->marker_size = static_cast<float>(in.number());
                l->line_width = static_cast<float>(in.number());
                l->z_data = in.sequence();
            }
            break;
        case 4:
            if (Patch* q = p.current_patch_record()) {
                q->type = in.small(-1, 2);
                q->rgb_colors = in.colors();
                q->line_width = static_cast<float>(in.number());
            }
            break;
        default:
            if (Text* t = p.current_text_record()) {
                t->x = static_cast<float>(in.number());
                t->y = static_cast<float>(in.number());
                t->content = in.word();
            }
            break;
    }
}

// A scene that replays the same bytes on every pass; with `drifting` set it also
// changes from call to call, like a scene that never settles.
struct FuzzScene : Plotter {
    // Each scene() run decodes these bytes from the start, so every pass makes the same calls
    // unless drifting adds plots.
    std::vector<std::uint8_t> script;
    bool drifting = false;
    int calls = 0;

    void scene() override {
        ++calls;
        FuzzInput in(script.data(), script.size());
        // The extra plot count cycles 1, 2, 0 as calls grows, so back-to-back runs differ and a
        // configuration pass never matches.
        const int extra = drifting ? calls % 3 : 0;
        for (int i = 0; i < extra; ++i) plot(Sequence{1, 2}, Sequence{3, 4});
        for (int n = 0; n < max_calls_per_scene && !in.empty(); ++n) {
            // Six categories are drawn in 0..5; 5 edits record fields directly.
            switch (in.small(0, 5)) {
                case 0: call_frame(*this, in, in.small(0, 16)); break;
                case 1: call_lines(*this, in, in.small(0, 14)); break;
                case 2: call_styles(*this, in, in.small(0, 8)); break;
                case 3: call_surfaces(*this, in, in.small(0, 31)); break;
                case 4: call_patches(*this, in, in.small(0, 11)); break;
                default: edit_records(*this, in, in.small(0, 5)); break;
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::open_window_in_scratch(argc, *argv, "liveplot-fuzz-scene");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Inputs shorter than the head are skipped entirely.
    if (size < head_size) return 0;
    // head sees only the first 8 bytes. Draws past them get the provider's fallback values rather
    // than script bytes.
    FuzzInput head(data, head_size);
    FuzzScene p;
    // Drifting is chosen when the draw is 0, that is one draw value in eight.
    p.drifting = head.small(0, 7) == 0;
    const bool export_picture = head.small(0, 15) == 0;
    // In that same one-in-eight case, the level is drawn in -1..4, which includes values beyond
    // the 0..4 range the frame tests use. Otherwise it stays 0.
    p.level = head.small(0, 7) == 0 ? head.small(-1, 4) : 0;  // which lists a rebuild keeps
    p.script.assign(data + head_size, data + size);
    // Each side of the window is 0 when its draw is 0, one value in four.
    p.reshape(head.small(0, 3) == 0 ? 0 : 400, head.small(0, 3) == 0 ? 0 : 300);
    p.passive_motion(10, 10);  // show the layer menu too
    // The first display builds the lists; the second is a redraw over them.
    p.display();
    p.display();
    // Button 0 is pressed twice at the same point, then there is a motion and a third press
    // elsewhere, all with no release in between.
    p.mouse(0, 0, 200, 100);
    p.mouse(0, 0, 200, 100);
    p.motion(180, 120);
    p.mouse(0, 0, 10, 10);
    // This display draws whatever state the events left behind.
    p.display();
    if (export_picture) {
        // Every format, and paths that cannot be written.
        static const char* const paths[] = {"out.svg", "out.PDF", "out.ps", "out.pgf", "out.tex", "out.txt",
                                             "missing/out.eps", "", "."};
        // A pick of 9 takes the EPS export; 0..8 index the paths, which include an unknown
        // extension, a missing directory, an empty name and a directory.
        const int pick = head.small(0, 9);
        if (pick == 9) p.export_eps();
        else p.export_file(paths[pick]);
    }
    return 0;
}

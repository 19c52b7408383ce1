// Fuzz target: mouse, wheel and keyboard events at arbitrary positions and window sizes
// (including 0 x 0) on a scene with layers, 2-D, logarithmic and 3-D axes: clicks, wheel
// notches, pan and box-zoom drags, home and the grid key. Beyond not crashing, the view
// a user sets never holds limits that are equal, reversed or not finite.
#include "fuzz_input.h"
#include "fuzz_window.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace liveplot;

struct EventScene : Plotter {
    void scene() override {
        layer("second", 1);
        subplot(2, 2, 1);
        plot_log_y(Sequence{0, 1, 2}, Sequence{2, 1, 300});
        subplot(2, 2, 2);
        plot_3d(Sequence{0, 1}, Sequence{0, 1}, Sequence{0, 1});
        subplot(2, 2, 3);
        axis(0, 0, 1, 1);  // degenerate limits
        plot(Sequence{1}, Sequence{1});
        layer("third", 0);
        subplot(2, 2, 4);
        bar(Sequence{1, 2, 3});
    }
};

bool sound(double lo, double hi) { return std::isfinite(lo) && std::isfinite(hi) && lo < hi; }

// Every scene limit here is increasing, so every limit the user sets must be too.
void check_views(const Plotter& p) {
    for (const Axes& a : p.axes_list) {
        if (a.view.x.set != 0 && !sound(a.view.x.min, a.view.x.max)) std::abort();
        if (a.view.y.set != 0 && !sound(a.view.y.min, a.view.y.max)) std::abort();
        if (!(a.view.cube_scale > 0) || !std::isfinite(a.view.cube_scale)) std::abort();
    }
}

// A position near the axes most of the time, anywhere an int reaches otherwise.
int coordinate(fuzz::FuzzInput& in, int extent) { return in.flag() ? in.small(-50, extent) : in.any_int(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::open_window_in_scratch(argc, *argv, "liveplot-fuzz-events");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    EventScene p;
    p.reshape(in.small(-1, 900), in.small(-1, 700));
    p.display();
    for (int n = 0; n < 32 && !in.empty(); ++n) {
        const int x = coordinate(in, 900);
        const int y = coordinate(in, 700);
        switch (in.small(0, 7)) {
            case 0: p.mouse(in.small(-1, 6), in.small(-1, 2), x, y); break;  // 3 and 4: wheel notches
            case 1: p.motion(x, y); break;
            case 2: p.passive_motion(x, y); break;
            case 3: p.reshape(in.small(0, 2) == 0 ? 0 : x, y); break;
            case 4: {
                const unsigned char key = static_cast<unsigned char>(in.flag() ? in.small(0, 255) : in.flag() ? 'h' : 'g');
                if (key != 'q' && (key != 'p' || in.small(0, 7) == 0)) p.keyboard(key, x, y);  // 'q' ends the process
                break;
            }
            case 5: p.mouse_wheel(in.small(-1, 1), in.small(-2, 2), x, y); break;
            case 6: {  // a whole drag: press, a few moves, release (sometimes of another button)
                const int button = in.small(0, 2);
                p.mouse(button, 0, x, y);
                for (int m = in.small(0, 4); m > 0; --m) p.motion(coordinate(in, 900), coordinate(in, 700));
                p.mouse(in.flag() ? button : in.small(-1, 4), 1, coordinate(in, 900), coordinate(in, 700));
                break;
            }
            default: p.display(); break;
        }
        check_views(p);
    }
    return 0;
}

// Fuzz target: mouse and keyboard events at arbitrary positions and window sizes
// (including 0 x 0) on a scene with layers, 2-D and 3-D axes.
#include "fuzz_input.h"
#include "fuzz_window.h"

namespace {

using namespace liveplot;

struct EventScene : Plotter {
    void scene() override {
        layer("second", 1);
        subplot(2, 2, 1);
        plot(Sequence{0, 1, 2}, Sequence{2, 1, 3});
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
        const int x = in.flag() ? in.small(-50, 900) : in.any_int();
        const int y = in.flag() ? in.small(-50, 700) : in.any_int();
        switch (in.small(0, 5)) {
            case 0: p.mouse(in.small(-1, 4), in.small(-1, 2), x, y); break;
            case 1: p.motion(x, y); break;
            case 2: p.passive_motion(x, y); break;
            case 3: p.reshape(in.small(0, 2) == 0 ? 0 : x, y); break;
            case 4: {
                const unsigned char key = static_cast<unsigned char>(in.small(0, 255));
                if (key != 'q' && (key != 'p' || in.small(0, 7) == 0)) p.keyboard(key, x, y);  // 'q' ends the process
                break;
            }
            default: p.display(); break;
        }
    }
    return 0;
}

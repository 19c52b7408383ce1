// Fuzz target: tick generation, automatic limits and the coordinate mappings on
// arbitrary limits and data ranges.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace liveplot;
    fuzz::FuzzInput in(data, size);
    const Sequence ticks = tick_values(in.number(), in.number());
    if (ticks.size() > 64) __builtin_trap();  // a tick list is a handful of values

    Plotter p;
    p.begin_pass(allocation_pass);
    Axes& a = p.axes_list.back();
    a.data_x_min = in.number();
    a.data_x_max = in.number();
    a.data_y_min = in.number();
    a.data_y_max = in.number();
    a.data_z_min = in.number();
    a.data_z_max = in.number();
    a.x_log = in.small(0, 2);
    a.y_log = in.small(0, 2);
    a.x_lim_manual = in.small(0, 1);
    if (a.x_lim_manual) {
        a.x_lim_min = in.number();
        a.x_lim_max = in.number();
    }
    a.update_limits_and_ticks();
    const double v = in.number();
    volatile float sink = p.normalized_x(v) + p.normalized_y(v) + p.figure_x(v) + p.figure_y(v) + p.cube_x(v) +
                          p.cube_y(v) + p.cube_z(v);
    (void)sink;
    const Color c = p.value_to_color(in.number(), in.number(), in.number());
    (void)c;
    const Color m = colormap_color(in.word(), static_cast<float>(in.number()));
    (void)m;
    return 0;
}

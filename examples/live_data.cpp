// Live data: a simulation advances on every idle turn and pushes its samples into two
// streams; the scene draws them, following the newest ten seconds.
#include "live_data.h"
#include "run_example.h"

LiveData live;

int main(int argc, char** argv) {
    if (writes_a_file(argc, argv)) {
        for (int i = 0; i < 1500; ++i) live.step();  // fifteen seconds: the view follows the last ten
    }
    // About a hundred steps of 0.01 s a second: the oscillator runs in real time.
    return run_example(live, argc, argv, {.title = "example_live_data", .step = [] { live.step(); },
                                          .max_steps_per_second = 100});
}

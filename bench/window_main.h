// The main of a benchmark program whose GL cases draw: the window first, then the cases.
#pragma once

#include "demo_support.h"

#include <benchmark/benchmark.h>

namespace bench {

inline int run_in_window(int argc, char** argv) {
    open_window(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glFinish();
    return 0;
}

}  // namespace bench

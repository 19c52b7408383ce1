// The main of a benchmark program that draws: the program's window first, then the
// benchmarks, then the drawing finished while everything is alive.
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

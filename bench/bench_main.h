// Runs the benchmarks a program registered, with Google Benchmark's command line. The caller
// makes the application object first, so the event pump inside the components does real work.
#pragma once

#include <benchmark/benchmark.h>

namespace tarvo::bench {

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tarvo::bench

// The main of every benchmark program: the application object, so that waits and codings can
// pump events, and the process's Winsock binding; then the benchmarks the command line names.
#pragma once

#include "mail/net/socket_binding.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace tarvo::bench {

inline int RunBenchmarks(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    TmsWinsockScope winsock;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tarvo::bench

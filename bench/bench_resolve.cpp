// The event loop while a name lookup stalls for 2 seconds: the largest gap between two turns of
// the loop (a 1 ms timer) from the start of Connect to its end.
//
//   BM_LookupOffThread   Connect, whose lookup runs on a thread of its own (goal: under 50 ms)
//   BM_LookupInLine      the same lookup called on the interface thread, then Connect to the
//                        address it gave: what a blocking resolver costs the interface (peer)
//
// Counters: max_gap_ms. Run with --benchmark_repetitions to get medians.
#include "bench/bench_main.h"
#include "mail/net/socket.h"
#include "tests/support/loopback.h"

#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace tarvo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto Stall = std::chrono::seconds(2);

// A listener on 127.0.0.1: the system completes connections to it without an accept.
class TListener {
public:
    TListener() : FSocket(test::ListenOnLoopback(16, FPort)) {}
    ~TListener() { ::close(FSocket); }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;
    uint16_t Port() const { return FPort; }

private:
    uint16_t FPort = 0;
    int FSocket;
};

// A lookup that takes Stall to give 127.0.0.1.
TmsSocketAddresses StalledLookup(uint16_t Port) {
    std::this_thread::sleep_for(Stall);
    return NumericAddresses(Winsock(), "127.0.0.1", Port);
}

// The largest time between two turns of the event loop while Run runs.
template <class F> double MaxGapMilliseconds(F&& Run) {
    std::vector<Clock::time_point> turns{Clock::now()};
    turns.reserve(4096);
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { turns.push_back(Clock::now()); });
    ticker.start(1);
    Run();
    ticker.stop();
    turns.push_back(Clock::now());
    Clock::duration largest{};
    for (std::size_t i = 1; i < turns.size(); ++i)
        largest = std::max(largest, turns[i] - turns[i - 1]);
    return std::chrono::duration<double, std::milli>(largest).count();
}

template <class F> void MeasureGap(benchmark::State& state, F&& Connect) {
    const TListener listener;
    TmsClientSocket client;
    client.SetPort(listener.Port());
    double gap = 0;
    for (auto _ : state) {
        gap = std::max(gap, MaxGapMilliseconds([&] { Connect(client, listener.Port()); }));
        client.Disconnect();
    }
    state.counters["max_gap_ms"] = gap;
}

void BM_LookupOffThread(benchmark::State& state) {
    MeasureGap(state, [](TmsClientSocket& client, uint16_t) {
        client.SetHost("stalled.test");
        client.SetResolver([](const std::string&, uint16_t Port) { return StalledLookup(Port); });
        client.Connect();
    });
}
BENCHMARK(BM_LookupOffThread)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LookupInLine(benchmark::State& state) {
    MeasureGap(state, [](TmsClientSocket& client, uint16_t port) {
        const TmsSocketAddresses found = StalledLookup(port);
        client.SetHost(AddressText(Winsock(), found.front()));
        client.Connect();
    });
}
BENCHMARK(BM_LookupInLine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

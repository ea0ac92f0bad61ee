// The socket layer against plain POSIX sockets on 127.0.0.1.
//
//   BM_PlainSend     a blocking send() loop of 32 KiB chunks to a sink thread (the yardstick)
//   BM_SendStream    TmsClientSocket::SendStream of the same bytes to the same kind of sink
//   BM_ReplyWakeUp   a reply that comes after 20 ms of silence: how long after the peer's
//                    send ReadLine returns (median), and the CPU the process used meanwhile
//   BM_ReadLines     ReadLine over a peer that answers each request with a block of lines
//                    (an EHLO reply of many extensions, pipelined replies): lines per second
//
// bench/socket_ratio.sh runs them interleaved and prints the medians and the ratio.
#include "bench/bench_main.h"
#include "mail/net/socket.h"
#include "platform/streams.h"
#include "tests/support/loopback.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tarvo;
using Clock = std::chrono::steady_clock;

namespace {

// A whole multiple of Chunk, because BM_PlainSend sends a full Chunk from every offset: with 32
// KiB chunks one iteration is 2048 of them, and a remainder would read beyond the payload.
constexpr int64_t TransferBytes = 64 * 1024 * 1024;
constexpr int Chunk = TmsSocket::ChunkSize;

// A listening socket on 127.0.0.1 and a thread that serves the one client it accepts.
class Peer {
public:
    template <class F> explicit Peer(F&& Serve) {
        // The socket listens before the thread starts, so a client that connects right after
        // construction waits in the backlog until accept takes it.
        FListener = test::ListenOnLoopback(1, FPort);
        FThread = std::thread([this, Serve] {
            const int connection = ::accept(FListener, nullptr, nullptr);
            if (connection >= 0) {
                Serve(connection);
                ::close(connection);
            }
        });
    }
    ~Peer() {
        // Returns only once Serve has, and both servers here run until recv reports the client's
        // close or an error. So a benchmark must have connected, and must close its connection,
        // before its Peer goes out of scope.
        FThread.join();
        ::close(FListener);
    }
    uint16_t Port() const { return FPort; }

private:
    int FListener = -1;
    uint16_t FPort = 0;
    std::thread FThread;
};

// Reads and drops everything until the client closes.
void Sink(int connection) {
    std::vector<char> buffer(256 * 1024);
    while (::recv(connection, buffer.data(), buffer.size(), 0) > 0) {
    }
}

int ConnectBlocking(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect");
    return fd;
}

std::string Payload() {
    std::string data(static_cast<std::size_t>(TransferBytes), '\0');
    // The bytes run from 'A' (65) to 'u' (117) and start over after 53, so the payload holds no
    // line ends or NULs.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('A' + i % 53);
    return data;
}

void Connect(TmsClientSocket& client, uint16_t port) {
    client.SetHost("127.0.0.1");
    client.SetPort(port);
    client.Connect();
}

// User plus system time of the whole process, so the peer's thread is counted along with the
// client's.
double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_PlainSend(benchmark::State& state) {
    const std::string data = Payload();
    Peer sink(Sink);
    const int fd = ConnectBlocking(sink.Port());
    for (auto _ : state) {
        for (int64_t offset = 0; offset < TransferBytes; offset += Chunk) {
            int64_t sent = 0;
            // send may take fewer bytes than it was given, so the rest of the chunk is offered
            // again until all of it is gone.
            while (sent < Chunk) {
                const ssize_t n = ::send(fd, data.data() + offset + sent,
                                         static_cast<std::size_t>(Chunk - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    throw std::runtime_error("send failed");
                sent += n;
            }
        }
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * TransferBytes);
}

void BM_SendStream(benchmark::State& state) {
    TMemoryStream stream;
    stream.WriteString(Payload());
    Peer sink(Sink);
    TmsClientSocket client;
    Connect(client, sink.Port());
    // Payload, connection and sink are set up before the loop, as in BM_PlainSend, so that only
    // the sending is timed.
    for (auto _ : state)
        client.SendStream(stream, 0);
    client.Disconnect();
    state.SetBytesProcessed(state.iterations() * TransferBytes);
}

void BM_ReplyWakeUp(benchmark::State& state) {
    // Declared before the peer, whose thread writes to it by reference: the peer is destroyed
    // first and joins that thread.
    std::atomic<int64_t> sentAt{0};
    Peer peer([&sentAt](int connection) {
        char request[64];
        // One reply per request, each after 20 ms of silence.
        while (::recv(connection, request, sizeof request, 0) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Stored before the send, so a client that has the reply in hand reads the stamp of
            // this reply and not of the one before. The send call itself therefore counts towards
            // the wake-up time.
            sentAt = Clock::now().time_since_epoch().count();
            ::send(connection, "250 ok\r\n", 8, MSG_NOSIGNAL);
        }
    });
    TmsClientSocket client;
    Connect(client, peer.Port());
    std::vector<double> wakeUps;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        client.SendLine("NOOP");
        // Read after SendLine, so the cost of sending the request stays out of the figure for
        // waiting.
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = Clock::now();
        client.ReadLine();
        const auto end = Clock::now();
        cpu += ProcessCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double>(end - start).count();
        // Both threads read the same steady clock, so the count can be turned back into a time
        // point and subtracted from end.
        const Clock::time_point sent{Clock::duration(sentAt.load())};
        wakeUps.push_back(std::chrono::duration<double, std::micro>(end - sent).count());
    }
    client.Disconnect();
    std::sort(wakeUps.begin(), wakeUps.end());
    // With the 50 iterations registered below this is element 25, the upper of the two middle
    // values.
    state.counters["wake_us_median"] = wakeUps[wakeUps.size() / 2];
    state.counters["wake_us_max"] = wakeUps.back();
    // For example, 0.002 s of CPU over 1 s of waiting gives 0.2.
    state.counters["cpu_percent_while_waiting"] = 100 * cpu / wall;
}

constexpr int LinesPerBlock = 256;

// The block a request is answered with: LinesPerBlock lines of 40 bytes each, CR LF included.
std::string LineBlock() {
    std::string block;
    for (int i = 0; i < LinesPerBlock; ++i)
        block += "250-EXTENSION-" + std::to_string(1000000 + i) + " parameter text\r\n";
    return block;
}

void BM_ReadLines(benchmark::State& state) {
    const std::string block = LineBlock();
    Peer peer([&block](int connection) {
        char request[64];
        while (::recv(connection, request, sizeof request, 0) > 0)
            ::send(connection, block.data(), block.size(), MSG_NOSIGNAL);
    });
    TmsClientSocket client;
    Connect(client, peer.Port());
    for (auto _ : state) {
        client.SendLine("NOOP");
        for (int i = 0; i < LinesPerBlock; ++i)
            benchmark::DoNotOptimize(client.ReadLine());
    }
    client.Disconnect();
    state.SetItemsProcessed(state.iterations() * LinesPerBlock);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(block.size()));
}

} // namespace

BENCHMARK(BM_PlainSend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_SendStream)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_ReplyWakeUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

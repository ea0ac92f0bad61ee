// The SMTP client against curl, both delivering the same ready message (a 64 MiB attachment,
// composed once: about 88 MiB of text) to the same fast local sink.
//
//   BM_ClientSend        TmsSMTPClient::Send with the text as MessageStream; the time of Send
//   BM_CurlSend          curl smtp://... --upload-file of the same file; the time curl reports
//                        for the transfer (its own start-up not counted)
//   BM_WaitForEndOfData  a small message whose end of data the sink answers after 5 seconds:
//                        the CPU the client's thread used meanwhile, in % of one core
//   BM_EventLoopStall    a 25 MiB file attached, composed and sent as the window sends it
//                        (the file read into the TmsMessage, then Send with it, on the event
//                        loop's thread): the largest
//                        gap between the ticks of a 1 ms timer meanwhile, and the 99th
//                        percentile of the gaps (goal: at most 50 ms)
//
// bench/smtp_ratio.sh runs them interleaved and prints the medians and the ratio.
#include "bench/bench_main.h"
#include "bench/compose_message.h"
#include "mail/message/message.h"
#include "mail/net/socket_binding.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"

#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tarvo;
using tarvo::bench::FillComposeMessage;
using Clock = std::chrono::steady_clock;

namespace {

// Just enough SMTP, on 127.0.0.1, for one client at a time: 220, 250 to EHLO, HELO, MAIL,
// RCPT, RSET and NOOP, 354 to DATA, the data read in large pieces and dropped up to CR LF "."
// CR LF, 250 after EndOfDataDelayMs, 221 to QUIT. Serves connections until it is destroyed.
class TSink {
public:
    explicit TSink(int EndOfDataDelayMs = 0) : FDelayMs(EndOfDataDelayMs) {
        FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::pipe(FStop) != 0 ||
            ::bind(FListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(FListener, 4) != 0 ||
            ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("sink: cannot listen");
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~TSink() {
        (void)!::write(FStop[1], "x", 1);
        FThread.join();
        ::close(FListener);
        ::close(FStop[0]);
        ::close(FStop[1]);
    }
    TSink(const TSink&) = delete;
    TSink& operator=(const TSink&) = delete;

    uint16_t Port() const { return FPort; }
    // Data bytes of the last message, as sent (dots doubled), its end line not counted.
    int64_t LastDataBytes() const { return FLastDataBytes; }

private:
    // Waits for Fd or the stop request; false on stop.
    bool WaitFor(int Fd) const {
        pollfd fds[2] = {{Fd, POLLIN, 0}, {FStop[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return (fds[1].revents & POLLIN) == 0;
    }

    void Run() {
        while (WaitFor(FListener)) {
            const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            Serve(connection);
            ::close(connection);
        }
    }

    // Reads more into FBuffer; false when the client closed or the sink stops.
    bool Fill(int Fd) {
        if (!WaitFor(Fd))
            return false;
        const ssize_t n = ::recv(Fd, FRead.data() + Carry, ReadSize, 0);
        if (n <= 0)
            return false;
        FBuffer.append(FRead.data() + Carry, static_cast<std::size_t>(n));
        return true;
    }

    bool ReadLine(int Fd, std::string& Line) {
        for (;;) {
            const std::size_t feed = FBuffer.find('\n');
            if (feed != std::string::npos) {
                Line = FBuffer.substr(0, feed);
                FBuffer.erase(0, feed + 1);
                return true;
            }
            if (!Fill(Fd))
                return false;
        }
    }

    // Where CR LF "." CR LF begins in Text, or npos. Dots are rare in message text (Base64
    // has none), so the search runs over the dots and looks around each.
    static std::size_t FindEnd(const char* Text, std::size_t Length) {
        for (const char* dot = Text;
             (dot = static_cast<const char*>(std::memchr(dot, '.', Text + Length - dot))); ++dot) {
            const std::size_t at = static_cast<std::size_t>(dot - Text);
            if (at >= 2 && at + 2 < Length && std::memcmp(dot - 2, "\r\n.\r\n", 5) == 0)
                return at - 2;
        }
        return std::string::npos;
    }

    // Drops the data up to its end line, reading straight into FRead behind the last Carry
    // bytes of the read before. The DATA line's own CR LF counts as the line end before the
    // end line, so an empty text ends at once.
    bool SkipData(int Fd) {
        std::string first = "\r\n" + FBuffer;
        FBuffer.clear();
        int64_t bytes = -2;
        const char* window = first.data();
        std::size_t length = first.size();
        for (;;) {
            const std::size_t at = FindEnd(window, length);
            if (at != std::string::npos) {
                FLastDataBytes = bytes + static_cast<int64_t>(at) + 2;
                FBuffer.assign(window + at + 5, window + length);
                return true;
            }
            const std::size_t carried = std::min(length, Carry);
            char* data = FRead.data() + Carry;
            std::memmove(data - carried, window + length - carried, carried);
            bytes += static_cast<int64_t>(length - carried);
            if (!WaitFor(Fd))
                return false;
            const ssize_t n = ::recv(Fd, data, ReadSize, 0);
            if (n <= 0)
                return false;
            window = data - carried;
            length = carried + static_cast<std::size_t>(n);
        }
    }

    static void Reply(int Fd, const char* Text) {
        (void)!::send(Fd, Text, std::strlen(Text), MSG_NOSIGNAL);
    }

    void Serve(int Fd) {
        FBuffer.clear();
        Reply(Fd, "220 sink ready\r\n");
        std::string line;
        while (ReadLine(Fd, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "DATA") {
                Reply(Fd, "354 go ahead\r\n");
                if (!SkipData(Fd))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(FDelayMs));
                Reply(Fd, "250 queued\r\n");
            } else if (verb == "QUIT") {
                Reply(Fd, "221 bye\r\n");
                return;
            } else {
                Reply(Fd, "250 ok\r\n");
            }
        }
    }

    static constexpr std::size_t ReadSize = 1 << 20;
    // Bytes of one read kept for the next search: the end line less one byte.
    static constexpr std::size_t Carry = 4;

    int FDelayMs;
    int FListener = -1;
    int FStop[2] = {-1, -1};
    uint16_t FPort = 0;
    std::vector<char> FRead = std::vector<char>(Carry + ReadSize);
    std::string FBuffer;
    int64_t FLastDataBytes = 0;
    std::thread FThread;
};

// The ready message: the compose benchmarks' message with 64 MiB of random bytes as a Base64
// attachment, composed once into a file that lives as long as the program.
class TReadyMessage {
public:
    TReadyMessage() {
        char folder[] = "/tmp/tarvo-bench-smtp-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        FFolder = folder;
        FFile = FFolder + "/message.eml";

        TmsMessage message;
        FillComposeMessage(message);
        auto item = std::make_unique<TmsAttItem>();
        item->SetFileName("data.bin");
        item->SetEncoding(aeBase64);
        std::string bytes(64 << 20, '\0');
        std::mt19937_64 random(64);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const uint64_t value = random();
            std::memcpy(bytes.data() + i, &value, 8);
        }
        item->Stream().WriteString(bytes);
        message.Attachments().AddItem(std::move(item));
        TFileStream file(FFile, fmCreate);
        message.SaveToStream(file);
        FSize = file.Size();
    }
    ~TReadyMessage() {
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }

    const std::string& File() const { return FFile; }
    int64_t Size() const { return FSize; }

private:
    std::string FFolder;
    std::string FFile;
    int64_t FSize = 0;
};

const TReadyMessage& Ready() {
    static const TReadyMessage message;
    return message;
}

void AimAt(TmsSMTPClient& Client, const TSink& Sink) {
    Client.SetHost("127.0.0.1");
    Client.SetPort(Sink.Port());
    Client.SetHeloName("bench.test");
    Client.SetMailFrom("sender@here.test");
    Client.RecipientList().Add("rcpt@there.test");
}

double ThreadCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ClientSend(benchmark::State& state) {
    const TReadyMessage& ready = Ready();
    TSink sink;
    TmsSMTPClient client;
    AimAt(client, sink);
    TFileStream text(ready.File(), fmOpenRead);
    client.SetMessageStream(&text);
    for (auto _ : state) {
        const auto start = Clock::now();
        client.Send();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * ready.Size());
    state.counters["data_bytes"] = static_cast<double>(sink.LastDataBytes());
}

void BM_CurlSend(benchmark::State& state) {
    const TReadyMessage& ready = Ready();
    TSink sink;
    // The file holds CR LF line ends only and no line begins with a dot, so curl, which
    // converts nothing without --crlf and doubles dots itself, sends the same bytes.
    const std::string command =
        "/usr/bin/curl -sS smtp://127.0.0.1:" + std::to_string(sink.Port()) +
        "/bench.test --mail-from sender@here.test --mail-rcpt "
        "rcpt@there.test --upload-file '" +
        ready.File() + "' -o /dev/null -w '%{time_total}'";
    for (auto _ : state) {
        FILE* curl = ::popen(command.c_str(), "r");
        if (curl == nullptr)
            throw std::runtime_error("cannot run curl");
        char output[64] = {};
        const std::size_t length = std::fread(output, 1, sizeof output - 1, curl);
        if (::pclose(curl) != 0 || length == 0) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(std::strtod(output, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * ready.Size());
    state.counters["data_bytes"] = static_cast<double>(sink.LastDataBytes());
}

void BM_WaitForEndOfData(benchmark::State& state) {
    TSink sink(5000);
    TmsSMTPClient client;
    AimAt(client, sink);
    TMemoryStream text;
    text.WriteString("Subject: wait\r\n\r\nA short message.\r\n");
    client.SetMessageStream(&text);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuBefore = ThreadCpuSeconds();
        const auto start = Clock::now();
        client.Send();
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += ThreadCpuSeconds() - cpuBefore;
    }
    state.counters["cpu_percent_while_waiting"] = 100 * cpu / wall;
}

} // namespace

// A file of random bytes in a temporary folder of its own, removed with it.
class TRandomFile {
public:
    explicit TRandomFile(std::size_t Size) {
        char folder[] = "/tmp/tarvo-bench-stall-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        FFolder = folder;
        FFile = FFolder + "/data.bin";
        std::string bytes(Size, '\0');
        std::mt19937_64 random(25);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            const uint64_t value = random();
            std::memcpy(bytes.data() + i, &value, 8);
        }
        TFileStream file(FFile, fmCreate);
        file.WriteString(bytes);
    }
    ~TRandomFile() {
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }
    TRandomFile(const TRandomFile&) = delete;
    TRandomFile& operator=(const TRandomFile&) = delete;

    const std::string& File() const { return FFile; }

private:
    std::string FFolder;
    std::string FFile;
};

// The gaps between a 1 ms timer's ticks, which come only when the event loop runs: while the
// loop's thread works without pumping, no tick comes and the gap grows.
class TTickGaps {
public:
    TTickGaps() {
        FTimer.setTimerType(Qt::PreciseTimer);
        FTimer.setInterval(1);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start() {
        FLast = Clock::now();
        FTimer.start();
    }
    // The stretch from the last tick to the end counts as a gap too.
    void Stop() {
        Tick();
        FTimer.stop();
    }
    double LargestMs() const { return Percentile(1.0); }
    double Percentile(double Share) const {
        if (FGaps.empty())
            return 0;
        std::vector<double> sorted = FGaps;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(Share * static_cast<double>(sorted.size() - 1));
        return sorted[at];
    }

private:
    void Tick() {
        const Clock::time_point now = Clock::now();
        FGaps.push_back(std::chrono::duration<double, std::milli>(now - FLast).count());
        FLast = now;
    }

    QTimer FTimer;
    Clock::time_point FLast;
    std::vector<double> FGaps;
};

void BM_EventLoopStall(benchmark::State& state) {
    const TRandomFile attachment(25 << 20);
    TSink sink;
    TmsSMTPClient client;
    AimAt(client, sink);
    TmsMessage message;
    FillComposeMessage(message);
    client.SetMailMessage(&message);
    TTickGaps gaps;
    for (auto _ : state) {
        // As the window builds the message at Send: the file is read then.
        message.Attachments().Clear();
        gaps.Start();
        message.Attachments().Add(attachment.File());
        client.Send();
        gaps.Stop();
    }
    state.counters["max_gap_ms"] = gaps.LargestMs();
    state.counters["p99_gap_ms"] = gaps.Percentile(0.99);
    state.counters["data_bytes"] = static_cast<double>(sink.LastDataBytes());
}

BENCHMARK(BM_ClientSend)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CurlSend)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WaitForEndOfData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_EventLoopStall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

// Throughput of the content codings on message-shaped data, line by line as the composer and
// the parser drive them, beside Qt's Base64 as a peer. Runs with an application object, so the
// event pump inside the codings does real work, and one benchmark measures how often it runs.
#include "bench/bench_main.h"
#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <QByteArray>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace tarvo;

namespace {

constexpr std::size_t LineData = 4 << 20; // bytes of attachment data per run
constexpr std::size_t TextSize = 16 << 20;

const std::string& BinaryData() {
    static const std::string data = [] {
        std::mt19937 random(57);
        std::string bytes(LineData, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        return bytes;
    }();
    return data;
}

// Mail text: words of varied length, some with 8-bit letters, a few "=", lines of about 70
// characters ending in CR LF, and a blank line between paragraphs.
const std::string& MailText() {
    static const std::string text = [] {
        static const char* const words[] = {
            "the",     "message", "attachment", "is",    "sent",   "to",     "all",
            "Grüße",   "from",    "Zürich",     "and",   "café",   "résumé", "of",
            "a",       "server",  "x=1",        "reply", "header", "quoted", "printable",
            "encoded", "line",    "body",       "naïve", "with",   "100",    "€",
        };
        std::mt19937 random(2045);
        std::string out;
        out.reserve(TextSize + 128);
        std::size_t column = 0;
        while (out.size() < TextSize) {
            const std::string_view word = words[random() % std::size(words)];
            if (column + word.size() > 70) {
                out += random() % 8 == 0 ? "\r\n\r\n" : "\r\n";
                column = 0;
            } else if (column > 0) {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
        }
        out.resize(TextSize);
        return out;
    }();
    return text;
}

template <class Coder>
std::vector<std::string> Lines(std::string_view data, std::size_t piece, Coder code) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < data.size(); i += piece)
        lines.push_back(code(data.substr(i, piece)));
    return lines;
}

// Encodes Data in pieces into one output buffer, each line ended by CR LF, as the composer
// writes an attachment.
template <class Coder> void EncodePieces(benchmark::State& state, std::size_t piece, Coder encode) {
    const std::string_view data = BinaryData();
    std::string out;
    out.reserve(data.size() * 2);
    for (auto _ : state) {
        out.clear();
        for (std::size_t i = 0; i < data.size(); i += piece) {
            encode(data.substr(i, piece), out);
            out += "\r\n";
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// Decodes the lines one at a time into one buffer, as the parser reads a body.
template <class Coder>
void DecodeLines(benchmark::State& state, const std::vector<std::string>& lines, Coder decode) {
    std::string out;
    out.reserve(BinaryData().size());
    for (auto _ : state) {
        out.clear();
        for (const std::string& line : lines)
            decode(line, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BinaryData().size()));
}

void BM_EncodeBase64(benchmark::State& state) {
    EncodePieces(state, 57, [](std::string_view s, std::string& out) { EncodeBase64(s, out); });
}

void BM_EncodeBase64Returned(benchmark::State& state) {
    EncodePieces(state, 57, [](std::string_view s, std::string& out) { out += EncodeBase64(s); });
}

void BM_EncodeBase64Qt(benchmark::State& state) {
    EncodePieces(state, 57, [](std::string_view s, std::string& out) {
        const QByteArray text =
            QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size())).toBase64();
        out.append(text.constData(), static_cast<std::size_t>(text.size()));
    });
}

const std::vector<std::string>& Base64Lines() {
    static const auto lines =
        Lines(BinaryData(), 57, [](std::string_view s) { return EncodeBase64(s); });
    return lines;
}

void BM_DecodeBase64(benchmark::State& state) {
    DecodeLines(state, Base64Lines(),
                [](const std::string& line, std::string& out) { DecodeBase64(line, out); });
}

void BM_DecodeBase64Returned(benchmark::State& state) {
    DecodeLines(state, Base64Lines(),
                [](const std::string& line, std::string& out) { out += DecodeBase64(line); });
}

void BM_DecodeBase64Qt(benchmark::State& state) {
    DecodeLines(state, Base64Lines(), [](const std::string& line, std::string& out) {
        const QByteArray bytes = QByteArray::fromBase64(
            QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())));
        out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    });
}

void BM_EncodeUULine(benchmark::State& state) {
    EncodePieces(state, UULineBytes,
                 [](std::string_view s, std::string& out) { EncodeUULine(s, out); });
}

void BM_DecodeUULine(benchmark::State& state) {
    static const auto lines =
        Lines(BinaryData(), UULineBytes, [](std::string_view s) { return EncodeUULine(s); });
    DecodeLines(state, lines,
                [](const std::string& line, std::string& out) { DecodeUULine(line, out); });
}

TMemoryStream& MailTextStream() {
    static TMemoryStream stream;
    if (stream.Size() == 0)
        stream.WriteString(MailText());
    return stream;
}

TStringList& MailTextLines() {
    static TStringList lines;
    if (lines.Empty())
        TQuotedPrintable(MailTextStream(), lines).Encode();
    return lines;
}

void QPEncode(TStringList& lines) {
    TQuotedPrintable(MailTextStream(), lines).Encode();
    benchmark::DoNotOptimize(lines.Count());
}

void QPDecode(TMemoryStream& stream) {
    stream.Reserve(static_cast<int64_t>(TextSize + TextSize / 8));
    TQuotedPrintable(stream, MailTextLines()).Decode();
    benchmark::DoNotOptimize(stream.Memory());
}

// The target of each run is made before the clock starts and freed after it stops: freeing a
// list of half a million lines is the caller's time, not the coding's.
void BM_QPEncode(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lines = std::make_unique<TStringList>();
        state.ResumeTiming();
        QPEncode(*lines);
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

// The composer's path: the text's paragraphs encoded straight into one output block, emptied
// when full as the composer writes it out; no list, no copy of the text.
void BM_QPEncodeDirect(benchmark::State& state) {
    constexpr std::size_t block = 64 * 1024;
    std::string out;
    out.reserve(2 * block);
    for (auto _ : state) {
        TParagraphs paragraphs(MailText(), false);
        std::string_view paragraph;
        bool ended;
        while (paragraphs.Next(paragraph, ended)) {
            AppendQuotedParagraph(paragraph, ended, out);
            if (out.size() >= block) {
                benchmark::DoNotOptimize(out.data());
                out.clear();
            }
        }
        out.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

void BM_QPDecode(benchmark::State& state) {
    MailTextLines();
    for (auto _ : state) {
        TMemoryStream stream;
        QPDecode(stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

// Runs a coding into a fresh Target while a 10 ms timer ticks and reports the longest time
// between two ticks (or between the start or end and the nearest tick): how long the interface
// would stand still.
template <class Target, class Run> void WithTicker(benchmark::State& state, Run run) {
    using Clock = std::chrono::steady_clock;
    double maxGapMs = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        Target target;
        QTimer timer;
        timer.setInterval(10);
        Clock::time_point last = Clock::now();
        const auto gap = [&] {
            const Clock::time_point now = Clock::now();
            maxGapMs =
                std::max(maxGapMs, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        };
        QObject::connect(&timer, &QTimer::timeout, [&] {
            gap();
            ++ticks;
        });
        timer.start();
        run(target);
        gap();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
    state.counters["max_gap_ms"] = maxGapMs;
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}

void BM_QPEncodePumpGap(benchmark::State& state) {
    WithTicker<TStringList>(state, QPEncode);
}

void BM_QPDecodePumpGap(benchmark::State& state) {
    MailTextLines();
    WithTicker<TMemoryStream>(state, QPDecode);
}

} // namespace

BENCHMARK(BM_EncodeBase64);
BENCHMARK(BM_EncodeBase64Returned);
BENCHMARK(BM_EncodeBase64Qt);
BENCHMARK(BM_DecodeBase64);
BENCHMARK(BM_DecodeBase64Returned);
BENCHMARK(BM_DecodeBase64Qt);
BENCHMARK(BM_EncodeUULine);
BENCHMARK(BM_DecodeUULine);
BENCHMARK(BM_QPEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPEncodeDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPEncodePumpGap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPDecodePumpGap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

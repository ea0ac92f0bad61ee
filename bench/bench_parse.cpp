// Throughput of the parser: a multipart/mixed message with a short text body and one 64 MiB
// Base64 attachment, laid out as the composer writes it, read into a message component (the
// rate counts the attachment's decoded bytes); and deep nesting and many parts, at two sizes
// each, to show the cost grows linearly; and an 8 MiB text body in three charsets, read as
// UTF-8 (ASCII, UTF-8 and windows-1251 text). Runs with an application object, so the event
// pump inside the parse does real work.
#include "bench/bench_main.h"
#include "mail/codec/codings.h"
#include "mail/message/message.h"
#include "platform/streams.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

using namespace tarvo;

namespace {

constexpr std::size_t AttachmentSize = 64 << 20;

// The composer's layout: 76-character Base64 lines of 57 bytes, CR LF line ends.
std::string ComposedMessage(std::size_t Size) {
    std::mt19937 random(64);
    std::string data(Size, '\0');
    for (char& c : data)
        c = static_cast<char>(random());
    std::string text = "From:     Ann Lee <ann@example.com>\r\n"
                       "To:       <bob@example.com>\r\n"
                       "Subject: Benchmark\r\n"
                       "Mime-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"12345678\"\r\n"
                       "\r\n"
                       "This is a multipart message in MIME format\r\n"
                       "\r\n"
                       "--12345678\r\n"
                       "Content-Type: text/plain; charset=\"us-ascii\"\r\n"
                       "Content-Transfer-Encoding: 7bit\r\n"
                       "\r\n"
                       "A short body.\r\n"
                       "\r\n"
                       "--12345678\r\n"
                       "Content-Type: application/octet-stream; name=\"data.bin\"\r\n"
                       "Content-Transfer-Encoding: Base64\r\n"
                       "Content-Disposition: attachment; filename=\"data.bin\"\r\n"
                       "\r\n";
    text.reserve(text.size() + Size / 57 * 78 + 256);
    for (std::size_t at = 0; at < Size; at += 57) {
        EncodeBase64(std::string_view(data).substr(at, 57), text);
        text += "\r\n";
    }
    text += "\r\n--12345678--\r\n";
    return text;
}

void BM_ParseBase64Attachment(benchmark::State& state) {
    TMemoryStream stream;
    stream.WriteString(ComposedMessage(AttachmentSize));
    for (auto _ : state) {
        TmsMessage message;
        message.LoadFromStream(stream);
        if (message.Attachments().Count() != 1 ||
            message.Attachments().Items(0).Stream().Size() != int64_t{AttachmentSize}) {
            state.SkipWithError("the attachment did not come back whole");
            break;
        }
        benchmark::DoNotOptimize(message.Attachments().Items(0).Stream().Memory());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AttachmentSize));
}

// Multiparts nested Levels deep around one text part, each level with its own boundary.
std::string NestedMessage(int Levels) {
    std::string text =
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b0\"\r\n\r\n";
    for (int i = 0; i < Levels; ++i) {
        text += "--b" + std::to_string(i) + "\r\nContent-Type: multipart/mixed; boundary=\"b" +
                std::to_string(i + 1) + "\"\r\n\r\n";
    }
    text += "--b" + std::to_string(Levels) + "\r\nContent-Type: text/plain\r\n\r\nbody\r\n";
    for (int i = Levels; i >= 0; --i)
        text += "--b" + std::to_string(i) + "--\r\n";
    return text;
}

// A multipart/mixed of a body and Parts empty parts.
std::string EmptyPartsMessage(int Parts) {
    std::string text = "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                       "--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n";
    for (int i = 0; i < Parts; ++i)
        text += "--b\r\n\r\n";
    return text + "--b--\r\n";
}

// Parses Text; the time is per message, so a linear parse gives ten times the time for ten
// times the input.
void ParseEach(benchmark::State& State, const std::string& Text, int Attachments) {
    TMemoryStream stream;
    stream.WriteString(Text);
    for (auto _ : State) {
        TmsMessage message;
        message.LoadFromStream(stream);
        if (message.Attachments().Count() != Attachments || message.Body().Count() != 1) {
            State.SkipWithError("the message did not come back as written");
            break;
        }
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}

// Charsets of the text body benchmark, by its argument.
struct TBodyCharset {
    const char* Label;
    std::string_view Word; // a word of the text in that charset
};
constexpr TBodyCharset BodyCharsets[] = {
    {"us-ascii", "Hello "},
    {"utf-8", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "},
    {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2 "},
};

// A single-part 8-bit text of 8 MiB in 72-byte lines.
std::string TextBodyMessage(const TBodyCharset& Charset) {
    std::string text = "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=\"" +
                       std::string(Charset.Label) + "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    std::string line;
    while (line.size() + Charset.Word.size() <= 72)
        line += Charset.Word;
    line += "\r\n";
    while (text.size() < (std::size_t{8} << 20))
        text += line;
    return text;
}

void BM_ParseTextBody(benchmark::State& state) {
    const TBodyCharset& charset = BodyCharsets[state.range(0)];
    state.SetLabel(charset.Label);
    const std::string text = TextBodyMessage(charset);
    TMemoryStream stream;
    stream.WriteString(text);
    for (auto _ : state) {
        TmsMessage message;
        message.LoadFromStream(stream);
        if (message.Body().Count() < 1000) {
            state.SkipWithError("the body did not come back");
            break;
        }
        benchmark::DoNotOptimize(message.Body()[0].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseNested(benchmark::State& state) {
    ParseEach(state, NestedMessage(static_cast<int>(state.range(0))), 0);
}

void BM_ParseEmptyParts(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    ParseEach(state, EmptyPartsMessage(parts), parts);
}

} // namespace

BENCHMARK(BM_ParseBase64Attachment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNested)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEmptyParts)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTextBody)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

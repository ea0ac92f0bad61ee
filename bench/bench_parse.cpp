// Throughput of the parser: a multipart/mixed message with a short text body and one 64 MiB
// Base64 attachment, laid out as the composer writes it, read into a message component. The
// rate counts the attachment's decoded bytes. Runs with an application object, so the event
// pump inside the parse does real work.
#include "bench/bench_main.h"
#include "mail/msmime.h"
#include "mail/msmsg.h"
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

} // namespace

BENCHMARK(BM_ParseBase64Attachment)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

// Composing a message with a short body and one large attachment into a file, as the SMTP
// client does before a send: throughput in bytes of attachment. Runs with an application
// object, so the event pump inside the codings does real work.
#include "bench/bench_main.h"
#include "bench/compose_message.h"
#include "mail/mime/composer_parser.h"
#include "platform/streams.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

constexpr std::size_t AttachmentSize = 64 << 20;
constexpr std::size_t TextSize = 16 << 20;

// A folder for the composed file, removed when the program ends.
class TOutputDir {
public:
    TOutputDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvo-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) != nullptr)
            FPath = name.data();
    }
    ~TOutputDir() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    std::string File(const char* Name) const { return FPath + "/" + Name; }
    bool Ok() const { return !FPath.empty(); }

private:
    std::string FPath;
};

const TOutputDir& OutputDir() {
    static const TOutputDir dir;
    return dir;
}

std::string RandomBytes(std::size_t Size) {
    std::mt19937_64 random(64);
    std::string bytes(Size, '\0');
    for (std::size_t i = 0; i + 8 <= Size; i += 8) {
        const uint64_t value = random();
        std::memcpy(bytes.data() + i, &value, 8);
    }
    return bytes;
}

// Lines of about 70 characters with a few 8-bit letters and "=", ending in CR LF.
std::string MailText(std::size_t Size) {
    std::mt19937 random(2045);
    std::string text;
    text.reserve(Size + 80);
    while (text.size() < Size) {
        for (int word = 0; word < 10; ++word) {
            text.append(1 + random() % 8, static_cast<char>('a' + random() % 26));
            text += random() % 16 == 0 ? "\xe9 " : random() % 32 == 0 ? "= " : " ";
        }
        text += "\r\n";
    }
    return text;
}

void Compose(benchmark::State& State, const char* FileName, const std::string& Content) {
    if (!OutputDir().Ok()) {
        State.SkipWithError("no temporary folder");
        return;
    }
    TmsMessage message;
    bench::FillComposeMessage(message);
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(FileName);
    item->Stream().WriteString(Content);
    message.Attachments().AddItem(std::move(item));

    const std::string path = OutputDir().File("composed.eml");
    for (auto _ : State) {
        TFileStream out(path, fmCreate);
        message.SaveToStream(out);
        out.Flush();
        benchmark::DoNotOptimize(out.Size());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Content.size()));
}

void BM_ComposeBase64Attachment(benchmark::State& state) {
    static const std::string data = RandomBytes(AttachmentSize);
    Compose(state, "data.bin", data);
}

void BM_ComposeQuotedPrintableText(benchmark::State& state) {
    static const std::string text = MailText(TextSize);
    Compose(state, "notes.txt", text);
}

} // namespace

BENCHMARK(BM_ComposeBase64Attachment)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposeQuotedPrintableText)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return tarvo::bench::RunBenchmarks(argc, argv);
}

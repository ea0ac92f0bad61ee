// Comparison peer: Tarvo composing and parsing the same messages as the other peers.
//   tarvo_peer compose ATTACHMENT OUT   a short text body and ATTACHMENT as Base64, CR LF lines
//   tarvo_peer parse MESSAGE            LoadFromStream of the file into a TmsMessage
// Prints the number of bytes written or decoded (body lines with CR LF and attachments), so a
// run can be checked.
#include "bench/compose_message.h"
#include "mail/mime/composer_parser.h"
#include "platform/exceptions.h"
#include "platform/streams.h"

#include <cstdio>
#include <string_view>

using namespace tarvo;

namespace {

int Compose(char** Args) {
    TmsMessage message;
    bench::FillComposeMessage(message);
    message.Attachments().Add(Args[0]);
    TFileStream out(Args[1], fmCreate);
    message.SaveToStream(out);
    out.Flush();
    std::printf("%lld\n", static_cast<long long>(out.Size()));
    return 0;
}

int Parse(char** Args) {
    TFileStream file(Args[0], fmOpenRead);
    TmsMessage message;
    message.LoadFromStream(file);
    auto total = static_cast<int64_t>(message.Body().Text().size());
    for (int i = 0; i < message.Attachments().Count(); ++i)
        total += message.Attachments().Items(i).Stream().Size();
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}

struct TCommand {
    std::string_view Name;
    int Arguments;
    int (*Run)(char** Args);
};

constexpr TCommand Commands[] = {
    {"compose", 2, Compose},
    {"parse", 1, Parse},
};

} // namespace

int main(int argc, char** argv) {
    for (const TCommand& command : Commands) {
        if (argc == command.Arguments + 2 && argv[1] == command.Name) {
            try {
                return command.Run(argv + 2);
            } catch (const Exception& e) {
                std::fprintf(stderr, "%s\n", e.Message().c_str());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "usage: tarvo_peer compose ATTACHMENT OUT | parse MESSAGE\n");
    return 64;
}

// Comparison peer for bench/compare_mime.py: Tarvo's message components on the same files as
// the other peers.
//   tarvo_peer parse MESSAGE   LoadFromStream of the file into a TmsMessage
// Prints the number of bytes written or decoded, so a run can be checked.
#include "mail/msmsg.h"
#include "platform/exceptions.h"
#include "platform/streams.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace tarvo;

namespace {

// The decoded bytes of the body (its lines with CR LF) and of every attachment.
int Parse(const std::string& Path) {
    TFileStream file(Path, fmOpenRead);
    TmsMessage message;
    message.LoadFromStream(file);
    int64_t total = static_cast<int64_t>(message.Body().Text().size());
    for (int i = 0; i < message.Attachments().Count(); ++i)
        total += message.Attachments().Items(i).Stream().Size();
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}

struct TCommand {
    const char* Name;
    int Arguments;
    int (*Run)(char** Arguments);
};

const TCommand Commands[] = {
    {"parse", 1, [](char** arguments) { return Parse(arguments[0]); }},
};

} // namespace

int main(int argc, char** argv) {
    for (const TCommand& command : Commands) {
        if (argc == 2 + command.Arguments && std::strcmp(argv[1], command.Name) == 0) {
            try {
                return command.Run(argv + 2);
            } catch (const Exception& e) {
                std::fprintf(stderr, "tarvo_peer: %s\n", e.Message().c_str());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "usage: tarvo_peer parse MESSAGE\n");
    return 64;
}

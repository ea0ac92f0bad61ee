// tarvo-cli compose: the message text, written where -o says.
#include "commands.h"
#include "console.h"
#include "help.h"
#include "message_options.h"
#include "platform/streams.h"

namespace tarvo::cli {

namespace {
constexpr TOption OutputOption[] = {{"output", 'o', true}};
} // namespace

int RunCompose(std::span<const std::string> Args) {
    const TArguments args = ParseArguments(Args, OptionList({MessageOptions, OutputOption}));
    if (args.Has("help")) {
        WriteStandardOutput(ComposeUsage());
        return 0;
    }
    if (!args.Words().empty())
        throw EUsageError("unexpected argument '" + args.Words().front() + "'");
    if (!args.Has("output"))
        throw EUsageError("compose needs -o FILE, or -o - for standard output");

    TmsMessage message;
    BuildMessageFromArguments(message, args, SettingsForMessage(args));
    message.Validate();
    // Composed whole before the output is touched: a failure leaves no half-written file.
    TMemoryStream text;
    message.SaveToStream(text);
    WriteOutput(args.Value("output"), text.Bytes());
    return 0;
}

} // namespace tarvo::cli

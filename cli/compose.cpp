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
    const std::optional<TArguments> commandLine =
        CommandLine(Args, OptionList({MessageOptions, OutputOption}), ComposeUsage());
    if (!commandLine)
        return 0;
    const TArguments& args = *commandLine;
    if (!args.Has("output"))
        throw EUsageError("compose needs -o FILE, or -o - for standard output");

    TmsMessage message;
    BuildMessageFromArguments(message, args, SettingsForMessage(args));
    message.Validate();
    // Streamed into the file as it is composed; a failure leaves no half-written file.
    WriteOutput(args.Value("output"), [&message](TStream& Text) { message.SaveToStream(Text); });
    return 0;
}

} // namespace tarvo::cli

// tarvo-cli compose: the message text, written where -o says.
#include "app/compose/message_builder.h"
#include "commands.h"
#include "console.h"
#include "help.h"
#include "message_options.h"
#include "platform/streams.h"
#include "secure_options.h"

namespace tarvo::cli {

namespace {
constexpr TOption OutputOption[] = {{"output", 'o', true}};
} // namespace

int RunCompose(std::span<const std::string> Args) {
    const std::optional<TArguments> commandLine = CommandLine(
        Args, OptionList({MessageOptions, SecureOptions, OutputOption}), ComposeUsage());
    if (!commandLine)
        return 0;
    const TArguments& args = *commandLine;
    if (!args.Has("output"))
        throw EUsageError("compose needs -o FILE, or -o - for standard output");

    TmsMessage message;
    const TAppSettings settings = SettingsForMessage(args);
    BuildMessageFromArguments(message, args, settings);
    message.Validate();
    AddAutocryptHeader(message, settings);
    if (const std::optional<TSecureRequest> request = SecureRequestFor(args, message, settings)) {
        // The copy for the visible recipients: blind ones get copies of their own when sent.
        const std::string text = SecuredCopies(message, *request).front().Text;
        WriteOutput(args.Value("output"), [&text](TStream& Out) {
            Out.Write(text.data(), static_cast<int64_t>(text.size()));
        });
        return 0;
    }
    // Streamed into the file as it is composed; a failure leaves no half-written file.
    WriteOutput(args.Value("output"), [&message](TStream& Text) { message.SaveToStream(Text); });
    return 0;
}

} // namespace tarvo::cli

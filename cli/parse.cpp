// tarvo-cli parse: a message text read back into the model and shown.
#include "attachment_files.h"
#include "commands.h"
#include "console.h"
#include "help.h"
#include "mail/msmsg.h"
#include "message_view.h"
#include "options.h"
#include "platform/streams.h"

#include <QDir>

namespace tarvo::cli {

namespace {

constexpr TOption ParseOptions[] = {
    {"json"},
    {"save-attachments", 0, true},
    {"help", 'h'},
};

std::vector<std::string> SaveAttachments(const TmsMessage& Message, const std::string& Folder) {
    if (!QDir().mkpath(QString::fromStdString(Folder)))
        throw EFCreateError(Folder);
    std::vector<std::string> paths;
    const TmsAttList& files = Message.Attachments();
    for (int i = 0; i < files.Count(); ++i)
        paths.push_back(
            WriteNewFile(Folder, files.Items(i).FileName(), files.Items(i).Stream().Bytes()));
    return paths;
}

} // namespace

int RunParse(std::span<const std::string> Args) {
    const std::optional<TArguments> commandLine = CommandLine(Args, ParseOptions, ParseUsage, 1);
    if (!commandLine)
        return 0;
    const TArguments& args = *commandLine;
    if (args.Words().empty())
        throw EUsageError("parse needs a FILE, or - for standard input");

    // The parser shares these bytes (a file is mapped), so the text is held once.
    const std::string& input = args.Words().front();
    TMemoryStream text;
    if (input == StandardStream)
        text.Adopt(ReadInput(input));
    else
        text.LoadFromFile(input);
    TmsMessage message;
    message.LoadFromStream(text);
    if (text.Truncated())
        throw EReadError::CutShorter(input);

    std::vector<std::string> savedAs;
    if (args.Has("save-attachments"))
        savedAs = SaveAttachments(message, args.Value("save-attachments"));
    WriteStandardOutput(args.Has("json") ? MessageJson(message) : MessageSummary(message, savedAs));
    return 0;
}

} // namespace tarvo::cli

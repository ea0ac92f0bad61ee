// tarvo-cli parse: a message text read back into the model and shown.
#include "attachment_files.h"
#include "commands.h"
#include "console.h"
#include "exit_status.h"
#include "help.h"
#include "mail/msmsg.h"
#include "message_view.h"
#include "options.h"
#include "platform/streams.h"

#include <QDir>
#include <limits>

namespace tarvo::cli {

namespace {

constexpr TOption ParseOptions[] = {
    {"json"},
    {"strict"},
    {"save-attachments", 0, true},
    {"max-files", 0, true},
    {"help", 'h'},
};

// How many files --save-attachments writes unless --max-files says otherwise: a hostile message
// of a million empty parts must not fill a folder.
constexpr int32_t DefaultMaxFiles = 1000;

// The attachments' count, checked against the limit before anything is written.
void CheckFileCount(const TmsMessage& Message, const TArguments& Args) {
    const int32_t limit = Args.Has("max-files")
                              ? Args.Number("max-files", 0, std::numeric_limits<int32_t>::max())
                              : DefaultMaxFiles;
    const int count = Message.Attachments().Count();
    if (count > limit)
        throw Exception("The message has " + std::to_string(count) +
                        " attachments, more than the " + std::to_string(limit) +
                        " files --max-files allows; nothing was saved");
}

// Writes each attachment into Folder; SavedAs gets each path as soon as its file is whole.
void SaveAttachments(const TmsMessage& Message, const std::string& Folder,
                     std::vector<std::string>& SavedAs) {
    if (!QDir().mkpath(QString::fromStdString(Folder)))
        throw EFCreateError(Folder);
    TAttachmentFolder folder(Folder);
    const TmsAttList& files = Message.Attachments();
    for (int i = 0; i < files.Count(); ++i)
        SavedAs.push_back(folder.Write(files.Items(i).FileName(), files.Items(i).Stream().Bytes()));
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
    const auto show = [&] {
        WriteStandardOutput(args.Has("json") ? MessageJson(message)
                                             : MessageSummary(message, savedAs));
    };
    if (args.Has("save-attachments")) {
        // What was read is shown even when the files cannot all be written.
        try {
            CheckFileCount(message, args);
            SaveAttachments(message, args.Value("save-attachments"), savedAs);
        } catch (...) {
            show();
            throw;
        }
    }
    show();
    return args.Has("strict") && !message.Defects().empty() ? esDefects : esDone;
}

} // namespace tarvo::cli

// tarvo-cli parse: a message text read back into the model and shown.
#include "attachment_files.h"
#include "commands.h"
#include "console.h"
#include "exit_status.h"
#include "help.h"
#include "mail/crypto/crypto_engine.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/message.h"
#include "mail/mime/parser.h"
#include "message_view.h"
#include "options.h"
#include "platform/streams.h"

#include <limits>
#include <optional>

namespace tarvo::cli {

namespace {

constexpr TOption ParseOptions[] = {
    {"json"}, {"strict"}, {"save-attachments", 0, true}, {"max-files", 0, true}, {"help", 'h'},
};

// How many files --save-attachments writes unless --max-files says otherwise: a hostile message
// of a million empty parts must not fill a folder.
constexpr int32_t DefaultMaxFiles = 1000;

int32_t FileLimit(const TArguments& Args) {
    return Args.Has("max-files") ? Args.Number("max-files", 0, std::numeric_limits<int32_t>::max())
                                 : DefaultMaxFiles;
}

// How many files may be written while the message is read: an invalid --max-files lets none
// be, and is reported where the count is checked.
int32_t WritingLimit(const TArguments& Args) {
    try {
        return FileLimit(Args);
    } catch (const EUsageError&) {
        return 0;
    }
}

// The attachments' count, checked against the limit before any file is named.
void CheckFileCount(const TmsMessage& Message, const TArguments& Args) {
    const int32_t limit = FileLimit(Args);
    const int count = Message.Attachments().Count();
    if (count > limit)
        throw Exception("The message has " + std::to_string(count) +
                        " attachments, more than the " + std::to_string(limit) +
                        " files --max-files allows; nothing was saved");
}

// Reads Text into Message; the attachments' bytes go to Target as they are decoded.
void Load(TmsMessage& Message, TMemoryStream& Text, TmsAttachmentTarget& Target) {
    TmsMessageDecoder decoder(Text);
    decoder.FMessage = &Message;
    decoder.FTarget = &Target;
    decoder.Parse();
}

// A signed or encrypted message: its signatures checked and its content decrypted, the opened
// message then read in its place. One that cannot be decrypted is read as it came, with a
// defect that says why.
TOpenedMessage Open(TMemoryStream& Text, std::vector<TmsDefect>& Defects) {
    TOpenedMessage opened;
    if (!IsSecureMessage(Text.Bytes()))
        return opened;
    try {
        opened = OpenSecureMessage(Text.Bytes(), CryptoEngine());
    } catch (const ECryptoError& e) {
        Defects.push_back({"not-decrypted", e.Message()});
        return opened;
    }
    if (opened.Secured)
        Text.Adopt(opened.Opened);
    return opened;
}

bool AnySignatureBad(const TOpenedMessage& Opened) {
    for (const TVerification& signature : Opened.Signatures)
        if (signature.Status == TSignatureStatus::Bad ||
            signature.Status == TSignatureStatus::Error)
            return true;
    return false;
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
    // Only the attachments' figures are shown, so their bytes are never held whole: they are
    // measured, and written when they are to be saved, as they are decoded.
    std::optional<TAttachmentFiles> files;
    std::optional<TMeasuredAttachments> measured;
    if (args.Has("save-attachments"))
        files.emplace(args.Value("save-attachments"), WritingLimit(args), args.Has("json"));
    else
        measured.emplace(args.Has("json"));
    if (text.Truncated())
        throw EReadError::CutShorter(input);
    std::vector<TmsDefect> openingDefects;
    const TOpenedMessage opened = Open(text, openingDefects);
    TmsMessage message;
    Load(message, text, files ? static_cast<TmsAttachmentTarget&>(*files) : *measured);
    if (text.Truncated())
        throw EReadError::CutShorter(input);
    message.Defects().insert(message.Defects().begin(), openingDefects.begin(),
                             openingDefects.end());

    std::vector<std::string> savedAs;
    const auto show = [&] {
        const std::vector<TAttachmentFigures>& figures =
            files ? files->Figures() : measured->Figures();
        WriteStandardOutput(args.Has("json") ? MessageJson(message, figures, &opened)
                                             : MessageSummary(message, savedAs, figures, &opened));
    };
    if (files) {
        // What was read is shown even when the files cannot all be written.
        try {
            CheckFileCount(message, args);
            files->Save(savedAs);
        } catch (...) {
            show();
            throw;
        }
    }
    show();
    const bool faulty = !message.Defects().empty() || AnySignatureBad(opened);
    return args.Has("strict") && faulty ? esDefects : esDone;
}

} // namespace tarvo::cli

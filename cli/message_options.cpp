#include "message_options.h"

#include "app/compose/message_builder.h"
#include "app/settings/settings_file.h"
#include "console.h"
#include "mail/message/address_lists.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <algorithm>
#include <utility>

namespace tarvo::cli {

namespace {

// Each value of the option read alone, as the window reads a field, so a quote left open
// cannot swallow the next one.
void ReadOptionAddresses(const TArguments& Args, const char* Option, std::string_view Field,
                         TmsAddressList& List) {
    for (const std::string& value : Args.Values(Option))
        AddFieldAddresses(Field, value, List);
}

TmsPriority PriorityOf(const std::string& Name) {
    if (Name == "low")
        return ptLow;
    if (Name == "normal")
        return ptNormal;
    if (Name == "high")
        return ptHigh;
    throw EUsageError("--priority must be low, normal or high, not '" + Name + "'");
}

int32_t EncodingOf(const std::string& Name) {
    if (Name == "mime")
        return 0;
    if (Name == "uu")
        return 1;
    throw EUsageError("--encoding must be mime or uu, not '" + Name + "'");
}

int64_t MaxMessageOf(const std::string& Text) {
    if (const std::optional<int64_t> size = ParseByteSize(Text))
        return *size;
    throw EUsageError("--max-message must be a size in bytes (K, M or G may follow), not '" +
                      EscapeControlCharacters(Text) + "'");
}

// The body's bytes become lines once checked: lines would end at a NUL, and the charset they
// are labelled with must be theirs. Returns that charset (empty for UTF-8).
std::string TakeBody(std::string_view Bytes, const std::string& CharSet, TStringList& Lines) {
    CheckBodyHasNoNul(Bytes);
    std::string label = BodyFileCharSet(Bytes, CharSet);
    Lines.SetText(Bytes);
    return label;
}

// A file's bytes are mapped rather than copied on their way into the lines.
std::string ReadBodyFile(const std::string& FileName, const std::string& CharSet,
                         TStringList& Lines, int64_t Limit) {
    TMemoryStream file;
    file.LoadFromFile(FileName, Limit);
    std::string label = TakeBody(file.Bytes(), CharSet, Lines);
    if (file.Truncated())
        throw EReadError::CutShorter(FileName);
    return label;
}

// The body from --body-file, else standard input when that is no terminal, read up to Limit
// bytes; its charset.
std::string ReadBody(const TArguments& Args, const std::string& CharSet, TStringList& Lines,
                     int64_t Limit) {
    const std::string standardInput(StandardStream);
    if (!Args.Has("body-file")) {
        if (StandardInputIsTerminal())
            return {};
        return TakeBody(ReadInput(standardInput, Limit), CharSet, Lines);
    }
    const std::string name = Args.Value("body-file");
    if (name == standardInput)
        return TakeBody(ReadInput(name, Limit), CharSet, Lines);
    return ReadBodyFile(name, CharSet, Lines, Limit);
}

void ReadFields(const TArguments& Args, TMessageFields& Fields, TMessageAddresses& Addresses) {
    ReadOptionAddresses(Args, "to", "To", Addresses.To);
    ReadOptionAddresses(Args, "cc", "Cc", Addresses.Cc);
    ReadOptionAddresses(Args, "bcc", "Bcc", Addresses.Bcc);
    Fields.Subject = Args.Value("subject");
    Fields.Attachments = Args.Values("attach");
    Fields.Priority = PriorityOf(Args.Value("priority", "normal"));
}

// The flags that need no file, checked before any file is read.
void CheckMessageFlags(const TArguments& Args) {
    // The result is ignored; the call matters for the EUsageError it throws on an unknown name.
    PriorityOf(Args.Value("priority", "normal"));
    if (Args.Has("content-type")) {
        const std::string type = Args.Value("content-type");
        if (type != "text/html" && type != "text/rtf")
            throw EUsageError("--content-type must be text/html or text/rtf, not '" + type + "'");
    }
    for (const std::string& line : Args.Values("header"))
        CheckHeaderLine(line);
}

void ApplyExtras(TmsMessage& Message, const TArguments& Args) {
    if (Args.Has("content-type"))
        Message.SetContentType(Args.Value("content-type"));
    for (const std::string& line : Args.Values("header"))
        Message.Headers().Add(line);
    // Set in both cases: without --receipt the message is told false.
    Message.SetReturnReceipt(Args.Has("receipt"));
}

} // namespace

TAppSettings ReadSettings(const TArguments& Args) {
    return ReadSettings(Args.Value("config"));
}

TAppSettings ReadSettings(const std::string& ConfigFile,
                          const std::function<std::string()>& DefaultSender) {
    if (ConfigFile.empty())
        return ReadAppSettings(ConfigFileToRead(), DefaultSender);
    TFileStream{ConfigFile, fmOpenRead}; // a file named on purpose must be there
    return ReadAppSettings(ConfigFile, DefaultSender);
}

TAppSettings SettingsForMessage(const TArguments& Args) {
    // With --from the default sender is never used: no host name is looked up for it.
    TAppSettings settings = Args.Has("from")
                                ? ReadSettings(Args.Value("config"), [] { return std::string(); })
                                : ReadSettings(Args);
    if (Args.Has("from")) {
        // "Name <addr>" gives both; --from-name still wins.
        TmsMailAddress sender;
        TypedMailbox(Args.Value("from"), sender);
        settings.Email = sender.Address();
        if (!sender.Name().empty())
            settings.SenderName = sender.Name();
    }
    if (Args.Has("from-name"))
        settings.SenderName = Args.Value("from-name");
    if (Args.Has("encoding"))
        settings.AttachEncoding = EncodingOf(Args.Value("encoding"));
    if (Args.Has("max-message"))
        settings.MaxMessage = MaxMessageOf(Args.Value("max-message"));
    return settings;
}

void CheckHeaderLine(const std::string& Line) {
    const std::size_t colon = Line.find(':');
    const std::string_view name = std::string_view(Line).substr(0, colon);
    const bool nameOk =
        colon != std::string::npos && !name.empty() &&
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > 32 && c < 127; });
    if (!nameOk)
        throw EUsageError("--header must be \"Name: value\", not '" +
                          EscapeControlCharacters(Line) + "'");
    if (Line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw EUsageError("--header must be one line");
    if (HasControlCharacter(Line))
        throw EUsageError("--header cannot hold control characters: '" +
                          EscapeControlCharacters(Line) + "'");
    // A second From or Content-Type would contradict the composer's own; the options set them.
    static constexpr std::string_view Composed[] = {
        "From",         "Sender",       "To",
        "Cc",           "Bcc",          "Subject",
        "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
    for (std::string_view composed : Composed)
        if (SameText(name, composed))
            throw EUsageError("--header cannot set " + std::string(composed) +
                              ": tarvo-cli writes that field itself from its options");
}

void BuildMessageFromArguments(TmsMessage& Message, const TArguments& Args,
                               const TAppSettings& Settings) {
    CheckMessageFlags(Args);
    TMessageFields fields;
    TMessageAddresses addresses;
    ReadFields(Args, fields, addresses);
    const std::string charSet =
        ReadBody(Args, Args.Value("charset", Settings.CharSet), fields.Body, Settings.MaxMessage);
    BuildMessage(Message, std::move(fields), addresses, Settings);
    Message.SetBodyCharSetName(charSet);
    ApplyExtras(Message, Args);
    AddOriginHeaders(Message, QDateTime::currentDateTime());
}

} // namespace tarvo::cli

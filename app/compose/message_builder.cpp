#include "app/compose/message_builder.h"

#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/crypto/crypto_engine.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/address_lists.h"
#include "mail/message/parameters.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <QStringDecoder>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tarvo {

namespace {

// Runs Read, naming Field in the EInvalidAddress it raises.
template <class TRead> void ReadField(std::string_view Field, TRead&& Read) {
    try {
        Read();
    } catch (EInvalidAddress& e) {
        e.Field = Field;
        throw;
    }
}

// The lines before Offset: each CR LF, CR or LF ends one.
int LineEndsBefore(std::string_view Text, std::size_t Offset) {
    int ends = 0;
    for (std::size_t i = 0; i < Offset; ++i) {
        if (Text[i] == '\n' || (Text[i] == '\r' && (i + 1 >= Text.size() || Text[i + 1] != '\n')))
            ++ends;
    }
    return ends;
}

} // namespace

void AddFieldAddresses(std::string_view Field, std::string_view Text, TmsAddressList& List) {
    ReadField(Field, [&] { AddTypedAddresses(Text, List); });
}

namespace {

// A domain that can follow the "@" of a message id as it stands: letters, digits, "-" and ".".
bool IsPlainDomain(std::string_view Domain) {
    return !Domain.empty() && Domain.front() != '.' && Domain.back() != '.' &&
           std::all_of(Domain.begin(), Domain.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
           });
}

bool HasHeader(const TStringList& Headers, std::string_view Name) {
    return std::any_of(Headers.begin(), Headers.end(), [Name](std::string_view line) {
        const std::size_t colon = line.find(':');
        return colon != std::string_view::npos && SameText(Trim(line.substr(0, colon)), Name);
    });
}

} // namespace

void CheckBodyHasNoNul(std::string_view Text, int FirstLine) {
    const std::size_t nul = Text.find('\0');
    if (nul == std::string_view::npos)
        return;
    const int line = FirstLine + LineEndsBefore(Text, nul);
    throw EMessageError("The body's line " + std::to_string(line) +
                        " holds a NUL byte: attach the file instead");
}

std::string BodyFileCharSet(std::string_view Text, const std::string& CharSet) {
    if (CharSet.empty()) {
        if (!IsUTF8(Text))
            throw EMessageError("The body is not UTF-8 text: name its charset with --charset "
                                "NAME (or charset= in the settings), or attach the file");
        return {};
    }
    QStringDecoder decoder(CharSet.c_str());
    if (!decoder.isValid())
        throw EMessageError("Unknown charset '" + CharSet +
                            "' (of --charset or charset= in the settings)");
    const QString text =
        decoder.decode(QByteArrayView(Text.data(), static_cast<qsizetype>(Text.size())));
    if (decoder.hasError())
        throw EMessageError("The body is not " + CharSet + " text");
    return LowerCase(decoder.name());
}

std::string DateHeader(const QDateTime& When) {
    // Names fixed in English: a reader does not parse the user's locale.
    static constexpr const char* Days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = When.date();
    const QTime time = When.time();
    const int offset = When.offsetFromUtc() / 60;
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02d%02d",
                  Days[date.dayOfWeek() - 1], date.day(), Months[date.month() - 1], date.year(),
                  time.hour(), time.minute(), time.second(), offset < 0 ? '-' : '+',
                  std::abs(offset) / 60, std::abs(offset) % 60);
    return text;
}

std::string MailboxField(std::string_view Name, const std::string& Address,
                         const std::string& DisplayName) {
    const std::string field = std::string(Name) + ": ";
    if (DisplayName.empty())
        return field + "<" + Address + ">";
    if (!IsASCII(DisplayName))
        return field + EncodeUTF8Words(DisplayName, " ") + " <" + Address + ">";
    return field + FormatAddress(TmsMailAddress(Address, DisplayName));
}

std::string ReplyToHeader(std::string_view Text) {
    TmsMailAddress mailbox;
    TypedMailbox(Text, mailbox);
    return MailboxField("Reply-To", mailbox.Address(), mailbox.Name());
}

std::string MessageIdHeader(std::string_view SenderAddress) {
    const std::size_t at = SenderAddress.rfind('@');
    std::string domain =
        at == std::string_view::npos ? std::string() : Trim(SenderAddress.substr(at + 1));
    if (!IsPlainDomain(domain))
        domain = "localhost";
    const std::string unique = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    return "Message-ID: <" + unique + "@" + domain + ">";
}

void AddOriginHeaders(TmsMessage& Message, const QDateTime& When) {
    TmsHeaders& headers = Message.Headers();
    if (!HasHeader(headers, "Date"))
        headers.Add(DateHeader(When));
    if (!HasHeader(headers, "Message-ID"))
        headers.Add(MessageIdHeader(Message.Sender().Address()));
}

namespace {

// The text the user typed arrives as UTF-8; only text that is not plain ASCII needs the label,
// so ASCII messages stay as they were.
bool IsPlainASCII(const TmsMessage& Message) {
    if (!IsASCII(Message.Subject()) || !IsASCII(Message.Sender().Name()))
        return false;
    for (const std::string_view line : Message.Headers())
        if (!IsASCII(line))
            return false;
    for (const std::string_view line : Message.Body())
        if (!IsASCII(line))
            return false;
    for (int i = 0; i < Message.Attachments().Count(); ++i)
        if (!IsASCII(ExtractFileName(Message.Attachments().Items(i).FileName())))
            return false;
    return true;
}

void CheckBodyLines(const TStringList& Body) {
    int number = 1;
    for (const std::string_view line : Body) {
        CheckBodyHasNoNul(line, number);
        number += 1 + LineEndsBefore(line, line.size());
    }
}

// The settings' address, which may carry a name; the settings' sender name wins when set.
void SetSender(TmsMailAddress& Sender, const TAppSettings& Settings) {
    ReadField("From", [&] { TypedMailbox(Settings.Email, Sender); });
    if (!Settings.SenderName.empty())
        Sender.SetName(Settings.SenderName);
}

// What may stand in a draft though a send would refuse it; a send refuses it all.
struct TLeniency {
    bool Lenient = false;
    std::vector<std::string>* Unread = nullptr; // the attachments a draft could not read
};

// The pieces of Text that are mailboxes; the others are left for the draft's own copy of the
// field.
void AddAddressesThatParse(std::string_view Text, TmsAddressList& List) {
    for (const TmsAddressPiece& piece : SplitAddressList(Text)) {
        try {
            AddTypedAddresses(Text.substr(piece.Offset, piece.Length), List);
        } catch (const EInvalidAddress&) {
        }
    }
}

// Text without its control characters, each a blank.
std::string Printable(std::string Text) {
    std::replace_if(
        Text.begin(), Text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, ' ');
    return Text;
}

// The files read in turn, together with the body no more than Limit bytes: an endless pipe or
// a device is read only so far. A draft goes on past a file it cannot open.
void AddAttachments(const TMessageFields& Fields, TmsAttList& List, int64_t Limit,
                    const TLeniency& Rules) {
    int64_t room = Limit - static_cast<int64_t>(Fields.Body.TextSize());
    for (const std::string& path : Fields.Attachments) {
        try {
            List.Add(path, std::max<int64_t>(room, 0));
        } catch (const EInputTooLarge&) {
            throw EInputTooLarge(path, Limit); // the limit of the whole, not of what was left
        } catch (const EFOpenError&) {
            if (!Rules.Lenient)
                throw;
            Rules.Unread->push_back(path);
            continue;
        }
        room -= List.Items(List.Count() - 1).Stream().Size();
    }
}

// Fills Message from Fields and Settings; PutAddresses fills the three address lists, PutBody
// puts the body's lines in place.
template <class FAddresses, class FBody>
void Build(TmsMessage& Message, const TMessageFields& Fields, const TAppSettings& Settings,
           const TLeniency& Rules, FAddresses PutAddresses, FBody PutBody) {
    // Raw control characters would reach the header as they stand (an ESC, a line break).
    if (!Rules.Lenient) {
        CheckPrintable("subject", Fields.Subject);
        CheckPrintable("sender name", Settings.SenderName);
        CheckPrintable("organization", Settings.Organization);
        for (const std::string& path : Fields.Attachments) {
            const std::string name = ExtractFileName(path);
            CheckPrintable("attachment name \"" + EscapeControlCharacters(name) + "\"", name);
        }
    }
    // A NUL cannot be kept in a draft either: it would cut what follows.
    CheckBodyLines(Fields.Body);
    Message.Clear();
    Message.Recipients().Clear();
    Message.CC().Clear();
    Message.BCC().Clear();
    Message.Attachments().Clear();
    Message.Body().Clear();

    PutAddresses();
    try {
        SetSender(Message.Sender(), Settings);
    } catch (const EInvalidAddress&) {
        if (!Rules.Lenient)
            throw;
    }
    Message.SetSubject(Rules.Lenient ? Printable(Fields.Subject) : Fields.Subject);
    AddAttachments(Fields, Message.Attachments(), Settings.MaxMessage, Rules);
    if (!Settings.Organization.empty())
        Message.Headers().Add("X-Organization: " + (Rules.Lenient ? Printable(Settings.Organization)
                                                                  : Settings.Organization));
    Message.Headers().Add(MailerHeader);
    Message.SetPriority(Fields.Priority);
    PutBody();
    if (Settings.AttachEncoding == 1)
        Message.SetEncoding(meUU);
    if (!IsPlainASCII(Message))
        Message.SetCharSet(csUTF8);
}

// The address fields as typed, each read once.
auto ReadAddresses(TmsMessage& Message, const TMessageFields& Fields) {
    return [&Message, &Fields] {
        AddFieldAddresses("To", Fields.To, Message.Recipients());
        AddFieldAddresses("Cc", Fields.Cc, Message.CC());
        AddFieldAddresses("Bcc", Fields.Bcc, Message.BCC());
    };
}

} // namespace

void BuildMessage(TmsMessage& Message, const TMessageFields& Fields, const TAppSettings& Settings) {
    Build(Message, Fields, Settings, {}, ReadAddresses(Message, Fields),
          [&] { Message.SetBody(Fields.Body); });
}

void BuildMessage(TmsMessage& Message, TMessageFields&& Fields, const TAppSettings& Settings) {
    Build(Message, Fields, Settings, {}, ReadAddresses(Message, Fields),
          [&] { Message.Body().Swap(Fields.Body); });
}

void BuildMessage(TmsMessage& Message, TMessageFields&& Fields, const TMessageAddresses& Addresses,
                  const TAppSettings& Settings) {
    const auto putAddresses = [&] {
        Message.Recipients().Assign(Addresses.To);
        Message.CC().Assign(Addresses.Cc);
        Message.BCC().Assign(Addresses.Bcc);
    };
    Build(Message, Fields, Settings, {}, putAddresses, [&] { Message.Body().Swap(Fields.Body); });
}

void CheckAddresses(const TMessageFields& Fields, const TAppSettings& Settings) {
    TmsMessage probe;
    ReadAddresses(probe, Fields)();
    SetSender(probe.Sender(), Settings);
}

std::vector<std::string> BuildDraftMessage(TmsMessage& Message, const TMessageFields& Fields,
                                           const TAppSettings& Settings) {
    std::vector<std::string> unread;
    const auto putAddresses = [&] {
        AddAddressesThatParse(Fields.To, Message.Recipients());
        AddAddressesThatParse(Fields.Cc, Message.CC());
        AddAddressesThatParse(Fields.Bcc, Message.BCC());
    };
    Build(Message, Fields, Settings, {.Lenient = true, .Unread = &unread}, putAddresses,
          [&] { Message.SetBody(Fields.Body); });
    return unread;
}

void AddAutocryptHeader(TmsMessage& Message, const TAppSettings& Settings) {
    if (Settings.Autocrypt != 1)
        return;
    for (const std::string& line : AutocryptHeader(Message.Sender().Address(), CryptoEngine()))
        Message.Headers().Add(line);
}

std::vector<std::string> EnvelopeOf(const TmsMessage& Message) {
    std::vector<std::string> recipients;
    for (const TmsAddressList* list : {&Message.Recipients(), &Message.CC(), &Message.BCC()}) {
        for (int i = 0; i < list->Count(); ++i)
            recipients.push_back(list->Items(i).Address());
    }
    return recipients;
}

} // namespace tarvo

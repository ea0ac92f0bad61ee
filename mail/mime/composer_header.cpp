// The composer's header block: sender, address lists, the caller's own lines, subject.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "mail/message/parameters.h"
#include "mail/mime/composer.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo {

namespace {

constexpr char Esc = 27;
constexpr std::size_t FieldColumn = 10; // where the value of an address field starts
constexpr std::size_t LineLimit = 998;  // RFC 5322 2.1.1: the length a line must never pass

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// Where Line folds to keep within HeaderLineWidth: before the last blank within reach that
// follows a non-blank at or after From, else before the first such blank beyond; npos for none.
std::size_t FoldPoint(std::string_view Line, std::size_t From) {
    const auto at = [&](std::size_t i) { return IsBlank(Line[i]) && !IsBlank(Line[i - 1]); };
    for (std::size_t i = std::min(HeaderLineWidth, Line.size() - 1);
         i >= std::max<std::size_t>(From, 1); --i) {
        if (at(i))
            return i;
    }
    for (std::size_t i = std::max(HeaderLineWidth + 1, From); i < Line.size(); ++i) {
        if (at(i))
            return i;
    }
    return std::string_view::npos;
}

// The fields the composer writes from the message's own properties; a copy in Headers would
// give them twice.
constexpr std::string_view StandardHeaders[] = {"From",
                                                "To",
                                                "CC",
                                                "BCC",
                                                "Return-Receipt-To",
                                                "X-Priority",
                                                "Subject",
                                                "Mime-Version",
                                                "Content-Type",
                                                "X-Encoding",
                                                "Content-Transfer-Encoding"};

// The caller's own fields that hold addresses: their display names are phrases.
constexpr std::string_view AddressFields[] = {
    "Reply-To",    "Mail-Reply-To", "Mail-Followup-To",
    "Resent-From", "Resent-Sender", "Resent-To",
    "Resent-Cc",   "Sender",        "Disposition-Notification-To",
    "Errors-To"};

// An address of the caller's lines: its domain in A-labels where it is a mailbox.
std::string HeaderAddress(std::string_view Address) {
    try {
        return EnvelopeMailbox(Address);
    } catch (const EInvalidAddress&) {
        return std::string(Address);
    }
}

template <class T> T& MessageAs(TmsCustomMessage& Message) {
    auto* typed = dynamic_cast<T*>(&Message);
    if (typed == nullptr)
        throw EInvalidCast();
    return *typed;
}

// A value that goes on one header line; a line break in it would start a field of its own
// (RFC 5322 §2.2).
void CheckOneLine(std::string_view Value) {
    if (Value.find_first_of("\r\n") != std::string_view::npos)
        throw EMessageError("Header field contains a line break");
}

void CheckAddresses(const TmsAddressList& List) {
    for (int i = 0; i < List.Count(); ++i) {
        CheckOneLine(List.Items(i).Name());
        CheckOneLine(List.Items(i).Address());
    }
}

// Already a quoted string from its first character to its last: the name is written as given.
bool IsQuotedString(std::string_view Text) {
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        return false;
    const std::string_view inner = Text.substr(1, Text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\') {
            if (++i == inner.size())
                return false; // the closing quote is escaped
        } else if (inner[i] == '"') {
            return false;
        }
    }
    return true;
}

// The characters that end a word of a display name (RFC 5322 §3.2.3 specials), so that a name
// holding one (such as "Lee, Ann", or a quote of its own) reads otherwise unless quoted.
bool HoldsSpecial(std::string_view Name) {
    return Name.find_first_of("()<>[]:;@\\,.\"") != std::string_view::npos;
}

} // namespace

std::string QuotedString(std::string_view Text) {
    std::string quoted;
    quoted.reserve(Text.size() + 2);
    quoted += '"';
    for (const char c : Text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// ---- TmsCustomEncoder

// A line that begins a field names it; its first fold comes after the value has begun.
void TmsCustomEncoder::PutHeaderLine(std::string_view Line) {
    std::size_t from = 1;
    if (!IsBlank(Line.front())) {
        FField = Line.substr(0, Line.find(':'));
        from = FField.size() + 2;
    }
    while (Line.size() > HeaderLineWidth) {
        const std::size_t fold = FoldPoint(Line, from);
        if (fold == std::string_view::npos)
            break;
        PutFieldLine(Line.substr(0, fold));
        Line.remove_prefix(fold);
        from = 1;
    }
    PutFieldLine(Line);
}

void TmsCustomEncoder::PutFieldLine(std::string_view Line) {
    if (Line.size() > LineLimit)
        throw EMessageError("Header field " + FField + " cannot be folded within 998 characters");
    FOutput.append(Line);
    EndLine();
}

namespace {

std::size_t RoomAt(std::size_t Column) {
    return HeaderLineWidth - std::min(Column, HeaderLineWidth);
}

// The text of a quoted string, its quoted-pairs undone.
std::string Unquoted(std::string_view Quoted) {
    std::string text;
    for (std::size_t i = 1; i + 1 < Quoted.size(); ++i) {
        if (Quoted[i] == '\\')
            ++i;
        text += Quoted[i];
    }
    return text;
}

} // namespace

std::string TmsCustomEncoder::HeaderText(std::string_view Text, std::size_t Column) const {
    if (FCharSet == csISO2022jp && FMessage.Encoding() == meMIME)
        return EncodeIso2022JpWords(Text, "\r\n ", RoomAt(Column));
    if (NeedsWords(Text))
        return EncodeWords(Text, HeaderCharSet(), "\r\n ", RoomAt(Column), TWordCoding::Base64);
    return std::string(Text);
}

std::string TmsCustomEncoder::PrepareName(std::string_view Name, std::size_t Column) const {
    // An encoded word carries the specials itself; quotes around it would hide it.
    if (NeedsWords(Name))
        return EncodePhrase(IsQuotedString(Name) ? Unquoted(Name) : std::string(Name),
                            HeaderCharSet(), RoomAt(Column));
    // ISO-2022-JP text carries "(" and "$" in its escape sequences: it becomes an encoded word.
    const bool quote =
        !Name.empty() && Name.front() != Esc && HoldsSpecial(Name) && !IsQuotedString(Name);
    return HeaderText(quote ? QuotedString(Name) : std::string(Name), Column);
}

void TmsCustomEncoder::CheckHeaderValues() const {
    CheckOneLine(FMessage.Sender().Name());
    CheckOneLine(FMessage.Sender().Address());
    CheckOneLine(FMessage.Subject());
    for (const std::string_view line : FMessage.Headers())
        CheckOneLine(line);
    const TmsAttList& list = FMessage.Attachments();
    for (int i = 0; i < list.Count(); ++i) {
        CheckOneLine(ExtractFileName(list.Items(i).FileName()));
        CheckOneLine(list.Items(i).ContentType());
    }
}

void TmsCustomEncoder::WriteSender() {
    const TmsMailAddress& sender = FMessage.Sender();
    const std::string field = "From:     ";
    WriteLine(field + PrepareName(sender.Name(), field.size()) + " <" + sender.Address() + ">");
}

void TmsCustomEncoder::WriteAddressList(std::string_view Name, const TmsAddressList& List) {
    std::string prefix(Name);
    if (!prefix.ends_with(':'))
        prefix += ':';
    prefix.resize(std::max(prefix.size(), FieldColumn), ' ');
    const std::string indent(FieldColumn, ' ');
    for (int i = 0; i < List.Count(); ++i) {
        const TmsMailAddress& address = List.Items(i);
        std::string line = i == 0 ? prefix : indent;
        line += PrepareName(address.Name(), FieldColumn);
        line += " <" + address.Address() + ">";
        if (i < List.Count() - 1)
            line += ',';
        WriteLine(line);
    }
}

void TmsCustomEncoder::RemoveStandardHeaders() {
    for (const std::string_view field : StandardHeaders)
        RemoveHeader(FMessage.Headers(), field);
}

void TmsCustomEncoder::WriteExtraHeaders() {
    RemoveStandardHeaders();
    for (std::string_view line : FMessage.Headers())
        WriteLine(EncodedHeaderLine(line));
}

// An extra line whose value is not plain ASCII carries it as encoded words (RFC 2047), so no
// 8-bit byte goes out undeclared; in an address field only the display names are text.
std::string TmsCustomEncoder::EncodedHeaderLine(std::string_view Line) const {
    const std::size_t colon = Line.find(':');
    if (colon == std::string_view::npos || !NeedsWords(Line.substr(colon + 1)))
        return std::string(Line);
    const std::string_view name = TrimView(Line.substr(0, colon));
    const std::string field = std::string(Line.substr(0, colon + 1)) + " ";
    const std::string_view value = TrimView(Line.substr(colon + 1));
    if (std::none_of(std::begin(AddressFields), std::end(AddressFields),
                     [&](std::string_view f) { return SameText(f, name); }))
        return field + HeaderText(value, field.size());
    std::string line = field;
    for (const TmsAddressPiece& piece : SplitAddressList(value)) {
        if (line.size() > field.size())
            line += ", ";
        const std::string address = HeaderAddress(piece.Address);
        line += piece.Name.empty() ? address
                                   : PrepareName(piece.Name, line.size()) + " <" + address + ">";
    }
    return line;
}

void TmsCustomEncoder::WriteSubjectAndVersion(std::string_view Field) {
    if (!FMessage.Subject().empty())
        WriteLine(std::string(Field) + HeaderText(FMessage.Subject(), Field.size()));
    if (FMessage.Encoding() == meMIME || LabelledUU())
        WriteLine("Mime-Version: 1.0");
}

// ---- TmsMessageEncoder

TmsMessageEncoder::TmsMessageEncoder(TmsCustomMessage& AMessage, TStream& AStream)
    : TmsCustomEncoder(AMessage, AStream), FMail(MessageAs<TmsMessage>(AMessage)) {}

void TmsMessageEncoder::CheckHeaderValues() const {
    TmsCustomEncoder::CheckHeaderValues();
    CheckAddresses(FMail.Recipients());
    CheckAddresses(FMail.CC());
}

bool TmsMessageEncoder::NamesPass(TTextTest Test) const {
    const auto passes = [Test](const TmsAddressList& List) {
        for (int i = 0; i < List.Count(); ++i)
            if (!Test(List.Items(i).Name()))
                return false;
        return true;
    };
    return passes(FMail.Recipients()) && passes(FMail.CC());
}

void TmsMessageEncoder::WriteHeaders() {
    WriteSender();
    WriteAddressList("To", FMail.Recipients());
    WriteAddressList("CC", FMail.CC());
    if (FMail.ReturnReceipt()) {
        // Today's readers act on the second (RFC 8098); a copy among the caller's lines goes.
        RemoveHeader(FMail.Headers(), "Disposition-Notification-To");
        WriteLine("Return-Receipt-To: <" + FMail.Sender().Address() + ">");
        WriteLine("Disposition-Notification-To: <" + FMail.Sender().Address() + ">");
    }
    if (FMail.Priority() == ptHigh)
        WriteLine("X-Priority: 1");
    else if (FMail.Priority() == ptLow)
        WriteLine("X-Priority: 5");
    WriteExtraHeaders();
    WriteSubjectAndVersion("Subject: ");
}

// ---- TmsArticleEncoder

TmsArticleEncoder::TmsArticleEncoder(TmsCustomMessage& AMessage, TStream& AStream)
    : TmsCustomEncoder(AMessage, AStream), FArticle(MessageAs<TmsArticle>(AMessage)) {}

void TmsArticleEncoder::CheckHeaderValues() const {
    TmsCustomEncoder::CheckHeaderValues();
    CheckOneLine(FArticle.NewsGroups());
}

void TmsArticleEncoder::WriteHeaders() {
    WriteSender();
    WriteLine("Newsgroups: " + FArticle.NewsGroups());
    WriteExtraHeaders();
    WriteSubjectAndVersion("Subject:  ");
}

} // namespace tarvo

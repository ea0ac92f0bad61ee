#include "sendmail_message.h"

#include "app/compose/message_builder.h"
#include "mail/codec/codings.h"
#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo::cli {

namespace {

// One header field: its name, where its value begins on its first line, and its lines, the
// continuations included.
struct TField {
    std::string Name;
    std::size_t ValueAt = 0;
    std::vector<std::string_view> Lines;
};

// The input's lines, without their ends, up to a "." alone unless IgnoreDots.
std::vector<std::string_view> InputLines(std::string_view Input, bool IgnoreDots) {
    std::vector<std::string_view> lines;
    while (!Input.empty()) {
        const std::size_t end = Input.find('\n');
        std::string_view line = Input.substr(0, end);
        Input.remove_prefix(end == std::string_view::npos ? Input.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        if (!IgnoreDots && line == ".")
            break;
        lines.push_back(line);
    }
    return lines;
}

// The name of the field Line begins, or "" when it begins none: printable characters other
// than ":" and blanks, then a colon, with blanks allowed before it (RFC 5322 4.5, "bcc : x").
std::string_view FieldName(std::string_view Line) {
    const std::size_t colon = Line.find(':');
    if (colon == std::string_view::npos)
        return {};
    std::string_view name = Line.substr(0, colon);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    const bool printable =
        std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
    return printable ? name : std::string_view();
}

bool Continues(std::string_view Line) {
    return !Line.empty() && (Line.front() == ' ' || Line.front() == '\t');
}

// The field's value on one line.
std::string Unfolded(const TField& Field) {
    std::string value(Field.Lines.front().substr(Field.ValueAt));
    for (std::size_t i = 1; i < Field.Lines.size(); ++i)
        value += Field.Lines[i];
    return value;
}

// The mailboxes of an address list; a group gives its members, an empty one nobody.
void AddRecipients(std::string_view Value, std::vector<std::string>& Recipients) {
    for (const TmsAddressPiece& piece : SplitAddressList(Value)) {
        if (!piece.WellFormed || !IsMailbox(piece.Address))
            throw EBadMessage("cannot send to \"" +
                              std::string(Trim(Value.substr(piece.Offset, piece.Length))) + "\"");
        Recipients.push_back(piece.Address);
    }
}

// The mailboxes of an address list that are well formed; the rest is no one's business here.
void AddMailboxes(std::string_view Value, std::vector<std::string>& Mailboxes) {
    for (const TmsAddressPiece& piece : SplitAddressList(Value))
        if (piece.WellFormed && IsMailbox(piece.Address))
            Mailboxes.push_back(piece.Address);
}

std::string FromHeader(const TSendmailInput& Options) {
    return MailboxField("From", Options.FromAddress, Options.FromName);
}

bool Has(const std::vector<TField>& Fields, std::string_view Name) {
    return std::any_of(Fields.begin(), Fields.end(),
                       [Name](const TField& f) { return SameText(f.Name, Name); });
}

bool IsBlind(const TField& Field) {
    return SameText(Field.Name, "Bcc") || SameText(Field.Name, "Resent-Bcc");
}

// The fields -t sends to: the Resent- ones when the message has been resent (RFC 5322 3.6.6),
// as sendmail takes them, else To, Cc and Bcc.
bool NamesRecipients(const TField& Field, bool Resent) {
    const std::string_view prefix = Resent ? "Resent-" : "";
    for (const std::string_view name : {"To", "Cc", "Bcc"}) {
        if (SameText(Field.Name, std::string(prefix) + std::string(name)))
            return true;
    }
    return false;
}

void AddLine(std::string& Text, std::string_view Line) {
    Text.append(Line);
    Text.append("\r\n");
}

// The header's fields; Body becomes the index of the first line after them.
std::vector<TField> HeaderFields(const std::vector<std::string_view>& Lines, std::size_t& Body) {
    std::vector<TField> fields;
    for (Body = 0; Body < Lines.size(); ++Body) {
        const std::string_view line = Lines[Body];
        if (Continues(line) && !fields.empty()) {
            fields.back().Lines.push_back(line);
            continue;
        }
        const std::string_view name = FieldName(line);
        if (name.empty())
            break;
        fields.push_back({std::string(name), line.find(':') + 1, {line}});
    }
    return fields;
}

} // namespace

std::string HeaderFromAddress(std::string_view Input, bool IgnoreDots) {
    std::size_t body = 0;
    for (const TField& field : HeaderFields(InputLines(Input, IgnoreDots), body)) {
        if (!SameText(field.Name, "From"))
            continue;
        const std::vector<TmsAddressPiece> pieces = SplitAddressList(Unfolded(field));
        const bool one = pieces.size() == 1 && pieces[0].WellFormed;
        return one && IsMailbox(pieces[0].Address) ? pieces[0].Address : std::string();
    }
    return {};
}

TSubmission PrepareSubmission(std::string_view Input, const TSendmailInput& Options,
                              const QDateTime& Now) {
    const std::vector<std::string_view> lines = InputLines(Input, Options.IgnoreDots);
    std::size_t body = 0;
    const std::vector<TField> fields = HeaderFields(lines, body);
    // The empty line that ends the header is written anew below.
    const bool separated = body < lines.size() && lines[body].empty();

    const bool resent = std::any_of(fields.begin(), fields.end(),
                                    [](const TField& f) { return NamesRecipients(f, true); });
    TSubmission submission;
    for (const TField& field : fields) {
        if (Options.ReadRecipients && NamesRecipients(field, resent))
            AddRecipients(Unfolded(field), submission.Recipients);
        if (IsBlind(field))
            continue;
        if (NamesRecipients(field, resent))
            AddMailboxes(Unfolded(field), submission.Visible);
        for (const std::string_view line : field.Lines)
            AddLine(submission.Text, line);
    }
    if (!Has(fields, "Date"))
        AddLine(submission.Text, DateHeader(Now));
    if (!Has(fields, "Message-ID"))
        AddLine(submission.Text, MessageIdHeader(Options.FromAddress));
    if (!Has(fields, "From"))
        AddLine(submission.Text, FromHeader(Options));
    AddLine(submission.Text, "");
    for (std::size_t i = body + (separated ? 1 : 0); i < lines.size(); ++i)
        AddLine(submission.Text, lines[i]);
    return submission;
}

} // namespace tarvo::cli

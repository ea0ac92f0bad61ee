#include "mail/message/address_lists.h"

#include "mail/codec/codings.h"
#include "mail/message/a_labels.h"
#include "mail/message/message_parts.h"
#include "mail/mime/composer.h"
#include "platform/strutils.h"

#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <optional>

namespace tarvo {

EInvalidAddress::EInvalidAddress(std::string_view Piece, std::size_t AOffset)
    : Exception("Invalid address \"" + std::string(Piece) + "\""), FPiece(Piece), FOffset(AOffset) {
}

namespace {

constexpr char Esc = 27;

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// Only blanks, tabs and line breaks come off a name: an ISO-2022-JP name begins with ESC.
std::string_view TrimBlanks(std::string_view Text) {
    const std::size_t first = Text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return Text.substr(first, Text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads an address list one byte at a time into pieces. Outside angle brackets the text is
// kept twice: as written (the address, when the piece has no angle brackets) and unquoted
// (the display name, when it has).
class TListReader {
public:
    // Pieces past the first Max are only counted.
    TListReader(std::string_view AText, std::size_t AMax) : FText(AText), FMax(AMax) {}

    std::vector<TmsAddressPiece> Read() {
        while (FAt < FText.size())
            Step();
        EndPiece();
        return std::move(FPieces);
    }
    std::size_t LeftOut() const { return FLeftOut; }

private:
    void Step() {
        const char c = FText[FAt];
        if (c == Esc)
            return TakeIso2022Jp();
        if (c == ',' || c == ';') {
            ++FAt;
            return EndPiece();
        }
        if (c == ':' && !FAngled && !FAtSign) {
            // A group's name: its members follow.
            ++FAt;
            return StartPiece();
        }
        if (c == ':')
            FWellFormed = false; // a group's name is a phrase, which holds no "@" (RFC 5322 3.4)
        if (c == '@')
            FAtSign = true;
        MarkText();
        if (c == '"')
            return TakeQuoted();
        if (c == '(')
            return TakeComment();
        if (c == '<')
            return TakeAngle();
        if (c == '[')
            return TakeLiteral(FRaw, &FPhrase);
        if (FAngled && !IsBlank(c))
            FWellFormed = false; // text after the address
        if (c == '>')
            FWellFormed = false;
        Append(c);
        ++FAt;
    }

    void Append(char C) {
        FRaw += C;
        FPhrase += C;
    }

    // A non-blank byte at FAt belongs to the piece.
    void MarkText() {
        if (IsBlank(FText[FAt]))
            return;
        if (!FStarted)
            FStart = FAt;
        FStarted = true;
        FEnd = FAt + 1;
    }

    // An escape sequence and, after one that enters a two-byte set, every byte up to the next
    // ESC: such text holds "(", "<", ";" and quotes that are no syntax.
    void TakeIso2022Jp() {
        MarkText();
        const std::size_t begin = FAt++;
        const bool twoBytes = FAt < FText.size() && FText[FAt] == '$';
        FAt = std::min(FText.size(),
                       FAt + (twoBytes && FAt + 1 < FText.size() && FText[FAt + 1] == '(' ? 3 : 2));
        if (twoBytes)
            FAt = std::min(FText.size(), FText.find(Esc, FAt));
        FEnd = FAt;
        const std::string_view taken = FText.substr(begin, FAt - begin);
        FRaw += taken;
        FPhrase += taken;
    }

    // Up to the closing quote (or the end); the unquoted text undoes the quoted-pairs.
    void TakeQuoted() {
        std::string& raw = FInAngle ? FAngle : FRaw;
        raw += FText[FAt++];
        while (FAt < FText.size() && FText[FAt] != '"') {
            if (FText[FAt] == '\\' && FAt + 1 < FText.size())
                raw += FText[FAt++];
            raw += FText[FAt];
            if (!FInAngle)
                FPhrase += FText[FAt];
            ++FAt;
        }
        if (FAt == FText.size()) {
            FWellFormed = false; // the piece runs to the end
            FEnd = FAt;
            return;
        }
        raw += FText[FAt++];
        FEnd = FAt;
    }

    // A comment, nested ones included; the first gives the name of a bare address.
    void TakeComment() {
        std::string text;
        int depth = 0;
        do {
            const char c = FText[FAt];
            if (c == '\\' && FAt + 1 < FText.size()) {
                text += FText[++FAt];
            } else {
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (depth > 1 || (depth == 1 && c != '('))
                    text += c;
            }
            ++FAt;
        } while (depth > 0 && FAt < FText.size());
        if (depth > 0)
            FWellFormed = false;
        FEnd = FAt;
        if (!FComment)
            FComment = std::string(TrimBlanks(text));
        if (FInAngle)
            return;
        FRaw += ' ';
        FPhrase += ' ';
    }

    // The first address in angle brackets is the piece's; a second one is read past.
    void TakeAngle() {
        const std::string first = FAngle;
        const bool second = FAngled;
        if (second)
            FWellFormed = false;
        FAngled = FInAngle = true;
        FAngle.clear();
        ++FAt;
        while (FAt < FText.size() && FText[FAt] != '>') {
            const char c = FText[FAt];
            if (c == '"') {
                TakeQuoted();
            } else if (c == '[') {
                TakeLiteral(FAngle, nullptr);
            } else if (c == '(') {
                TakeComment();
            } else {
                FAngle += c; // a blank inside stays, for the check to refuse
                ++FAt;
            }
        }
        FInAngle = false;
        if (second)
            FAngle = first;
        if (FAt == FText.size()) {
            FWellFormed = false; // the piece runs to the end
            FEnd = FAt;
            return;
        }
        FEnd = ++FAt;
    }

    // A domain literal, whose ":" and "," are no syntax.
    void TakeLiteral(std::string& Raw, std::string* Phrase) {
        const std::size_t close = FText.find(']', FAt);
        const std::size_t end = close == std::string_view::npos ? FText.size() : close + 1;
        if (close == std::string_view::npos)
            FWellFormed = false;
        Raw += FText.substr(FAt, end - FAt);
        if (Phrase != nullptr)
            *Phrase += FText.substr(FAt, end - FAt);
        FAt = FEnd = end;
    }

    void EndPiece() {
        if (FStarted) {
            TmsAddressPiece piece;
            piece.Offset = FStart;
            piece.Length = FEnd - FStart;
            piece.WellFormed = FWellFormed;
            if (FAngled) {
                std::string_view address = TrimBlanks(FAngle);
                // An obsolete route ("@a,@b:box") names the hosts on the way, not the box.
                if (address.starts_with('@') && address.find(':') != std::string_view::npos)
                    address.remove_prefix(address.find(':') + 1);
                piece.Address = address;
                piece.Name = TrimBlanks(FPhrase);
            } else {
                piece.Address = TrimBlanks(FRaw);
                piece.Name = FComment.value_or(std::string());
            }
            if ((!piece.Address.empty() || !piece.Name.empty()) && FPieces.size() >= FMax)
                ++FLeftOut;
            else if (!piece.Address.empty() || !piece.Name.empty())
                FPieces.push_back(std::move(piece));
        }
        StartPiece();
    }

    void StartPiece() {
        FRaw.clear();
        FPhrase.clear();
        FAngle.clear();
        FComment.reset();
        FAngled = FInAngle = FStarted = FAtSign = false;
        FWellFormed = true;
    }

    std::string_view FText;
    std::size_t FMax;
    std::size_t FLeftOut = 0;
    std::size_t FAt = 0;
    std::vector<TmsAddressPiece> FPieces;
    std::string FRaw;
    std::string FPhrase;
    std::string FAngle;
    std::optional<std::string> FComment;
    bool FAngled = false;
    bool FInAngle = false;
    bool FStarted = false;
    bool FAtSign = false; // an "@" outside quotes, comments and brackets: no group's name
    bool FWellFormed = true;
    std::size_t FStart = 0;
    std::size_t FEnd = 0;
};

// ---- RFC 5321 syntax

constexpr std::size_t MaxLocalPart = 64;
constexpr std::size_t MaxDomain = 255;
constexpr std::size_t MaxLabel = 63;
constexpr std::size_t MaxMailbox = 254; // a path of 256 with its angle brackets

bool IsLetDig(unsigned char C) {
    return (C >= '0' && C <= '9') || ((C | 0x20) >= 'a' && (C | 0x20) <= 'z');
}

// atext, and UTF-8 beyond ASCII (RFC 6531).
bool IsAtext(unsigned char C) {
    return IsLetDig(C) || C >= 0x80 ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(C)) !=
               std::string_view::npos;
}

bool IsDotAtom(std::string_view Text) {
    if (Text.empty() || Text.front() == '.' || Text.back() == '.' ||
        Text.find("..") != std::string_view::npos)
        return false;
    return std::all_of(Text.begin(), Text.end(),
                       [](unsigned char c) { return c == '.' || IsAtext(c); });
}

bool IsQuotedLocalPart(std::string_view Text) {
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"')
        return false;
    const std::string_view inner = Text.substr(1, Text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        auto c = static_cast<unsigned char>(inner[i]);
        if (c == '\\') {
            if (++i == inner.size())
                return false;
            c = static_cast<unsigned char>(inner[i]);
            if (c < 32 || c > 126)
                return false;
        } else if (c == '"' || c < 32 || c == 127) {
            return false;
        }
    }
    return true;
}

bool IsLocalPart(std::string_view Text) {
    return Text.size() <= MaxLocalPart && IsUTF8(Text) &&
           (IsDotAtom(Text) || IsQuotedLocalPart(Text));
}

// Letters, digits and hyphens, neither first nor last.
bool IsLdhDomain(std::string_view Domain) {
    if (Domain.empty() || Domain.size() > MaxDomain)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = std::min(Domain.find('.', start), Domain.size());
        const std::string_view label = Domain.substr(start, dot - start);
        if (label.empty() || label.size() > MaxLabel || label.front() == '-' ||
            label.back() == '-' || !std::all_of(label.begin(), label.end(), [](unsigned char c) {
                return IsLetDig(c) || c == '-';
            }))
            return false;
        if (dot == Domain.size())
            return true;
        start = dot + 1;
    }
}

bool IsIPAddress(int Family, const std::string& Text) {
    unsigned char bytes[16];
    return ::inet_pton(Family, Text.c_str(), bytes) == 1;
}

// "[192.0.2.7]", "[IPv6:2001:db8::1]" or a tagged literal "[tag:content]".
bool IsAddressLiteral(std::string_view Text) {
    if (Text.size() < 3 || Text.front() != '[' || Text.back() != ']')
        return false;
    const std::string_view inner = Text.substr(1, Text.size() - 2);
    const std::size_t colon = inner.find(':');
    if (colon == std::string_view::npos)
        return IsIPAddress(AF_INET, std::string(inner));
    const std::string_view tag = inner.substr(0, colon);
    const std::string_view content = inner.substr(colon + 1);
    if (SameText(tag, "IPv6"))
        return IsIPAddress(AF_INET6, std::string(content));
    return IsLdhDomain(tag) && tag.find('.') == std::string_view::npos && !content.empty() &&
           std::all_of(content.begin(), content.end(),
                       [](unsigned char c) { return c >= 33 && c <= 126 && (c < 91 || c > 93); });
}

// The domain in A-labels; nothing when it is no domain.
std::optional<std::string> ASCIIDomain(std::string_view Domain) {
    if (IsASCII(Domain)) {
        if (!IsLdhDomain(Domain))
            return std::nullopt;
        return std::string(Domain);
    }
    if (!IsUTF8(Domain) || Domain.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> labels = ALabels(std::string(Domain));
    if (!labels || !IsLdhDomain(*labels))
        return std::nullopt;
    return labels;
}

// The mailbox with its domain in A-labels; nothing when it is no mailbox.
std::optional<std::string> ASCIIMailbox(std::string_view Address) {
    const std::size_t at = Address.rfind('@');
    if (at == std::string_view::npos || !IsLocalPart(Address.substr(0, at)))
        return std::nullopt;
    const std::string_view domain = Address.substr(at + 1);
    std::optional<std::string> ascii;
    if (IsAddressLiteral(domain))
        ascii = std::string(domain);
    else
        ascii = ASCIIDomain(domain);
    if (!ascii || at + 1 + ascii->size() > MaxMailbox)
        return std::nullopt;
    return std::string(Address.substr(0, at + 1)) + *ascii;
}

// The piece as typed, for the error.
[[noreturn]] void RaiseInvalid(std::string_view Text, const TmsAddressPiece& Piece) {
    throw EInvalidAddress(Text.substr(Piece.Offset, Piece.Length), Piece.Offset);
}

bool IsContinuation(std::string_view Line) {
    return !Line.empty() && (Line.front() == ' ' || Line.front() == '\t');
}

} // namespace

std::vector<TmsAddressPiece> SplitAddressList(std::string_view Text) {
    return TListReader(Text, std::string_view::npos).Read();
}

std::string ASCIIHostName(std::string_view Host) {
    if (IsASCII(Host))
        return std::string(Host);
    return ASCIIDomain(Host).value_or(std::string(Host));
}

bool IsMailbox(std::string_view Address) {
    return ASCIIMailbox(Address).has_value();
}

bool IsHeloName(std::string_view Name) {
    return IsAddressLiteral(Name) || IsLdhDomain(Name);
}

std::string EnvelopeMailbox(std::string_view Address) {
    std::optional<std::string> mailbox = ASCIIMailbox(Address);
    if (!mailbox)
        throw EInvalidAddress(Address);
    return std::move(*mailbox);
}

namespace {

// A line break typed inside an address list may only follow a separator ("," or ";", blanks
// between): anywhere else it would join two lines into one address, or make the first line a
// group's name.
void CheckTypedLineBreaks(std::string_view Text) {
    const std::string_view trimmed = TrimBlanks(Text);
    for (std::size_t i = trimmed.find_first_of("\r\n"); i != std::string_view::npos;
         i = trimmed.find_first_of("\r\n", i + 1)) {
        const std::size_t before = trimmed.find_last_not_of(" \t\r\n", i);
        if (before == std::string_view::npos || (trimmed[before] != ',' && trimmed[before] != ';'))
            throw EInvalidAddress(trimmed, static_cast<std::size_t>(trimmed.data() - Text.data()));
    }
}

} // namespace

void AddTypedAddresses(std::string_view Text, TmsAddressList& List) {
    CheckTypedLineBreaks(Text);
    TmsAddressList checked;
    for (const TmsAddressPiece& piece : SplitAddressList(Text)) {
        const std::optional<std::string> mailbox =
            piece.WellFormed ? ASCIIMailbox(piece.Address) : std::nullopt;
        if (!mailbox)
            RaiseInvalid(Text, piece);
        checked.Add(*mailbox, piece.Name);
    }
    for (int i = 0; i < checked.Count(); ++i)
        List.Add(checked.Items(i).Address(), checked.Items(i).Name());
}

void TypedMailbox(std::string_view Text, TmsMailAddress& Target) {
    TmsAddressList list;
    AddTypedAddresses(Text, list);
    if (list.Count() != 1)
        throw EInvalidAddress(TrimBlanks(Text));
    Target.Assign(list.Items(0));
}

std::string FormatAddress(const TmsMailAddress& Address) {
    const std::string_view name = Address.Name();
    if (name.empty())
        return Address.Address();
    const bool plain = std::all_of(name.begin(), name.end(),
                                   [](unsigned char c) { return c == ' ' || IsAtext(c); });
    return (plain ? std::string(name) : QuotedString(name)) + " <" + Address.Address() + ">";
}

namespace {

// A comment that stands alone (after a group, say) names no one.
bool IsOnlyComment(const TmsAddressPiece& Piece, std::string_view Value) {
    return Piece.Address.empty() && Value.substr(Piece.Offset).starts_with('(');
}

// An obsolete domain may hold blanks around its dots (RFC 5322 4.4): "example . org".
std::string WithoutObsoleteBlanks(std::string_view Address) {
    const std::size_t at = Address.rfind('@');
    if (at == std::string_view::npos ||
        Address.find_first_of(" \t", at) == std::string_view::npos ||
        Address.find_first_of("\"[", at) != std::string_view::npos)
        return std::string(Address);
    std::string address(Address.substr(0, at + 1));
    const std::string_view domain = Address.substr(at + 1);
    for (std::size_t i = 0; i < domain.size(); ++i) {
        const bool blank = domain[i] == ' ' || domain[i] == '\t';
        const std::size_t next = domain.find_first_not_of(" \t", i);
        if (blank && (address.back() == '.' || address.back() == '@' || next == domain.npos ||
                      domain[next] == '.'))
            continue;
        address += domain[i];
    }
    return address;
}

} // namespace

std::vector<std::string> AddReceivedAddresses(std::string_view Value, TmsAddressList& List,
                                              std::size_t* LeftOut) {
    std::vector<std::string> malformed;
    const auto held = static_cast<std::size_t>(List.Count());
    TListReader reader(Value, MaxReceivedAddresses - std::min(held, MaxReceivedAddresses));
    const std::vector<TmsAddressPiece> pieces = reader.Read();
    if (LeftOut != nullptr)
        *LeftOut += reader.LeftOut();
    for (const TmsAddressPiece& piece : pieces) {
        if (!piece.WellFormed)
            malformed.emplace_back(Value.substr(piece.Offset, piece.Length));
        if (IsOnlyComment(piece, Value))
            continue;
        std::string name = piece.Name;
        try {
            name = DecodeHeaderText(name);
        } catch (const EInOutError&) {
            // A name is a label: one whose B word is not Base64 stays as it came.
        }
        List.Add(WithoutObsoleteBlanks(piece.Address), name);
    }
    return malformed;
}

std::vector<std::string> RawHeaderValues(const TStringList& Lines, std::string_view Name) {
    std::vector<std::string> values;
    const std::string field = std::string(Name) + ':';
    for (int i = 0; i < Lines.Count(); ++i) {
        if (!StartsText(field, Lines[i]))
            continue;
        // A field folded over many lines gets its room at once, not by doubling.
        std::size_t size = Lines[i].size() - field.size();
        int last = i;
        while (last + 1 < Lines.Count() && IsContinuation(Lines[last + 1]))
            size += Lines[++last].size();
        std::string value;
        value.reserve(size);
        value.append(Lines[i].substr(field.size()));
        // Unfolding takes the line breaks out and keeps the blanks that follow them.
        while (i < last)
            value += Lines[++i];
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace tarvo

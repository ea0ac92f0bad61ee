// RFC 6152 3 and RFC 2045 6: a message for a 7-bit server keeps its structure and every byte
// that is 7-bit already; only the bodies of leaf parts are re-encoded. Multipart bodies follow
// RFC 2046 5.1.1 (delimiter lines, preamble, epilogue).
#include "mail/mime/seven_bit.h"

#include "mail/codec/codings.h"
#include "mail/message/parameters.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"
#include "platform/strutils.h"

#include <vector>

namespace tarvo {

namespace {

// Deeper nesting than any mail program writes; the bound keeps hostile input off the stack.
constexpr int MaxDepth = 64;
constexpr std::string_view CrLf = "\r\n";

// A part: its header lines with their line ends, the empty line after them, its body.
struct TEntity {
    std::string_view Header;
    std::string_view Separator;
    std::string_view Body;
};

std::size_t LineEndAt(std::string_view Text) {
    return Text.starts_with(CrLf) ? 2 : Text.starts_with('\n') ? 1 : 0;
}

// The header ends at the first empty line; a part without one is all header.
TEntity SplitEntity(std::string_view Text) {
    if (const std::size_t blank = LineEndAt(Text))
        return {{}, Text.substr(0, blank), Text.substr(blank)};
    for (std::size_t lf = Text.find('\n'); lf != std::string_view::npos;
         lf = Text.find('\n', lf + 1)) {
        const std::string_view rest = Text.substr(lf + 1);
        if (const std::size_t blank = LineEndAt(rest))
            return {Text.substr(0, lf + 1), rest.substr(0, blank), rest.substr(blank)};
    }
    return {Text, {}, {}};
}

// The header's fields, each with its continuation lines and line ends.
std::vector<std::string_view> Fields(std::string_view Header) {
    std::vector<std::string_view> fields;
    std::size_t fieldStart = 0;
    for (std::size_t start = 0; start < Header.size();) {
        const bool continues = start > 0 && (Header[start] == ' ' || Header[start] == '\t');
        if (!continues && start > fieldStart) {
            fields.push_back(Header.substr(fieldStart, start - fieldStart));
            fieldStart = start;
        }
        const std::size_t lf = Header.find('\n', start);
        start = lf == std::string_view::npos ? Header.size() : lf + 1;
    }
    if (fieldStart < Header.size())
        fields.push_back(Header.substr(fieldStart));
    return fields;
}

// A field's name, blanks before its colon allowed (RFC 5322 4.5); empty for none.
std::string_view FieldName(std::string_view Field) {
    const std::size_t colon = Field.find(':');
    return colon == std::string_view::npos ? std::string_view() : TrimView(Field.substr(0, colon));
}

// The value of the header's field Name, its lines joined; nothing when there is no such field.
std::optional<std::string> FieldValue(std::string_view Header, std::string_view Name) {
    for (const std::string_view field : Fields(Header)) {
        if (!SameText(FieldName(field), Name))
            continue;
        std::string value;
        for (const char c : field.substr(field.find(':') + 1)) {
            if (c != '\r' && c != '\n')
                value += c;
        }
        return Trim(value);
    }
    return std::nullopt;
}

// The header with its transfer encoding set to Encoding.
std::string WithEncoding(std::string_view Header, std::string_view Encoding) {
    std::string header;
    for (const std::string_view field : Fields(Header)) {
        if (!SameText(FieldName(field), "Content-Transfer-Encoding"))
            header += field;
    }
    if (!header.empty() && header.back() != '\n')
        header += CrLf;
    header.append("Content-Transfer-Encoding: ").append(Encoding).append(CrLf);
    return header;
}

std::string QuotedPrintable(std::string_view Body) {
    TMemoryStream bytes;
    bytes.WriteString(std::string(Body));
    TStringList lines;
    TQuotedPrintable(bytes, lines).Encode();
    // Between the lines a hard line break; after the last only when the body ends with one.
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text.append(CrLf);
        text.append(lines[i]);
    }
    if (Body.ends_with('\n') || Body.ends_with('\r'))
        text.append(CrLf);
    return text;
}

std::string Base64Lines(std::string_view Body) {
    const std::string encoded = EncodeBase64(Body);
    std::string text;
    constexpr std::size_t width = TQuotedPrintable::EncodedWidth;
    for (std::size_t at = 0; at < encoded.size(); at += width)
        text.append(encoded, at, width).append(CrLf);
    return text;
}

// A leaf part's body re-encoded; Encoding names the encoding used.
std::string Encoded(std::string_view Body, bool Text, std::string& Encoding) {
    if (Text) {
        try {
            Encoding = "quoted-printable";
            return QuotedPrintable(Body);
        } catch (const Exception&) {
            // A line too long for the encoder goes as Base64.
        }
    }
    Encoding = "base64";
    return Base64Lines(Body);
}

bool Convert(std::string_view Text, int Depth, std::string& Out);

// Line (with its line end) is a delimiter line of Boundary: "--" Boundary, then "--" for the
// last one, then blanks only (RFC 2046 5.1.1).
bool IsDelimiter(std::string_view Line, std::string_view Boundary, bool& Last) {
    if (!Line.starts_with("--") || Line.substr(2, Boundary.size()) != Boundary)
        return false;
    std::string_view rest = Line.substr(2 + Boundary.size());
    Last = rest.starts_with("--");
    if (Last)
        rest.remove_prefix(2);
    return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Where the line end before At begins, but not before From: that line end belongs to the
// delimiter line at At.
std::size_t BeforeLineEnd(std::string_view Body, std::size_t At, std::size_t From) {
    if (At > From && Body[At - 1] == '\n')
        --At;
    if (At > From && Body[At - 1] == '\r')
        --At;
    return At;
}

// The body as it is, but each part converted; 8-bit bytes in the preamble or the epilogue
// cannot be.
bool ConvertParts(std::string_view Body, std::string_view Boundary, int Depth, std::string& Out) {
    std::size_t copied = 0; // Body up to here is in Out
    bool inPart = false;
    bool closed = false;
    for (std::size_t start = 0; start < Body.size() && !closed;) {
        std::size_t end = Body.find('\n', start);
        end = end == std::string_view::npos ? Body.size() : end + 1;
        bool last = false;
        if (IsDelimiter(Body.substr(start, end - start), Boundary, last)) {
            const std::size_t contentEnd = BeforeLineEnd(Body, start, copied);
            const std::string_view content = Body.substr(copied, contentEnd - copied);
            if (inPart ? !Convert(content, Depth + 1, Out) : !IsASCII(content))
                return false;
            if (!inPart)
                Out.append(content);
            Out.append(Body.substr(contentEnd, end - contentEnd));
            copied = end;
            inPart = true;
            closed = last;
        }
        start = end;
    }
    if (!inPart)
        return false; // no delimiter: the 8-bit bytes are in no part
    const std::string_view rest = Body.substr(copied);
    if (!closed)
        return Convert(rest, Depth + 1, Out); // the last part, never closed
    if (!IsASCII(rest))
        return false;
    Out.append(rest);
    return true;
}

bool Convert(std::string_view Text, int Depth, std::string& Out) {
    if (Depth > MaxDepth)
        return false;
    const TEntity entity = SplitEntity(Text);
    if (!IsASCII(entity.Header))
        return false;
    if (IsASCII(entity.Body)) {
        Out.append(Text);
        return true;
    }
    const std::string type =
        LowerCase(FirstToken(FieldValue(entity.Header, "Content-Type").value_or("text/plain")));
    const std::string encoding =
        LowerCase(FieldValue(entity.Header, "Content-Transfer-Encoding").value_or(""));
    const bool unencoded =
        encoding.empty() || encoding == "7bit" || encoding == "8bit" || encoding == "binary";
    if (!unencoded)
        return false;
    const bool multipart = type.starts_with("multipart/");
    if (multipart || type == "message/rfc822") {
        // What holds only 7-bit parts is 7-bit itself.
        Out.append(encoding.empty() || encoding == "7bit" ? std::string(entity.Header)
                                                          : WithEncoding(entity.Header, "7bit"));
        Out.append(entity.Separator);
        if (!multipart)
            return Convert(entity.Body, Depth + 1, Out);
        const std::string boundary =
            GetParameter("boundary", FieldValue(entity.Header, "Content-Type").value_or(""));
        return !boundary.empty() && ConvertParts(entity.Body, boundary, Depth, Out);
    }
    std::string used;
    const std::string body = Encoded(entity.Body, type.starts_with("text/"), used);
    Out.append(WithEncoding(entity.Header, used));
    Out.append(entity.Separator);
    Out.append(body);
    return true;
}

} // namespace

std::optional<std::string> SevenBitMessage(std::string_view Text) {
    if (!FieldValue(SplitEntity(Text).Header, "MIME-Version"))
        return std::nullopt;
    std::string out;
    out.reserve(Text.size() + Text.size() / 3);
    if (!Convert(Text, 0, out))
        return std::nullopt;
    return out;
}

} // namespace tarvo

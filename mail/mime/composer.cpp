// The composer's run: the output, the boundaries, and the five layouts of the body.
#include "mail/mime/composer.h"

#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "mail/message/parameters.h"
#include "platform/pump.h"
#include "platform/strutils.h"

#include <algorithm>
#include <chrono>

namespace tarvo {

namespace {

constexpr std::string_view Preamble = "This is a multipart message in MIME format";

std::mt19937 SeededGenerator() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(now),
                       static_cast<unsigned>(now >> 32)};
    return std::mt19937(seed);
}

// RFC 2046 §5.1.1: "--" and the boundary; the last one closes with "--" more.
std::string Delimiter(std::string_view Boundary) {
    return "--" + std::string(Boundary);
}

std::string CloseDelimiter(std::string_view Boundary) {
    return Delimiter(Boundary) + "--";
}

// The first CR or LF of Text, or npos. Two scans for one byte each: find_first_of would look up
// every byte of the line in the set.
std::size_t LineBreak(std::string_view Text) {
    const std::size_t feed = Text.find('\n');
    return std::min(Text.substr(0, feed).find('\r'), feed);
}

// Param="Value", with the backslashes and double quotes of Value escaped.
std::string QuotedParameter(std::string_view Param, std::string_view Value) {
    return std::string(Param) + "=" + QuotedString(Value);
}

} // namespace

// A new character set is flagged here by the compiler.
std::string_view CharSetName(TmsCharSet CharSet) {
    switch (CharSet) {
    case csUSASCII:
        return "us-ascii";
    case csISO8859:
        return "iso-8859-1";
    case csISO2022jp:
        return "iso-2022-jp";
    case csUTF8:
        return "utf-8";
    }
    return "us-ascii";
}

namespace {

bool AllASCII(const TStringList& Lines) {
    return std::all_of(Lines.begin(), Lines.end(),
                       [](std::string_view line) { return IsASCII(line); });
}

// Text of the message a UU-mode composition writes as it stands.
bool HoldsEightBitText(const TmsCustomMessage& Message) {
    return !IsASCII(Message.Subject()) || !IsASCII(Message.Sender().Name()) ||
           !AllASCII(Message.Body()) || !AllASCII(Message.Headers());
}

} // namespace

TmsCustomEncoder::TmsCustomEncoder(TmsCustomMessage& AMessage, TStream& AStream)
    : FMessage(AMessage), FStream(AStream), FRandom(SeededGenerator()) {
    const TStringList& body = FMessage.Body();
    FLongLines = std::any_of(body.begin(), body.end(),
                             [](std::string_view line) { return line.size() > ShortStringMax; });
    FLabelledUU = FMessage.Encoding() == meUU &&
                  (FMessage.CharSet() == csUTF8 || FMessage.CharSet() == csISO8859) &&
                  HoldsEightBitText(FMessage);
    // A block and the lines of one more paragraph: the buffer is not moved as it fills.
    FOutput.reserve(2 * OutputBlock);
}

void TmsCustomEncoder::Execute() {
    CheckHeaderValues();
    FStream.SetPosition(0);
    try {
        WriteHeaders();
        WriteBody();
    } catch (...) {
        FlushOutput(); // what was composed before the error still reaches the stream
        throw;
    }
    FlushOutput();
}

std::string TmsCustomEncoder::MakeBoundary() {
    ProcessMessagesGated();
    std::uniform_int_distribution<int> digit(0, 8);
    std::string boundary(8, '0');
    for (char& c : boundary)
        c = static_cast<char>('0' + digit(FRandom));
    return boundary;
}

// ---- Output

void TmsCustomEncoder::WriteLine(std::string_view Text) {
    std::size_t stop;
    while ((stop = LineBreak(Text)) != std::string_view::npos) {
        PutLine(Text.substr(0, stop));
        const bool crlf = Text[stop] == '\r' && stop + 1 < Text.size() && Text[stop + 1] == '\n';
        Text.remove_prefix(stop + (crlf ? 2 : 1));
    }
    PutLine(Text);
}

void TmsCustomEncoder::WriteDelimiter(std::string_view Line) {
    WriteLine(Line);
    FInHeader = true;
}

void TmsCustomEncoder::PutLine(std::string_view Line) {
    if (FInHeader && !Line.empty())
        return PutHeaderLine(Line);
    FInHeader = false; // the empty line ends the header
    FOutput.append(Line);
    EndLine();
}

void TmsCustomEncoder::WriteLines(const TStringList& Lines) {
    for (const std::string_view line : Lines)
        WriteLine(line);
}

void TmsCustomEncoder::EndLine() {
    FOutput += "\r\n";
    if (FOutput.size() >= OutputBlock)
        FlushOutput();
}

void TmsCustomEncoder::FlushOutput() {
    if (FOutput.empty())
        return;
    // A failed write must not be tried again by the flush that follows an error.
    try {
        FStream.WriteBuffer(FOutput.data(), static_cast<int64_t>(FOutput.size()));
    } catch (...) {
        FOutput.clear();
        throw;
    }
    FOutput.clear();
}

// ---- Layout

void TmsCustomEncoder::WriteBody() {
    if (FMessage.Encoding() == meUU)
        return WriteUUMessage();
    const std::string type = FMessage.ContentType();
    const bool attached = !FMessage.Attachments().Empty();
    if (type == "multipart/mixed")
        WriteMultipart(false);
    else if (type == "text/plain")
        attached ? WriteSingleAttachment() : WritePlainText();
    else if (type == "text/html" || type == "text/rtf")
        attached ? WriteSingleAttachment() : WriteFormattedBody();
    else if (type == "multipart/alternative")
        WriteMultipart(true);
    else
        WriteSingleAttachment(); // without attachments the list's index error passes on
}

bool TmsCustomEncoder::BodyQuoted() const {
    return FMessage.CharSet() == csISO8859 || FLongLines ||
           (FMessage.CharSet() == csUTF8 && !AllASCII(FMessage.Body()));
}

void TmsCustomEncoder::WriteTextPart() {
    WriteLine("Content-Type: text/plain; " +
              QuotedParameter("charset", CharSetName(FMessage.CharSet())));
    const bool quoted = BodyQuoted();
    WriteLine(quoted ? "Content-Transfer-Encoding: quoted-printable"
                     : "Content-Transfer-Encoding: 7bit");
    WriteLine("");
    // 7bit text goes out as it stands, never re-wrapped.
    if (quoted)
        WriteQuotedBody();
    else
        WriteLines(FMessage.Body());
}

bool TmsCustomEncoder::NeedsUTF8Words(std::string_view Text) const {
    return FMessage.CharSet() == csUTF8 && (FMessage.Encoding() == meMIME || FLabelledUU) &&
           !IsASCII(Text);
}

std::string TmsCustomEncoder::NameParameter(std::string_view Param, std::string_view Name) const {
    // Older readers take an encoded word here, though it stands in a quoted string.
    return QuotedParameter(Param, NeedsUTF8Words(Name) ? EncodeUTF8Words(Name, " ") : Name);
}

std::string TmsCustomEncoder::FileNameParameter(std::string_view Name) const {
    if (NeedsUTF8Words(Name))
        return "filename*=" + EncodeExtendedValue(Name);
    return QuotedParameter("filename", Name);
}

void TmsCustomEncoder::WriteTransferEncoding(const TmsAttItem& Item) {
    WriteLine("Content-Transfer-Encoding: " + std::string(EncodingNames[Item.Encoding()]));
}

void TmsCustomEncoder::WritePlainText() {
    WriteTextPart();
}

void TmsCustomEncoder::WriteFormattedBody() {
    std::string type = FMessage.ContentType() == "text/html" ? "Content-Type: text/html"
                                                             : "Content-Type: text/rtf";
    if (FMessage.CharSet() == csUTF8)
        type += "; charset=\"utf-8\"";
    else if (FMessage.CharSet() != csUSASCII)
        type += "; charset=\"iso-8859-1\"";
    WriteLine(type);
    WriteLine("Content-Transfer-Encoding: quoted-printable");
    WriteLine("");
    WriteQuotedBody();
}

void TmsCustomEncoder::WriteSingleAttachment() {
    const TmsAttList& list = FMessage.Attachments();
    const TmsAttItem& item = list.Items(0);
    const std::string name = ExtractFileName(item.FileName());
    const std::string special = list.Count() == 1 ? LowerCase(name) : std::string();
    const bool html = special == "_htmbody.htm";
    const bool rtf = special == "_rtfbody.rtf";
    if (html)
        WriteLine("Content-Type: text/html");
    else if (rtf)
        WriteLine("Content-Type: text/rtf");
    else
        WriteLine("Content-Type: " + item.ContentType() + "; " + NameParameter("name", name));
    WriteTransferEncoding(item);
    if (!html && !rtf)
        WriteLine("Content-Disposition: attachment; " + FileNameParameter(name));
    WriteLine("");
    WriteAttachmentData(item);
}

void TmsCustomEncoder::WriteMultipart(bool Alternative) {
    const TmsAttList& list = FMessage.Attachments();
    const bool hasBody = !FMessage.Body().Empty();
    const std::string first = list.Empty() ? std::string() : LowerBareName(list.Items(0));
    bool htmFirst = !hasBody && first == "_htmbody.htm";
    bool rtfFirst = !hasBody && first == "_rtfbody.rtf";
    bool nested = IsAlternativeName(first);

    std::string boundary = MakeBoundary();
    WriteLine("Content-Type: " + FMessage.ContentType() + "; " +
              QuotedParameter("boundary", boundary));
    WriteLine("");
    WriteLine(Preamble);
    WriteLine("");
    WriteDelimiter(Delimiter(boundary));

    // The text and the leading "_alt." files form an alternative of their own.
    const std::string outer = boundary;
    if (nested && !Alternative) {
        boundary = MakeBoundary();
        WriteLine("Content-Type:  multipart/alternative; " + QuotedParameter("boundary", boundary));
        WriteLine("Content-Transfer-Encoding: 7bit");
        WriteLine("");
        WriteDelimiter(Delimiter(boundary));
    }

    if (hasBody) {
        WriteTextPart();
        WriteLine("");
        // A stored multipart type may come without attachments: the text closes it then.
        if (list.Empty())
            WriteLine(CloseDelimiter(boundary));
        else
            WriteDelimiter(Delimiter(boundary));
    }

    for (int i = 0; i < list.Count(); ++i) {
        const TmsAttItem& item = list.Items(i);
        // The line end before a delimiter belongs to the delimiter, so the one empty line
        // after the previous part's data keeps that data exact for every reader.
        if (i > 0) {
            WriteDelimiter(Delimiter(boundary));
            htmFirst = rtfFirst = false;
        }
        const std::string name = ExtractFileName(item.FileName());
        const bool labelled = !(Alternative || nested || htmFirst || rtfFirst) && !name.empty();
        std::string type = "Content-Type: " + item.ContentType();
        if (labelled)
            type += "; " + NameParameter("name", name);
        WriteLine(type);
        WriteTransferEncoding(item);
        if (labelled)
            WriteLine("Content-Disposition: attachment; " + FileNameParameter(name));
        WriteLine("");
        WriteAttachmentData(item);
        WriteLine("");

        if (i == list.Count() - 1) {
            WriteLine(CloseDelimiter(boundary));
        } else if (nested && !IsAlternativeName(LowerBareName(list.Items(i + 1)))) {
            WriteLine(CloseDelimiter(boundary));
            nested = false;
            boundary = outer;
        }
    }
}

// A labelled text in quoted-printable carries its UU blocks quoted too: a reader decodes the
// part and finds them as they were.
void TmsCustomEncoder::WriteUUMessage() {
    if (FLabelledUU) {
        WriteLine("Content-Type: text/plain; " +
                  QuotedParameter("charset", CharSetName(FMessage.CharSet())));
        WriteLine(EightBitUU() ? "Content-Transfer-Encoding: 8bit"
                               : "Content-Transfer-Encoding: quoted-printable");
    }
    WriteLine("");
    for (const std::string_view line : FMessage.Body())
        WriteUULine(line);
    const TmsAttList& list = FMessage.Attachments();
    for (int i = 0; i < list.Count(); ++i) {
        const TmsAttItem& item = list.Items(i);
        WriteLine("");
        WriteUULine("begin 600 " + ExtractFileName(item.FileName()));
        WriteSixBitLines(item.Stream().Bytes(), UULineBytes, EncodeUULine);
        WriteLine("`");
        WriteLine("end");
    }
}

} // namespace tarvo

// The composer's run: the output, the boundaries, and the five layouts of the body.
#include "mail/mime/composer.h"

#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "mail/core/errors.h"
#include "mail/message/parameters.h"
#include "platform/pump.h"
#include "platform/strutils.h"

#include <algorithm>
#include <chrono>
#include <cstring>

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

// RFC 2231 3: a parameter too long for a folded line goes in numbered sections, each within
// a line of its own.
constexpr std::size_t ParameterWidth = HeaderLineWidth - 2; // a leading blank and ";"

std::string PercentEncoded(std::string_view Text) {
    return EncodeExtendedValue(Text).substr(std::string_view("utf-8''").size());
}

// Param="Value" (Param*=utf-8''... when Extended), or numbered sections of it where that is
// longer than a line.
std::string ParameterText(std::string_view Param, std::string_view Value, bool Extended) {
    const auto section = [&](std::string_view Piece, std::string_view Name, bool First) {
        if (!Extended)
            return std::string(Name) + "=" + QuotedString(Piece);
        return std::string(Name) + "*=" + (First ? "utf-8''" : "") + PercentEncoded(Piece);
    };
    std::string whole = section(Value, Param, true);
    if (whole.size() <= ParameterWidth)
        return whole;
    std::string text;
    for (int n = 0; !Value.empty(); ++n) {
        const std::string name = std::string(Param) + "*" + std::to_string(n);
        std::size_t cut = 0;
        while (cut < Value.size()) {
            // No section splits a character.
            const std::size_t next = cut + CharacterBytes(Value.substr(cut));
            if (cut > 0 && section(Value.substr(0, next), name, n == 0).size() > ParameterWidth)
                break;
            cut = next;
        }
        if (!text.empty())
            text += "; ";
        text += section(Value.substr(0, cut), name, n == 0);
        Value.remove_prefix(cut);
    }
    return text;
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

bool AllLines(const TStringList& Lines, TTextTest Test) {
    return std::all_of(Lines.begin(), Lines.end(), Test);
}

// Test holds for the header text every message writes, apart from the address names of a mail.
bool HeaderTextPasses(const TmsCustomMessage& Message, TTextTest Test) {
    const TmsAttList& list = Message.Attachments();
    for (int i = 0; i < list.Count(); ++i)
        if (!Test(ExtractFileName(list.Items(i).FileName())))
            return false;
    return Test(Message.Subject()) && Test(Message.Sender().Name()) &&
           AllLines(Message.Headers(), Test);
}

// The bytes of 128 or more among the body's, and all its bytes with a line end each.
struct TBodyBytes {
    std::size_t High = 0;
    std::size_t Size = 0;
    std::size_t Longest = 0; // the longest line, without its line end
    bool Nul = false;        // which SMTP cannot carry as it stands
};

TBodyBytes CountBodyBytes(const TStringList& Body) {
    TBodyBytes count;
    for (const std::string_view line : Body) {
        count.Size += line.size() + 2;
        count.Longest = std::max(count.Longest, line.size());
        count.Nul = count.Nul || std::memchr(line.data(), 0, line.size()) != nullptr;
        if (!IsASCII(line))
            count.High += CountEightBit(line);
    }
    return count;
}

constexpr std::string_view BoundaryCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

TmsCustomEncoder::TmsCustomEncoder(TmsCustomMessage& AMessage, TStream& AStream)
    : FMessage(AMessage), FStream(AStream), FRandom(SeededGenerator()) {
    const TStringList& body = FMessage.Body();
    FLongLines = std::any_of(body.begin(), body.end(),
                             [](std::string_view line) { return line.size() > ShortStringMax; });
    // A block and the lines of one more paragraph: the buffer is not moved as it fills.
    FOutput.reserve(2 * OutputBlock);
}

void TmsCustomEncoder::SurveyText() {
    const TStringList& body = FMessage.Body();
    const bool ownBodyCharSet = !FMessage.BodyCharSetName().empty();
    const bool headerASCII = HeaderTextPasses(FMessage, IsASCII) && NamesPass(IsASCII);
    const TBodyBytes bytes = CountBodyBytes(body);
    FCharSet = FMessage.CharSet();
    if (FCharSet == csUSASCII && !(headerASCII && (bytes.High == 0 || ownBodyCharSet))) {
        // Text typed or read as UTF-8 is labelled so; other bytes have no charset to name.
        const bool bodyUTF8 = ownBodyCharSet || bytes.High == 0 || AllLines(body, IsUTF8);
        if (!bodyUTF8 || !HeaderTextPasses(FMessage, IsUTF8) || !NamesPass(IsUTF8))
            throw EMessageError("The message text is not plain ASCII, and no charset is given "
                                "for it");
        FCharSet = csUTF8;
    }
    const TmsAttList& list = FMessage.Attachments();
    FCodings.clear();
    for (int i = 0; i < list.Count(); ++i)
        FCodings.push_back(AttachmentCoding(list.Items(i)));
    FLabelledUU =
        FMessage.Encoding() == meUU && FCharSet != csISO2022jp && (!headerASCII || bytes.High > 0);
    const bool formatted = FMessage.BodyType() != "text/plain";
    if (bytes.High > 0)
        FBodyCoding =
            QuotedPrintableIsShorter(bytes.High, bytes.Size) ? aeQuotedPrintable : aeBase64;
    else if (formatted || FLongLines || bytes.Nul || FCharSet == csISO8859)
        FBodyCoding = aeQuotedPrintable;
    else
        FBodyCoding = aeSevenBit;
    if (FMessage.BinaryTransport() && FMessage.Encoding() == meMIME)
        TakeBinaryCodings(bytes.Nul, bytes.Longest);
}

// Nothing needs a 7-bit coding: 8-bit text goes as it stands, 8bit while its lines keep within
// 998 bytes (RFC 5322 2.1.1), else binary; a NUL keeps it quoted-printable. The attachments of
// a multipart go as their bytes, the line end before the next delimiter being the delimiter's;
// a lone attachment keeps its coding, as its last byte would end the message.
void TmsCustomEncoder::TakeBinaryCodings(bool BodyNul, std::size_t LongestLine) {
    if (FBodyCoding != aeSevenBit && !BodyNul)
        FBodyCoding = LongestLine <= 998 ? aeEightBit : aeBinary;
    if (!LowerCase(FMessage.ContentType()).starts_with("multipart/"))
        return;
    for (TmsAttEncoding& coding : FCodings)
        if (coding != aeSevenBit)
            coding = aeBinary;
}

void TmsCustomEncoder::Execute() {
    SurveyText();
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
    std::uniform_int_distribution<std::size_t> pick(0, BoundaryCharacters.size() - 1);
    std::string boundary = "=_";
    for (int i = 0; i < 26; ++i)
        boundary += BoundaryCharacters[pick(FRandom)];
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
    else if ((type == "text/plain" || type == "text/html" || type == "text/rtf") && !attached)
        WriteTextPart();
    else if (type == "multipart/alternative")
        WriteMultipart(true);
    else
        WriteSingleAttachment(); // without attachments the list's index error passes on
}

std::string TmsCustomEncoder::BodyCharSet() const {
    const std::string& own = FMessage.BodyCharSetName();
    return own.empty() ? std::string(CharSetName(FCharSet)) : own;
}

void TmsCustomEncoder::WriteTextPart() {
    const std::string& type = FMessage.BodyType();
    // HTML and RTF name their charset themselves where it is plain ASCII.
    const bool labelled =
        type == "text/plain" || FCharSet != csUSASCII || !FMessage.BodyCharSetName().empty();
    WriteLine("Content-Type: " + type +
              (labelled ? "; " + QuotedParameter("charset", BodyCharSet()) : std::string()));
    WriteLine("Content-Transfer-Encoding: " + LowerCase(EncodingNames[FBodyCoding]));
    WriteLine("");
    switch (FBodyCoding) {
    case aeSevenBit:
    case aeEightBit:
    case aeBinary:
        WriteLines(FMessage.Body()); // never re-wrapped
        break;
    case aeQuotedPrintable:
        WriteQuotedBody();
        break;
    case aeBase64:
        WriteBase64Body();
        break;
    }
}

bool TmsCustomEncoder::NeedsWords(std::string_view Text) const {
    return FCharSet != csISO2022jp && !IsASCII(Text);
}

std::string TmsCustomEncoder::NameParameter(std::string_view Name) const {
    // Older readers take encoded words here, though they stand in a quoted string.
    if (NeedsWords(Name))
        return QuotedParameter("name", EncodeUTF8Words(Name, " "));
    return ParameterText("name", Name, false);
}

std::string TmsCustomEncoder::FileNameParameter(std::string_view Name) const {
    return ParameterText("filename", Name, NeedsWords(Name));
}

void TmsCustomEncoder::WriteAttachmentPart(int Index, bool Named, std::string_view Type) {
    const TmsAttItem& item = FMessage.Attachments().Items(Index);
    const TmsAttEncoding coding = FCodings[static_cast<std::size_t>(Index)];
    const std::string name = ExtractFileName(item.FileName());
    std::string type = Type.empty() ? AttachmentType(item, coding) : std::string(Type);
    if (Named)
        type += "; " + NameParameter(name);
    WriteLine("Content-Type: " + type);
    WriteLine("Content-Transfer-Encoding: " + std::string(EncodingNames[coding]));
    if (Named)
        WriteLine("Content-Disposition: attachment; " + FileNameParameter(name));
    WriteLine("");
    WriteAttachmentData(item, coding);
}

void TmsCustomEncoder::WriteSingleAttachment() {
    const TmsAttList& list = FMessage.Attachments();
    const TmsAttItem& item = list.Items(0);
    const std::string special = list.Count() == 1 ? LowerBareName(item) : std::string();
    if (special == "_htmbody.htm")
        WriteAttachmentPart(0, false, "text/html");
    else if (special == "_rtfbody.rtf")
        WriteAttachmentPart(0, false, "text/rtf");
    else
        WriteAttachmentPart(0, !ExtractFileName(item.FileName()).empty());
}

std::string TmsCustomEncoder::FreshBoundary() {
    // Base64 and quoted-printable lines never hold "=_"; the parts written as they stand are
    // searched for the boundary, which is as good as never found there.
    for (;;) {
        std::string boundary = MakeBoundary();
        if (!UnencodedPartsHold(boundary))
            return boundary;
    }
}

bool TmsCustomEncoder::UnencodedPartsHold(std::string_view Boundary) const {
    const auto unencoded = [](TmsAttEncoding Coding) {
        return Coding != aeBase64 && Coding != aeQuotedPrintable;
    };
    if (unencoded(FBodyCoding))
        for (const std::string_view line : FMessage.Body())
            if (line.find(Boundary) != std::string_view::npos)
                return true;
    const TmsAttList& list = FMessage.Attachments();
    for (int i = 0; i < list.Count(); ++i) {
        const TmsAttItem& item = list.Items(i);
        if (unencoded(FCodings[static_cast<std::size_t>(i)]) &&
            item.Stream().Bytes().find(Boundary) != std::string_view::npos)
            return true;
    }
    return false;
}

void TmsCustomEncoder::WriteMultipart(bool Alternative) {
    const TmsAttList& list = FMessage.Attachments();
    const bool hasBody = !FMessage.Body().Empty();
    const std::string first = list.Empty() ? std::string() : LowerBareName(list.Items(0));
    bool htmFirst = !hasBody && first == "_htmbody.htm";
    bool rtfFirst = !hasBody && first == "_rtfbody.rtf";
    bool nested = IsAlternativeName(first);

    std::string boundary = FreshBoundary();
    WriteLine("Content-Type: " + FMessage.ContentType() + "; " +
              QuotedParameter("boundary", boundary));
    WriteLine("");
    WriteLine(Preamble);
    WriteLine("");
    WriteDelimiter(Delimiter(boundary));

    // The text and the leading "_alt." files form an alternative of their own.
    const std::string outer = boundary;
    if (nested && !Alternative) {
        boundary = FreshBoundary();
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
        const bool bare = Alternative || nested || htmFirst || rtfFirst;
        WriteAttachmentPart(i, !bare && !ExtractFileName(item.FileName()).empty());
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

// A labelled text is 8bit: its UU blocks stay as written for the readers UU mode is for, and
// the send goes only where the server takes 8-bit data.
void TmsCustomEncoder::WriteUUMessage() {
    if (FLabelledUU) {
        WriteLine("Content-Type: text/plain; " + QuotedParameter("charset", BodyCharSet()));
        WriteLine("Content-Transfer-Encoding: 8bit");
    }
    WriteLine("");
    WriteLines(FMessage.Body());
    const TmsAttList& list = FMessage.Attachments();
    for (int i = 0; i < list.Count(); ++i) {
        const TmsAttItem& item = list.Items(i);
        WriteLine("");
        WriteLine("begin 600 " + ExtractFileName(item.FileName()));
        WriteSixBitLines(item.Stream().Bytes(), UULineBytes, EncodeUULine);
        WriteLine("`");
        WriteLine("end");
    }
}

} // namespace tarvo

// Quoted-printable: paragraphs of the byte stream against lines of the list.
#include "msmime.h"

#include "platform/exceptions.h"
#include "platform/pump.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace tarvo {

namespace {

constexpr char CtrlZ = 26;

Exception ParagraphTooLarge() {
    return Exception("Paragraph is too large");
}

// ---- Encoding

// Control bytes, "=" and 8-bit bytes travel as "=" and two hexadecimal digits; blank and
// byte 127 stay.
constexpr std::array<bool, 256> MakeEscapedTable() {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = c < 32 || c == '=' || c >= 128;
    return table;
}

constexpr std::array<bool, 256> Escaped = MakeEscapedTable();
constexpr char HexDigits[] = "0123456789ABCDEF";

// Adds the escaped Piece as one line, with a soft line break when the paragraph goes on.
void AddQuotedLine(TStringList& Lines, std::string_view Piece, bool SoftBreak) {
    std::string line(Piece.size() * 3 + 1, '\0');
    char* out = line.data();
    for (const char byte : Piece) {
        const auto c = static_cast<unsigned char>(byte);
        if (Escaped[c]) {
            out[0] = '=';
            out[1] = HexDigits[c >> 4];
            out[2] = HexDigits[c & 15];
            out += 3;
        } else {
            *out++ = byte;
        }
    }
    if (SoftBreak)
        *out++ = '=';
    line.resize(static_cast<std::size_t>(out - line.data()));
    Lines.Add(std::move(line));
    ProcessMessagesGated();
}

// Cuts a paragraph into pieces of at most LineWidth bytes, each before the last blank that
// stands within LineWidth bytes after its first byte (the blank starts the next piece).
void SplitParagraph(std::string_view Paragraph, TStringList& Lines) {
    constexpr std::size_t width = TQuotedPrintable::LineWidth;
    std::size_t start = 0;
    while (Paragraph.size() - start >= width) {
        // Offsets 1 to width from the start, as far as the paragraph reaches.
        const std::string_view window =
            Paragraph.substr(start + 1, std::min(width, Paragraph.size() - start - 1));
        const std::size_t blank = window.rfind(' ');
        const std::size_t cut = blank == std::string_view::npos ? start + width : start + 1 + blank;
        AddQuotedLine(Lines, Paragraph.substr(start, cut - start), true);
        start = cut;
    }
    AddQuotedLine(Lines, Paragraph.substr(start), false);
}

// Reads a stream from its start as paragraphs: the runs of bytes between line ends, where a
// line end is CR LF, a CR or an LF. Reads in blocks, so the stream is not asked byte by byte.
class TParagraphReader {
public:
    explicit TParagraphReader(TStream& Stream) : FStream(Stream), FBlock(BlockSize) {
        FStream.SetPosition(0);
    }

    // The next paragraph into Paragraph; false when the stream is used up. An empty stream
    // still gives one empty paragraph.
    bool Next(std::string& Paragraph) {
        Paragraph.clear();
        if (FStarted && AtEnd())
            return false;
        FStarted = true;
        while (!AtEnd()) {
            const char* begin = FBlock.data() + FPos;
            const char* end = FBlock.data() + FEnd;
            const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            const auto count = static_cast<std::size_t>(stop - begin);
            // A paragraph may fill the buffer, but no byte may follow it, not even a line end.
            if (Paragraph.size() + count > TQuotedPrintable::ParagraphSize ||
                (stop != end && Paragraph.size() + count == TQuotedPrintable::ParagraphSize))
                throw ParagraphTooLarge();
            Paragraph.append(begin, count);
            FPos += count;
            if (stop != end) {
                SkipLineEnd();
                return true;
            }
        }
        return true;
    }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    bool AtEnd() {
        if (FPos < FEnd)
            return false;
        FPos = 0;
        FEnd = static_cast<std::size_t>(
            std::max<int64_t>(0, FStream.Read(FBlock.data(), static_cast<int64_t>(BlockSize))));
        return FEnd == 0;
    }

    void SkipLineEnd() {
        const char first = FBlock[FPos++];
        if (first == '\r' && !AtEnd() && FBlock[FPos] == '\n')
            ++FPos;
    }

    TStream& FStream;
    std::vector<char> FBlock;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    bool FStarted = false;
};

// ---- Decoding

int HexValue(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// The value of one or two hexadecimal digits, or -1.
int HexNumber(std::string_view Digits) {
    int value = 0;
    for (const char c : Digits) {
        const int digit = HexValue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Appends Line with its escapes decoded. The last byte of the line never starts an escape, so
// a soft line break survives; a malformed escape passes through as it stands.
void UnquoteText(std::string_view Line, std::string& Out) {
    if (Line.empty())
        return;
    const std::size_t last = Line.size() - 1;
    std::size_t pos = 0;
    while (pos < last) {
        const void* found = std::memchr(Line.data() + pos, '=', last - pos);
        if (found == nullptr)
            break;
        const auto mark = static_cast<std::size_t>(static_cast<const char*>(found) - Line.data());
        Out.append(Line.data() + pos, mark - pos);
        const std::string_view digits = Line.substr(mark + 1, 2);
        const int value = HexNumber(digits);
        if (value < 0) {
            Out += '=';
            pos = mark + 1;
        } else {
            Out += static_cast<char>(value);
            pos = mark + 1 + digits.size();
        }
    }
    Out.append(Line.substr(pos));
}

// Appends the bytes of one encoded line (cut to its first MaxLineLength characters) and tells
// whether it ended in a soft line break, whose "=" is not appended.
bool DecodeLine(std::string_view Encoded, std::string& Out) {
    const std::string_view line = Encoded.substr(0, TQuotedPrintable::MaxLineLength);
    const bool soft = !line.empty() && line.back() == '=';
    UnquoteText(line, Out);
    if (soft)
        Out.pop_back();
    return soft;
}

} // namespace

void TQuotedPrintable::Encode() {
    TParagraphReader reader(FStream);
    std::string paragraph;
    paragraph.reserve(ParagraphSize);
    while (reader.Next(paragraph))
        SplitParagraph(paragraph, FLines);
}

void TQuotedPrintable::Decode() {
    std::string paragraph;
    paragraph.reserve(ParagraphSize);
    std::string line;
    const auto flush = [&] {
        FStream.WriteString(paragraph);
        paragraph.clear();
        ProcessMessagesGated();
    };
    for (const std::string& encoded : FLines) {
        line.clear();
        const bool soft = DecodeLine(encoded, line);
        if (!soft && (line.empty() || line.back() != CtrlZ))
            line += "\r\n";
        if (paragraph.size() + line.size() >= ParagraphSize - 1)
            throw ParagraphTooLarge();
        paragraph += line;
        if (!soft)
            flush();
    }
    if (!paragraph.empty())
        flush();
}

std::string DecodeQuotedPrintable(std::string_view Source, std::size_t MaxLen) {
    std::string text;
    DecodeLine(Source, text);
    using namespace std::string_view_literals;
    text.resize(std::min({text.find_first_of("\r\n\0"sv), text.size(), MaxLen}));
    return text;
}

} // namespace tarvo

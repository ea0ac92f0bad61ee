// Quoted-printable: paragraphs of the byte stream against lines of the list.
#include "msmime.h"
#include "platform/exceptions.h"
#include "platform/pump.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
// byte 127 stay. Each entry holds the text of one byte and its length, so that a byte is
// written without a branch.
struct TQuoted {
    char Text[4];
    uint8_t Length;
};

constexpr std::array<TQuoted, 256> MakeQuotedTable() {
    constexpr char hex[] = "0123456789ABCDEF";
    std::array<TQuoted, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        if (c < 32 || c == '=' || c >= 128)
            table[c] = {{'=', hex[c >> 4], hex[c & 15], 0}, 3};
        else
            table[c] = {{static_cast<char>(c), 0, 0, 0}, 1};
    }
    return table;
}

constexpr std::array<TQuoted, 256> Quoted = MakeQuotedTable();

// Adds the escaped Piece (at most LineWidth bytes) as one line, with a soft line break when
// the paragraph goes on.
void AddQuotedLine(TStringList& Lines, std::string_view Piece, bool SoftBreak) {
    // Each byte writes four characters and keeps as many as it needs.
    char buffer[TQuotedPrintable::LineWidth * 3 + 4];
    char* out = buffer;
    for (const char byte : Piece) {
        const TQuoted& quoted = Quoted[static_cast<unsigned char>(byte)];
        std::memcpy(out, quoted.Text, sizeof quoted.Text);
        out += quoted.Length;
    }
    if (SoftBreak)
        *out++ = '=';
    Lines.Add(std::string_view(buffer, static_cast<std::size_t>(out - buffer)));
    ProcessMessagesGated();
}

// How many bytes of Text, at most Limit, encode within Room characters.
std::size_t BytesWithin(std::string_view Text, std::size_t Limit, std::size_t Room) {
    std::size_t used = 0;
    std::size_t count = 0;
    for (const char byte : Text.substr(0, Limit)) {
        used += Quoted[static_cast<unsigned char>(byte)].Length;
        if (used > Room)
            break;
        ++count;
    }
    return count;
}

// Cuts a paragraph into pieces of at most LineWidth bytes that encode within EncodedWidth
// characters, the soft line break included; each piece ends before the last blank that stands
// within its reach (the blank starts the next piece). An escape is never cut.
void SplitParagraph(std::string_view Paragraph, TStringList& Lines) {
    constexpr std::size_t width = TQuotedPrintable::LineWidth;
    constexpr std::size_t encoded = TQuotedPrintable::EncodedWidth;
    std::size_t start = 0;
    for (;;) {
        const std::string_view rest = Paragraph.substr(start);
        const std::size_t reach = BytesWithin(rest, width, encoded - 1);
        if (rest.size() < width && BytesWithin(rest, width, encoded) == rest.size())
            break;
        // Offsets 1 to reach from the start, as far as the paragraph goes.
        const std::string_view window = rest.substr(1, std::min(reach, rest.size() - 1));
        const std::size_t blank = window.rfind(' ');
        const std::size_t cut = blank == std::string_view::npos ? reach : 1 + blank;
        AddQuotedLine(Lines, rest.substr(0, cut), true);
        start += cut;
    }
    AddQuotedLine(Lines, Paragraph.substr(start), false);
}

// Reads a stream from its start as paragraphs: the runs of bytes between line ends, where a
// line end is CR LF, a CR or an LF. Reads in blocks, so the stream is not asked byte by byte,
// and hands out a paragraph where it stands in the block when it does not span two.
class TParagraphReader {
public:
    explicit TParagraphReader(TStream& Stream) : FStream(Stream), FBlock(BlockSize) {
        FStream.SetPosition(0);
    }

    // The next paragraph, valid until the next call; false when the stream is used up. An
    // empty stream still gives one empty paragraph.
    bool Next(std::string_view& Paragraph) {
        // The LF of a CR LF is skipped only now, so that a refill cannot move the paragraph
        // handed out last.
        if (FAfterCr && !AtEnd() && FBlock[FPos] == '\n')
            ++FPos;
        FAfterCr = false;
        if (FStarted && AtEnd())
            return false;
        FStarted = true;
        FSpanned.clear();
        while (!AtEnd()) {
            const char* begin = FBlock.data() + FPos;
            const char* end = FBlock.data() + FEnd;
            const char* stop =
                std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            const auto count = static_cast<std::size_t>(stop - begin);
            // A paragraph may fill the buffer, but no byte may follow it, not even a line end.
            const std::size_t size = FSpanned.size() + count;
            if (size > TQuotedPrintable::ParagraphSize ||
                (stop != end && size == TQuotedPrintable::ParagraphSize))
                throw ParagraphTooLarge();
            FPos += count;
            if (stop == end) {
                FSpanned.append(begin, count);
                continue;
            }
            FAfterCr = *stop == '\r';
            ++FPos;
            if (FSpanned.empty()) {
                Paragraph = std::string_view(begin, count);
            } else {
                FSpanned.append(begin, count);
                Paragraph = FSpanned;
            }
            return true;
        }
        Paragraph = FSpanned;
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

    TStream& FStream;
    std::vector<char> FBlock;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    bool FStarted = false;
    bool FAfterCr = false;
    std::string FSpanned; // a paragraph that began in an earlier block
};

// ---- Decoding

// The value of each hexadecimal digit, either case; -1 for other characters.
constexpr std::array<int8_t, 256> MakeHexTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<int8_t>(10 + i);
        table['a' + i] = static_cast<int8_t>(10 + i);
    }
    return table;
}

constexpr std::array<int8_t, 256> HexValue = MakeHexTable();

int Hex(const char* C) {
    return HexValue[static_cast<unsigned char>(*C)];
}

// Appends Line with its escapes decoded: "=" and the next two characters (one if the line ends
// after it) become the byte they spell. The last byte of the line never starts an escape, so a
// soft line break survives; a malformed escape passes through as it stands.
void UnquoteText(std::string_view Line, std::string& Out) {
    if (Line.empty())
        return;
    const std::size_t start = Out.size();
    Out.resize(start + Line.size());
    char* out = Out.data() + start;
    const char* p = Line.data();
    const char* const end = p + Line.size();
    const char* const last = end - 1;
    while (p < last) {
        if (*p != '=') {
            *out++ = *p++;
            continue;
        }
        const int high = Hex(p + 1);
        if (p + 2 < end) {
            const int low = Hex(p + 2);
            if ((high | low) >= 0) {
                *out++ = static_cast<char>(high << 4 | low);
                p += 3;
                continue;
            }
        } else if (high >= 0) {
            *out++ = static_cast<char>(high);
            p += 2;
            continue;
        }
        *out++ = *p++;
    }
    if (p < end)
        *out++ = *p;
    Out.resize(static_cast<std::size_t>(out - Out.data()));
}

// Appends the bytes of one encoded line, however long, and tells whether it ended in a soft
// line break, whose "=" is not appended.
bool DecodeLine(std::string_view Line, std::string& Out) {
    const bool soft = !Line.empty() && Line.back() == '=';
    UnquoteText(Line, Out);
    if (soft)
        Out.pop_back();
    return soft;
}

} // namespace

void TQuotedPrintable::Encode() {
    // Room for a text that needs little quoting.
    const auto size = static_cast<std::size_t>(std::max<int64_t>(FStream.Size(), 0));
    FLines.Reserve(size + size / LineWidth, size / LineWidth);
    TParagraphReader reader(FStream);
    std::string_view paragraph;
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
    for (const std::string_view encoded : FLines) {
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

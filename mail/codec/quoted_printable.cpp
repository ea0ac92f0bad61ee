// Quoted-printable: paragraphs of the byte stream against lines of the list.
#include "mail/codec/codings.h"
#include "platform/exceptions.h"
#include "platform/pump.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

namespace tarvo {

namespace {

constexpr char CtrlZ = 26;

// Decoded bytes go to the stream in pieces of about this size: a paragraph of any length is
// never held whole.
constexpr std::size_t DecodedPiece = 64 * 1024;
// What the encoder lets Out hold before it asks the caller to drain it.
constexpr std::size_t DrainSize = 64 * 1024;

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

bool TravelsAsItStands(char C) {
    return Quoted[static_cast<unsigned char>(C)].Length == 1;
}

// Sixteen bytes as one value, compared all at once (GCC and Clang vector types).
using TBlock = signed char __attribute__((vector_size(16)));

// The first byte from P on that needs an escape, or End; sixteen bytes a step while none does.
const char* FindEscape(const char* P, const char* End) {
    for (; End - P >= 16; P += 16) {
        TBlock bytes;
        std::memcpy(&bytes, P, sizeof bytes);
        // Taken as signed, a byte of 128 or more is below 32 too.
        const TBlock escaped = (bytes < 32) | (bytes == '=');
        uint64_t halves[2];
        std::memcpy(halves, &escaped, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        if constexpr (std::endian::native == std::endian::little) {
            // The lowest byte set is the first escape.
            const bool low = halves[0] != 0;
            return P + (low ? 0 : 8) + std::countr_zero(low ? halves[0] : halves[1]) / 8;
        }
        break;
    }
    while (P < End && TravelsAsItStands(*P))
        ++P;
    return P;
}

// Appends Piece (at most LineWidth bytes), escaped unless it needs no escape (Plain), a soft
// line break when the paragraph goes on, and CR LF, all in one piece.
void AppendLine(std::string_view Piece, bool Plain, bool SoftBreak, std::string& Out) {
    // Each byte writes four characters and keeps as many as it needs; then "=" and CR LF.
    char buffer[TQuotedPrintable::LineWidth * 3 + 1 + 3];
    char* out = buffer;
    // RFC 2045 6.7 (3): a blank before a line end goes in transit, so it is escaped.
    const bool lastBlank = !SoftBreak && Piece.ends_with(' ');
    if (lastBlank)
        Piece.remove_suffix(1);
    if (Plain) {
        std::memcpy(out, Piece.data(), Piece.size());
        out += Piece.size();
    } else {
        for (const char byte : Piece) {
            const TQuoted& quoted = Quoted[static_cast<unsigned char>(byte)];
            std::memcpy(out, quoted.Text, sizeof quoted.Text);
            out += quoted.Length;
        }
    }
    if (lastBlank) {
        std::memcpy(out, "=20", 3);
        out += 3;
    }
    if (SoftBreak)
        *out++ = '=';
    *out++ = '\r';
    *out++ = '\n';
    Out.append(buffer, static_cast<std::size_t>(out - buffer));
    ProcessMessagesGated();
}

// Where a line of Text, which needs escapes within its first LineWidth bytes, may end.
struct TReach {
    std::size_t Bytes; // how many of those bytes encode within EncodedWidth - 1 characters
    bool Last;         // Text is shorter than LineWidth and encodes within EncodedWidth
    bool LastMarked;   // the same with room for a soft line break after it
};

TReach ReachOf(std::string_view Text) {
    constexpr std::size_t width = TQuotedPrintable::LineWidth;
    constexpr std::size_t encoded = TQuotedPrintable::EncodedWidth;
    const std::size_t count = std::min(Text.size(), width);
    std::size_t used = 0;
    std::size_t reach = 0;
    for (std::size_t i = 0; i < count; ++i) {
        used += Quoted[static_cast<unsigned char>(Text[i])].Length;
        if (used < encoded)
            reach = i + 1;
    }
    // A last line's final blank is escaped (see AppendLine).
    const std::size_t last = used + (Text.ends_with(' ') ? 2 : 0);
    return {reach, Text.size() < width && last <= encoded, Text.size() < width && used < encoded};
}

} // namespace

TParagraphs::TParagraphs(std::string_view Text, bool Ended)
    : FText(Text), FEnded(Ended), FFeed(std::min(Text.find('\n'), Text.size())) {}

bool TParagraphs::Next(std::string_view& Paragraph, bool& Ended) {
    if (FDone)
        return false;
    if (FFeed < FPos)
        FFeed = std::min(FText.find('\n', FPos), FText.size());
    const std::size_t stop = std::min(FText.substr(0, FFeed).find('\r', FPos), FFeed);
    Paragraph = FText.substr(FPos, stop - FPos);
    if (stop == FText.size()) {
        FDone = true;
        Ended = FEnded;
        return true;
    }
    Ended = true;
    FPos = stop + 1;
    if (FText[stop] == '\r' && FPos < FText.size() && FText[FPos] == '\n')
        ++FPos;
    // A final line end starts no paragraph of its own.
    FDone = FPos == FText.size() && !FEnded;
    return true;
}

// Cuts the paragraph into pieces of at most LineWidth bytes that encode within EncodedWidth
// characters, the soft line break included; each piece ends before the last blank that stands
// within its reach (the blank starts the next piece). Runs that need no escape are copied as
// they stand.
void AppendQuotedParagraph(std::string_view Paragraph, bool Ended, std::string& Out,
                           bool MarkUnended, const std::function<void()>& Drain) {
    // A long paragraph leaves Out a piece at a time.
    const auto append = [&](std::string_view Piece, bool Plain, bool SoftBreak) {
        AppendLine(Piece, Plain, SoftBreak, Out);
        if (Drain && Out.size() >= DrainSize)
            Drain();
    };
    // A soft line break at the very end says that no line end follows.
    const bool marked = MarkUnended && !Ended && !Paragraph.empty();
    constexpr std::size_t width = TQuotedPrintable::LineWidth;
    const char* const end = Paragraph.data() + Paragraph.size();
    const char* escape = FindEscape(Paragraph.data(), end);
    std::string_view rest = Paragraph;
    for (;;) {
        if (escape < rest.data())
            escape = FindEscape(rest.data(), end);
        const bool plain =
            static_cast<std::size_t>(escape - rest.data()) >= std::min(rest.size(), width);
        const TReach reach =
            plain ? TReach{width, rest.size() < width, rest.size() < width} : ReachOf(rest);
        if (marked ? reach.LastMarked : reach.Last)
            return append(rest, plain, marked);
        // The last blank at offsets 1 to the reach, as far as the paragraph goes, starts the
        // next piece.
        const std::size_t window = std::min(reach.Bytes, rest.size() - 1);
        const void* blank = ::memrchr(rest.data() + 1, ' ', window);
        const std::size_t cut =
            blank == nullptr
                ? reach.Bytes
                : static_cast<std::size_t>(static_cast<const char*>(blank) - rest.data());
        append(rest.substr(0, cut), plain, true);
        rest.remove_prefix(cut);
        if (marked && rest.empty())
            return; // the soft line break just written marks the end
    }
}

namespace {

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

// Appends the bytes of Line from From up to Stop with their escapes decoded: "=" and the next
// two characters (one if the line ends after it) become the byte they spell, an escape that
// begins before Stop whole. The last byte of the line never starts an escape, so a soft line
// break survives; a malformed escape passes through as it stands. Returns where it stopped.
std::size_t UnquoteRun(std::string_view Line, std::size_t From, std::size_t Stop,
                       std::string& Out) {
    if (Line.empty())
        return 0;
    const std::size_t start = Out.size();
    // An escape takes three characters for one byte: at most two read past Stop.
    Out.resize(start + (Stop - From) + 2);
    char* out = Out.data() + start;
    const char* p = Line.data() + From;
    const char* const end = Line.data() + Line.size();
    const char* const last = end - 1;
    const char* const stop = Line.data() + Stop;
    while (p < stop && p < last) {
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
    if (p == last && stop == end)
        *out++ = *p++;
    Out.resize(static_cast<std::size_t>(out - Out.data()));
    return static_cast<std::size_t>(p - Line.data());
}

// Appends the bytes of one encoded line, however long, a piece at a time (Drain, when given,
// runs between pieces once Out holds DrainSize bytes), and tells whether it ended in a soft
// line break, whose "=" is not appended.
bool DecodeLine(std::string_view Line, std::string& Out, const std::function<void()>& Drain = {}) {
    const bool soft = !Line.empty() && Line.back() == '=';
    for (std::size_t at = 0; at < Line.size();) {
        at = UnquoteRun(Line, at, std::min(Line.size(), at + DecodedPiece), Out);
        if (Drain && at < Line.size() && Out.size() >= DrainSize)
            Drain();
    }
    if (soft)
        Out.pop_back();
    return soft;
}

} // namespace

bool AppendDecodedQuotedLine(std::string_view Line, std::string& Out,
                             const std::function<void()>& Drain) {
    const bool soft = DecodeLine(Line, Out, Drain);
    // A line that is not soft-broken gave at least its last byte, which Out still holds.
    if (!soft && (Line.empty() || Out.back() != CtrlZ))
        Out += "\r\n";
    return soft;
}

void TQuotedPrintable::Encode() {
    FStream.SetPosition(0);
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(FStream.Size(), 0)), '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
        const int64_t count =
            FStream.Read(bytes.data() + read, static_cast<int64_t>(bytes.size() - read));
        if (count <= 0)
            break;
        read += static_cast<std::size_t>(count);
    }
    bytes.resize(read);
    // Room for a text that needs little quoting.
    FLines.Reserve(read + read / LineWidth, read / LineWidth);
    TParagraphs paragraphs(bytes, false);
    std::string_view paragraph;
    bool ended;
    std::string encoded;
    while (paragraphs.Next(paragraph, ended)) {
        encoded.clear();
        AppendQuotedParagraph(paragraph, ended, encoded);
        // No CR but those of the line ends: every other one was escaped.
        TParagraphs lines(encoded, false);
        std::string_view line;
        bool more;
        while (lines.Next(line, more))
            FLines.Add(line);
    }
}

void TQuotedPrintable::Decode() {
    std::string decoded;
    const auto flush = [&] {
        FStream.WriteString(decoded);
        decoded.clear();
        ProcessMessagesGated();
    };
    for (const std::string_view encoded : FLines) {
        AppendDecodedQuotedLine(encoded, decoded, flush);
        if (decoded.size() >= DecodedPiece)
            flush();
    }
    if (!decoded.empty())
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

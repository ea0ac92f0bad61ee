// The composer's encoded content: attachments and quoted-printable text, line by line
// straight into the output.
#include "mail/codec/codings.h"
#include "mail/mime/composer.h"
#include "platform/strutils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarvo {

namespace {

constexpr std::size_t Base64LineBytes = 57; // a 76-character line (RFC 2045 §6.8)

// A final line end ends the last line; it does not start an empty one.
std::string_view WithoutFinalLineEnd(std::string_view Data) {
    if (Data.ends_with("\r\n"))
        Data.remove_suffix(2);
    else if (Data.ends_with('\r') || Data.ends_with('\n'))
        Data.remove_suffix(1);
    return Data;
}

// Sixteen bytes as one value, compared all at once (GCC and Clang vector types); a lane that
// compares equal is -1.
using TBlock = signed char __attribute__((vector_size(16)));

TBlock LoadBlock(const char* P) {
    TBlock block;
    std::memcpy(&block, P, sizeof block);
    return block;
}

// What decides whether quoted-printable keeps a text as it is, and whether it is the shorter.
struct TTextCounts {
    std::size_t EightBit = 0, Cr = 0, Lf = 0, Pairs = 0;
    bool Nul = false;

    // Every CR and every LF is part of a CR LF, and no NUL.
    bool QuotedExactly() const { return !Nul && Cr == Pairs && Lf == Pairs; }
};

// Sixteen bytes a step, each lane counting into a byte of its own that is added up before it
// can overflow: a text of megabytes is surveyed at about the speed of memory.
TTextCounts CountText(std::string_view Data) {
    TTextCounts counts;
    const char* p = Data.data();
    const char* const end = p + Data.size();
    const auto add = [](std::size_t& Total, TBlock Lanes) {
        for (int k = 0; k < 16; ++k)
            Total += static_cast<unsigned char>(Lanes[k]);
    };
    // A pair's LF is read from one byte further on, so a step needs 17 bytes.
    while (end - p > 16) {
        TBlock high{}, cr{}, lf{}, pairs{}, nul{};
        // A lane is a signed byte: 127 steps at most, or its count would overflow.
        for (int step = 0; step < 127 && end - p > 16; ++step, p += 16) {
            const TBlock here = LoadBlock(p);
            const TBlock next = LoadBlock(p + 1);
            const TBlock isCr = here == '\r';
            high -= here < 0;
            cr -= isCr;
            lf -= here == '\n';
            pairs -= isCr & (next == '\n');
            nul |= here == 0;
        }
        add(counts.EightBit, high);
        add(counts.Cr, cr);
        add(counts.Lf, lf);
        add(counts.Pairs, pairs);
        for (int k = 0; k < 16; ++k)
            counts.Nul = counts.Nul || nul[k] != 0;
    }
    for (; p < end; ++p) {
        counts.EightBit += static_cast<unsigned char>(*p) >> 7;
        counts.Nul = counts.Nul || *p == '\0';
        counts.Cr += *p == '\r';
        counts.Lf += *p == '\n';
        counts.Pairs += *p == '\r' && p + 1 < end && p[1] == '\n';
    }
    return counts;
}

// Text that 7bit carries: ASCII without NUL, lines within 998 octets (RFC 5322 2.1.1).
bool SevenBitText(std::string_view Data) {
    if (!IsASCII(Data) || std::memchr(Data.data(), 0, Data.size()) != nullptr)
        return false;
    std::size_t line = 0;
    for (const char c : Data) {
        line = c == '\r' || c == '\n' ? 0 : line + 1;
        if (line > 998)
            return false;
    }
    return true;
}

} // namespace

TmsAttEncoding AttachmentCoding(const TmsAttItem& Item) {
    const std::string_view data = Item.Stream().Bytes();
    switch (Item.Encoding()) {
    case aeBase64:
    case aeEightBit: // the composer's own codings, never an item's
    case aeBinary:
        break;
    case aeQuotedPrintable: {
        // A NUL goes Base64 too: a text that holds one is data, whatever its name says.
        const TTextCounts counts = CountText(data);
        if (counts.QuotedExactly() && QuotedPrintableIsShorter(counts.EightBit, data.size()))
            return aeQuotedPrintable;
        break;
    }
    case aeSevenBit:
        if (SevenBitText(data))
            return aeSevenBit;
        break;
    }
    return aeBase64;
}

std::string AttachmentType(const TmsAttItem& Item, TmsAttEncoding Coding) {
    if (Coding != aeSevenBit && Item.Encoding() == aeSevenBit &&
        LowerCase(Item.ContentType()).starts_with("message/"))
        return "application/octet-stream";
    return Item.ContentType();
}

void TmsCustomEncoder::WriteAttachmentData(const TmsAttItem& Item, TmsAttEncoding Coding) {
    const std::string_view data = Item.Stream().Bytes();
    switch (Coding) {
    case aeBase64:
        WriteSixBitLines(data, Base64LineBytes, EncodeBase64);
        break;
    case aeQuotedPrintable:
        WriteQuotedPrintable(data, false, true);
        break;
    case aeSevenBit:
    case aeEightBit:
        // Split at CR LF, CR or LF; a last line without a line end is a line too.
        if (!data.empty())
            WriteLine(WithoutFinalLineEnd(data));
        break;
    case aeBinary:
        // The line end that follows is the delimiter's.
        FlushOutput();
        FStream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        break;
    }
    // A mapped file that another program cut short was read as zeros where its bytes went.
    if (Item.Stream().Truncated())
        throw EReadError::CutShorter(Item.FileName());
}

void TmsCustomEncoder::WriteSixBitLines(std::string_view Data, std::size_t Piece,
                                        void (*Encode)(std::string_view, std::string&)) {
    for (std::size_t pos = 0;; pos += Piece) {
        const std::string_view piece = Data.substr(pos, Piece);
        Encode(piece, FOutput);
        EndLine();
        if (piece.size() < Piece)
            return;
    }
}

void TmsCustomEncoder::WriteQuotedPrintable(std::string_view Text, bool Ended, bool MarkUnended) {
    TParagraphs paragraphs(Text, Ended);
    std::string_view paragraph;
    bool ended;
    while (paragraphs.Next(paragraph, ended)) {
        AppendQuotedParagraph(paragraph, ended, FOutput, MarkUnended, [this] { FlushOutput(); });
        if (FOutput.size() >= OutputBlock)
            FlushOutput();
    }
}

void TmsCustomEncoder::WriteQuotedBody() {
    const TStringList& body = FMessage.Body();
    // The joined text of an empty list is empty, which is one empty paragraph.
    if (body.Empty())
        return WriteQuotedPrintable("", false);
    for (const std::string_view line : body)
        WriteQuotedPrintable(line, true);
}

void TmsCustomEncoder::WriteBase64Body() {
    // Whole groups of 57 bytes make whole lines; what is left waits for the next line.
    std::string pending;
    const auto drain = [&](bool Last) {
        const std::size_t whole = pending.size() / Base64LineBytes * Base64LineBytes;
        const std::string_view data(pending);
        for (std::size_t pos = 0; pos < whole; pos += Base64LineBytes) {
            EncodeBase64(data.substr(pos, Base64LineBytes), FOutput);
            EndLine();
        }
        pending.erase(0, whole);
        if (Last && !pending.empty()) {
            EncodeBase64(pending, FOutput);
            EndLine();
        }
    };
    for (const std::string_view line : FMessage.Body()) {
        pending += line;
        pending += "\r\n";
        if (pending.size() >= OutputBlock)
            drain(false);
    }
    drain(true);
}

} // namespace tarvo

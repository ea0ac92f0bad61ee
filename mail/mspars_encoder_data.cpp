// The composer's encoded content: attachments and quoted-printable text, line by line
// straight into the output.
#include "msmime.h"
#include "mspars_encoder.h"

namespace tarvo {

namespace {

constexpr std::size_t Base64LineBytes = 57; // a 76-character line (RFC 2045 §6.8)

// The quoted-printable coder wants a stream and gives a list: long text goes through it in
// runs of whole lines, so its encoded lines are never held all at once.
constexpr std::size_t QuotedRun = 256 * 1024;
static_assert(QuotedRun > TQuotedPrintable::ParagraphSize, "a run must hold any paragraph");

// The end of the run that starts at Pos: after the last line end within QuotedRun bytes, a
// CR LF never cut in two. A run without a line end is a paragraph the coder refuses anyway.
std::size_t RunEnd(std::string_view Data, std::size_t Pos) {
    if (Data.size() - Pos <= QuotedRun)
        return Data.size();
    const std::size_t last = Data.substr(Pos, QuotedRun).find_last_of("\r\n");
    if (last == std::string_view::npos)
        return Pos + QuotedRun;
    std::size_t end = Pos + last + 1;
    if (Data[end - 1] == '\r' && Data[end] == '\n')
        ++end;
    return end;
}

// A final line end ends the last line; it does not start an empty one.
std::string_view WithoutFinalLineEnd(std::string_view Data) {
    if (Data.ends_with("\r\n"))
        Data.remove_suffix(2);
    else if (Data.ends_with('\r') || Data.ends_with('\n'))
        Data.remove_suffix(1);
    return Data;
}

} // namespace

void TmsCustomEncoder::WriteAttachmentData(const TmsAttItem& Item) {
    const std::string_view data = Item.Stream().Bytes();
    switch (Item.Encoding()) {
    case aeBase64:
        WriteSixBitLines(data, Base64LineBytes, EncodeBase64);
        break;
    case aeQuotedPrintable:
        WriteQuotedPrintable(data);
        break;
    case aeSevenBit:
        // Split at CR LF, CR or LF; a last line without a line end is a line too.
        if (!data.empty())
            WriteLine(WithoutFinalLineEnd(data));
        break;
    }
    // A mapped file that another program cut short was read as zeros where its bytes went.
    if (Item.Stream().Truncated())
        throw EReadError::CutShorter(Item.FileName());
}

void TmsCustomEncoder::WriteSixBitLines(std::string_view Data, std::size_t Piece,
                                        void (*Encode)(std::string_view, std::string&)) {
    const bool quoted = LabelledUU() && !EightBitUU();
    std::string line;
    for (std::size_t pos = 0;; pos += Piece) {
        const std::string_view piece = Data.substr(pos, Piece);
        if (quoted) {
            line.clear();
            Encode(piece, line);
            WriteUULine(line);
        } else {
            Encode(piece, FOutput);
            EndLine();
        }
        if (piece.size() < Piece)
            return;
    }
}

void TmsCustomEncoder::WriteUULine(std::string_view Line) {
    if (!LabelledUU() || EightBitUU())
        return WriteLine(Line);
    TStringList lines;
    QuotedPrintableLines(Line, lines);
    WriteLines(lines);
}

void TmsCustomEncoder::QuotedPrintableLines(std::string_view Text, TStringList& Lines) {
    TMemoryStream stream;
    stream.WriteString(Text);
    TQuotedPrintable(stream, Lines).Encode();
}

void TmsCustomEncoder::WriteQuotedPrintable(std::string_view Data) {
    std::size_t pos = 0;
    do {
        const std::size_t end = RunEnd(Data, pos);
        TStringList lines;
        QuotedPrintableLines(Data.substr(pos, end - pos), lines);
        WriteLines(lines);
        pos = end;
    } while (pos < Data.size());
}

} // namespace tarvo

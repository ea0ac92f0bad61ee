// The composer's encoded content: attachments and quoted-printable text, line by line
// straight into the output.
#include "mail/codec/codings.h"
#include "mail/mime/composer.h"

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

} // namespace

void TmsCustomEncoder::WriteAttachmentData(const TmsAttItem& Item) {
    const std::string_view data = Item.Stream().Bytes();
    switch (Item.Encoding()) {
    case aeBase64:
        WriteSixBitLines(data, Base64LineBytes, EncodeBase64);
        break;
    case aeQuotedPrintable:
        WriteQuotedPrintable(data, false, true);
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
    WriteQuotedPrintable(Line, false);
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

} // namespace tarvo

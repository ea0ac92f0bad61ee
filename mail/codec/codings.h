// The MIME content codings: Base64, encoded words in header text, quoted-printable.
//
// Follows RFC 2045 §6.7 (quoted-printable) and §6.8 (Base64), RFC 2047 (encoded words) and
// RFC 2231 §4 (extended parameter values).
#pragma once

#include "platform/strutils.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

class TStream;
class TStringList;

// ---- Base64

// The 64 characters in value order; "=" pads.
inline constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value 0..63 of an alphabet character, 255 for "="; anything else raises EInOutError
// "Invalid Character".
uint8_t Base64Value(char C);

// Decodes Source and appends the bytes to Dest. Every character must be of the alphabet or "=";
// the first other one raises "Invalid Character", with the groups before it already appended.
// A "=" ends the data; a last group of two or three characters gives the bytes it carries.
void DecodeBase64(std::string_view Source, std::string& Dest);
// The bytes of Source, cut at MaxLen.
std::string DecodeBase64(std::string_view Source, std::size_t MaxLen = ShortStringMax);

// The Base64 text of a body part, fed line by line: characters outside the alphabet (blanks,
// line ends, anything else) are ignored, a group may run on over a line end, and "=" closes
// the group it stands in.
class TBase64Decoder {
public:
    // Appends the bytes of the whole groups Line completes.
    void Decode(std::string_view Line, std::string& Dest);
    // Appends the bytes a last incomplete group carries.
    void Finish(std::string& Dest);

    // Where DecodeLines stopped: the offset of the line it did not take, and how many lines
    // came before it.
    struct TLinesUsed {
        std::size_t Used = 0;
        int Lines = 0;
    };
    // Decodes the lines of Text (each ended by CR, LF or CR LF) as Decode would one by one, up
    // to the first line that begins with a character of Stops; Used is Text's size when none
    // does.
    TLinesUsed DecodeLines(std::string_view Text, std::string_view Stops, std::string& Dest);

private:
    // Appends the bytes of the values held (two, three or four) and empties the group.
    void Flush(std::string& Dest);
    // The same at Out; returns where they end.
    char* FlushTo(char* Out);
    // One character that is no line end: a value joins the group (a whole group is written at
    // Out), padding ends the group, anything else is skipped. Returns where the bytes end.
    char* Take(char C, char* Out);

    uint8_t FValues[4]{};
    std::size_t FCount = 0;
};

// Appends the Base64 text of Source to Dest, padded with "=" to a multiple of four characters,
// without line breaks (57 bytes make a 76-character line).
void EncodeBase64(std::string_view Source, std::string& Dest);
// The Base64 text of the whole of Source; MaxLen cuts it only when a caller asks.
std::string EncodeBase64(std::string_view Source, std::size_t MaxLen = std::string::npos);

// ---- Encoded words in header text

// The longest encoded word, and the width header lines keep within where a blank allows it.
inline constexpr std::size_t EncodedWordMax = 75;
inline constexpr std::size_t HeaderLineWidth = 78;

// Text as it goes into a header: ISO-2022-JP text (it begins with ESC) becomes one Base64
// encoded word, whole however long; any other text comes back unchanged.
std::string EncodeHeaderText(std::string_view Text);

// ISO-2022-JP Text (it begins with ESC) as Base64 encoded words of at most 75 characters,
// joined by Separator, each whole in itself: it begins in the set the text was in, ends back
// in ASCII and splits no two-byte character. The first word takes at most FirstRoom
// characters, but always one character of the text. Other text comes back unchanged.
std::string EncodeIso2022JpWords(std::string_view Text, std::string_view Separator,
                                 std::size_t FirstRoom = EncodedWordMax);

// No byte of Text is 128 or more.
bool IsASCII(std::string_view Text);
// The bytes of Text that are 128 or more.
std::size_t CountEightBit(std::string_view Text);
// The bytes of the character Text (not empty) begins with: a UTF-8 sequence, or one byte of a
// charset of single bytes (UTF8 false). A broken sequence counts byte by byte.
std::size_t CharacterBytes(std::string_view Text, bool UTF8 = true);

// UTF-8 Text as Base64 encoded words of at most 75 characters (RFC 2047 §2), each ending
// between two characters (§5), joined by Separator; ASCII text comes back unchanged. The first
// word takes at most FirstRoom characters (the rest of its line), but always one character.
std::string EncodeUTF8Words(std::string_view Text, std::string_view Separator,
                            std::size_t FirstRoom = EncodedWordMax);

// How EncodeWords writes: Base64 words, or for a phrase (a display name) Q words of the phrase
// set of RFC 2047 5(3), so that "," '"' "<" and the like become "=2C" ..., where fewer than half
// the bytes need escaping (else Base64).
enum class TWordCoding { Base64, Phrase };

// Text in Charset as encoded words of at most 75 characters, joined by Separator; a UTF-8
// character is never split between two words (a charset of single bytes splits anywhere).
// The first word takes at most FirstRoom characters, but always one character.
std::string EncodeWords(std::string_view Text, std::string_view Charset, std::string_view Separator,
                        std::size_t FirstRoom, TWordCoding Coding);

// A display name that is not plain ASCII as a phrase (RFC 2047 5(3)): its plain ASCII atoms as
// they stand, each run of the other words as encoded words in Charset, never inside quotes.
// The first word takes at most FirstRoom characters.
std::string EncodePhrase(std::string_view Name, std::string_view Charset,
                         std::size_t FirstRoom = EncodedWordMax);

// A parameter value in the extended form "utf-8''" followed by the bytes percent-encoded,
// all but letters, digits and a few safe marks.
std::string EncodeExtendedValue(std::string_view Text);

// A received header value as UTF-8 text: every encoded word replaced by its text, converted
// from its charset (adjacent words of one charset as one run), and raw 8-bit text read as text
// that declares no charset is (received_charsets.h). White space between two adjacent words
// that decode goes; a word that does not decode (an unknown coding, B data that is not Base64)
// stays as written, and a word in a charset no converter knows gives its bytes. Nothing is
// cut. Time and memory grow linearly with Text.
std::string DecodeHeaderText(std::string_view Text);

// The decoded text, how many of its encoded words stayed as written and how many runs of words
// kept their bytes for an unknown charset.
struct TDecodedText {
    std::string Text;
    int Undecodable = 0;
    int UnknownCharSet = 0;
};
TDecodedText DecodeHeaderWords(std::string_view Text);

// ---- UTF-8

// CutUTF8 and IsUTF8 live in platform/strutils.h.

// A charset name (of a charset parameter) that stands for UTF-8: "utf-8" or "utf8", any case.
bool IsUTF8Name(std::string_view CharSet);

// ---- Quoted-printable

// Quoted-printable is the shorter coding for Size bytes of which EightBit are 128 or more: it
// writes three characters for each of those, Base64 four for every three bytes (RFC 2045 6.7,
// 6.8), so text that is more than a sixth such bytes goes shorter in Base64.
inline bool QuotedPrintableIsShorter(std::size_t EightBit, std::size_t Size) {
    return EightBit * 6 <= Size;
}

// Converts between a byte stream (the decoded side) and a list of quoted-printable lines.
// Both are the caller's; the coder only refers to them.
class TQuotedPrintable {
public:
    TQuotedPrintable(TStream& AStream, TStringList& ALines) : FStream(AStream), FLines(ALines) {}

    // Reads the stream from its start to its end and appends the encoded lines to the list.
    // A line end is CR LF, CR or LF; a line of any length is broken by soft line breaks.
    void Encode();
    // Decodes every line of the list and writes the bytes at the stream's position: a line
    // that ends with "=" continues on the next, any other ends with CR LF (none after a
    // Ctrl-Z). A paragraph of any length is taken; it is written a piece at a time.
    void Decode();

    // Source bytes per encoded line.
    static constexpr std::size_t LineWidth = 65;
    // The longest encoded line written, its soft line break included (RFC 2045 6.7).
    static constexpr std::size_t EncodedWidth = 76;

private:
    TStream& FStream;
    TStringList& FLines;
};

// The paragraphs of a text, one at a time: the runs of bytes between line ends (CR LF, CR or
// LF). A final line end ends the last paragraph and starts none, and an empty text is one empty
// paragraph; a text read as a line of a list (Ended) is taken as followed by a line end, so it
// gives the paragraphs of the text joined from its list.
class TParagraphs {
public:
    TParagraphs(std::string_view Text, bool Ended);

    // The next paragraph, and whether a line end follows it; false after the last.
    bool Next(std::string_view& Paragraph, bool& Ended);

private:
    std::string_view FText;
    bool FEnded;
    bool FDone = false;
    std::size_t FPos = 0;
    // The first LF from FPos on (or the text's size): kept between paragraphs, so that a text
    // of lone CRs is not searched to its end for each of them.
    std::size_t FFeed;
};

// Appends the quoted-printable lines of one paragraph to Out, each followed by CR LF: at most
// TQuotedPrintable::LineWidth bytes a line within EncodedWidth characters, the soft line break
// included, cut before the last blank within reach; an escape is never cut. A paragraph of any
// length is taken: Drain, when given, runs whenever Out holds 64 KiB or more after a line, so
// the caller can pass the text on and clear Out. With MarkUnended a last paragraph that no line
// end follows ends in a soft line break, so a reader adds none either.
void AppendQuotedParagraph(std::string_view Paragraph, bool Ended, std::string& Out,
                           bool MarkUnended = false, const std::function<void()>& Drain = {});

// Appends the bytes of one quoted-printable line to Out and, unless it ends in a soft line
// break (whose "=" is left out) or its last byte is a Ctrl-Z, CR LF; true for a soft break. A
// long line is decoded a piece at a time: Drain, when given, runs between pieces whenever Out
// holds 64 KiB or more, so the caller can pass the bytes on and clear Out.
bool AppendDecodedQuotedLine(std::string_view Line, std::string& Out,
                             const std::function<void()>& Drain = {});

// The quoted-printable text Source decoded as one line, up to its first CR, LF or zero byte
// (decoded escapes included), cut at MaxLen.
std::string DecodeQuotedPrintable(std::string_view Source, std::size_t MaxLen = ShortStringMax);

} // namespace tarvo

// The content codings on hostile input: the first byte picks a coding, the rest is its input.
// Decoders may refuse with "Invalid Character" but must never crash, hang or grow without
// bound; every encoder must round-trip.
#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tarvo;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void Base64(std::string_view input) {
    try {
        Check(DecodeBase64(input).size() <= 255);
    } catch (const EInOutError&) {
    }
    std::string text;
    EncodeBase64(input, text);
    std::string back;
    DecodeBase64(text, back);
    Check(back == input);
}

void HeaderText(std::string_view input) {
    // Decoding never fails; read as UTF-8 the text grows at most threefold (a byte becomes at
    // most one character of three bytes: U+FFFD, a windows-1252 mark).
    const TDecodedText decoded = DecodeHeaderWords(input);
    Check(decoded.Text.size() <= 3 * input.size());
    // Base64 of a body part: characters outside the alphabet change nothing.
    std::string lenient;
    TBase64Decoder body;
    body.Decode(input, lenient);
    body.Finish(lenient);
    std::string filtered;
    for (const char c : input) {
        if (Base64Alphabet.find(c) != std::string_view::npos || c == '=')
            filtered += c;
    }
    std::string clean;
    TBase64Decoder again;
    again.Decode(filtered, clean);
    again.Finish(clean);
    Check(lenient == clean);
    // A cut of well-formed text splits no sequence, so it leaves the text well-formed (cuts are
    // for display).
    const std::string_view cut = CutUTF8(input, 255);
    Check(input.starts_with(cut) && cut.size() <= 255 && (!IsUTF8(input) || IsUTF8(cut)));
    EncodeHeaderText(input);
}

void UU(std::string_view input) {
    try {
        Check(DecodeUULine(input).size() <= UULineBytes);
    } catch (const EInOutError&) {
    }
    IsUUBeginLine(input);
    GetUUFileName(input);
    const std::string_view data = input.substr(0, UULineBytes);
    Check(DecodeUULine(EncodeUULine(data)) == data);
}

// The paragraphs of Text as decoding gives them back: each ended by CR LF. Empty when some
// paragraph ends in Ctrl-Z, after which decoding writes no line end.
std::string RoundTripped(std::string_view Text) {
    std::string text;
    TParagraphs paragraphs(Text, false);
    std::string_view paragraph;
    bool ended;
    while (paragraphs.Next(paragraph, ended)) {
        if (paragraph.ends_with('\x1a'))
            return {};
        text.append(paragraph).append("\r\n");
    }
    return text;
}

// Lines of the input decoded, and the input encoded and decoded back with CR LF line ends:
// the composer's path straight into a buffer gives the list coder's lines.
void QuotedPrintable(std::string_view input) {
    DecodeQuotedPrintable(input);
    TStringList lines;
    lines.SetText(input);
    TMemoryStream decoded;
    try {
        TQuotedPrintable(decoded, lines).Decode();
    } catch (const Exception&) {
    }
    TMemoryStream source;
    source.WriteString(input);
    TStringList encoded;
    bool refused = false;
    try {
        TQuotedPrintable(source, encoded).Encode();
    } catch (const Exception&) { // a line longer than the paragraph buffer
        refused = true;
    }
    std::string listed;
    for (std::string_view line : encoded) {
        Check(line.size() <= TQuotedPrintable::EncodedWidth);
        listed.append(line).append("\r\n");
    }
    std::string direct;
    bool directRefused = false;
    try {
        TParagraphs paragraphs(input, false);
        std::string_view paragraph;
        bool ended;
        while (paragraphs.Next(paragraph, ended))
            AppendQuotedParagraph(paragraph, ended, direct);
    } catch (const Exception&) {
        directRefused = true;
    }
    Check(direct == listed && directRefused == refused);
    TMemoryStream back;
    try {
        TQuotedPrintable(back, encoded).Decode();
    } catch (const Exception&) {
        return; // a paragraph that fills the decoder's buffer
    }
    const std::string expected = RoundTripped(input);
    Check(refused || expected.empty() || back.Bytes() == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        Base64(input);
        break;
    case 1:
        HeaderText(input);
        break;
    case 2:
        UU(input);
        break;
    default:
        QuotedPrintable(input);
        break;
    }
    return 0;
}

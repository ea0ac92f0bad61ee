/*
 * Pins the base64 routines to known texts, then checks that feeding the same data in other pieces
 * changes nothing. The plain encode and decode calls carry no state: each finishes its own last
 * group, and the forms that take a buffer append to it, so the piecing tests cut on group
 * boundaries. TBase64Decoder keeps an open group between calls, so its test runs two decoders side
 * by side and compares their output after Finish.
 */
#include "mail/codec/codings.h"
#include "platform/exceptions.h"
#include "platform/stringlist.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace std::string_view_literals;

namespace {

// Every byte value, so that each character of the alphabet turns up.
std::string AllBytes() {
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

std::string Decode(std::string_view source) {
    return DecodeBase64(source);
}

} // namespace

TEST(Base64Value, GivesTheAlphabetPositionAnd255ForPadding) {
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i)
        EXPECT_EQ(Base64Value(Base64Alphabet[i]), i) << Base64Alphabet[i];
    EXPECT_EQ(Base64Value('='), 255);
}

TEST(Base64Value, RaisesForCharactersOutsideTheAlphabet) {
    // The sv suffix keeps the zero byte in the list, where a C string would end, and leaves out
    // the literal's own closing zero.
    for (const char c : " \t\r\n\0-_.*~\x80\xff"sv)
        test::ExpectError<EInOutError>([c] { Base64Value(c); }, "Invalid Character");
}

TEST(DecodeBase64, DecodesPaddedAndUnpaddedGroups) {
    test::ExpectMappings(Decode, {
                                     {"", ""},
                                     {"QQ==", "A"},
                                     {"QUI=", "AB"},
                                     {"QUJD", "ABC"},
                                     {"QUJDRA==", "ABCD"},
                                     // A last group without its padding gives its bytes.
                                     {"QQ", "A"},
                                     {"QUI", "AB"},
                                     {"QUJDRA", "ABCD"},
                                     {"Q", ""},
                                     // "=" ends the data; bits after the last byte are ignored.
                                     {"QQ==QUJD", "A"},
                                     {"QUJD====", "ABC"},
                                     {"QR==", "A"},
                                     {"=QUJD", ""},
                                 });
}

TEST(DecodeBase64, SkipsNothing) {
    // Blanks and line ends raise even after padding, where characters of the alphabet are ignored:
    // "QQ== " fails, though "QQ==QUJD" gives A.
    for (const char* source : {"QUJD ", "QUJD\r", "QUJD\r\n", " QUJD", "QU JD", "QQ== ", "QQ=\r",
                               "QUJDQUJ\x80", "QUJD-_"})
        test::ExpectError<EInOutError>([source] { DecodeBase64(source); }, "Invalid Character");
}

TEST(DecodeBase64, KeepsTheGroupsBeforeABadCharacter) {
    std::string dest = "x";
    // The blank follows two whole groups, so ABCABC is already appended to the x when the error is
    // raised, and a caller that catches it keeps that output.
    EXPECT_THROW(DecodeBase64("QUJDQUJD QUJD", dest), EInOutError);
    EXPECT_EQ(dest, "xABCABC");
}

TEST(DecodeBase64, CutsAtMaxLen) {
    const std::string data(300, 'z');
    const std::string text = EncodeBase64(data);
    // The returned string stops at 255 bytes by default. The limit counts decoded bytes, and the
    // form that fills a buffer gives the whole 300.
    EXPECT_EQ(DecodeBase64(text), data.substr(0, 255));
    EXPECT_EQ(DecodeBase64(text, 10), data.substr(0, 10));
    std::string whole;
    DecodeBase64(text, whole);
    EXPECT_EQ(whole, data);
}

TEST(EncodeBase64, PadsToWholeGroups) {
    EXPECT_EQ(EncodeBase64(""), "");
    EXPECT_EQ(EncodeBase64("A"), "QQ==");
    EXPECT_EQ(EncodeBase64("AB"), "QUI=");
    EXPECT_EQ(EncodeBase64("ABC"), "QUJD");
    EXPECT_EQ(EncodeBase64("\0\xff\xfe"sv), "AP/+");
    const std::string line = EncodeBase64(std::string(57, '\xa5'));
    EXPECT_EQ(line.size(), 76u);
    EXPECT_EQ(line.find('='), std::string::npos);
}

TEST(EncodeBase64, EncodesLongSourcesWhole) {
    const std::string data = AllBytes();
    const std::string text = EncodeBase64(data);
    EXPECT_EQ(text.size(), 344u);
    std::string back;
    DecodeBase64(text, back);
    EXPECT_EQ(back, data);
    // Here the limit counts encoded characters, not source bytes: 8 characters hold the first 6
    // bytes.
    EXPECT_EQ(EncodeBase64(data, 8), text.substr(0, 8));
}

TEST(EncodeBase64, AppendsToTheCallersBuffer) {
    std::string dest = "data: ";
    EncodeBase64("AB", dest);
    // Each call pads its own end, so the C does not join the open group of AB, which would give
    // QUJD.
    EncodeBase64("C", dest);
    EXPECT_EQ(dest, "data: QUI=Qw==");
}

TEST(Base64, RoundTripsEveryLengthOfALine) {
    const std::string bytes = AllBytes();
    for (std::size_t n = 0; n <= 189; ++n) {
        // Takes the last n bytes. For n = 0 the start equals the size, which substr allows and
        // answers with an empty string. Even 189 bytes stay under the decoder's default limit of
        // 255.
        const std::string data = bytes.substr(256 - n);
        EXPECT_EQ(DecodeBase64(EncodeBase64(data)), data) << n;
    }
}

// The golden input against Python's encoder: in 57-byte pieces or whole, the same text; decoded
// line by line, in groups of four or whole, the same bytes.
TEST(Base64, GoldenInputGivesTheSameTextInEveryPiecing) {
    const std::string data = test::Fixture("codings-golden.bin");
    std::string expected = test::Fixture("codings-golden.b64");
    std::erase(expected, '\n');

    std::string pieces;
    // 57 is a multiple of 3, so only the last piece can need padding and the pieces join into the
    // text encoded whole.
    for (std::size_t i = 0; i < data.size(); i += 57)
        EncodeBase64(std::string_view(data).substr(i, 57), pieces);
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(EncodeBase64(data), expected);

    std::string byLine, byGroup, whole;
    // 76 is 19 whole groups; a cut inside a group would lose bits, since each call starts afresh.
    for (std::size_t i = 0; i < expected.size(); i += 76)
        DecodeBase64(std::string_view(expected).substr(i, 76), byLine);
    for (std::size_t i = 0; i < expected.size(); i += 4)
        DecodeBase64(std::string_view(expected).substr(i, 4), byGroup);
    DecodeBase64(expected, whole);
    EXPECT_EQ(byLine, data);
    EXPECT_EQ(byGroup, data);
    EXPECT_EQ(whole, data);
}

// Lines decoded a block at a time give the bytes they give one by one, whatever ends them and
// wherever a group runs on, up to the first line that begins with a stop character.
TEST(Base64Decoder, DecodesLinesAtOnceAsOneByOne) {
    const std::string golden = EncodeBase64(AllBytes() + AllBytes());
    // Cuts the golden text into lines of Width characters. 73 and 1 are not multiples of 4, so
    // with them groups run over the line ends.
    const auto lines = [&](std::size_t Width, std::string_view End) {
        std::string text;
        for (std::size_t i = 0; i < golden.size(); i += Width)
            text += golden.substr(i, Width) + std::string(End);
        return text;
    };
    const struct {
        const char* What;
        std::string Text;
    } cases[] = {
        {"CR LF", lines(76, "\r\n")},
        {"LF", lines(76, "\n")},
        {"CR alone", lines(76, "\r")},
        {"groups over line ends", lines(73, "\r\n")},
        {"one character a line", lines(1, "\n")},
        {"no last line end", lines(76, "\r\n") + "QUJD"},
        {"padding, blanks and strays", "QQ==QkM=\r\nQU JD\r\n\r\nQ!U*J\tD\r\n\r\r\nQUI=\n"},
        {"a stop line inside", lines(76, "\r\n") + "--boundary\r\nQUJD\r\n"},
        {"a stop line first", ".\r\nQUJD\r\n"},
        {"a zero byte", std::string("QU\0JD\r\n\0\r\nQUJD", 15)},
        {"a stop line after a group left open", "QUJDR\r\n-\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TStringList split;
        split.SetRawText(c.Text);
        int stop = 0;
        // Finds the first line that begins with a stop character, up to which the two decoders
        // must agree; stop equals Count() when there is none.
        for (; stop < split.Count(); ++stop) {
            if (!split[stop].empty() && (split[stop][0] == '-' || split[stop][0] == '.'))
                break;
        }
        // Decoders that hold half a group already.
        TBase64Decoder oneByOne, atOnce;
        std::string expected, got;
        // Two characters carry 12 bits, one byte and four bits over, so the text's first
        // characters go on with a group begun before it.
        oneByOne.Decode("QU", expected);
        atOnce.Decode("QU", got);
        for (int i = 0; i < stop; ++i)
            oneByOne.Decode(split[i], expected);
        const TBase64Decoder::TLinesUsed used = atOnce.DecodeLines(c.Text, "-.", got);
        oneByOne.Finish(expected);
        atOnce.Finish(got);
        EXPECT_EQ(got, expected);
        if (stop < split.Count()) {
            // Used is the offset of the stop line itself, so a caller can go on reading from
            // there; without a stop line it is the size of the text.
            EXPECT_EQ(used.Lines, stop);
            EXPECT_TRUE(std::string_view(c.Text).substr(used.Used).starts_with(split[stop]));
        } else {
            EXPECT_EQ(used.Used, c.Text.size());
        }
    }
}

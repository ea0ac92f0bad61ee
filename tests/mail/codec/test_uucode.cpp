/*
 * Checks the uuencode line codec, in which a line is one count character followed by data
 * characters of six bits each. Small inputs are compared with lines written out by hand; then
 * encoder and decoder are run against each other for lengths 0 to 45 and against a stored encoded
 * file. The decoder is also given short, overlong and malformed lines, to fix what counts as zero
 * bits, what is ignored and what raises EInOutError. The last part covers the header line: whether
 * a line is a "begin" line, and which file name it carries.
 */
#include "mail/codec/uucode.h"
#include "platform/exceptions.h"
#include "platform/stringlist.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace std::string_view_literals;

namespace {

void ExpectInvalidCharacter(std::string_view line) {
    test::ExpectError<EInOutError>([line] { DecodeUULine(line); }, "Invalid Character");
}

} // namespace

TEST(UUValue, GivesTheAlphabetPositionAndZeroForABlank) {
    for (std::size_t i = 0; i < UUAlphabet.size(); ++i)
        EXPECT_EQ(UUValue(UUAlphabet[i]), i) << UUAlphabet[i];
    // The encoder writes zero as a backquote, so a blank is a second spelling of zero that only
    // the reading side has to know.
    EXPECT_EQ(UUValue(' '), 0);
    EXPECT_EQ(UUValue('M'), 45);
    // The sv literal carries its length, so the NUL in the middle is tested and so are the two
    // characters after it.
    for (const char c : "a~\r\n\t\0\x7f\x80"sv)
        test::ExpectError<EInOutError>([c] { UUValue(c); }, "Invalid Character");
}

TEST(EncodeUULine, WritesTheCountAndAsManyCharactersAsTheBytesNeed) {
    // '#' is 32 + 3, the count. The bits of 43 61 74 (hex) regroup as 16, 54, 5, 52, and adding 32
    // to each gives "0V%T".
    EXPECT_EQ(EncodeUULine("Cat"), "#0V%T");
    EXPECT_EQ(EncodeUULine(""), "`");
    EXPECT_EQ(EncodeUULine(std::string(1, '\0')), "!``");
    // Sixteen bits need three characters; the last holds the four remaining bits and two zero
    // bits, 000100 = 4, which is '$'.
    EXPECT_EQ(EncodeUULine("Ca"), "\"0V$");
    // The length is 1 for the count plus the bits divided by six, rounded up: 44 bytes are 352
    // bits, so 59 characters and 60 in all.
    const struct {
        std::size_t bytes, chars;
    } sizes[] = {{1, 3}, {2, 4}, {3, 5}, {44, 60}, {45, 61}};
    for (const auto& s : sizes) {
        const std::string line = EncodeUULine(std::string(s.bytes, '\xff'));
        EXPECT_EQ(line.size(), s.chars) << s.bytes;
        EXPECT_EQ(line[0], UUAlphabet[s.bytes]);
    }
    // More than a line carries: the first 45 bytes.
    EXPECT_EQ(EncodeUULine(std::string(50, 'x')), EncodeUULine(std::string(45, 'x')));
    // The limit applies to the finished line, count character included, and the count still says
    // 3.
    EXPECT_EQ(EncodeUULine("Cat", 3), "#0V");
}

TEST(DecodeUULine, GivesTheCountedBytes) {
    const struct {
        std::string line;
        std::string bytes;
    } cases[] = {
        {"#0V%T", "Cat"},
        {"#````", std::string(3, '\0')},
        {"#    ", std::string(3, '\0')},
        {"`", ""},
        {"", ""},
        // Characters beyond those the count needs are decoded but change nothing.
        {"!0V%T", "C"},
        // Too few characters: the missing ones count as zero bits.
        {"#0V", std::string("C`\0"sv)},
        {"#", std::string(3, '\0')},
    };
    // For "#0V" the values 16, 54, 0, 0 give the bytes 43 60 00 (hex), hence the backquote in the
    // expected text.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUULine(c.line), c.bytes) << c.line;
}

TEST(DecodeUULine, TakesAFullLineAndNoMore) {
    std::string data;
    // 37 is odd, so the 45 bytes all differ modulo 256 and a lost or swapped byte shows.
    for (int i = 0; i < 45; ++i)
        data += static_cast<char>(i * 37 + 11);
    const std::string line = EncodeUULine(data);
    ASSERT_EQ(line.size(), 61u);
    ASSERT_EQ(line[0], 'M');
    EXPECT_EQ(DecodeUULine(line), data);
    // Nothing past the 61st character is looked at, so a line end is harmless here, though it
    // raises after a short line.
    EXPECT_EQ(DecodeUULine(line + "Mxyz\r\n"), data);
    // A count above 45 counts as 45; a full line short of characters is filled with zeros.
    EXPECT_EQ(DecodeUULine("_" + line.substr(1)), data);
    // Four characters give "Cat"; the 56 missing ones supply the other 42 bytes as zeros.
    EXPECT_EQ(DecodeUULine("M0V%T"), "Cat" + std::string(42, '\0'));
}

TEST(DecodeUULine, RaisesForCharactersOutsideTheAlphabet) {
    // The decoder does not strip line ends, and it checks characters beyond the count as well; a
    // caller must cut "\r\n" off first.
    for (const char* line : {"#0V%T\r", "#0V%T\r\n", "#0\tV%T", "#0V%Tabc", "a0V%T", "\r"})
        ExpectInvalidCharacter(line);
    ExpectInvalidCharacter("#0V\0T"sv);
    std::string dest = "kept";
    // The first group of four is valid and the bad character comes in the second, so this shows
    // that nothing is appended before an error.
    EXPECT_THROW(DecodeUULine("#0V%T0V%\r", dest), EInOutError);
    EXPECT_EQ(dest, "kept");
}

TEST(DecodeUULine, CutsAtMaxLen) {
    // Here the limit counts decoded bytes, not characters of the line.
    EXPECT_EQ(DecodeUULine("#0V%T", 2), "Ca");
}

TEST(UULine, RoundTripsEveryLength) {
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(255 - c);
    for (std::size_t n = 0; n <= 45; ++n) {
        // Each length starts at another offset; the last slice, 180 to 224, still lies within the
        // 256 bytes.
        const std::string data = bytes.substr(n * 4, n);
        EXPECT_EQ(DecodeUULine(EncodeUULine(data)), data) << n;
    }
}

TEST(IsUUBeginLine, WantsBeginAndAThreeCharacterNumber) {
    // Case is ignored and a sign may stand in the number. "6440" passes although it is longer than
    // three, while "64 " fails because its third character is a blank.
    const struct {
        const char* line;
        bool begin;
    } cases[] = {
        {"begin 600 report.txt", true},
        {"BEGIN 644 x", true},
        {"Begin 644 x", true},
        {"begin 644", true},
        {"begin\t644 x", true},
        {"begin +64 x", true},
        {"begin 6440 x", true},
        {"begin", false},
        {"beginning of text", false},
        {"begin 64 x", false},
        {"begin 64", false},
        {"begin 6a4 x", false},
        {"begun 644 x", false},
        {" begin 644 x", false},
        {"", false},
        {"begin   +  x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUUBeginLine(c.line), c.begin) << c.line;
}

TEST(GetUUFileName, TakesTheNameAfterTheMode) {
    // A quoted name ends at its closing quote and is empty without one; an unquoted name runs to
    // the end of the line and keeps its blanks.
    test::ExpectMappings([](std::string_view line) { return GetUUFileName(line); },
                         {{"begin 600 report.txt", "report.txt"},
                          {"begin 644 \"my report.txt\" trailing", "my report.txt"},
                          {"begin 644 \"never closed", ""},
                          {"begin 644 \"\"", ""},
                          {"begin 644", ""},
                          {"begin 644 ", ""},
                          {"begin 644 name with blanks  ", "name with blanks  "}});
}

// The golden input in 45-byte pieces gives the lines Python's encoder writes; decoding those
// lines, or lines of one byte each, gives the input back.
TEST(UULine, GoldenInputMatchesAnIndependentEncoder) {
    const std::string data = test::Fixture("codings-golden.bin");
    TStringList expected;
    expected.SetText(test::Fixture("codings-golden.uu"));

    TStringList lines;
    // substr clamps the last piece to what is left, so the final line may carry fewer than 45
    // bytes.
    for (std::size_t i = 0; i < data.size(); i += UULineBytes)
        lines.Add(EncodeUULine(std::string_view(data).substr(i, UULineBytes)));
    EXPECT_EQ(lines, expected);

    // This form of DecodeUULine appends to its target, so both strings grow line by line.
    std::string decoded, byByte;
    for (const std::string_view line : expected)
        DecodeUULine(line, decoded);
    EXPECT_EQ(decoded, data);
    for (const char byte : data)
        DecodeUULine(EncodeUULine(std::string_view(&byte, 1)), byByte);
    EXPECT_EQ(byByte, data);
}

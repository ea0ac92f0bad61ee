#include "mail/codec/codings.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"
#include "support/expect.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace std::string_view_literals;

namespace {

// A memory stream that hands out at most Chunk bytes a read, as a slow source would.
class TTrickleStream : public TMemoryStream {
public:
    explicit TTrickleStream(int64_t chunk) : FChunk(chunk) {}
    int64_t Read(void* Buffer, int64_t Count) override {
        return TMemoryStream::Read(Buffer, std::min(Count, FChunk));
    }

private:
    int64_t FChunk;
};

using Lines = std::vector<std::string>;

Lines Encoded(std::string_view bytes, int64_t chunk = 1 << 20) {
    TTrickleStream stream(chunk);
    stream.WriteString(bytes);
    TStringList lines;
    TQuotedPrintable(stream, lines).Encode();
    return lines.Lines();
}

std::string Decoded(const Lines& lines) {
    TMemoryStream stream;
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    TQuotedPrintable(stream, list).Decode();
    return std::string(stream.Bytes());
}

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "|";
    return text;
}

// What a round trip gives: every line end (CR LF, CR or LF) as CR LF, and one after the last
// line too.
std::string WithCrLfLineEnds(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text += "\r\n";
        } else {
            text += bytes[i];
        }
    }
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n")
        text += "\r\n";
    return text;
}

const std::string Letters100 = [] {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}();

} // namespace

TEST(QuotedPrintableEncode, EscapesControlsEqualsAnd8BitBytes) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a=b\r\n", {"a=3Db"}},
        {"tab\there", {"tab=09here"}},
        {"blank and \x7f stay", {"blank and \x7f stay"}},
        {"Caf\xe9 \x80\xff", {"Caf=E9 =80=FF"}},
        {std::string("\0\x01\x1f"sv), {"=00=01=1F"}},
        {"", {""}},
        // RFC 2045 6.7 (3): a blank before a line end would go in transit; a tab is escaped
        // anyway, and a blank before a soft line break stays.
        {"-- \r\nAnn", {"--=20", "Ann"}},
        {"two  \r\n", {"two =20"}},
        {"ends in a blank ", {"ends in a blank=20"}},
        {"tab\t\r\n", {"tab=09"}},
        {" ", {"=20"}},
        {std::string(64, 'x') + " y", {std::string(64, 'x') + "=", " y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encoded(c.bytes), c.lines) << c.bytes;
}

TEST(QuotedPrintableEncode, EndsParagraphsAtEachLineEnd) {
    const struct {
        const char* bytes;
        Lines lines;
    } cases[] = {
        {"abc\r\n", {"abc"}},
        {"abc", {"abc"}},
        // Each CR and LF is a line end of its own unless they form CR LF, so blank lines of
        // LF-only and CR-only text stay, and so does the line end at the very end.
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"abc\n", {"abc"}},
        {"abc\r", {"abc"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encoded(c.bytes), c.lines) << c.bytes;
}

TEST(QuotedPrintableEncode, BreaksLongParagraphsBeforeTheLastBlank) {
    EXPECT_EQ(Encoded(Letters100), (Lines{Letters100.substr(0, 65) + "=", Letters100.substr(65)}));
    // Exactly 65 bytes still take a soft break, and an empty line ends them.
    EXPECT_EQ(Encoded(Letters100.substr(0, 65)), (Lines{Letters100.substr(0, 65) + "=", ""}));
    EXPECT_EQ(Encoded(Letters100.substr(0, 64)), (Lines{Letters100.substr(0, 64)}));

    std::string blankAt30 = Letters100.substr(0, 70);
    blankAt30[30] = ' ';
    EXPECT_EQ(Encoded(blankAt30), (Lines{blankAt30.substr(0, 30) + "=", blankAt30.substr(30)}));
    // Neither a blank at the first byte nor one beyond the 65th byte after it is a cut.
    std::string outOfReach = Letters100;
    outOfReach[0] = ' ';
    outOfReach[66] = ' ';
    EXPECT_EQ(Encoded(outOfReach), (Lines{outOfReach.substr(0, 65) + "=", outOfReach.substr(65)}));
}

std::string Repeated(std::string_view Text, int Count) {
    std::string text;
    for (int i = 0; i < Count; ++i)
        text += Text;
    return text;
}

// Escapes count where the line is cut: no encoded line passes 76 characters, its soft break
// included, and the bytes decode as before.
TEST(QuotedPrintableEncode, EncodedLinesKeepWithin76Characters) {
    std::string accented;
    while (accented.size() < 300)
        accented += "\xc3\xa9t\xc3\xa9 \xc3\xa0 la plage ";
    const struct {
        const char* Name;
        std::string Bytes;
        Lines Expected; // empty: only the bounds are checked
    } cases[] = {
        {"equals signs",
         std::string(70, '='),
         {Repeated("=3D", 25) + "=", Repeated("=3D", 25) + "=", Repeated("=3D", 20)}},
        {"accented text", accented, {}},
        {"8-bit bytes", std::string(200, '\xff'), {}},
        {"a blank after the reach", std::string(25, '=') + " tail", {}},
        {"an escaped last blank that does not fit",
         std::string(25, '=') + " ",
         {Repeated("=3D", 25) + "=", "=20"}},
        {"an escaped last blank that fits",
         std::string(24, '=') + " ",
         {Repeated("=3D", 24) + "=20"}},
    };
    for (const auto& c : cases) {
        const Lines lines = Encoded(c.Bytes);
        if (!c.Expected.empty()) {
            EXPECT_EQ(lines, c.Expected) << c.Name;
        }
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 76u) << c.Name << ": " << line;
        }
        EXPECT_EQ(Decoded(lines), c.Bytes + "\r\n") << c.Name;
    }
}

TEST(QuotedPrintableEncode, ReadsTheStreamFromItsStartAndAppends) {
    TMemoryStream stream;
    stream.WriteString("one\r\ntwo");
    TStringList lines{"kept"};
    TQuotedPrintable(stream, lines).Encode();
    EXPECT_EQ(lines.Lines(), (Lines{"kept", "one", "two"}));
}

// A line of any length is broken by soft line breaks within the width and reads back whole,
// however it is made up: plain letters, escapes only, blanks where a cut may fall.
TEST(QuotedPrintable, ALineOfAnyLengthEncodesWithinTheWidthAndDecodesWhole) {
    std::string mixed;
    for (std::size_t i = 0; mixed.size() < 70000; ++i)
        mixed += i % 7 == 0 ? " =\xe9" : "word";
    const std::string cases[] = {std::string(70000, 'x'), std::string(30000, '\xff'), mixed,
                                 std::string(1u << 20, 'y')};
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 12));
        const Lines lines = Encoded("first\r\n" + line + "\r\nlast");
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines.front(), "first");
        EXPECT_EQ(lines.back(), "last");
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            ASSERT_LE(lines[i].size(), TQuotedPrintable::EncodedWidth) << i;
            ASSERT_EQ(lines[i].back() == '=', i + 2 < lines.size()) << i;
        }
        EXPECT_EQ(Decoded(lines), "first\r\n" + line + "\r\nlast\r\n");
    }
}

TEST(QuotedPrintableDecode, DecodesEscapesAndSoftBreaks) {
    const struct {
        Lines lines;
        std::string bytes;
    } cases[] = {
        {{"a=3Db"}, "a=b\r\n"},
        {{"a=3D"}, "a=\r\n"},
        {{"ab=", "cd"}, "abcd\r\n"},
        {{"x=4"}, "x\x04\r\n"},
        {{"x=ZZ"}, "x=ZZ\r\n"},
        {{"=e9=E9"}, "\xe9\xe9\r\n"},
        {{"a=4="}, "a=4"},
        {{"=41="}, "A"},
        {{"=", "b"}, "b\r\n"},
        {{}, ""},
        {{""}, "\r\n"},
        {{"", ""}, "\r\n\r\n"},
        // A line that ends in Ctrl-Z gets no line end.
        {{"abc=1A", "d"},
         "abc\x1a"
         "d\r\n"},
        // A soft break on the last line ends the text without a line end.
        {{"ab="}, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.lines), c.bytes) << Joined(c.lines);
}

TEST(QuotedPrintableDecode, DecodesLongLinesWhole) {
    const std::string line(300, 'a');
    EXPECT_EQ(Decoded({line}), line + "\r\n");
    EXPECT_EQ(Decoded({std::string(254, 'a') + "=41", "c"}), std::string(254, 'a') + "A\r\nc\r\n");
    EXPECT_EQ(Decoded({std::string(300, 'a') + "=", "c"}), std::string(300, 'a') + "c\r\n");
}

TEST(QuotedPrintableDecode, WritesAtTheStreamsPosition) {
    TMemoryStream stream;
    stream.WriteString("0123456789");
    stream.SetPosition(2);
    TStringList lines{"ab"};
    TQuotedPrintable(stream, lines).Decode();
    EXPECT_EQ(stream.Bytes(), "01ab\r\n6789");
}

// One decoded paragraph far longer than a piece the decoder writes at once, between two others,
// soft-broken or as one encoded line; a Ctrl-Z ending a piece still takes no line end.
TEST(QuotedPrintableDecode, TakesAParagraphOfAnyLength) {
    Lines soft{"first"};
    std::string expected = "first\r\n";
    for (int n = 0; n < 2000; ++n) {
        soft.push_back(std::string(99, 'z') + "=");
        expected += std::string(99, 'z');
    }
    soft.push_back("=1A");
    soft.push_back("last");
    expected += "\x1a"
                "last\r\n";
    EXPECT_EQ(Decoded(soft), expected);

    const std::string long_line(200000, 'w');
    EXPECT_EQ(Decoded({"a", long_line + "=3D", "b"}), "a\r\n" + long_line + "=\r\nb\r\n");
}

TEST(DecodeQuotedPrintable, GivesTheFirstDecodedLine) {
    test::ExpectMappings([](std::string_view source) { return DecodeQuotedPrintable(source); },
                         {{"a=0Db", "a"},
                          {"a=0Ab", "a"},
                          {"a=00b", "a"},
                          {"Caf=E9", "Caf\xe9"},
                          {"ab=", "ab"},
                          {"=", ""},
                          {"", ""},
                          {"x=ZZ", "x=ZZ"}});
    EXPECT_EQ(DecodeQuotedPrintable("abcdef", 3), "abc");
    EXPECT_EQ(DecodeQuotedPrintable(std::string(300, 'q')), std::string(255, 'q'));
}

// The golden input read whole, in 57-byte and in 1-byte reads gives the same lines; decoded at
// once or one line at a time it gives the input with CR LF line ends.
TEST(QuotedPrintable, GoldenInputRoundTripsInEveryPiecing) {
    const std::string data = test::Fixture("codings-golden.bin");
    const Lines lines = Encoded(data);
    EXPECT_EQ(Encoded(data, 57), lines);
    EXPECT_EQ(Encoded(data, 1), lines);
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
            return c >= 32 && c <= 127;
        })) << line;
        EXPECT_LE(line.size(), 76u) << line;
    }

    const std::string expected = WithCrLfLineEnds(data);
    EXPECT_EQ(Decoded(lines), expected);
    TMemoryStream stream;
    for (const std::string& line : lines) {
        TStringList one{line};
        TQuotedPrintable(stream, one).Decode();
    }
    EXPECT_EQ(stream.Bytes(), expected);
}

// Attachment data as the composer encodes it: Base64 and UU line shapes, quoted-printable in
// runs of whole lines, 7bit lines; boundaries; a failing output stream.
#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "mail/mime/composer_parser.h"
#include "platform/exceptions.h"
#include "support/composed.h"
#include "support/expect.h"
#include "support/parsed.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <unistd.h>

using namespace tarvo;
using test::RandomBytes;

namespace {

using TLines = std::vector<std::string>;

// The composed lines of a message whose only content is one attachment, after its part
// header; with UU encoding, the lines after "begin".
TLines DataLines(const std::string& Name, const std::string& Bytes,
                 TmsMsgEncoding Encoding = meMIME) {
    const test::TempDir dir;
    TmsMessage message;
    message.SetEncoding(Encoding);
    test::Attach(message, dir, Name, Bytes);
    TLines lines = test::ComposedLines(test::Composed(message));
    const auto start = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return Encoding == meUU ? line.starts_with("begin 600 ") : line.empty();
    });
    EXPECT_NE(start, lines.end());
    lines.erase(lines.begin(), start + 1);
    return lines;
}

std::vector<std::size_t> Lengths(const TLines& Lines) {
    std::vector<std::size_t> lengths;
    for (const std::string& line : Lines)
        lengths.push_back(line.size());
    return lengths;
}

} // namespace

TEST(ComposerData, Base64LinesOf57BytesAndALastShortRead) {
    const struct {
        std::size_t size;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {0, {0}}, {1, {4}}, {56, {76}}, {57, {76, 0}}, {58, {76, 4}}, {114, {76, 76, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes = RandomBytes(c.size, 57);
        const TLines lines = DataLines("data.bin", bytes);
        EXPECT_EQ(Lengths(lines), c.lengths);
        std::string decoded;
        for (const std::string& line : lines)
            DecodeBase64(line, decoded);
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(ComposerData, UULinesOf45BytesThenGraveAndEnd) {
    const struct {
        std::size_t size;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {0, {1, 1, 3}},
        {2, {4, 1, 3}},
        {45, {61, 1, 1, 3}},
        {46, {61, 3, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes = RandomBytes(c.size, 45);
        TLines lines = DataLines("data.bin", bytes, meUU);
        EXPECT_EQ(Lengths(lines), c.lengths);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "end");
        EXPECT_EQ(lines[lines.size() - 2], "`");
        std::string decoded;
        for (std::size_t i = 0; i + 2 < lines.size(); ++i)
            DecodeUULine(lines[i], decoded);
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(ComposerData, SevenBitContentSplitsAtEveryLineEnd) {
    const struct {
        std::string content;
        TLines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\r", {"a", ""}},
        {".\r\n..\r\n.x", {".", "..", ".x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(DataLines("note.eml", c.content), c.lines);
    }
}

// Long text goes through the quoted-printable coder in runs of whole lines; the lines must be
// those of the coder over the whole text, wherever a run ends (a CR LF across the end of a run
// included: the shifted copies put every byte of a CR LF at every offset).
TEST(ComposerData, LongQuotedPrintableTextEncodesAsOneStream) {
    std::mt19937 random(2045);
    std::string mixed;
    while (mixed.size() < 700 * 1024) {
        mixed.append(random() % 120, static_cast<char>('a' + random() % 26));
        mixed += static_cast<char>(0xe0 + random() % 16);
        // Text of CR LF line ends only: other line ends make an attachment Base64.
        static const char* const ends[] = {"\r\n", "\r\n\r\n", " \r\n"};
        mixed += ends[random() % std::size(ends)];
    }
    std::string uniform;
    for (int i = 0; i < 400 * 1024; ++i)
        uniform += "x\r\n";
    for (const std::string& text : {mixed, uniform, "y" + uniform, "yy" + uniform}) {
        TMemoryStream stream;
        stream.WriteString(text);
        TStringList whole;
        TQuotedPrintable(stream, whole).Encode();
        EXPECT_TRUE(DataLines("notes.txt", text) == whole.Lines());
    }
}

namespace {

// The list coder's lines of Text.
TLines ListEncoded(std::string_view Text) {
    TMemoryStream stream;
    stream.WriteString(Text);
    TStringList lines;
    TQuotedPrintable(stream, lines).Encode();
    return lines.Lines();
}

// The composed lines after the first empty one.
TLines LinesAfterHeader(TmsMessage& Message) {
    TLines lines = test::ComposedLines(test::Composed(Message));
    const auto empty = std::find(lines.begin(), lines.end(), "");
    EXPECT_NE(empty, lines.end());
    lines.erase(lines.begin(), empty + 1);
    return lines;
}

// The bytes of Base64 lines.
std::string Base64Bytes(const TLines& Lines) {
    std::string bytes;
    for (const std::string& line : Lines)
        bytes += DecodeBase64(line, std::string::npos);
    return bytes;
}

std::size_t HighBytes(std::string_view Text) {
    return static_cast<std::size_t>(std::count_if(
        Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }));
}

// Texts whose lines are cut at an edge: escapes and blanks at the 65th byte and the 76th
// character, runs without a blank, "=" runs, 8-bit bytes, every kind of line end.
const std::vector<std::string> AwkwardTexts = [] {
    const std::string x64(64, 'x');
    std::vector<std::string> texts = {
        "",
        "plain",
        x64,
        x64 + "x",
        x64 + "xx",
        x64 + "=",
        x64 + "x=",
        std::string(62, 'x') + "=yy",
        std::string(63, 'x') + "\xe9z",
        std::string(50, 'x') + std::string(10, '=') + "tail",
        " " + x64 + "x",
        x64 + " " + std::string(10, 'x'),
        x64 + "x x",
        "x" + x64 + " x",
        std::string(300, 'x'),
        std::string(100, '='),
        std::string(200, '\xff'),
        std::string(25, '=') + " tail",
        "word " + std::string(80, 'w') + " end",
        std::string("nul\0byte", 8),
        "a\rb\nc\r\nd",
        "a\r",
        "a\n",
        "a\r\n",
        "\n",
        "\r\n\r\n",
        "a\n\rb",
        "last line without an end\r\nand its end",
    };
    std::string accented;
    while (accented.size() < 400)
        accented += "\xc3\xa9t\xc3\xa9 \xc3\xa0 la plage = ";
    texts.push_back(accented);
    return texts;
}();

} // namespace

// The composer encodes the body line by line, straight into its output: the same lines as the
// list coder over the joined text, a line holding CR or LF included; text that is more than a
// sixth bytes of 128 or more goes Base64 instead, its lines each ended by CR LF.
TEST(ComposerData, QuotedPrintableBodyLinesEncodeAsTheirJoinedText) {
    const auto compose = [](const TStringList& Body) {
        TmsMessage message;
        message.SetCharSet(csISO8859);
        message.SetBody(Body);
        const std::string text = Body.Text();
        const TLines lines = LinesAfterHeader(message);
        if (HighBytes(text) * 6 > text.size())
            EXPECT_EQ(Base64Bytes(lines), text);
        else
            EXPECT_EQ(lines, ListEncoded(text));
    };
    TStringList all;
    for (const std::string& text : AwkwardTexts) {
        SCOPED_TRACE(text);
        compose(TStringList{text});
        all.Add(text);
    }
    compose(all);
    compose(TStringList{}); // no line at all: one empty line
}

// Attachment data goes through the same coder: its lines are the list coder's of the same
// bytes, but that data whose last line has no line end ends in a soft line break (on its last
// line, or on the line before an empty one), so that no line end is read back that was not
// there. Data with another line end than CR LF, a NUL or many bytes of 128 or more goes
// Base64, which keeps its bytes as they are.
TEST(ComposerData, QuotedPrintableDataEncodesAsTheListCoder) {
    const auto dataLines = [](const std::string& Text) {
        TLines lines = ListEncoded(Text);
        if (Text.empty() || Text.ends_with('\r') || Text.ends_with('\n'))
            return lines;
        if (lines.back().empty())
            lines.pop_back();
        else
            lines.back() += '=';
        return lines;
    };
    const auto crLfOnly = [](std::string_view Text) {
        for (std::size_t i = 0; i < Text.size(); ++i)
            if ((Text[i] == '\r' && Text.substr(i + 1, 1) != "\n") ||
                (Text[i] == '\n' && (i == 0 || Text[i - 1] != '\r')))
                return false;
        return true;
    };
    int quoted = 0;
    for (const std::string& text : AwkwardTexts) {
        SCOPED_TRACE(text);
        const TLines lines = DataLines("notes.txt", text);
        if (crLfOnly(text) && HighBytes(text) * 6 <= text.size() &&
            text.find('\0') == std::string::npos) {
            EXPECT_EQ(lines, dataLines(text));
            ++quoted;
        } else {
            EXPECT_EQ(Base64Bytes(lines), text);
        }
    }
    EXPECT_GT(quoted, 20); // the rows test the quoted-printable coder, most of them
}

// Text whose last line has no line end reads back as it was, with lines of at most 76
// characters even where the soft line break at the end takes the last one's room.
TEST(ComposerData, QuotedPrintableDataWithoutAFinalLineEndReadsBackWhole) {
    const test::TempDir dir;
    const std::string texts[] = {"abc",
                                 "line\r\nlast",
                                 std::string(65, 'x'),
                                 std::string(52, 'x') + std::string(8, '='), // 76 characters
                                 std::string(64, 'y') + "\xe9",
                                 "ends in a blank "};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TmsMessage message;
        test::Attach(message, dir, "notes.txt", text);
        const std::string composed = test::Composed(message);
        for (const std::string& line : test::ComposedLines(composed))
            EXPECT_LE(line.size(), TQuotedPrintable::EncodedWidth) << line;
        const auto read = test::Parsed(composed);
        ASSERT_EQ(read->Attachments().Count(), 1);
        EXPECT_EQ(test::Content(read->Attachments().Items(0)), text);
    }
}

// A body line and the lines of a text attachment of any length are broken within the width and
// read back whole.
TEST(ComposerData, QuotedPrintableLinesOfAnyLengthComposeAndReadBack) {
    const test::TempDir dir;
    const std::string line(70000, 'x');
    const std::string escaped(30000, '\xe9');
    TmsMessage message;
    message.SetCharSet(csISO8859);
    message.Body().Add(line);
    message.Body().Add(escaped);
    test::Attach(message, dir, "long.txt", line + "\r\n" + escaped);
    test::Attach(message, dir, "long.html", escaped);
    const std::string composed = test::Composed(message);
    for (const std::string& encoded : test::ComposedLines(composed))
        ASSERT_LE(encoded.size(), TQuotedPrintable::EncodedWidth) << encoded.substr(0, 80);
    const auto read = test::Parsed(composed);
    // The body reads back as UTF-8; the attachments keep their bytes.
    std::string readBack;
    for (std::size_t i = 0; i < escaped.size(); ++i)
        readBack += "\u00e9";
    EXPECT_EQ(read->Body().Lines(), (TLines{line, readBack}));
    ASSERT_EQ(read->Attachments().Count(), 2);
    EXPECT_EQ(test::Content(read->Attachments().Items(0)), line + "\r\n" + escaped);
    EXPECT_EQ(test::Content(read->Attachments().Items(1)), escaped);
}

// "=_" (which no quoted-printable or Base64 line holds) and 26 letters and digits, every one
// of them drawn.
TEST(ComposerData, BoundariesHoldEqualsUnderscoreAndRandomLettersAndDigits) {
    TmsMessage message;
    TMemoryStream stream;
    TmsMessageEncoder encoder(message, stream);
    std::set<std::string> boundaries;
    std::set<char> drawn;
    for (int i = 0; i < 200; ++i) {
        const std::string boundary = encoder.MakeBoundary();
        ASSERT_EQ(boundary.size(), 28u);
        ASSERT_TRUE(boundary.starts_with("=_")) << boundary;
        boundaries.insert(boundary);
        drawn.insert(boundary.begin() + 2, boundary.end());
    }
    EXPECT_EQ(drawn.size(), 62u);
    EXPECT_EQ(boundaries.size(), 200u);
}

TEST(ComposerData, ComposersMadeTogetherDrawDifferentBoundaries) {
    TmsMessage message;
    TMemoryStream stream;
    std::set<std::string> first;
    for (int i = 0; i < 20; ++i)
        first.insert(TmsMessageEncoder(message, stream).MakeBoundary());
    EXPECT_GE(first.size(), 19u);
}

namespace {

// Takes the first Capacity bytes, then refuses every write.
class TShortStream : public TMemoryStream {
public:
    explicit TShortStream(int64_t Capacity) : FCapacity(Capacity) {}
    int64_t Write(const void* Buffer, int64_t Count) override {
        if (Size() + Count > FCapacity)
            return 0;
        return TMemoryStream::Write(Buffer, Count);
    }

private:
    int64_t FCapacity;
};

} // namespace

TEST(ComposerData, WriteErrorPassesOnAfterTheTextThatFitted) {
    const test::TempDir dir;
    TmsMessage message;
    message.Body().Add("Hello");
    test::Attach(message, dir, "big.bin", RandomBytes(1 << 20, 1));
    const std::string whole = test::Composed(message);

    TShortStream stream(300 * 1024);
    test::ExpectError<EWriteError>([&] { message.SaveToStream(stream); }, "Stream write error");
    ASSERT_GT(stream.Size(), 0);
    EXPECT_LE(stream.Size(), 300 * 1024);
    // The same text up to where the stream gave out, the boundary aside.
    const std::string_view written = stream.Bytes();
    EXPECT_EQ(test::ComposedLines(written.substr(0, written.rfind("\r\n") + 2)),
              test::ComposedLines(whole.substr(0, written.rfind("\r\n") + 2)));
}

// An attachment file is mapped, not copied: one cut shorter before it is composed fails the
// composition instead of sending zeros for its lost bytes (or crashing on them).
TEST(ComposerData, AttachmentFileCutShorterFailsTheComposition) {
    const test::TempDir dir;
    TmsMessage message;
    test::Attach(message, dir, "big.bin", RandomBytes(300 * 1024, 7));
    const std::string path = message.Attachments().Items(0).FileName();
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    TMemoryStream text;
    try {
        message.SaveToStream(text);
        FAIL() << "composed";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "File " + path + " was cut shorter while it was read");
    }
}

// Quoted-printable only where it gives the bytes back: every line end a CR LF, no NUL, few
// bytes of 128 or more; each mark stands at every offset, so that it falls on every edge of the
// blocks the survey reads. 7bit only for ASCII lines within 998 octets.
TEST(AttachmentCoding, QuotedPrintableOnlyWhereItKeepsTheBytes) {
    const struct {
        std::string Mark;
        TmsAttEncoding Coding;
    } marks[] = {
        {"\r\n", aeQuotedPrintable},
        {"\r\n\r\n", aeQuotedPrintable},
        {"\n", aeBase64},
        {"\r", aeBase64},
        {std::string(1, '\0'), aeBase64},
        {"\n\r", aeBase64},
        {"\r\r\n", aeBase64},
        {"\r\n\n", aeBase64},
        {"\xe9", aeQuotedPrintable},
    };
    for (const auto& m : marks) {
        for (std::size_t at = 0; at < 40; ++at) {
            TmsAttItem item;
            item.SetEncoding(aeQuotedPrintable);
            item.Stream().WriteString(std::string(at, 'x') + m.Mark + std::string(40, 'y'));
            EXPECT_EQ(AttachmentCoding(item), m.Coding) << testing::PrintToString(m.Mark) << at;
        }
    }
    const struct {
        TmsAttEncoding Declared;
        std::string Bytes;
        TmsAttEncoding Coding;
    } cases[] = {
        {aeQuotedPrintable, std::string(100, '\xe9'), aeBase64},
        {aeQuotedPrintable, std::string(84, 'a') + std::string(16, '\xe9'), aeQuotedPrintable},
        {aeQuotedPrintable, std::string(82, 'a') + std::string(18, '\xe9'), aeBase64},
        {aeBase64, "plain\r\n", aeBase64},
        {aeSevenBit, "Subject: x\n\nbody\n", aeSevenBit},
        {aeSevenBit, std::string(998, 'a') + "\r\n", aeSevenBit},
        {aeSevenBit, std::string(999, 'a') + "\r\n", aeBase64},
        {aeSevenBit, "caf\xe9\r\n", aeBase64},
        {aeSevenBit, std::string("a\0b", 3), aeBase64},
    };
    for (const auto& c : cases) {
        TmsAttItem item;
        item.SetEncoding(c.Declared);
        item.Stream().WriteString(c.Bytes);
        EXPECT_EQ(AttachmentCoding(item), c.Coding) << c.Bytes.substr(0, 20);
    }
}

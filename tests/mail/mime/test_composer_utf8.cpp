// UTF-8 messages as composed: the text part's label and coding, encoded words that stay short
// and whole, and the two forms of a non-ASCII file name.
#include "mail/codec/codings.h"
#include "mail/codec/uucode.h"
#include "mail/core/errors.h"
#include "mail/mime/composer_parser.h"
#include "support/composed.h"
#include "support/expect.h"
#include "support/parsed.h"
#include "support/tempdir.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

} // namespace

// 7bit for ASCII; quoted-printable where bytes of 128 or more are few, Base64 where they are
// more than a sixth of the text (Cyrillic, CJK), which quoted-printable would triple.
TEST(ComposerUTF8, TextPartIsCodedByItsShareOfEightBitBytes) {
    const struct {
        const char* Body;
        const char* Encoding;
    } cases[] = {{"plain ascii", "Content-Transfer-Encoding: 7bit"},
                 {"Viele Grüße aus Zürich, und bis bald in der Stadt am See",
                  "Content-Transfer-Encoding: quoted-printable"},
                 {"Grüße", "Content-Transfer-Encoding: base64"},
                 {"Привет, как дела?", "Content-Transfer-Encoding: base64"},
                 {"日本語のテキスト", "Content-Transfer-Encoding: base64"}};
    for (const auto& c : cases) {
        TmsMessage m;
        m.SetCharSet(csUTF8);
        m.SetBody({c.Body});
        const auto lines = ComposedLines(Composed(m));
        EXPECT_TRUE(Has(lines, "Content-Type: text/plain; charset=\"utf-8\""));
        EXPECT_TRUE(Has(lines, c.Encoding)) << c.Body;
        EXPECT_EQ(Parsed(Composed(m))->Body().Lines(), (std::vector<std::string>{c.Body}));
    }
}

// Every word at most 75 characters and each decoding to whole UTF-8 characters.
TEST(ComposerUTF8, EncodedWordsAreShortAndCutBetweenCharacters) {
    for (const std::string& text :
         {std::string("é"), std::string(44, 'a') + "日本語", std::string(200, 'x') + "😀ß",
          std::string("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀")}) {
        const std::string words = EncodeUTF8Words(text, " ");
        std::string joined;
        std::size_t start = 0;
        while (start < words.size()) {
            std::size_t end = words.find(' ', start);
            if (end == std::string::npos)
                end = words.size();
            const std::string word = words.substr(start, end - start);
            EXPECT_LE(word.size(), 75u) << word;
            ASSERT_TRUE(word.starts_with("=?utf-8?B?") && word.ends_with("?=")) << word;
            const std::string bytes = DecodeBase64(word.substr(10, word.size() - 12), 1000);
            EXPECT_NE(static_cast<unsigned char>(bytes.front()) & 0xC0, 0x80) << word;
            joined += bytes;
            start = end + 1;
        }
        EXPECT_EQ(joined, text);
    }
    EXPECT_EQ(EncodeUTF8Words("plain", " "), "plain");
}

TEST(ComposerUTF8, HeaderNamesAndFileNames) {
    TempDir dir;
    TmsMessage m;
    m.SetCharSet(csUTF8);
    m.Sender().SetName("Renée, B.");
    m.Sender().SetAddress("r@x.test");
    m.Recipients().Add("a@x.test", "Lee, Ann"); // ASCII names keep their quotes
    m.SetSubject("日本語");
    m.SetBody({"x"});
    Attach(m, dir, "é 1.txt", "data");
    const auto lines = ComposedLines(Composed(m));
    EXPECT_TRUE(Has(lines, "From:     =?utf-8?Q?Ren=C3=A9e=2C_B=2E?= <r@x.test>"));
    EXPECT_TRUE(Has(lines, "To:       \"Lee, Ann\" <a@x.test>"));
    EXPECT_TRUE(Has(lines, "Subject: =?utf-8?B?5pel5pys6Kqe?="));
    EXPECT_TRUE(Has(lines, "Content-Type: text/plain; name=\"=?utf-8?B?w6kgMS50eHQ=?=\""));
    EXPECT_TRUE(Has(lines, "Content-Disposition: attachment; filename*=utf-8''%C3%A9%201.txt"));
}

// The program adds the organization as typed, the caller other lines of Headers; a value that
// is not plain ASCII goes out as encoded words, so no 8-bit byte stands in the header
// undeclared (a message declared US-ASCII goes out as UTF-8 then).
TEST(ComposerUTF8, ExtraHeaderValuesAreEncodedLikeTheSubject) {
    const struct {
        TmsCharSet charSet;
        const char* organization;
        const char* line;
    } cases[] = {
        {csUTF8, "X-Organization:  Caf\u00e9 ", "X-Organization: =?utf-8?B?Q2Fmw6k=?="},
        {csUTF8, "x-organization: ACME", "x-organization: ACME"},
        {csUSASCII, "X-Organization: Caf\u00e9", "X-Organization: =?utf-8?B?Q2Fmw6k=?="},
    };
    for (const auto& c : cases) {
        TmsMessage m;
        m.SetCharSet(c.charSet);
        m.Headers().Add(c.organization);
        m.Headers().Add("X-Other: Caf\u00e9");
        m.SetBody({"x"});
        const auto lines = ComposedLines(Composed(m));
        EXPECT_TRUE(Has(lines, c.line)) << c.organization;
        EXPECT_TRUE(Has(lines, "X-Other: =?utf-8?B?Q2Fmw6k=?="));
    }
}

// Every header line keeps to 78 characters where a blank allows; unfolded, it is the line it
// was. One that cannot keep within 998 octets is an error that names its field.
TEST(ComposerHeaderLines, FoldAt78AndNeverPass998) {
    std::string subject;
    while (subject.size() < 200)
        subject += "word" + std::to_string(subject.size()) + " ";
    TmsMessage m;
    m.SetSubject(subject);
    m.Headers().Add("X-Note: " + subject);
    m.SetBody({"x"});
    const std::vector<std::string> lines = ComposedLines(Composed(m));
    std::string unfolded;
    for (const std::string& line : lines) {
        if (line.empty())
            break;
        EXPECT_LE(line.size(), 78u) << line;
        unfolded += (line.front() == ' ' ? "" : "\n") + line;
    }
    EXPECT_NE(unfolded.find("\nSubject: " + subject.substr(0, subject.size() - 1)),
              std::string::npos)
        << unfolded;
    EXPECT_NE(unfolded.find("\nX-Note: " + subject.substr(0, subject.size() - 1)),
              std::string::npos);

    TmsMessage unfoldable;
    unfoldable.Headers().Add("X-Long: " + std::string(1200, 'a'));
    TMemoryStream stream;
    test::ExpectError<EMessageError>([&] { unfoldable.SaveToStream(stream); },
                                     "Header field X-Long cannot be folded within 998 characters");
    TmsMessage longButFoldable;
    longButFoldable.Headers().Add("X-Long: " + std::string(900, 'a') + " " + std::string(900, 'b'));
    EXPECT_NO_THROW(longButFoldable.SaveToStream(stream));
}

// A UU-mode message with text that is not plain ASCII is labelled as MIME text and 8bit,
// whatever server it is for, so its UU blocks stay as written; it reads back the same.
TEST(ComposerUU, EightBitTextIsLabelled) {
    TempDir dir;
    for (const TmsCharSet charSet : {csUTF8, csUSASCII}) {
        TmsMessage m;
        m.SetEncoding(meUU);
        m.SetCharSet(charSet);
        m.SetSubject("Caf\u00e9");
        m.Headers().Add("X-Note: \u00e9t\u00e9");
        m.SetBody({"Gr\u00fc\u00dfe =41", "plain"});
        Attach(m, dir, "data.bin", std::string("==\x01\xff=3D", 6));
        const std::string text = Composed(m);
        const std::vector<std::string> lines = ComposedLines(text);
        EXPECT_TRUE(Has(lines, "Mime-Version: 1.0"));
        EXPECT_TRUE(Has(lines, "Content-Type: text/plain; charset=\"utf-8\""));
        EXPECT_TRUE(Has(lines, "Content-Transfer-Encoding: 8bit"));
        EXPECT_TRUE(Has(lines, "Subject: =?utf-8?B?Q2Fmw6k=?="));
        EXPECT_TRUE(Has(lines, "Gr\u00fc\u00dfe =41"));
        EXPECT_TRUE(Has(lines, "begin 600 data.bin"));
        EXPECT_TRUE(Has(lines, EncodeUULine(std::string("==\x01\xff=3D", 6))));

        const auto read = test::Parsed(text);
        EXPECT_EQ(read->Encoding(), meUU);
        EXPECT_EQ(read->Subject(), "Caf\u00e9");
        EXPECT_EQ(read->Body().Lines(),
                  (std::vector<std::string>{"Gr\u00fc\u00dfe =41", "plain", ""}));
        ASSERT_EQ(read->Attachments().Count(), 1);
        EXPECT_EQ(test::Content(read->Attachments().Items(0)), std::string("==\x01\xff=3D", 6));
    }
    // Plain ASCII text stays an unlabelled UU message.
    TmsMessage ascii;
    ascii.SetEncoding(meUU);
    ascii.SetCharSet(csUTF8);
    ascii.SetBody({"plain"});
    EXPECT_FALSE(Has(ComposedLines(Composed(ascii)), "Mime-Version: 1.0"));
}

// A message declared US-ASCII goes out as UTF-8 when its text is that; bytes that are no UTF-8
// have no charset to name, so nothing is written for them.
TEST(ComposerUTF8, USASCIIMessageWithOtherTextIsRefused) {
    const struct {
        const char* Name;
        std::function<void(TmsMessage&)> SetUp;
    } cases[] = {
        {"body", [](TmsMessage& m) { m.SetBody({"Gr\xfc\xdf"}); }},
        {"subject", [](TmsMessage& m) { m.SetSubject("Caf\xe9"); }},
        {"recipient name", [](TmsMessage& m) { m.Recipients().Add("a@x.test", "Zo\xeb"); }},
        {"header line", [](TmsMessage& m) { m.Headers().Add("X-Note: caf\xe9"); }},
    };
    for (const auto& c : cases) {
        TmsMessage m;
        m.SetBody({"x"});
        c.SetUp(m);
        TMemoryStream stream;
        test::ExpectError<EMessageError>(
            [&] { m.SaveToStream(stream); },
            "The message text is not plain ASCII, and no charset is given for it");
        EXPECT_EQ(stream.Size(), 0) << c.Name;
    }
    // With the body's own charset named, its bytes go out labelled so.
    TmsMessage named;
    named.SetBodyCharSetName("iso-8859-15");
    named.SetBody({"Gr\xfc\xdf \xa4"});
    const auto lines = ComposedLines(Composed(named));
    EXPECT_TRUE(Has(lines, "Content-Type: text/plain; charset=\"iso-8859-15\""));
}

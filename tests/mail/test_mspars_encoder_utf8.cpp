// UTF-8 messages as composed: the text part's label and coding, encoded words that stay short
// and whole, and the two forms of a non-ASCII file name.
#include "mail/msmime.h"
#include "mail/mspars.h"
#include "support/composed.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

} // namespace

TEST(ComposerUTF8, TextPartIsQuotedOnlyWhenItHoldsEightBitBytes) {
    const struct {
        const char* Body;
        const char* Encoding;
    } cases[] = {{"plain ascii", "Content-Transfer-Encoding: 7bit"},
                 {"Grüße", "Content-Transfer-Encoding: quoted-printable"}};
    // The utf-8 label is expected in both cases, even for pure ASCII; only the transfer encoding
    // follows the bytes of the body.
    for (const auto& c : cases) {
        TmsMessage m;
        m.SetCharSet(csUTF8);
        m.SetBody({c.Body});
        const auto lines = ComposedLines(Composed(m));
        EXPECT_TRUE(Has(lines, "Content-Type: text/plain; charset=\"utf-8\""));
        EXPECT_TRUE(Has(lines, c.Encoding)) << c.Body;
    }
}

// Every word at most 75 characters and each decoding to whole UTF-8 characters.
TEST(ComposerUTF8, EncodedWordsAreShortAndCutBetweenCharacters) {
    // A word carries at most 45 bytes: 75 characters less 12 for the frame leave 63, and Base64
    // comes in groups of 4, so 60. After 44 letters the next character's three bytes no longer
    // fit, and four-byte characters go 11 to a word, 44 bytes.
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
            // Must hold before the data is cut out: the frame is 10 characters in front and 2
            // behind, and for a shorter word size() - 12 would wrap to a huge length.
            ASSERT_TRUE(word.starts_with("=?utf-8?B?") && word.ends_with("?=")) << word;
            const std::string bytes = DecodeBase64(word.substr(10, word.size() - 12), 1000);
            // A UTF-8 continuation byte has the top bits 10. Were 日 (E6 97 A5) cut after its first
            // byte, the next word would begin with 97, and 97 & C0 is 80.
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
    // The comma needs no quotes here because it is inside the Base64.
    EXPECT_TRUE(Has(lines, "From:     =?utf-8?B?UmVuw6llLCBCLg==?= <r@x.test>"));
    EXPECT_TRUE(Has(lines, "To:       \"Lee, Ann\" <a@x.test>"));
    EXPECT_TRUE(Has(lines, "Subject: =?utf-8?B?5pel5pys6Kqe?="));
    // The blank in the file name is encoded along with the letter: within the Base64 here, as %20
    // after %C3%A9 in the line below.
    EXPECT_TRUE(Has(lines, "Content-Type: text/plain; name=\"=?utf-8?B?w6kgMS50eHQ=?=\""));
    EXPECT_TRUE(Has(lines, "Content-Disposition: attachment; filename*=utf-8''%C3%A9%201.txt"));
}

// The program adds the organization as typed; in a UTF-8 message it goes out as encoded words,
// and every other line of Headers as given.
TEST(ComposerUTF8, OrganizationIsEncodedLikeTheSubject) {
    // In the first case the blanks around the value are dropped before encoding: Q2Fmw6k= is just
    // the five bytes of Café. The last case shows that the character set decides, not the bytes:
    // with csUSASCII the same text goes out raw.
    const struct {
        TmsCharSet charSet;
        const char* organization;
        const char* line;
    } cases[] = {
        {csUTF8, "X-Organization:  Caf\u00e9 ", "X-Organization: =?utf-8?B?Q2Fmw6k=?="},
        {csUTF8, "x-organization: ACME", "x-organization: ACME"},
        {csUSASCII, "X-Organization: Caf\u00e9", "X-Organization: Caf\u00e9"},
    };
    for (const auto& c : cases) {
        TmsMessage m;
        m.SetCharSet(c.charSet);
        m.Headers().Add(c.organization);
        m.Headers().Add("X-Other: Caf\u00e9");
        m.SetBody({"x"});
        const auto lines = ComposedLines(Composed(m));
        EXPECT_TRUE(Has(lines, c.line)) << c.organization;
        EXPECT_TRUE(Has(lines, "X-Other: Caf\u00e9"));
    }
}

// The parser on UTF-8 messages from other writers: the charset label wherever the text part
// stands, and extended file names.
#include "mail/message/message.h"
#include "mail/mime/composer_parser.h"
#include "support/parsed.h"

#include <gtest/gtest.h>
#include <map>

using namespace tarvo;

namespace {

// Mixed is built from this string, and namespace-scope constants in one file are initialised in
// the order they are defined, so Mime has to stay above it.
const std::string Mime = "MIME-Version: 1.0\r\n";
// Ends just after the opening delimiter line: what a case appends starts with the first part's own
// headers, or with an empty line if it has none, and has to close the multipart with "--b--"
// itself.
const std::string Mixed = Mime + "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n";

} // namespace

TEST(ParserUTF8, TakesTheCharsetOfTheTextPart) {
    // The escapes take the compiler's execution character set, so the comparisons hold only where
    // that is UTF-8: 47 72 C3 BC C3 9F 65. The quoted-printable and Base64 samples below spell out
    // those same seven bytes, while the Latin-1 sample has FC and DF for the two special letters.
    const std::string gruesse = "Gr\u00fc\u00dfe";
    const std::map<std::string, std::string> texts = {
        {"quoted-printable",
         Mime + "Content-Type: text/plain; charset=UTF8\r\n"
                "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe\r\n"},
        {"base64", Mime + "Content-Type: text/plain; charset=\"Utf-8\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n\r\nR3LDvMOfZQ==\r\n"},
        {"8bit", Mime + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + gruesse + "\r\n"},
        {"latin-1", Mime + "Content-Type: text/plain; charset=iso-8859-1\r\n"
                           "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=FC=DFe\r\n"},
        {"body part",
         Mixed + "Content-Type: text/plain; charset=utf-8\r\n"
                 "Content-Transfer-Encoding: quoted-printable\r\n\r\nGr=C3=BC=C3=9Fe\r\n--b--\r\n"},
        {"nested alternative",
         Mixed +
             "Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\n"
             "Content-Type: text/plain; charset=utf-8\r\n\r\n" +
             gruesse + "\r\n--a\r\nContent-Type: text/html\r\n\r\n<p>x</p>\r\n--a--\r\n--b--\r\n"},
        {"base64 body part",
         Mixed + "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n"
                 "\r\nR3LDvMOfZQ==\r\n--b\r\nContent-Type: application/octet-stream; "
                 "name=a.bin\r\nContent-Transfer-Encoding: base64\r\n\r\nQQ==\r\n--b--\r\n"},
        // A Base64 part that is no text stays the first attachment.
        {"base64 file first", Mixed + "Content-Type: application/octet-stream; charset=utf-8\r\n"
                                      "Content-Transfer-Encoding: base64\r\n\r\nQQ==\r\n--b--\r\n"},
    };
    const auto read = [&](const std::string& name) { return texts.at(name); };
    // The line end before "--a--" belongs to the delimiter, not to the part, so the expected
    // content stops at "</p>". The part has no name, hence the invented "_alt.0".
    const test::TExpectedAttachment html = {"_alt.0", "text/html", "<p>x</p>", aeSevenBit};
    // The nested case is expected as multipart/alternative although its outer type is mixed,
    // because the outer level holds nothing but the alternative. The last row stops after the
    // content type, so its encoding and charset are the defaults of the expectation type: the
    // utf-8 label there sits on a part that is no text.
    test::ExpectParsed(
        {
            {"quoted-printable", {gruesse}, {}, "text/plain", meMIME, csUTF8},
            {"base64", {gruesse}, {}, "text/plain", meMIME, csUTF8},
            {"8bit", {gruesse}, {}, "text/plain", meMIME, csUTF8},
            // Read as UTF-8 whatever the charset.
            {"latin-1", {gruesse}, {}, "text/plain", meMIME, csUTF8},
            {"body part", {gruesse}, {}, "text/plain", meMIME, csUTF8},
            {"nested alternative", {gruesse}, {html}, "multipart/alternative", meMIME, csUTF8},
            {"base64 body part",
             {gruesse},
             {{"a.bin", "", "A", aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            {"base64 file first",
             {},
             {{"att.0", "application/octet-stream", "A", aeBase64}},
             "application/octet-stream"},
        },
        read);
}

// Each case carries exactly one PDF attachment whose payload is "QQ==", the single byte "A", so
// that only the way the name is written differs. In the split name, piece 0 is percent-encoded
// with a charset and piece 1 is a plain quoted string; joined they give the euro sign followed by
// ".pdf". In the Latin-1 name %E9 turns into one letter, while "%zz" is no hex pair and stays as
// it is.
TEST(ParserUTF8, ReadsExtendedFileNames) {
    const std::string euro = "\u20ac";
    const struct {
        const char* layout;
        std::string text;
        std::string name;
        // The charset expected of the whole message, not of the name: UTF-8 once a decoded name
        // holds a non-ASCII character, US-ASCII where the name stays plain ASCII.
        TmsCharSet charSet;
    } cases[] = {
        {"single part, split name",
         Mime + "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n"
                "Content-Disposition: attachment;\r\n filename*0*=UTF-8''%E2%82%AC;\r\n"
                " filename*1=\".pdf\"\r\n\r\nQQ==\r\n",
         euro + ".pdf", csUTF8},
        {"part, extended name beside an old one",
         Mixed + "Content-Type: text/plain\r\n\r\nx\r\n--b\r\nContent-Type: application/pdf; "
                 "name=\"old.pdf\"\r\nContent-Transfer-Encoding: base64\r\n"
                 "Content-Disposition: attachment; filename*=utf-8''%E2%82%AC.pdf\r\n\r\n"
                 "QQ==\r\n--b--\r\n",
         euro + ".pdf", csUTF8}, // a text part without a label says nothing either
        // A name in another charset reads as UTF-8 too, which the message then holds.
        {"part, Latin-1 name",
         Mixed + "Content-Type: text/plain\r\n\r\nx\r\n--b\r\nContent-Type: application/pdf\r\n"
                 "Content-Transfer-Encoding: base64\r\n"
                 "Content-Disposition: attachment; filename*=iso-8859-1''caf%E9%zz.pdf\r\n\r\n"
                 "QQ==\r\n--b--\r\n",
         "caf\u00e9%zz.pdf", csUTF8},
        // A name is a label: a B word that is not Base64 costs the file nothing.
        {"part, undecodable name",
         Mixed + "Content-Type: text/plain\r\n\r\nx\r\n--b\r\nContent-Type: application/pdf; "
                 "name=\"=?x?B?not Base64?=.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                 "QQ==\r\n--b--\r\n",
         "=?x?B?not Base64?=.pdf", csUSASCII},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto message = test::Parsed(c.text);
        // The checks below index item 0, so a wrong count has to stop here. ASSERT returns from
        // the whole test, which means that the remaining cases do not run either.
        ASSERT_EQ(message->Attachments().Count(), 1);
        EXPECT_EQ(message->Attachments().Items(0).FileName(), c.name);
        EXPECT_EQ(message->Attachments().Items(0).ContentType(), "application/pdf");
        EXPECT_EQ(test::Content(message->Attachments().Items(0)), "A");
        EXPECT_EQ(message->CharSet(), c.charSet);
    }
}

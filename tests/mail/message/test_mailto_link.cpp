/*
 * Pins down how ReadMailto turns a mailto: link into a TmsMailto: which link fields land in which
 * member, how escapes and line breaks come out, and what is dropped. Read fills a fresh TmsMailto
 * from one link. The tests of two links in a row and of a refused link call ReadMailto directly,
 * because it adds to the object it is given.
 */
#include "mail/message/mailto_link.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

TmsMailto Read(std::string_view Link) {
    TmsMailto fields;
    ReadMailto(Link, fields);
    return fields;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(ReadMailto, FillsEveryFieldOfAFullLink) {
    const TmsMailto m =
        Read("mailto:ann@example.org,bob@example.net?cc=carl@example.com&bcc=dora@example.com"
             "&subject=Caf%C3%A9%20plans&body=Hello%2C%0D%0Asee%20you.%0D%0A");
    EXPECT_EQ(m.To, (Lines{"ann@example.org", "bob@example.net"}));
    EXPECT_EQ(m.Cc, (Lines{"carl@example.com"}));
    EXPECT_EQ(m.Bcc, (Lines{"dora@example.com"}));
    EXPECT_EQ(m.Subject, "Caf\xc3\xa9 plans");
    EXPECT_EQ(m.Body, "Hello,\nsee you.\n");
    EXPECT_TRUE(m.Attachments.empty());
}

TEST(ReadMailto, ReadsNamesInAnyCaseAndIgnoresTheUnknown) {
    // "novalue" has no "=" and "=empty" has no name; both are passed over, and the Body field
    // after them is still read.
    const TmsMailto m = Read("MailTo:?TO=ann@example.org&Cc=bob@example.net,%20carl@example.com"
                             "&SUBJECT=Hi&X-Evil=1&From=boss@example.org&in-reply-to=%3Cx%3E"
                             "&novalue&=empty&Body=b");
    EXPECT_EQ(m.To, (Lines{"ann@example.org"}));
    EXPECT_EQ(m.Cc, (Lines{"bob@example.net", "carl@example.com"}));
    EXPECT_TRUE(m.Bcc.empty());
    EXPECT_EQ(m.Subject, "Hi");
    EXPECT_EQ(m.Body, "b");
}

TEST(ReadMailto, SplitsAddressesAtLiteralCommasOnly) {
    // The split comes before the decoding, so the %2C inside the quoted name parts nothing. Empty
    // pieces give no entry, and blanks around an address go.
    const TmsMailto m = Read("mailto:%22Lee%2C%20Ann%22@example.org,,%20bob@example.net%20,"
                             "?to=carl@example.com&to=dora@example.com");
    EXPECT_EQ(m.To, (Lines{"\"Lee, Ann\"@example.org", "bob@example.net", "carl@example.com",
                           "dora@example.com"}));
}

// A line break in a one-line field would begin a header line of its own.
TEST(ReadMailto, KeepsTheSubjectOnOneLineAndTheBodyBreaksAsLines) {
    // In the subject a CR LF pair or a tab becomes one blank. In the body %0D, %0A and the pair
    // %0D%0A each become one "\n", and %00 disappears.
    const TmsMailto m =
        Read("mailto:a@b.example%0D%0ABcc:%20x@y.example?subject=one%0D%0ABcc:%20x@y.example"
             "%09two&body=a%0Db%0Ac%0D%0A%0D%0Ad%00e");
    EXPECT_EQ(m.To, (Lines{"a@b.example Bcc: x@y.example"}));
    EXPECT_EQ(m.Subject, "one Bcc: x@y.example two");
    EXPECT_EQ(m.Body, "a\nb\nc\n\nde");
}

TEST(ReadMailto, KeepsTheFirstSubjectAndBodyAcrossFieldsAndLinks) {
    TmsMailto m;
    ReadMailto("mailto:ann@example.org?subject=first&subject=second&body=one&body=two", m);
    ReadMailto("mailto:bob@example.net?subject=third&body=three&cc=c@example.com", m);
    EXPECT_EQ(m.To, (Lines{"ann@example.org", "bob@example.net"}));
    EXPECT_EQ(m.Cc, (Lines{"c@example.com"}));
    EXPECT_EQ(m.Subject, "first");
    EXPECT_EQ(m.Body, "one");
}

TEST(ReadMailto, TakesLocalFilesFromAttachFieldsOnly) {
    // A file: URL is decoded twice: "c%2520d" becomes "c%20d" with the link and "c d" as a path. A
    // plain path is decoded once. Another host, another scheme, the drive path and the empty value
    // leave no entry.
    const TmsMailto m =
        Read("mailto:ann@example.org?attach=%2Ftmp%2Fa%20b.txt&ATTACHMENT=file:///tmp/c%2520d"
             "&attach=file://localhost/tmp/e&attach=file://far.example/tmp/f"
             "&attach=https://evil.example/x&attach=smb:share&attach=notes.txt"
             "&attach=C%3A%5Cx&attach=&attach=file:nohost");
    EXPECT_EQ(m.Attachments, (Lines{"/tmp/a b.txt", "/tmp/c d", "/tmp/e", "notes.txt", "nohost"}));
}

// The second decoding of a file: URL's path brings no zero byte or line break into the path.
TEST(ReadMailto, KeepsTheDecodedPathOfAFileUrlOnOneLine) {
    // In a path a decoded %00 becomes a blank, where the body drops it.
    const TmsMailto m = Read("mailto:?attach=file:///etc/passwd%2500.pdf"
                             "&attach=file://localhost/tmp/a%250D%250Ab%2509c&attach=%00x");
    EXPECT_EQ(m.Attachments, (Lines{"/etc/passwd .pdf", "/tmp/a b c", " x"}));
}

TEST(ReadMailto, StopsAtAFragmentAndReadsAnEmptyLink) {
    const TmsMailto m = Read("mailto:ann@example.org?subject=s#body=not");
    EXPECT_EQ(m.Subject, "s");
    EXPECT_EQ(m.Body, "");
    const TmsMailto empty = Read("mailto:");
    EXPECT_TRUE(empty.To.empty());
    EXPECT_EQ(empty.Subject, "");
}

TEST(ReadMailto, RefusesWhatIsNoMailtoLink) {
    EXPECT_TRUE(IsMailtoLink("MAILTO:x"));
    EXPECT_FALSE(IsMailtoLink("mailto"));
    TmsMailto m;
    test::ExpectError<EMailtoError>([&] { ReadMailto("https://example.org/", m); },
                                    "'https://example.org/' is not a mailto: link");
}

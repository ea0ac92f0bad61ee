// The multipart walk: body part, further parts, nested alternatives, invented names and the
// delimiter rules. Fixtures are named after what they show.
#include "mail/msmsg.h"
#include "mail/msutils.h"
#include "support/expect.h"
#include "support/parsed.h"

#include <gtest/gtest.h>

using namespace tarvo;
using test::Explained;
using test::Original;

TEST(Multipart, ReadsBodyAndParts) {
    const std::string all = test::AllBytes();
    // The line end before a delimiter is the delimiter's, not the part's.
    const test::TExpectedAttachment html = {"_alt.0", "text/html", "<p>Caf\xE9</p>",
                                            aeQuotedPrintable};
    const test::TExpectedAttachment pdf = {"x.pdf", "application/pdf", all, aeBase64};
    test::ExpectParsed({
        // The type the name gives wins over the declared one. The empty line before the
        // delimiter is the delimiter's.
        {"multipart-mixed-named-zip.eml",
         {"Body text"},
         {{"a.zip", "application/zip", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-mixed-disposition-filename.eml",
         {"Body text"},
         {{"a.zip", "application/zip", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-mixed-unnamed-part.eml",
         {"Body text"},
         {{"att.0", "application/x-thing", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-alternative-plain-html.eml", {"Plain text"}, {html}, "multipart/alternative"},
        {"multipart-alternative-unnamed-base64-first.eml",
         {},
         {{"_alt.0", "text/html", "<p>x</p>", aeBase64}},
         "multipart/alternative"},
        {"multipart-mixed-nested-alternative-pdf.eml",
         {"Plain text"},
         {html, pdf},
         "multipart/mixed"},
        {"multipart-mixed-nested-alternative-unnamed-pdf.eml",
         {"Plain text"},
         {html, {"att.1", "application/pdf", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-mixed-only-nested-alternative.eml",
         {"Plain text"},
         {html},
         "multipart/alternative"},
        // The parts after a nested alternative that holds only the body are still read.
        {"multipart-mixed-nested-alternative-only-body.eml",
         {"Plain text"},
         {pdf},
         "multipart/mixed"},
        {"multipart-nested-alternative-unclosed.eml",
         Explained("Cannot find closing boundary", {"Plain text"}),
         {html, Original("multipart-nested-alternative-unclosed.eml")},
         "multipart/mixed"},
        // Only Base64 keeps a first part out of the body.
        {"multipart-mixed-base64-first-part.eml",
         {},
         {pdf, {"att.1", "text/plain", "After the PDF", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-mixed-7bit-octet-first-part.eml",
         {"raw line"},
         {{"n.txt", "text/plain", "note", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-mixed-single-html-part.eml", {"<p>Only part</p>"}, {}, "text/html"},
        {"multipart-boundary-never-occurs.eml",
         Explained("Cannot find boundary"),
         {Original("multipart-boundary-never-occurs.eml")},
         "multipart/mixed"},
        // Blanks after a delimiter: text in the body part, a delimiter after a later part.
        {"multipart-delimiter-followed-by-blanks.eml",
         {"Body", "--b1  ", "still body"},
         {{"n.txt", "text/plain", "note", aeSevenBit}, {"m.txt", "text/plain", "more", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-7bit-empty-lines.eml",
         {"Body"},
         {{"e.dat", "", "a\r\n\r\nb", aeSevenBit}, {"f.dat", "", "\r\n", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-attachment-invalid-base64.eml",
         Explained("Error decoding the attachment", {"Body"}),
         {{"good.bin", "", all, aeBase64}, Original("multipart-attachment-invalid-base64.eml")},
         "multipart/mixed"},
        {"multipart-last-part-unclosed.eml",
         {"Body"},
         {{"cut.bin", "", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-body-part-unclosed.eml",
         Explained("Cannot find boundary", {"Body that never ends"}),
         {Original("multipart-body-part-unclosed.eml")},
         "multipart/mixed"},
        {"multipart-iso-2022-jp-base64-body.eml",
         {"\x1b$B$3$s\x1b(B", "line two"},
         {},
         "text/plain",
         meMIME,
         csISO2022jp},
    });
}

TEST(Multipart, PartLinesAreShortTexts) {
    // A 7-bit part's line with its CR LF stays within 255 characters.
    std::string text = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
                       "Content-Type: text/plain\n\nbody\n--b\n"
                       "Content-Type: application/x-y; name=\"lines.bin\"\n\n";
    for (const std::size_t length : {253, 254, 255, 300})
        text += std::string(length, 'a') + "\n";
    text += "--b--\n";
    const auto message = test::Parsed(text);
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)),
              std::string(253, 'a') + "\r\n" + std::string(254, 'a') + "\r" +
                  std::string(255, 'a') + std::string(255, 'a'));
}

TEST(Multipart, Base64FirstPartOfAMessageWithAttachmentsKeepsItsHeaders) {
    // The first part's header block is used once, whatever the message held before.
    const auto message = test::ParsedAfterAnAttachment("multipart-mixed-base64-first-part.eml");
    ASSERT_EQ(message->Attachments().Count(), 3);
    EXPECT_EQ(message->Attachments().Items(1).FileName(), "x.pdf");
    EXPECT_EQ(test::Content(message->Attachments().Items(1)), test::AllBytes());
    EXPECT_EQ(message->Attachments().Items(2).FileName(), "att.2");
}

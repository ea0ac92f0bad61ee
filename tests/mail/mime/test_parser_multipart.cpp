// The multipart walk: body part, further parts, nested alternatives, invented names and the
// delimiter rules. Fixtures are named after what they show.
#include "mail/message/message.h"
#include "mail/message/parameters.h"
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
        // The declared type wins over the one the name gives. The empty line before the
        // delimiter is the delimiter's.
        {"multipart-mixed-named-zip.eml",
         {"Body text"},
         {{"a.zip", "application/octet-stream", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-mixed-disposition-filename.eml",
         {"Body text"},
         {{"a.zip", "application/octet-stream", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-mixed-unnamed-part.eml",
         {"Body text"},
         {{"att.0", "application/x-thing", all, aeBase64}},
         "multipart/mixed"},
        {"multipart-alternative-plain-html.eml", {"Plain text"}, {html}, "multipart/alternative"},
        // Without a plain text part the first HTML part is the body.
        {"multipart-alternative-unnamed-base64-first.eml", {"<p>x</p>"}, {}, "text/html"},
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
        // The body is the first plain text part, wherever it stands; other parts are files.
        {"multipart-mixed-base64-first-part.eml", {"After the PDF"}, {pdf}, "multipart/mixed"},
        {"multipart-mixed-7bit-octet-first-part.eml",
         {},
         {{"att.0", "application/octet-stream", "raw line", aeSevenBit},
          {"n.txt", "text/plain", "note", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-mixed-single-html-part.eml", {"<p>Only part</p>"}, {}, "text/html"},
        {"multipart-boundary-never-occurs.eml",
         Explained("Cannot find boundary"),
         {Original("multipart-boundary-never-occurs.eml")},
         "multipart/mixed"},
        // Blanks after a delimiter are transport padding: it is a delimiter wherever it stands.
        // The part after it has no header block, so its first line is its text.
        {"multipart-delimiter-followed-by-blanks.eml",
         {"Body"},
         {{"att.0", "text/plain", "still body", aeSevenBit},
          {"n.txt", "text/plain", "note", aeSevenBit},
          {"m.txt", "text/plain", "more", aeSevenBit}},
         "multipart/mixed"},
        {"multipart-7bit-empty-lines.eml",
         {"Body"},
         {{"e.dat", "", "a\r\n\r\nb", aeSevenBit}, {"f.dat", "", "\r\n", aeSevenBit}},
         "multipart/mixed"},
        // A character outside the Base64 alphabet is passed over; the group runs on without it.
        {"multipart-attachment-invalid-base64.eml",
         {"Body"},
         {{"good.bin", "", all, aeBase64}, {"bad.bin", "", "ABCA@", aeBase64}},
         "multipart/mixed"},
        {"multipart-last-part-unclosed.eml",
         {"Body"},
         {{"cut.bin", "", all, aeBase64}},
         "multipart/mixed"},
        // A name gives the type only where the part declares none; an unnamed part without a
        // type is plain text.
        {"multipart-declared-types.eml",
         {"Body text"},
         {{"signature.asc", "application/pgp-signature", "-----BEGIN PGP SIGNATURE-----",
           aeSevenBit},
          {"Fwd: lunch", "message/rfc822", "Subject: lunch\r\n\r\nAt noon?", aeSevenBit},
          {"a.pdf", "application/octet-stream", "PDF", aeSevenBit},
          {"att.3", "application/pdf", "PDF", aeSevenBit},
          {"b.pdf", "application/pdf", "PDF", aeSevenBit}},
         "multipart/mixed"},
        // A named plain text meant to be shown is the body when none came before; an empty one
        // is an empty file.
        {"multipart-inline-named-text-body.eml",
         {"Notes are the body"},
         {{"second.txt", "text/plain", "second", aeSevenBit}},
         "multipart/mixed",
         meMIME,
         csUTF8},
        {"multipart-inline-named-empty-text.eml",
         {"Body after the empty file"},
         {{"empty.txt", "text/plain", "", aeSevenBit}},
         "multipart/mixed"},
        // Without MIME-Version a multipart type still means MIME.
        {"multipart-without-mime-version.eml",
         {"Body text"},
         {{"a.pdf", "application/pdf", "PDF", aeBase64}},
         "multipart/mixed"},
        // Content-Disposition's filename wins; quoted-pairs, encoded words inside the quotes
        // and extended names in any charset read as UTF-8.
        {"multipart-file-names.eml",
         {"Body text"},
         {{"disp.txt", "text/plain", "1", aeSevenBit},
          {"R\u00e9sum\u00e9.pdf", "application/pdf", "2", aeSevenBit},
          {"a\"b.txt", "text/plain", "3", aeSevenBit},
          {"\u041f\u0440\u0438\u0432\u0435\u0442.txt", "text/plain", "4", aeSevenBit}},
         "multipart/mixed",
         meMIME,
         csUTF8},
        // A text that ends inside its body part still gives the body, and nothing else.
        {"multipart-body-part-unclosed.eml", {"Body that never ends"}, {}, "text/plain"},
        {"multipart-iso-2022-jp-base64-body.eml",
         {"\u3053\u3093", "line two"},
         {},
         "text/plain",
         meMIME,
         csUTF8},
    });
}

TEST(Multipart, PartLinesStayWhole) {
    // 7-bit lines of any length, also longer than the line reader's block.
    std::string text = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
                       "Content-Type: text/plain\n\n" +
                       std::string(300, 'b') +
                       "\n--b\n"
                       "Content-Type: application/x-y; name=\"lines.bin\"\n\n";
    std::string expected;
    for (const std::size_t length : {254, 255, 256, 300, 40000}) {
        text += std::string(length, 'a') + "\n";
        expected += std::string(length, 'a') + "\r\n";
    }
    expected.resize(expected.size() - 2); // the last line end is the delimiter's
    text += "--b--\n";
    const auto message = test::Parsed(text);
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{std::string(300, 'b')});
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), expected);
}

TEST(Multipart, ZeroBytesInAnEightBitPartAreKeptWithWhatFollows) {
    // Binary-ish 8-bit data may hold zero bytes; neither they nor the parts after them in the
    // reader's block may go.
    const std::string data = std::string("a\0b\r\n", 5) + std::string(3, '\0') + "\r\nend";
    const std::string text = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
                             "--b\nContent-Type: text/plain\n\nBody\n"
                             "--b\nContent-Type: application/x-y; name=\"zeros.bin\"\n"
                             "Content-Transfer-Encoding: 8bit\n\n" +
                             data +
                             "\n--b\nContent-Type: application/x-y; name=\"after.txt\"\n\n"
                             "after\n--b--\n";
    const auto message = test::Parsed(text);
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"Body"});
    ASSERT_EQ(message->Attachments().Count(), 2);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), data);
    EXPECT_EQ(message->Attachments().Items(1).FileName(), "after.txt");
    EXPECT_EQ(test::Content(message->Attachments().Items(1)), "after");
}

TEST(Multipart, Base64FirstPartOfAMessageWithAttachmentsKeepsItsHeaders) {
    // The first part's header block is used once, whatever the message held before.
    const auto message = test::ParsedAfterAnAttachment("multipart-mixed-base64-first-part.eml");
    ASSERT_EQ(message->Attachments().Count(), 2);
    EXPECT_EQ(message->Attachments().Items(1).FileName(), "x.pdf");
    EXPECT_EQ(test::Content(message->Attachments().Items(1)), test::AllBytes());
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"After the PDF"});
}

TEST(Multipart, DelimitersAreWholeLinesWithTransportPadding) {
    // The boundary "A": "--AB" is text, "--A" with blanks and tabs after it is a delimiter.
    const auto message =
        test::Parsed("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=A\n\n"
                     "--A \t\nContent-Type: text/plain\n\nbody\n--AB\nmore\n--A\t\n"
                     "Content-Type: text/plain; name=n.txt\n\nnote\n--A-- \n");
    EXPECT_EQ(message->Body().Lines(), (std::vector<std::string>{"body", "--AB", "more"}));
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), "note");
    EXPECT_TRUE(message->Defects().empty());
}

TEST(Multipart, AnyDepthOfNesting) {
    // Ten thousand levels, each with its own boundary, around a text and a file.
    constexpr int Levels = 10000;
    std::string text = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b0\"\n\n";
    for (int i = 0; i < Levels; ++i)
        text += "--b" + std::to_string(i) + "\nContent-Type: multipart/" +
                (i % 2 == 0 ? "mixed" : "related") + "; boundary*=''b" + std::to_string(i + 1) +
                "\n\n";
    text += "--b" + std::to_string(Levels) + "\nContent-Type: text/plain\n\ndeep\n--b" +
            std::to_string(Levels) +
            "\nContent-Type: image/png; name=\"i.png\"\n"
            "Content-Transfer-Encoding: base64\n\nAAEC\n";
    for (int i = Levels; i >= 0; --i)
        text += "--b" + std::to_string(i) + "--\n";
    const auto message = test::Parsed(text);
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"deep"});
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), std::string("\0\1\2", 3));
    EXPECT_TRUE(message->Defects().empty());
}

TEST(Multipart, RecordsWhatItRecoveredFrom) {
    const struct {
        std::string text;
        std::vector<TmsDefect> defects;
        int attachments;
    } cases[] = {
        // An inner multipart never closed: the outer delimiter ends it.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n\n--o\n"
         "Content-Type: multipart/alternative; boundary=i\n\n--i\nContent-Type: text/plain\n\n"
         "text\n--i\nContent-Type: text/html\n\n<p>x</p>\n--o\n"
         "Content-Type: application/pdf; name=a.pdf\n\nPDF\n--o--\n",
         {{"boundary-not-closed", "--i"}},
         2},
        // The text ends inside a later part.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n\n--o\n\nbody\n--o\n"
         "Content-Type: application/pdf; name=a.pdf\n\nPDF\n",
         {{"truncated-part", "a.pdf"}, {"boundary-not-closed", "--o"}},
         1},
        // A part without its empty line after the header block.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n\n--o\n"
         "Content-Type: text/plain\nbody without a header end\n--o--\n",
         {{"missing-header-end", "body without a header end"}},
         0},
        // Words that do not decode stay as written, and are listed.
        {"Subject: =?UTF-8?Q?b?= =?x?B?***?=\nFrom: =?x?Y?z?= <a@x>\n\nbody\n",
         {{"undecodable-word", "From: =?x?Y?z?= <a@x>"},
          {"undecodable-word", "Subject: =?UTF-8?Q?b?= =?x?B?***?="}},
         0},
        // The text ends inside the body part: the body stands, the multipart is noted.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n\n--o\n\nbody\n",
         {{"boundary-not-closed", "--o"}},
         0},
        // A line of blanks ends a header block, the message's or a part's.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n \n--o\n"
         "Content-Type: text/plain\n\t\nbody\n--o--\n",
         {{"header-end-with-blanks", "a line of blanks ends the header block"},
          {"header-end-with-blanks", "a line of blanks ends the header block"}},
         0},
        {"Content-Type: multipart/mixed; boundary=o\n\n--o\n\nbody\n--o--\n",
         {{"missing-mime-version", "multipart/mixed"}},
         0},
        // The boundary never occurs: the original is kept, as before.
        {"MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=o\n\nno parts\n",
         {{"boundary-not-found", "Cannot find boundary"}},
         1},
    };
    for (const auto& c : cases) {
        const auto message = test::Parsed(c.text);
        EXPECT_EQ(message->Defects(), c.defects) << c.text;
        EXPECT_EQ(message->Attachments().Count(), c.attachments) << c.text;
    }
}

TEST(Multipart, AHugeHeaderLineCostsOnlyItself) {
    const std::string huge(3 << 20, 'x');
    const auto message = test::Parsed("X-Huge: " + huge +
                                      "\nSubject: kept\nMIME-Version: 1.0\n"
                                      "Content-Type: text/plain\n\nbody\n");
    EXPECT_EQ(message->Subject(), "kept");
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"body"});
    ASSERT_EQ(message->Defects().size(), 1u);
    EXPECT_EQ(message->Defects()[0].Kind, "header-line-too-long");
    EXPECT_EQ(message->Headers().Count(), 3);
}

// Past the first 100,000 parts the rest are counted, not kept: leaves and whole nested
// multiparts alike, and a text part among them is no body.
TEST(Multipart, PartsPastTheLimitAreCountedNotKept) {
    constexpr int Past = 3;
    std::string text = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n";
    text.reserve(100 * 8 + 6 * 100000);
    for (int i = 0; i < 100000 - 1; ++i)
        text += "--b\n\n";
    text += "--b\nContent-Type: application/pdf; name=last.pdf\n\nPDF\n";
    text += "--b\nContent-Type: text/plain\n\nnot the body\n";
    text += "--b\nContent-Type: multipart/mixed; boundary=i\n\n--i\n\ninner\n--i--\n";
    text += "--b\n\n--b--\n";
    const auto message = test::Parsed(text);
    ASSERT_EQ(message->Attachments().Count(), 100000 - 1); // the first is the (empty) body
    EXPECT_EQ(message->Attachments().Items(100000 - 2).FileName(), "last.pdf");
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{""});
    EXPECT_EQ(message->Defects(),
              (std::vector<TmsDefect>{{"too-many-parts", std::to_string(Past) +
                                                             " parts after the first 100000 "
                                                             "left out"}}));
}

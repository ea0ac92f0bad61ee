// The parser on plain and single-part messages, its recovery and the errors that reach the
// caller. Fixtures are named after what they show.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/message/message.h"
#include "mail/mime/composer_parser.h"
#include "platform/exceptions.h"
#include "support/expect.h"
#include "support/message_shapes.h"
#include "support/parsed.h"

#include <gtest/gtest.h>

using namespace tarvo;
using test::Explained;
using test::Original;

namespace {

const std::string UUText = "Hello, UU world!\nSecond line of the file.\n";

} // namespace

TEST(Parser, ReadsPlainAndSinglePartMessages) {
    const std::string all = test::AllBytes();
    test::ExpectParsed({
        {"plain-without-mime.eml", {"First line", "", "  indented line"}, {}, "text/plain"},
        {"mime-version-with-comment.eml", {"<p>Hi</p>"}, {}, "text/html"},
        {"mime-version-2-is-plain.eml", {"<p>Hi</p>"}, {}, "text/plain"},
        // The text around and between UU blocks stays in the body.
        {"uu-block-in-plain-text.eml",
         {"See the file.", "Text after the block."},
         {{"a.txt", "text/plain", UUText, aeQuotedPrintable}},
         "",
         meUU},
        {"uu-two-blocks-second-unnamed.eml",
         {"Two files.", "between the blocks"},
         {{"a.txt", "text/plain", UUText, aeQuotedPrintable}, {"att.1", "", "Cat", aeBase64}},
         "",
         meUU},
        {"uu-block-without-end.eml", {}, {{"a.txt", "", UUText, aeQuotedPrintable}}, "", meUU},
        {"uu-line-invalid-character.eml",
         Explained("Error decoding the attachment"),
         {Original("uu-line-invalid-character.eml")},
         "multipart/mixed"},
        {"single-part-pdf-base64-final-dot.eml",
         {},
         {{"x.pdf", "application/pdf", all, aeBase64}},
         "application/pdf"},
        {"single-part-named-text.eml",
         {},
         {{"notes.txt", "text/plain", "Notes = x\r\nsoftbreak\r\n", aeQuotedPrintable}},
         "text/plain"},
        {"single-part-cc-mail-name.eml", {"Body from cc:Mail"}, {}, "text/plain"},
        {"single-part-disposition-filename.eml",
         {},
         {{"a.gif", "image/gif", all, aeBase64}},
         "image/gif"},
        {"single-part-unnamed-7bit.eml",
         {},
         {{"att.0", "application/octet-stream", "line one\r\n\r\nline three\r\n", aeSevenBit}},
         "application/octet-stream"},
        {"single-part-x-uuencode.eml",
         {},
         {{"a.bin", "application/octet-stream", UUText, aeBase64}},
         "application/octet-stream"},
        {"v-mailsystem-multipart.eml",
         {"--b1", "Content-Type: text/plain", "", "Text", "--b1--"},
         {},
         "text/plain"},
        // Text in any charset reads as UTF-8; the charset then says what the body holds.
        {"text-html-quoted-printable.eml",
         {"<p>Caf\u00e9 au lait</p>"},
         {},
         "text/html",
         meMIME,
         csUTF8},
        {"text-autoconverted-quoted-printable.eml", {"Price = 5 euro"}, {}, "text/plain"},
        {"text-with-uu-block.eml",
         {"See the file."},
         {{"a.txt", "text/plain", UUText, aeQuotedPrintable}},
         "",
         meUU},
        {"text-base64.eml", {"Line one", "Line two"}, {}, "text/plain"},
        // A line of blanks where the empty line belongs still ends the header block.
        {"header-end-line-of-blanks.eml", {"Body line"}, {}, "text/plain"},
        // Characters outside the Base64 alphabet are ignored.
        {"text-base64-line-with-blank.eml", {"Line one", "Line"}, {}, "text/plain"},
        // The end marker's bytes inside the header block cannot be told from the end.
        {"header-with-end-marker-line.eml",
         Explained("Unable to retrieve headers"),
         {Original("header-with-end-marker-line.eml")},
         "multipart/mixed"},
    });
}

TEST(Parser, TakesTheHeaderFields) {
    const auto message = test::Parsed(test::Fixture("uu-block-in-plain-text.eml"));
    EXPECT_EQ(message->Sender().Name(), "Ann Lee");
    EXPECT_EQ(message->Sender().Address(), "ann@example.com");
    ASSERT_EQ(message->Recipients().Count(), 1);
    EXPECT_EQ(message->Recipients().Items(0).Address(), "bob@example.com");
    EXPECT_EQ(message->Subject(), "Test");
    EXPECT_EQ(message->Headers().Count(), 3);

    // The mailer's multipart type is ignored for reading, but the message keeps the field.
    const auto plain = test::Parsed(test::Fixture("v-mailsystem-multipart.eml"));
    EXPECT_EQ(GetHeaderValue(plain->Headers(), "Content-Type"), "multipart/mixed; boundary=\"b1\"");
}

TEST(Parser, HeaderErrorsLeaveTheMessageHeadersAsTheyWere) {
    // A broken address is read as far as it goes; the rest of the message still comes.
    TmsMessage message;
    TMemoryStream stream;
    stream.WriteString("To: <a@x>, broken <b\nX-After: 2\n\nbody\n");
    message.LoadFromStream(stream);
    EXPECT_EQ(message.Headers().Lines(),
              (std::vector<std::string>{"To: <a@x>, broken <b", "X-After: 2"}));
    EXPECT_EQ(message.Recipients().Count(), 2);

    const auto marked = test::Parsed(test::Fixture("header-with-end-marker-line.eml"));
    EXPECT_TRUE(marked->Headers().Empty());
    EXPECT_EQ(marked->Sender().Address(), "");
}

TEST(Parser, UUTextInAMimeTextListsEveryAddressOnce) {
    const auto message = test::Parsed(test::Fixture("text-with-uu-block.eml"));
    ASSERT_EQ(message->Recipients().Count(), 2);
    EXPECT_EQ(message->Recipients().Items(0).Address(), "bob@example.com");
    EXPECT_EQ(message->Recipients().Items(1).Address(), "cy@example.com");
    ASSERT_EQ(message->CC().Count(), 1);
    ASSERT_EQ(message->BCC().Count(), 1);
    // The message keeps the MIME fields it received.
    EXPECT_EQ(GetHeaderValue(message->Headers(), "Content-Type"), "text/plain");
}

// A quoted-printable paragraph of any length, soft-broken or as one encoded line, after lines
// decoded already or not: the body reads it whole, as the only part and as a multipart's body.
TEST(Parser, AQuotedPrintableBodyParagraphOfAnyLengthReadsWhole) {
    const std::string paragraph(70000, 'x');
    std::string softBroken;
    for (std::size_t i = 0; i < paragraph.size(); i += 200)
        softBroken += paragraph.substr(i, 200) + "=\n";
    const std::string header = "Content-Type: text/plain\nContent-Transfer-Encoding: "
                               "quoted-printable\n\n";
    for (const int before : {0, 5000}) {
        for (const std::string& encoded : {softBroken + "\n", paragraph + "\n"}) {
            for (const bool multipart : {false, true}) {
                SCOPED_TRACE(std::to_string(before) + (multipart ? " multipart" : " text") +
                             (encoded.size() > paragraph.size() + 1 ? " soft" : " one line"));
                std::string body;
                for (int i = 0; i < before; ++i)
                    body += "a=3Db\n";
                body += encoded + "end\n";
                const std::string text =
                    multipart ? "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=B\n\n"
                                "--B\n" +
                                    header + body + "--B--\n"
                              : "MIME-Version: 1.0\n" + header + body;
                const auto message = test::Parsed(text);
                ASSERT_EQ(message->Body().Count(), before + 2);
                EXPECT_EQ(message->Body()[before], paragraph);
                EXPECT_EQ(message->Body()[before + 1], "end");
                EXPECT_EQ(message->Body()[0], before > 0 ? "a=b" : paragraph);
            }
        }
    }
}

// A long quoted-printable body is decoded a run of lines at a time: with soft-broken paragraphs
// where a run would end, and with line ends of either kind, it reads as the whole text decoded
// at once.
TEST(Parser, ALongQuotedPrintableBodyReadsAsTheWholeTextDecoded) {
    TStringList encoded;
    for (int i = 0; i < 10000; ++i) {
        if (i % 997 < 3) // soft-broken paragraphs, some around the runs' edges
            encoded.Add("soft " + std::to_string(i) + "=");
        else if (i % 5 == 0)
            encoded.Add("");
        else
            encoded.Add("line " + std::to_string(i) + " a=3Db=09tab");
    }
    for (int i = 4090; i < 4110; ++i)
        encoded.Put(i, "across " + std::to_string(i) + "=");
    TMemoryStream decoded;
    TQuotedPrintable(decoded, encoded).Decode();
    TStringList expected;
    expected.SetText(decoded.Bytes());
    for (const std::string_view end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        std::string lines;
        for (const std::string_view line : encoded)
            lines.append(line).append(end);
        const std::string headers = "Content-Type: text/plain\r\n"
                                    "Content-Transfer-Encoding: quoted-printable\r\n";
        const std::string single = "MIME-Version: 1.0\r\n" + headers + "\r\n" + lines;
        EXPECT_EQ(test::Parsed(single)->Body().Lines(), expected.Lines());
        const std::string multi = test::MultipartMessage(test::Part(headers, lines));
        EXPECT_EQ(test::Parsed(multi)->Body().Lines(), expected.Lines());
    }
}

TEST(Parser, ReadsTheWholeStreamWhateverItsPosition) {
    TMemoryStream stream;
    stream.WriteString(test::Fixture("plain-without-mime.eml"));
    // The stream is left at its end, as after writing.
    TmsMessage message;
    message.LoadFromStream(stream);
    EXPECT_EQ(message.Subject(), "Test");
    EXPECT_EQ(message.Body().Count(), 3);
}

TEST(Parser, InventedNamesCountTheAttachmentsAlreadyThere) {
    const auto message = test::ParsedAfterAnAttachment("single-part-unnamed-7bit.eml");
    ASSERT_EQ(message->Attachments().Count(), 2);
    EXPECT_EQ(message->Attachments().Items(1).FileName(), "att.1");
}

TEST(Parser, ArticleTakesItsNewsFields) {
    const std::string text = "Path: news!relay\nFrom: Ann <ann@x>\nNewsgroups: a.b\n"
                             "Message-ID: <1@x>\nSubject: Post\n\nText\n.\n";
    const auto article = test::Parsed<TmsArticle>(text);
    EXPECT_EQ(article->Path, "news!relay");
    EXPECT_EQ(article->NewsGroups(), "a.b");
    EXPECT_EQ(article->MessageID, "<1@x>");
    EXPECT_EQ(article->Sender().Address(), "ann@x");
    EXPECT_EQ(article->Body().Lines(), std::vector<std::string>{"Text"});
}

TEST(Parser, DecoderRefusesAnotherKindOfMessage) {
    TMemoryStream stream;
    stream.WriteString("Subject: x\n\nbody\n");
    TmsArticle article;
    TmsMessageDecoder messageDecoder(stream);
    messageDecoder.FMessage = &article;
    test::ExpectError<EInvalidCast>([&] { messageDecoder.Parse(); }, "Invalid class typecast");

    TmsMessage message;
    TmsArticleDecoder articleDecoder(stream);
    articleDecoder.FMessage = &message;
    test::ExpectError<EInvalidCast>([&] { articleDecoder.Parse(); }, "Invalid class typecast");
}

TEST(Parser, SinglePartSevenBitLinesStayWhole) {
    const std::string line(300, 'z');
    const auto message =
        test::Parsed("MIME-Version: 1.0\nContent-Type: application/x-y\n\n" + line + "\n");
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), line + "\r\n");
}

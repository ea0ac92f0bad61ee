// The header block: sender, address lists, receipt, priority, the caller's own lines, subject;
// name quoting and the line-break check.
#include "mail/core/errors.h"
#include "mail/mime/composer_parser.h"
#include "platform/exceptions.h"
#include "support/composed.h"
#include "support/expect.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

using TLines = std::vector<std::string>;

// The text is eight bytes: ESC $ B switches to the two-byte set, "$3" is one character, ESC ( B
// switches back to ASCII.
const std::string JisText = "\x1b$B$3\x1b(B"; // ISO-2022-JP text: it begins with ESC
// Base64 of the eight bytes of JisText: 3 + 3 + 2, hence the single "=" of padding before "?=".
// The two constants have to change together.
const std::string JisWord = "=?ISO-2022-JP?B?GyRCJDMbKEI=?=";

// Takes the base class, so that messages and articles share it. The expected blocks spell the
// address out, so a change here reaches the From and receipt lines of the tables.
void Sender(TmsCustomMessage& Message, const std::string& Name = "Ann Lee") {
    Message.Sender().SetName(Name);
    Message.Sender().SetAddress("ann@example.com");
}

// Header lines of a message without body and attachments, then the empty text part.
TLines WithEmptyText(TLines Header) {
    // The last entry is the blank line that ends the header. With an empty body no line follows
    // it.
    Header.insert(Header.end(), {"Content-Type: text/plain; charset=\"us-ascii\"",
                                 "Content-Transfer-Encoding: 7bit", ""});
    return Header;
}

// Expected holds the whole composed text, not an excerpt: one line too many or out of order fails
// the case.
struct THeaderCase {
    const char* Name;
    std::function<void(TmsMessage&)> SetUp;
    TLines Expected;
};

// The expected lines fix the order of the fields: From, To, CC, receipt, priority, the caller's
// lines, Subject, Mime-Version. Names start after ten characters ("From:" and five blanks). An
// address without a name has one blank more before its "<", because the blank that would follow
// the name stays.
const THeaderCase HeaderCases[] = {
    {"sender, two recipients, the caller's lines, subject",
     [](TmsMessage& m) {
         // The second recipient goes on a line of its own, indented by ten blanks, and the comma
         // stays at the end of the first.
         m.Recipients().Add("bob@example.com", "Bob");
         m.Recipients().Add("carol@example.com", "Carol");
         m.Headers().Add("X-Organization: Brevik");
         m.Headers().Add("X-Mailer: Tarvo 1.21.win32");
         m.SetSubject("Report");
     },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "To:       Bob <bob@example.com>,",
                    "          Carol <carol@example.com>", "X-Organization: Brevik",
                    "X-Mailer: Tarvo 1.21.win32", "Subject: Report", "Mime-Version: 1.0"})},
    {"receipt, then high priority, after the address lists",
     [](TmsMessage& m) {
         m.Recipients().Add("bob@example.com", "");
         m.CC().Add("cc@example.com", "");
         // The receipt has no address of its own: both receipt lines repeat the sender's, without
         // the name.
         m.SetReturnReceipt(true);
         // High priority is written as 1 and low as 5. A message whose priority is left alone gets
         // no X-Priority line, as the other cases show.
         m.SetPriority(ptHigh);
         m.Headers().Add("X-Mailer: Tarvo");
     },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "To:        <bob@example.com>",
                    "CC:        <cc@example.com>", "Return-Receipt-To: <ann@example.com>",
                    "Disposition-Notification-To: <ann@example.com>", "X-Priority: 1",
                    "X-Mailer: Tarvo", "Mime-Version: 1.0"})},
    {"low priority", [](TmsMessage& m) { m.SetPriority(ptLow); },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "X-Priority: 5", "Mime-Version: 1.0"})},
    {"blind copies stay out of the text",
     [](TmsMessage& m) {
         m.BCC().Add("hidden@example.com", "Hidden");
         m.SetSubject("Hi");
     },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "Subject: Hi", "Mime-Version: 1.0"})},
    {"addresses without names fold one a line",
     [](TmsMessage& m) {
         // Three addresses show that the comma follows each one but the last.
         for (const char* address : {"a@x", "b@x", "c@x"})
             m.CC().Add(address, "");
     },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "CC:        <a@x>,", "           <b@x>,",
                    "           <c@x>", "Mime-Version: 1.0"})},
    {"standard fields in Headers give way to the message's own",
     [](TmsMessage& m) {
         // The folded line "\tcontinued" goes together with its To field. Of the two Subject lines
         // just the first is taken out, so "Subject: second" stays, ahead of the message's own
         // subject.
         m.SetHeaders({"Subject: old", "Mime-Version: 1.0", "X-Keep: 1", "To: someone",
                       "\tcontinued", "Subject: second", "Content-Type: text/html"});
         m.SetSubject("Hello");
     },
     WithEmptyText({"From:     Ann Lee <ann@example.com>", "X-Keep: 1", "Subject: second",
                    "Subject: Hello", "Mime-Version: 1.0"})},
    {"an empty sender", [](TmsMessage& m) { m.Sender().Clear(); },
     WithEmptyText({"From:      <>", "Mime-Version: 1.0"})},
    {"the sender's name is prepared as the recipients' are",
     [](TmsMessage& m) { m.Sender().SetName("Lee, Ann"); },
     WithEmptyText({"From:     \"Lee, Ann\" <ann@example.com>", "Mime-Version: 1.0"})},
    {"ISO-2022-JP in MIME: subject and names become encoded words",
     [](TmsMessage& m) {
         // The character set also changes the label of the text part, so the expected lines are
         // written out here instead of coming from WithEmptyText. The sender's ASCII name stays as
         // it is.
         m.SetCharSet(csISO2022jp);
         m.Recipients().Add("bob@example.com", JisText);
         m.SetSubject(JisText);
     },
     {"From:     Ann Lee <ann@example.com>", "To:       " + JisWord + " <bob@example.com>",
      "Subject: " + JisWord, "Mime-Version: 1.0",
      "Content-Type: text/plain; charset=\"iso-2022-jp\"", "Content-Transfer-Encoding: 7bit", ""}},
    {"UU: no encoded words, no Mime-Version",
     [](TmsMessage& m) {
         m.SetCharSet(csISO2022jp);
         // With UU the subject keeps its raw escape bytes, and the blank line follows it directly:
         // there are no content lines for WithEmptyText to add.
         m.SetEncoding(meUU);
         m.SetSubject(JisText);
     },
     {"From:     Ann Lee <ann@example.com>", "Subject: " + JisText, ""}},
    // Long lines are not cut: they fold at a blank, and stay long where there is none.
    {"long lines fold at blanks",
     [](TmsMessage& m) {
         // The fold comes before the blank, which then opens the continuation line: "From:     Ann
         // Lee" and " <sss...". The blank straight after a field's colon is not used, so the two
         // receipt lines stay whole at more than 250 characters.
         m.Sender().SetAddress(std::string(250, 's') + "@x");
         m.Recipients().Add(std::string(200, 'a') + "@x", std::string(200, 'N'));
         m.SetReturnReceipt(true);
     },
     WithEmptyText({"From:     Ann Lee", " <" + std::string(250, 's') + "@x>",
                    "To:       " + std::string(200, 'N'), " <" + std::string(200, 'a') + "@x>",
                    "Return-Receipt-To: <" + std::string(250, 's') + "@x>",
                    "Disposition-Notification-To: <" + std::string(250, 's') + "@x>",
                    "Mime-Version: 1.0"})},
};

} // namespace

// A case needs a fresh message, because composing can take lines out of Headers for good, as the
// next test shows.
TEST(ComposerHeader, EachSetUpWritesItsHeaderBlock) {
    for (const THeaderCase& c : HeaderCases) {
        SCOPED_TRACE(c.Name);
        TmsMessage message;
        Sender(message);
        // Runs after Sender, so that a case can replace or clear the default sender.
        c.SetUp(message);
        EXPECT_EQ(test::ComposedLines(test::Composed(message)), c.Expected);
    }
}

// Composing changes the message itself: fields that the composer writes or keeps out are deleted
// from its Headers list. The folded line after "BCC: x" goes with it, and X-Keep alone is left.
TEST(ComposerHeader, RemovedFieldsLeaveTheMessageForGood) {
    TmsMessage message;
    Sender(message);
    message.SetHeaders({"From: old", "X-Keep: 1", "BCC: x", " folded", "X-Encoding: y",
                        "Content-Transfer-Encoding: z", "Return-Receipt-To: w", "CC: v"});
    // The text is not looked at; the call is made for what it does to Headers.
    test::Composed(message);
    EXPECT_EQ(message.Headers(), TStringList({"X-Keep: 1"}));
}

TEST(ComposerHeader, NamesWithSpecialCharactersAreQuoted) {
    const auto written = [](std::string_view name) {
        TmsMessage message;
        Sender(message);
        message.Recipients().Add("b@x", name);
        const TLines lines = test::ComposedLines(test::Composed(message));
        // "To:" and its padding before the name, " <b@x>" after it.
        return lines.at(1).substr(10, lines.at(1).size() - 16);
    };
    // A name with special characters is put in quotes, with "\" and the quote character escaped
    // inside. A name that already is one complete quoted string passes unchanged. The name "a\"
    // with its outer quotes is not complete, since its last quote is escaped, so it is quoted as a
    // whole; so is "Lee", Ann, whose quotes close early. The ISO-2022-JP name stays unquoted
    // although it holds "(" bytes.
    test::ExpectMappings(written, {
                                      {"Ann Lee", "Ann Lee"},
                                      {"Dr. Who", "\"Dr. Who\""},
                                      {"Lee, Ann", "\"Lee, Ann\""},
                                      {"x <y>", "\"x <y>\""},
                                      {"(c) [d]: e; f@g", "\"(c) [d]: e; f@g\""},
                                      {"a\\b", "\"a\\\\b\""},
                                      {"Dr. \"Who\"", "\"Dr. \\\"Who\\\"\""},
                                      {"\"Lee, Ann\"", "\"Lee, Ann\""},
                                      {"\"a\\\"b, c\"", "\"a\\\"b, c\""},
                                      {"\"a\\\"", "\"\\\"a\\\\\\\"\""},
                                      {"\"Lee\", Ann", "\"\\\"Lee\\\", Ann\""},
                                      // Unquoted, a reader would drop the quotes.
                                      {"Ann \"Nan\" Lee", "\"Ann \\\"Nan\\\" Lee\""},
                                      {"\x1b$B(\x1b(B", "\x1b$B(\x1b(B"},
                                  });
}

TEST(ComposerHeader, ArticleHeaderBlock) {
    TmsArticle article;
    Sender(article, "Lee, Ann");
    article.SetNewsGroups("comp.mail.misc");
    // The Newsgroups line among the caller's lines is not removed: it follows the article's own.
    // An article's subject also has two blanks after the colon, where a message's has one.
    article.SetHeaders({"X-A: 1", "Newsgroups: from Headers"});
    article.SetSubject("Hello");
    EXPECT_EQ(test::ComposedLines(test::Composed(article)),
              WithEmptyText({"From:     \"Lee, Ann\" <ann@example.com>",
                             "Newsgroups: comp.mail.misc", "X-A: 1", "Newsgroups: from Headers",
                             "Subject:  Hello", "Mime-Version: 1.0"}));

    // Without groups the Newsgroups field is still written, with an empty value, while an empty
    // subject gives no line.
    TmsArticle bare;
    Sender(bare);
    EXPECT_EQ(test::ComposedLines(test::Composed(bare)),
              WithEmptyText(
                  {"From:     Ann Lee <ann@example.com>", "Newsgroups: ", "Mime-Version: 1.0"}));
}

TEST(ComposerHeader, LineBreakInAOneLineValueFailsBeforeAnythingIsWritten) {
    const test::TempDir dir;
    // CR alone, LF alone and CRLF each count as a break. The last two set-ups put it into an
    // attachment's values, which are written later than the message header; the empty stream shows
    // that they too are checked before the first write.
    const std::function<void(TmsMessage&)> setUps[] = {
        [](TmsMessage& m) { m.Sender().SetName("Ann\r\nBcc: x@y"); },
        [](TmsMessage& m) { m.Sender().SetAddress("ann@x>\nBcc: <x@y"); },
        [](TmsMessage& m) { m.Recipients().Add("b@x", "Bob\rX: y"); },
        [](TmsMessage& m) { m.Recipients().Add("b@x\n", ""); },
        [](TmsMessage& m) { m.CC().Add("c@x", "\nCC"); },
        [](TmsMessage& m) { m.SetSubject("Hi\r\n\r\nfake body"); },
        [](TmsMessage& m) { m.Headers().Add("X-A: 1\nBcc: x@y"); },
        [&](TmsMessage& m) { test::Attach(m, dir, "a\nContent-Type: text", "x"); },
        [](TmsMessage& m) {
            m.Body().Add("x");
            // The list takes over the item, so its type is set through Items(0) afterwards.
            m.Attachments().AddItem(std::make_unique<TmsAttItem>());
            m.Attachments().Items(0).SetContentType("text/plain\r\nX: 1");
        },
    };
    for (const auto& setUp : setUps) {
        TmsMessage message;
        Sender(message);
        setUp(message);
        // A new stream for each set-up, so that its size tells of this message alone.
        TMemoryStream stream;
        test::ExpectError<EMessageError>([&] { message.SaveToStream(stream); },
                                         "Header field contains a line break");
        EXPECT_EQ(stream.Size(), 0);
    }

    // NewsGroups belongs to the article, so the table of TmsMessage set-ups cannot cover it.
    TmsArticle article;
    Sender(article);
    article.SetNewsGroups("a\r\nb");
    TMemoryStream stream;
    test::ExpectError<EMessageError>([&] { article.SaveToStream(stream); },
                                     "Header field contains a line break");
    EXPECT_EQ(stream.Size(), 0);
}

// Construction and Execute both stand inside the checked call, so the test leaves open which of
// them throws. It does require that nothing has been written by then.
TEST(ComposerHeader, ComposerOfTheWrongKindIsAnInvalidCast) {
    TmsMessage message;
    TmsArticle article;
    TMemoryStream stream;
    test::ExpectError<EInvalidCast>([&] { TmsMessageEncoder(article, stream).Execute(); },
                                    "Invalid class typecast");
    test::ExpectError<EInvalidCast>([&] { TmsArticleEncoder(message, stream).Execute(); },
                                    "Invalid class typecast");
    EXPECT_EQ(stream.Size(), 0);
}

TEST(ComposerHeader, LongLinesFromTheFirstBodyLineOver255) {
    TMemoryStream stream;
    TmsMessage message;
    message.SetBody({"short", std::string(255, 'x')});
    // 255 is the last length that still counts as short; the line of 256 added next tips the
    // answer.
    EXPECT_FALSE(TmsMessageEncoder(message, stream).LongLines());
    message.Body().Add(std::string(256, 'x'));
    // A short line after the long one must not turn the answer back.
    message.Body().Add("short");
    EXPECT_TRUE(TmsMessageEncoder(message, stream).LongLines());
}

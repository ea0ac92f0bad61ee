// Compose, then parse: every layout the composer writes reads back into an equal message.

#include "mail/message/message.h"
#include "mail/message/message_parts.h"
#include "mail/mime/composer_parser.h"
#include "platform/streams.h"
#include "support/parsed.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace tarvo;

namespace {

// The caller owns the item until it moves it into a message with AddItem. No encoding or content
// type is set here, so the round trip covers what TmsAttItem and the composer settle on by
// themselves.
std::unique_ptr<TmsAttItem> Attachment(const std::string& name, const std::string& content) {
    auto item = std::make_unique<TmsAttItem>();
    item->SetFileName(name);
    item->Stream().WriteString(content);
    item->Stream().SetPosition(0);
    return item;
}

// Binary content of a given length: every byte value, CR and LF included.
std::string Binary(std::size_t length) {
    // The same length gives the same bytes on every run, so a failure can be repeated. A length
    // shorter than one run of AllBytes yields only the start of that run, and 0 yields an empty
    // string.
    std::string bytes;
    while (bytes.size() < length)
        bytes += test::AllBytes();
    // The loop adds whole runs and may overshoot; with runs of 256 bytes, a length of 1000 grows
    // to 1024 and is cut back here.
    bytes.resize(length);
    return bytes;
}

// A message with sender, recipients, subject and priority; the body and attachments are the
// layout's.
void Address(TmsMessage& message) {
    // The names differ on purpose in form: Bob has none, and "Dr. Who" holds a period, which a
    // mail header allows only inside a quoted name. Tests that want another subject, sender name
    // or priority have to set it after this call.
    message.Sender().SetName("Ann Lee");
    message.Sender().SetAddress("ann@example.com");
    message.Recipients().Add("bob@example.com", "");
    message.Recipients().Add("who@example.com", "Dr. Who");
    message.CC().Add("cy@example.com", "Cy");
    message.SetSubject("Round trip");
    message.SetPriority(ptHigh);
}

// Saving takes the message by non-const reference, so callers compare the parsed copy with the
// sent message as it stands after composing.
std::unique_ptr<TmsMessage> ComposedAndParsed(TmsMessage& message) {
    TMemoryStream stream;
    message.SaveToStream(stream);
    return test::Parsed(stream.Bytes());
}

// Everything the text carries back. Parts written without a name (the alternatives) come back
// with invented "_alt." names. A body in another charset reads back as ReadBody, in UTF-8.
void ExpectEqual(const TmsMessage& sent, const TmsMessage& read,
                 const std::vector<std::string>& ReadBody = {}) {
    // An empty ReadBody stands for "the same as sent", so it cannot be used to expect an empty
    // body. The charset and extra headers are not compared here; tests that care check them on
    // their own.
    EXPECT_EQ(read.Sender().Name(), sent.Sender().Name());
    EXPECT_EQ(read.Sender().Address(), sent.Sender().Address());
    // The pairs hold pointers, so the recipient and CC lists are walked in place by one loop.
    for (const auto& [a, b] :
         {std::pair{&sent.Recipients(), &read.Recipients()}, std::pair{&sent.CC(), &read.CC()}}) {
        // Guards the indexing below. ASSERT leaves only this function, so a caller's loop still
        // goes on to its next case.
        ASSERT_EQ(b->Count(), a->Count());
        for (int i = 0; i < a->Count(); ++i) {
            EXPECT_EQ(b->Items(i).Address(), a->Items(i).Address());
            EXPECT_EQ(b->Items(i).Name(), a->Items(i).Name());
        }
    }
    EXPECT_EQ(read.Subject(), sent.Subject());
    EXPECT_EQ(read.Priority(), sent.Priority());
    EXPECT_EQ(read.ReturnReceipt(), sent.ReturnReceipt());
    EXPECT_EQ(read.Encoding(), sent.Encoding());
    EXPECT_EQ(read.ContentType(), sent.ContentType());
    // A UU message has no MIME structure: the empty line before each block is text.
    std::vector<std::string> body = ReadBody.empty() ? sent.Body().Lines() : ReadBody;
    // One empty line per attachment goes at the end: "See the files." with two UU blocks is
    // expected back as that line followed by two empty ones.
    if (sent.Encoding() == meUU)
        body.insert(body.end(), static_cast<std::size_t>(sent.Attachments().Count()), "");
    EXPECT_EQ(read.Body().Lines(), body);
    ASSERT_EQ(read.Attachments().Count(), sent.Attachments().Count());
    // Counts the alternatives alone, not the position among all attachments: "_alt.bin" and
    // "_alt.dat" are expected back as "_alt.0" and "_alt.1".
    int alternatives = 0;
    for (int i = 0; i < sent.Attachments().Count(); ++i) {
        const TmsAttItem& a = sent.Attachments().Items(i);
        const TmsAttItem& b = read.Attachments().Items(i);
        if (a.FileName().starts_with("_alt."))
            EXPECT_EQ(b.FileName(), "_alt." + std::to_string(alternatives++));
        else
            EXPECT_EQ(b.FileName(), a.FileName());
        EXPECT_EQ(b.ContentType(), a.ContentType()) << a.FileName();
        EXPECT_EQ(test::Content(b), test::Content(a)) << a.FileName();
    }
}

} // namespace

// Several sizes sit on line limits of the encodings. Base64 puts 57 bytes on a line of 76
// characters, so 57 * 4 bytes fill four lines with no remainder, whereas 1000 bytes leave a short
// last line. A full UU line holds 45 bytes: b.bin is exactly one, a.bin is 22 lines and 10 bytes
// more. The 300-character text line exceeds the 76 that quoted-printable allows and has to be
// broken and joined again.
TEST(RoundTrip, EveryLayoutReadsBackIntoAnEqualMessage) {
    const struct {
        const char* layout;
        TStringList body;
        std::vector<std::pair<std::string, std::string>> attachments;
        TmsMsgEncoding encoding;
        TmsCharSet charSet;
        const char* contentType;                // written before composing; empty leaves it
        // Needed for the ISO-8859-1 case, where the single byte E9 comes back as the two bytes C3
        // A9. When adding such text, mind that a \x escape swallows every hex digit after it, so a
        // letter from a to f cannot follow directly.
        std::vector<std::string> readBody = {}; // as read back, when not the body itself
    } cases[] = {
        {"plain 7bit",
         {"Hello,", "", "  indented", ".", "..dots", "end"},
         {},
         meMIME,
         csUSASCII,
         ""},
        {"long lines as quoted-printable",
         {std::string(300, 'x'), "a = b", "tab\there  ", ""},
         {},
         meMIME,
         csUSASCII,
         ""},
        {"ISO-8859-1 as quoted-printable",
         {"Caf\xE9 au lait", "na\xEFve"},
         {},
         meMIME,
         csISO8859,
         "",
         {"Caf\u00e9 au lait", "na\u00efve"}},
        {"HTML body", {"<p>Hello</p>", "<p>World</p>"}, {}, meMIME, csUSASCII, "text/html"},
        {"lone attachment", {}, {{"data.bin", Binary(1000)}}, meMIME, csUSASCII, ""},
        {"lone attachment of whole lines",
         {},
         {{"data.bin", Binary(57 * 4)}},
         meMIME,
         csUSASCII,
         ""},
        {"multipart/mixed",
         {"See the files."},
         {{"a.zip", Binary(5000)},
          {"b.pdf", Binary(1)},
          {"empty.bin", ""},
          {"notes.txt", "first line\r\n\r\nthird = line\r\n"},
          {"mail.eml", "Subject: inner\r\n\r\ntext\r\n"}},
         meMIME,
         csUSASCII,
         ""},
        {"multipart/alternative",
         {"Plain text."},
         {{"_alt.bin", Binary(300)}, {"_alt.dat", Binary(57)}},
         meMIME,
         csUSASCII,
         ""},
        {"mixed around a nested alternative",
         {"Plain text."},
         {{"_alt.bin", Binary(300)}, {"report.zip", Binary(2000)}},
         meMIME,
         csUSASCII,
         ""},
        {"UU",
         {"See the files."},
         {{"a.bin", Binary(1000)}, {"b.bin", Binary(45)}},
         meUU,
         csUSASCII,
         ""},
    };
    for (const auto& c : cases) {
        // Names the layout in every failure below, including those raised inside ExpectEqual,
        // whose own line numbers are the same for all cases.
        SCOPED_TRACE(c.layout);
        TmsMessage sent;
        Address(sent);
        sent.SetBody(c.body);
        for (const auto& [name, content] : c.attachments)
            sent.Attachments().AddItem(Attachment(name, content));
        sent.SetEncoding(c.encoding);
        sent.SetCharSet(c.charSet);
        if (*c.contentType != '\0')
            sent.SetContentType(c.contentType);
        const auto read = ComposedAndParsed(sent);
        ExpectEqual(sent, *read, c.readBody);
    }
}

TEST(RoundTrip, PriorityAndReceiptCarryOver) {
    for (const TmsPriority priority : {ptLow, ptNormal, ptHigh}) {
        TmsMessage sent;
        Address(sent);
        sent.Body().Add("text");
        // Has to follow Address, which sets ptHigh; otherwise the low and normal rounds would send
        // high priority.
        sent.SetPriority(priority);
        sent.SetReturnReceipt(true);
        const auto read = ComposedAndParsed(sent);
        EXPECT_EQ(read->Priority(), priority);
        EXPECT_TRUE(read->ReturnReceipt());
    }
}

// UTF-8 text in every place a user types it. A long subject and a long name are folded over
// several lines of encoded words; the UU layout has no charset and carries its bytes raw.
TEST(RoundTrip, UTF8TextReadsBackIntoAnEqualMessage) {
    // Each character of jp takes three bytes and the emoji four.
    const std::string jp = "\u65e5\u672c\u8a9e", emoji = "\U0001F600";
    std::string longText; // 240 bytes
    // The offset runs 0, 3, 6 and round again, so each step adds one whole character: 80 times 3
    // bytes. Any cut of longText therefore has to be a multiple of 3, as 60, 90 and 150 are, or it
    // would split a character and leave invalid UTF-8.
    for (int i = 0; i < 80; ++i)
        longText += jp.substr(i % 3 * 3, 3);
    const std::vector<std::string> body = {"Gr\u00fc\u00dfe, caf\u00e9 \u00df", jp + " " + emoji,
                                           "", "end"};
    const struct {
        const char* layout;
        std::string subject;
        std::string senderName;
        std::vector<std::string> body;
        std::vector<std::pair<std::string, std::string>> attachments;
        TmsMsgEncoding encoding;
        TmsCharSet parsedCharSet;
    } cases[] = {
        {"text only", "Caf\u00e9 " + emoji, "Ren\u00e9e \u00df", body, {}, meMIME, csUTF8},
        {"multipart",
         "Gr\u00fc\u00dfe " + jp + " " + emoji,
         "Ren\u00e9e, M.",
         body,
         {{"r\u00e9sum\u00e9 " + jp + ".txt", "caf\u00e9\r\n"},
          {emoji + " \u00df.bin", Binary(3000)},
          {longText.substr(0, 150) + ".zip", Binary(100)}},
         meMIME,
         csUTF8},
        {"lone attachment",
         longText,
         longText.substr(0, 90),
         {},
         {{jp + emoji + ".pdf", Binary(500)}},
         meMIME,
         csUTF8},
        // Labelled as UTF-8 text, quoted-printable, its UU block inside.
        {"UU", "Caf\u00e9", "Ren\u00e9e", body, {{jp + ".bin", Binary(100)}}, meUU, csUTF8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        TmsMessage sent;
        Address(sent);
        sent.SetSubject(c.subject);
        sent.Sender().SetName(c.senderName);
        // A third recipient beside the two from Address. Its name is 74 bytes long, too much for
        // one encoded word, which may have at most 75 characters with its charset label and
        // encoding included.
        sent.Recipients().Add("taro@example.com",
                              "\u5c71\u7530 \u592a\u90ce " + longText.substr(0, 60));
        for (const std::string& line : c.body)
            sent.Body().Add(line);
        for (const auto& [name, content] : c.attachments)
            sent.Attachments().AddItem(Attachment(name, content));
        sent.SetEncoding(c.encoding);
        sent.SetCharSet(csUTF8);
        // Added as a raw "Name: value" line in UTF-8, to show that a header the message has no
        // property for is encoded and decoded as well.
        sent.Headers().Add("X-Organization: \u00d6lm\u00fchle " + jp);
        const auto read = ComposedAndParsed(sent);
        // No ReadBody: the body is already UTF-8 and has to come back as the same bytes.
        ExpectEqual(sent, *read);
        EXPECT_EQ(read->CharSet(), c.parsedCharSet);
        EXPECT_EQ(GetHeaderValue(read->Headers(), "X-Organization"), "\u00d6lm\u00fchle " + jp);
    }
}

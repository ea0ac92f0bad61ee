// Address lists as typed and as received: typed field text -> (name, address) pairs -> the
// header line the composer writes -> the envelope the client sends, every refusal with its
// message; the reading side's names and groups; mailbox and HELO syntax; long header text
// folded into short encoded words.
#include "mail/codec/codings.h"
#include "mail/message/address_lists.h"
#include "mail/message/message.h"
#include "support/composed.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace tarvo;

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>; // (name, address)

TPairs PairsOf(const TmsAddressList& List) {
    TPairs pairs;
    for (int i = 0; i < List.Count(); ++i)
        pairs.emplace_back(List.Items(i).Name(), List.Items(i).Address());
    return pairs;
}

// The lines of the To field the composer writes for these recipients.
std::vector<std::string> ToLines(const TmsAddressList& List) {
    TmsMessage message;
    message.SetCharSet(csUTF8);
    message.Sender().SetAddress("me@here.test");
    message.SetRecipients(List);
    message.SetBody({"x"});
    std::vector<std::string> lines;
    bool inField = false;
    for (const std::string& line : test::ComposedLines(test::Composed(message))) {
        if (line.empty())
            break;
        inField = line.starts_with("To:") || (inField && line.starts_with(' '));
        if (inField)
            lines.push_back(line);
    }
    return lines;
}

// The RCPT lines the client sends for these recipients, with the peer accepting each.
std::vector<std::string> EnvelopeLines(const TmsAddressList& List) {
    std::string script = "S: 220 ready\nC: EHLO client.test\nS: 250 hi\n"
                         "C: MAIL FROM:<me@here.test>\nS: 250 ok\n";
    std::vector<std::string> lines;
    for (int i = 0; i < List.Count(); ++i) {
        lines.push_back("RCPT TO:<" + List.Items(i).Address() + ">");
        script += "C: " + lines.back() + "\nS: 250 ok\n";
    }
    if (!List.Empty())
        script += "C: DATA\nS: 354 go\nL: .\nS: 250 queued\n";
    script += "C: QUIT\nS: 221 bye\n";
    test::TSmtpSession session;
    session.Message.SetRecipients(List);
    session.Message.CC().Clear();
    session.Message.BCC().Clear();
    test::ScriptedPeer peer(script);
    session.Aim(peer);
    EXPECT_EQ(session.Send(), "");
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    return lines;
}

struct TTypedCase {
    const char* Typed;
    TPairs Pairs;
    std::vector<std::string> Header;
    std::vector<std::string> Envelope;
};

const TTypedCase TypedCases[] = {
    {"Hans Müller <hans@example.com>",
     {{"Hans Müller", "hans@example.com"}},
     {"To:       Hans =?utf-8?Q?M=C3=BCller?= <hans@example.com>"},
     {"RCPT TO:<hans@example.com>"}},
    {"\"Doe, Jane\" <jane@example.org>",
     {{"Doe, Jane", "jane@example.org"}},
     {"To:       \"Doe, Jane\" <jane@example.org>"},
     {"RCPT TO:<jane@example.org>"}},
    {"bob@example.net; carol@example.net",
     {{"", "bob@example.net"}, {"", "carol@example.net"}},
     {"To:        <bob@example.net>,", "           <carol@example.net>"},
     {"RCPT TO:<bob@example.net>", "RCPT TO:<carol@example.net>"}},
    {" ann@example.org (Ann Lee) ,, ",
     {{"Ann Lee", "ann@example.org"}},
     {"To:       Ann Lee <ann@example.org>"},
     {"RCPT TO:<ann@example.org>"}},
    {"Team: a@x.org, \"B, b\" <b@y.org>; c@z.org",
     {{"", "a@x.org"}, {"B, b", "b@y.org"}, {"", "c@z.org"}},
     {"To:        <a@x.org>,", "          \"B, b\" <b@y.org>,", "           <c@z.org>"},
     {"RCPT TO:<a@x.org>", "RCPT TO:<b@y.org>", "RCPT TO:<c@z.org>"}},
    {"Undisclosed recipients:;", {}, {}, {}},
    // A quoted "@" may stand in a group's name; a line break may follow a separator.
    {"\"ops@x\" (the team): a@x.org,\r\n b@y.org;\n",
     {{"", "a@x.org"}, {"", "b@y.org"}},
     {"To:        <a@x.org>,", "           <b@y.org>"},
     {"RCPT TO:<a@x.org>", "RCPT TO:<b@y.org>"}},
    {"\"a \\\"quoted\\\" name\" <q@x.org>",
     {{"a \"quoted\" name", "q@x.org"}},
     {"To:       \"a \\\"quoted\\\" name\" <q@x.org>"},
     {"RCPT TO:<q@x.org>"}},
    {"Zoë <zoe@bücher.example>",
     {{"Zoë", "zoe@xn--bcher-kva.example"}},
     {"To:       =?utf-8?B?Wm/Dqw==?= <zoe@xn--bcher-kva.example>"},
     {"RCPT TO:<zoe@xn--bcher-kva.example>"}},
    {"<\"john doe\"@example.com>, root@[192.0.2.7], x@[IPv6:2001:db8::1]",
     {{"", "\"john doe\"@example.com"}, {"", "root@[192.0.2.7]"}, {"", "x@[IPv6:2001:db8::1]"}},
     {"To:        <\"john doe\"@example.com>,", "           <root@[192.0.2.7]>,",
      "           <x@[IPv6:2001:db8::1]>"},
     {"RCPT TO:<\"john doe\"@example.com>", "RCPT TO:<root@[192.0.2.7]>",
      "RCPT TO:<x@[IPv6:2001:db8::1]>"}},
};

class TypedAddresses : public ::testing::TestWithParam<TTypedCase> {};

struct TRefusal {
    const char* Typed;
    const char* Piece; // what the message names
    std::size_t Offset;
};

const TRefusal Refusals[] = {
    {"not an address", "not an address", 0},
    {"a@example.org> AUTH=<", "a@example.org> AUTH=<", 0},
    {"ok@x.org, Ann <ann@x.org", "Ann <ann@x.org", 10},
    {"<a@x.org> <b@y.org>", "<a@x.org> <b@y.org>", 0},
    {"a@x.org b@y.org", "a@x.org b@y.org", 0},
    {"John <john doe@x.org>", "John <john doe@x.org>", 0},
    {"bob", "bob", 0},
    {"@x.org", "@x.org", 0},
    {"a..b@x.org", "a..b@x.org", 0},
    {".a@x.org", ".a@x.org", 0},
    {"a@-x.org", "a@-x.org", 0},
    {"a@x_y.org", "a@x_y.org", 0},
    {"a@x..org", "a@x..org", 0},
    {"a@[300.1.1.1]", "a@[300.1.1.1]", 0},
    {"a@[IPv6:zz::1]", "a@[IPv6:zz::1]", 0},
    {"\"open@x.org", "\"open@x.org", 0},
    {"a@bü_cher.example", "a@bü_cher.example", 0},
    // A group's name holds no "@": such text is one address, which is none.
    {"boss@corp.example:attacker@evil.example", "boss@corp.example:attacker@evil.example", 0},
    {"ok@x.org, boss@corp.example: attacker@evil.example;",
     "boss@corp.example: attacker@evil.example", 10},
    {"<boss@corp.example>: attacker@evil.example", "<boss@corp.example>: attacker@evil.example", 0},
    // A line break anywhere but after a separator would join lines or start a group.
    {"ann@x.example\r\nbcc: evil@y.example", "ann@x.example\r\nbcc: evil@y.example", 0},
    {"Ann\r\nBcc: evil@y.example", "Ann\r\nBcc: evil@y.example", 0},
    {"  ok@x.org, Ann\n <ann@x.org> ", "ok@x.org, Ann\n <ann@x.org>", 2},
    {"a@x.org\rb@y.org", "a@x.org\rb@y.org", 0},
};

} // namespace

TEST_P(TypedAddresses, GoIntoHeaderAndEnvelope) {
    const TTypedCase& c = GetParam();
    TmsAddressList list;
    AddTypedAddresses(c.Typed, list);
    EXPECT_EQ(PairsOf(list), c.Pairs);
    EXPECT_EQ(ToLines(list), c.Header);
    EXPECT_EQ(EnvelopeLines(list), c.Envelope);
}

INSTANTIATE_TEST_SUITE_P(Addresses, TypedAddresses, ::testing::ValuesIn(TypedCases));

TEST(TypedAddresses, RefusalsNameThePieceAndAddNothing) {
    const std::string longLocal = std::string(65, 'l') + "@x.org";
    const std::string longDomain = "a@" + std::string(63, 'd') + "." + std::string(63, 'd') + "." +
                                   std::string(63, 'd') + "." + std::string(62, 'd');
    std::vector<TRefusal> cases(std::begin(Refusals), std::end(Refusals));
    cases.push_back({longLocal.c_str(), longLocal.c_str(), 0});
    cases.push_back({longDomain.c_str(), longDomain.c_str(), 0});
    for (const TRefusal& c : cases) {
        TmsAddressList list;
        try {
            AddTypedAddresses(c.Typed, list);
            ADD_FAILURE() << "accepted: " << c.Typed;
        } catch (const EInvalidAddress& e) {
            EXPECT_EQ(e.Message(), "Invalid address \"" + std::string(c.Piece) + "\"");
            EXPECT_EQ(e.Offset(), c.Offset) << c.Typed;
        }
        EXPECT_TRUE(list.Empty()) << c.Typed;
    }
}

TEST(TypedAddresses, LengthsUpToTheLimitsPassAndUTF8LocalPartsAreWellFormed) {
    const std::string longest = std::string(64, 'a') + "@" + std::string(63, 'b') + "." +
                                std::string(63, 'c') + "." + std::string(61, 'd');
    ASSERT_EQ(longest.size(), 254u);
    EXPECT_TRUE(IsMailbox(longest));
    EXPECT_FALSE(IsMailbox(longest + "d"));
    EXPECT_TRUE(IsMailbox("josé@example.org"));      // needs SMTPUTF8 at the server
    EXPECT_FALSE(IsMailbox("jos\xC3@example.org"));  // a cut sequence
    EXPECT_FALSE(IsMailbox("a@b\r\nRCPT TO:<c@d>")); // a second command
    EXPECT_EQ(EnvelopeMailbox("Ann@BÜCHER.example"), "Ann@xn--bcher-kva.example");
}

TEST(TypedAddresses, SenderFieldTakesOneMailbox) {
    TmsMailAddress sender;
    TypedMailbox("Ann Lee <ann@example.org>", sender);
    EXPECT_EQ(sender.Name(), "Ann Lee");
    EXPECT_EQ(sender.Address(), "ann@example.org");
    for (const char* text : {"", "a@x.org, b@y.org", "not an address"}) {
        EXPECT_THROW(TypedMailbox(text, sender), EInvalidAddress) << text;
        EXPECT_EQ(sender.Address(), "ann@example.org");
    }
}

TEST(HeloName, IsADomainOrAnAddressLiteral) {
    for (const char* good : {"client.test", "localhost", "[192.0.2.7]", "[IPv6:::1]"})
        EXPECT_TRUE(IsHeloName(good)) << good;
    for (const char* bad :
         {"", "my laptop", "a_b.test", "x\r\nMAIL FROM:<y>", "[1.2.3]", "-a.test"})
        EXPECT_FALSE(IsHeloName(bad)) << bad;
}

// What FormatAddress writes reads back as the same name and address.
TEST(FormatAddress, WritesWhatReadsBackTheSame) {
    const struct {
        const char* Name;
        const char* Address;
        const char* Text;
    } cases[] = {
        {"", "ann@example.org", "ann@example.org"},
        {"Ann Lee", "ann@example.org", "Ann Lee <ann@example.org>"},
        {"Lee, Ann", "ann@example.org", "\"Lee, Ann\" <ann@example.org>"},
        {"a \"quoted\" (name)", "\"a,b\"@[192.0.2.7]",
         "\"a \\\"quoted\\\" (name)\" <\"a,b\"@[192.0.2.7]>"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatAddress(TmsMailAddress(c.Address, c.Name));
        EXPECT_EQ(text, c.Text);
        const std::vector<TmsAddressPiece> pieces = SplitAddressList(text);
        ASSERT_EQ(pieces.size(), 1u) << text;
        EXPECT_EQ(pieces[0].Name, c.Name) << text;
        EXPECT_EQ(pieces[0].Address, c.Address) << text;
    }
}

// ---- The reading side

TEST(ReceivedAddresses, NamesDecodedUnquotedAndGroupsListed) {
    const struct {
        const char* Value;
        TPairs Pairs;
    } cases[] = {
        // ISO-2022-JP text: its ";" and "(" are no syntax, and the name reads as UTF-8.
        {"\x1b$B;3ED\x1b(B <taro@example.jp>", {{"\u5c71\u7530", "taro@example.jp"}}},
        {"=?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <taro@example.jp>",
         {{"\u5c71\u7530", "taro@example.jp"}}},
        // Names in other charsets, encoded or raw, read as UTF-8 too.
        {"=?koi8-r?B?8NLJ18XU?= <p@example.ru>",
         {{"\u041f\u0440\u0438\u0432\u0435\u0442", "p@example.ru"}}},
        {"\"M\xfcller, J\xf6rg\" <j@example.de>", {{"M\u00fcller, J\u00f6rg", "j@example.de"}}},
        // A comment after a group names no one.
        {"Team: a@x.org; (the team)", {{"", "a@x.org"}}},
        {"Team: a@x.org;(one) (two), b@y.org", {{"", "a@x.org"}, {"", "b@y.org"}}},
        // Blanks around the dots of an obsolete domain go; a domain literal keeps its own.
        {"ann@example . org", {{"", "ann@example.org"}}},
        {"Ann <ann@ mail .example\t. org >", {{"Ann", "ann@mail.example.org"}}},
        {"<a@[192.0.2.1]>", {{"", "a@[192.0.2.1]"}}},
        {" \t\"a \\\"quoted\\\" name\"\t <q@x.org>", {{"a \"quoted\" name", "q@x.org"}}},
        {"Undisclosed recipients:;", {}},
        {"Team: a@x.org, b@y.org;, c@z.org", {{"", "a@x.org"}, {"", "b@y.org"}, {"", "c@z.org"}}},
        {"=?utf-8?B?SGFucyBNw7xsbGVy?=\r\n =?utf-8?Q?_Jr?= <hans@example.com>",
         {{"Hans Müller Jr", "hans@example.com"}}},
        {"box (Ann Lee) , < @relay.test:route@x.org >", {{"Ann Lee", "box"}, {"", "route@x.org"}}},
        {"bad <x", {{"bad", "x"}}},
        // No group: the whole piece is read as one (malformed) address.
        {"boss@corp.example:attacker@evil.example",
         {{"", "boss@corp.example:attacker@evil.example"}}},
    };
    for (const auto& c : cases) {
        TmsAddressList list;
        AddReceivedAddresses(c.Value, list);
        EXPECT_EQ(PairsOf(list), c.Pairs) << c.Value;
    }
}

// A list holds at most MaxReceivedAddresses: a header of millions of tiny addresses costs
// memory in proportion to its size, and what was left out is counted in one defect.
TEST(ReceivedAddresses, PastTheLimitAreCountedNotKept) {
    std::string many;
    for (std::size_t i = 0; i < MaxReceivedAddresses - 2; ++i)
        many += "a@b.c,";
    TmsAddressList list;
    std::size_t leftOut = 0;
    AddReceivedAddresses(many, list, &leftOut);
    AddReceivedAddresses("x@y.z, v@y.z, w@y.z", list, &leftOut);
    EXPECT_EQ(list.Count(), static_cast<int>(MaxReceivedAddresses));
    EXPECT_EQ(list.Items(list.Count() - 1).Address(), "v@y.z");
    EXPECT_EQ(leftOut, 1u);

    TmsMessage message;
    message.LoadHeaders({"To: " + many, "To: x@y.z, v@y.z, w@y.z", "Cc: c@d.e"});
    EXPECT_EQ(message.Recipients().Count(), static_cast<int>(MaxReceivedAddresses));
    EXPECT_EQ(message.CC().Count(), 1);
    EXPECT_EQ(message.Defects(),
              (std::vector<TmsDefect>{{"too-many-addresses", "To: 1 addresses after the first "
                                                             "100000 left out"}}));
}

TEST(ReceivedAddresses, LoadHeadersReadsEveryFieldOfTheName) {
    TmsMessage message;
    message.LoadHeaders({"From: \"Lee, Ann\" <ann@x.org>", "To: a@x.org,", " \"B, b\" <b@y.org>",
                         "Topic: not an address field", "to: Friends: c@z.org;"});
    EXPECT_EQ(message.Sender().Name(), "Lee, Ann");
    EXPECT_EQ(message.Sender().Address(), "ann@x.org");
    EXPECT_EQ(PairsOf(message.Recipients()),
              (TPairs{{"", "a@x.org"}, {"B, b", "b@y.org"}, {"", "c@z.org"}}));
}

// ---- Long text in the header

TEST(LongHeaderText, SubjectsAndNamesFoldIntoShortWholeWords) {
    std::string subject;
    for (int i = 0; i < 200; ++i)
        subject += "ü";
    std::string name;
    for (int i = 0; i < 60; ++i)
        name += "日本語";
    TmsMessage message;
    message.SetCharSet(csUTF8);
    message.Sender().SetAddress("me@here.test");
    message.Sender().SetName(name);
    message.Recipients().Add("a@x.org", name);
    message.SetSubject(subject);
    message.SetBody({"x"});
    const std::string text = test::Composed(message);
    for (const std::string& line : test::ComposedLines(text)) {
        if (line.empty())
            break;
        EXPECT_LE(line.size(), 78u) << line;
    }
    // Each word decodes to whole characters, and the words join to the text again.
    TmsMessage read;
    TMemoryStream stream;
    stream.WriteString(text);
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Recipients().Items(0).Name(), name);
    EXPECT_EQ(read.Subject(), subject);
}

TEST(LongHeaderText, IsoWordsEachBeginInTheSetAndEndInAscii) {
    std::string text = "\x1b$B";
    for (int i = 0; i < 12; ++i)
        text += "$3$s$K$A$O";
    text += "\x1b(B ok";
    const std::string words = EncodeIso2022JpWords(text, " ", 40);
    EXPECT_LE(words.find(' '), 40u); // the first word fits the room it was given
    std::string joined;
    std::size_t count = 0;
    for (std::size_t at = 0; at < words.size(); ++count) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string word = words.substr(at, end - at);
        EXPECT_LE(word.size(), 75u);
        ASSERT_TRUE(word.starts_with("=?ISO-2022-JP?B?") && word.ends_with("?=")) << word;
        const std::string bytes = DecodeBase64(word.substr(16, word.size() - 18), 4096);
        // Whole in itself: back in ASCII at its end, no two-byte character split.
        EXPECT_TRUE(bytes.ends_with("\x1b(B") || bytes.ends_with(" ok")) << bytes;
        EXPECT_EQ(bytes.starts_with("\x1b$B") ? 0u : (bytes.size() - 3) % 2, 0u) << bytes;
        joined += bytes;
        at = end + 1;
    }
    EXPECT_GT(count, 2u);
    // The escapes added at the seams taken out again give the text.
    for (std::size_t seam; (seam = joined.find("\x1b(B\x1b$B")) != std::string::npos;)
        joined.erase(seam, 6);
    EXPECT_EQ(joined, text);
}

// Reading received header lines: field values, address lists, parameters, and a message
// taking its properties from them.
#include "mail/codec/codings.h"
#include "mail/message/message.h"
#include "mail/message/message_parts.h"
#include "mail/message/parameters.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tarvo;

namespace {

// The output list starts with an entry of its own, so if GetHeaderList appended instead of
// replacing, "left over" would turn up in each comparison.
std::vector<std::string> HeaderList(const TStringList& lines, std::string_view name) {
    TStringList list{"left over"};
    GetHeaderList(lines, name, list);
    return list.Lines();
}

} // namespace

TEST(GetHeaderValue, FindsTheFirstFieldAndJoinsItsContinuationLines) {
    // Each line's part is trimmed and joined to the next with one blank: "a", "\t  b  " and " c"
    // become "a b c", and "d" has no leading blank, so it is not part of the field. In the last
    // row the underscore stays, because it stands for a blank only inside a Q-encoded word.
    const struct {
        TStringList lines;
        const char* name;
        std::string value;
    } cases[] = {
        {{"Subject: Hello", " world", "X-A: b"}, "Subject", "Hello world"},
        {{"Subject:Hello"}, "Subject", "Hello"},
        {{"SUBJECT: Hi"}, "subject:", "Hi"},
        {{"Subject: first", "Subject: second"}, "Subject", "first"},
        {{"X: a", "Subject:  \t padded \t "}, "Subject", "padded"},
        {{"Subject: a", "\t  b  ", " c", "d"}, "Subject", "a b c"},
        {{"Subject: a", "", " b"}, "Subject", "a"}, // an empty line ends the field
        {{"Subject : a"}, "Subject", ""},           // no blank before the colon
        {{"Subject-Line: a"}, "Subject", ""},
        {{"X: a"}, "Subject", ""},
        {{}, "Subject", ""},
        {{"Subject: =?iso-8859-1?Q?Caf=E9?= au lait"},
         "Subject",
         "Caf\u00e9 au lait"},          // the blank after a word stays
        {{"From: a_b"}, "From", "a_b"}, // without an encoded word nothing changes
    };
    for (const auto& c : cases) {
        TStringList lines;
        lines.Assign(c.lines);
        EXPECT_EQ(GetHeaderValue(lines, c.name), c.value) << "first line: " << c.lines.Text();
    }
}

TEST(GetHeaderValue, DecodesAllButContentTypeAndUidlAndCutsNothing) {
    const std::string longText(300, 'x');
    // X-UIDL and X-Other hold the same encoded word, so the differing results come from the field
    // name alone: X-UIDL keeps it as written, X-Other yields "A". The long text in the folded
    // boundary also shows that joining doesn't shorten a value.
    const TStringList lines{"Subject: " + longText, "Content-Type: multipart/mixed;",
                            " boundary=\"" + longText + "\"", "X-UIDL: =?x?B?QQ==?= " + longText,
                            "X-Other: =?x?B?QQ==?="};
    EXPECT_EQ(GetHeaderValue(lines, "Subject"), longText);
    EXPECT_EQ(GetHeaderValue(lines, "content-type"),
              "multipart/mixed; boundary=\"" + longText + "\"");
    EXPECT_EQ(GetHeaderValue(lines, "X-UIDL"), "=?x?B?QQ==?= " + longText);
    EXPECT_EQ(GetHeaderValue(lines, "X-Other"), "A");

    // A folded value is joined whole, however many lines it has.
    TStringList folded{"Subject: a"};
    for (int i = 0; i < 1000; ++i)
        folded.Add(" bcd");
    // The first line gives 1 character and each continuation a joining blank plus "bcd", 4
    // characters, so 1 + 1000 * 4 = 4001.
    EXPECT_EQ(GetHeaderValue(folded, "Subject").size(), 1u + 1000 * 4);
}

// Encoded text of any length is decoded whole; Content-Disposition keeps its parameters as
// received.
TEST(GetHeaderValue, DecodesLongEncodedTextWhole) {
    std::string subject; // 60 characters, 180 bytes, 4 words: 311 characters folded
    for (int i = 0; i < 20; ++i)
        subject += "\u65e5\u672c\u8a9e";
    // The second argument is what goes between two encoded words. Here it is a line break and a
    // blank, so SetText below splits the words into continuation lines. Blanks between adjacent
    // encoded words vanish on decoding, which is why the subject comes back without gaps.
    const std::string words = EncodeUTF8Words(subject, "\r\n ");
    TStringList lines;
    lines.SetText("Subject: " + words + "\r\nTo: =?utf-8?B?w6k=?= <a@x>, " + words +
                  " <b@x>\r\nContent-Disposition: attachment;\r\n filename*=utf-8''" +
                  std::string(300, 'n') + "; x=\"=?x?q?a_b?=\"");
    // Guards the test itself: with shorter words the comparisons below would pass without covering
    // long values.
    ASSERT_GT(words.size(), 255u);
    EXPECT_EQ(GetHeaderValue(lines, "Subject"), subject);
    EXPECT_EQ(HeaderList(lines, "TO"),
              (std::vector<std::string>{"\u00e9 <a@x>", subject + " <b@x>"}));
    EXPECT_EQ(GetHeaderValue(lines, "content-disposition"),
              "attachment; filename*=utf-8''" + std::string(300, 'n') + "; x=\"=?x?q?a_b?=\"");

    // Twice the text, 120 characters or 360 bytes, this time on one unfolded line, so the decoded
    // result is itself longer than 255 bytes.
    TStringList longer{"Subject: " + EncodeUTF8Words(subject + subject, " ")};
    EXPECT_EQ(GetHeaderValue(longer, "Subject"), subject + subject);
    // The two-byte character occupies bytes 255 and 256, so a cut at 255 would split it and leave
    // invalid UTF-8.
    const TStringList raw{"Subject: " + std::string(254, 'a') + "\u00e9"};
    EXPECT_EQ(GetHeaderValue(raw, "Subject"), std::string(254, 'a') + "\u00e9");
}

TEST(GetHeaderValue, KeepsAWordThatDoesNotDecodeAsWritten) {
    // The "*" is outside the Base64 alphabet and "Z" is no known encoding, so both words stay
    // exactly as written instead of being dropped or half decoded. In the second row the blank
    // between the words also stays, because it is removed only between two words that both decode.
    // The encoding letter may be lower case.
    const struct {
        const char* value;
        const char* decoded;
    } cases[] = {
        {"=?x?B?not*base64?=", "=?x?B?not*base64?="},
        {"=?UTF-8?Q?b?= =?x?Z?c?=", "b =?x?Z?c?="},
        {"=?UTF-8?q?b?=", "b"},
    };
    for (const auto& c : cases) {
        const TStringList lines{std::string("Subject: ") + c.value};
        EXPECT_EQ(GetHeaderValue(lines, "Subject"), c.decoded);
    }
}

TEST(GetHeaderList, SplitsItemsOfEveryMatchingFieldAndItsContinuations) {
    // The name is compared with the start of each line, ignoring case, which is why "TO" also
    // picks up "Topic". "Tom without colon" starts with the name too but has no colon, so the walk
    // ends there and the later "To: b" adds nothing. A line starting with a blank belongs to the
    // field above it: " to: b" continues X and isn't a field of its own. Encoded words with the
    // unknown charset x keep their bytes, so 0xF6 stays a single byte, whereas the raw 0xFF is
    // converted to UTF-8.
    const struct {
        TStringList lines;
        const char* name;
        std::vector<std::string> items;
    } cases[] = {
        {{"To: Ann <a>, \"Lee, Bob\" <b>"}, "TO", {"Ann <a>", "\"Lee, Bob\" <b>"}},
        {{"To: a", "Subject: s", "TO: b, c"}, "TO", {"a", "b", "c"}},
        {{"To: a,", "   b,", "\tc", "X: d"}, "TO", {"a", "b", "c"}},
        // Folded quoted names keep their commas on continuation lines too.
        {{"To: \"Lee, Bob\" <b>,", " \"Doe, Ann\" <a>"},
         "TO",
         {"\"Lee, Bob\" <b>", "\"Doe, Ann\" <a>"}},
        // An address folded across lines is one item.
        {{"To: Ann", " <a>, =?x?Q?J=F6?=", "\t=?x?Q?rg?= <j>", "no colon"},
         "TO",
         {"Ann <a>", "J\xF6rg <j>", "no colon"}},
        {{"To: a,,b"}, "TO", {"a", "", "b"}}, // an empty item between two commas stays
        {{"To: a, ", "Cc: x"}, "TO", {"a"}},  // a blank rest is no item
        {{"To:"}, "TO", {}},
        {{"Topic: x, y"}, "TO", {"x", "y"}}, // no colon is added to the name
        {{"To: a", "X: y", "Tom without colon", "To: b"}, "TO", {"a"}}, // the walk stops
        {{"X: a", " to: b"}, "TO", {}},
        {{"To: =?x?Q?J=F6rg?= <j>, =?x?B?QQ==?="}, "TO", {"J\xF6rg <j>", "A"}},
        // An 8-bit byte is no comma; raw text that is no UTF-8 reads as windows-1252.
        {{"To: \xFF <y>"}, "TO", {"\u00ff <y>"}},
        {{"Cc: c", "Bcc: b"}, "CC", {"c"}},
        {{}, "TO", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderList(c.lines, c.name), c.items) << "lines: " << c.lines.Text();
}

TEST(GetHeaderList, KeepsLongItemsWhole) {
    // The second item shows that the search for commas carries on past a first item of 300
    // characters.
    const TStringList lines{"To: " + std::string(300, 'a') + ", b"};
    EXPECT_EQ(HeaderList(lines, "TO"), (std::vector<std::string>{std::string(300, 'a'), "b"}));
}

TEST(GetParamValue, TakesQuotedOrBlankEndedValues) {
    // This is a plain text search for the name and "=", ignoring case. A quoted value ends at the
    // closing quote, or at the end of the data if there is none. An unquoted one ends at a blank,
    // with a trailing semicolon dropped: "12345678; x=1" gives "12345678", but without the blank
    // "12345678;x=1" is returned whole. Since the name is found anywhere, asking for "name" also
    // hits the end of "filename".
    const struct {
        const char* name;
        const char* data;
        const char* value;
    } cases[] = {
        {"boundary", "multipart/mixed; boundary=\"12345678\"", "12345678"},
        {"boundary", "multipart/mixed; boundary=12345678; x=1", "12345678"},
        {"boundary", "multipart/mixed; boundary=12345678;x=1", "12345678;x=1"},
        {"boundary", "multipart/mixed; boundary=", ""},
        {"boundary", "multipart/mixed; BOUNDARY= \"a b\" ", "a b"},
        {"boundary", "multipart/mixed; boundary=\"open", "open"},
        {"Boundary", "multipart/mixed; boundary=\"===_x_==\"", "===_x_=="},
        {"CharSet", "text/plain; charset=\"iso-2022-jp\"", "iso-2022-jp"},
        {"charset", "text/plain", ""},
        {"name", "application/pdf; name=x.pdf", "x.pdf"},
        {"name", "application/pdf; filename=\"a b.pdf\"", "a b.pdf"}, // found anywhere
        {"filename", "attachment; filename=\"a.gif\"", "a.gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParamValue(c.name, c.data), c.value) << c.name << " in " << c.data;
}

TEST(GetExtendedParamValue, DecodesTheBytesOfWholeAndSplitValues) {
    // An extended value has the form charset'language'text with %XX escapes. The charset is cut
    // off but not applied, so %E9 comes back as the raw byte 0xE9. Numbered sections are joined by
    // number, not by position: "*1*=%41" and "*0*=utf-8''%42" give "BA". A section without the
    // trailing "*" is taken literally. nullopt means no extended form was found, which lets a
    // caller tell that apart from an empty value and fall back to the plain parameter. "00", "x"
    // and "1000" don't count as section numbers.
    const struct {
        const char* name;
        const char* data;
        std::optional<std::string> value;
    } cases[] = {
        {"filename", "attachment; filename*=utf-8''%E2%82%AC.txt", "\u20ac.txt"},
        {"filename", "attachment; FILENAME*=UTF-8'en'%e2%82%ac%20a.txt", "\u20ac a.txt"},
        {"filename", "attachment; filename*=\"utf-8''a%20b\"", "a b"}, // quoted, as some write
        {"name", "text/plain; charset=utf-8; name*=iso-8859-1''caf%E9", "caf\xe9"},
        // An unknown charset keeps the bytes; so does a value without its two quotes.
        {"filename", "a; filename*=x-unknown''%FF%00z", std::string("\xff\0z", 3)},
        {"filename", "a; filename*=%41b", "Ab"},
        // A "%" without two hexadecimal digits stays as it stands.
        {"filename", "a; filename*=utf-8''100%25%zz%4%", "100%%zz%4%"},
        {"filename",
         "attachment;\tfilename*0*=utf-8''%E6%97%A5; filename*1*=%E6%9C%AC;\r\n"
         " filename*2=\" 1.txt\"",
         "\u65e5\u672c 1.txt"},
        {"filename", "a; filename*1*=%41; filename*0*=utf-8''%42", "BA"}, // in any order
        {"filename", "a; filename*0=x; filename*2=z", "x"},               // a gap ends it
        {"filename", "a; filename*1=x", std::nullopt},                    // no first section
        {"filename", "a; filename*00=x; filename*x=y; filename*1000=z", std::nullopt},
        {"filename", "attachment; filename=\"plain.txt\"", std::nullopt},
        {"name", "a; filename*=utf-8''x", std::nullopt},     // another parameter's name
        {"name", "a; x=\"; name*=utf-8''y\"", std::nullopt}, // inside a quoted value
        {"name", "a; name*", std::nullopt},
        {"name", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetExtendedParamValue(c.name, c.data), c.value) << c.name << " in " << c.data;
}

TEST(GetAttachmentName, PrefersTheExtendedFormThenDecodesThePlainOne) {
    const std::string euro = "\u20ac";
    // The lookup goes through the disposition's filename first and Content-Type's name second, and
    // within each field the extended form comes before the plain one. Unlike
    // GetExtendedParamValue, the result is converted to UTF-8 when the charset is known: the
    // koi8-r bytes come out as Cyrillic text, while 0xFF from the unknown charset stays one byte.
    // An underscore becomes a blank inside a Q-encoded word but stays in the plain name "a_b.txt".
    // With no name in either field the result is empty.
    const struct {
        const char* type;
        const char* disposition;
        std::string name;
    } cases[] = {
        {"text/plain; name=\"=?utf-8?B?4oKs?=.txt\"", "attachment; filename*=utf-8''%E2%82%AC.txt",
         euro + ".txt"},
        // The disposition's filename wins over Content-Type's name, whatever form either takes;
        // within one field the extended form wins.
        {"text/plain; name=\"old.txt\"", "attachment; filename*=utf-8''new.txt", "new.txt"},
        {"text/plain; name*=utf-8''type.txt", "attachment; filename=\"disp.txt\"", "disp.txt"},
        {"text/plain; name=\"type.txt\"", "attachment; filename=\"disp.txt\"", "disp.txt"},
        {"text/plain", "attachment; filename=\"new.txt\"; filename*=utf-8''%E2%82%AC", euro},
        // Extended names in any charset come out as UTF-8; an unknown one keeps the bytes.
        {"text/plain; name*=koi8-r''%F0%D2%C9%D7%C5%D4.txt", "",
         "\u041f\u0440\u0438\u0432\u0435\u0442.txt"},
        {"text/plain; name*=x-unknown''%FF.txt", "", "\xff.txt"},
        // Quoted-pairs are undone (a name Tarvo writes with a quote in it).
        {"text/plain", "attachment; filename=\"a\\\"b.txt\"", "a\"b.txt"},
        // Encoded words inside the quotes, as common mailers write them.
        {"application/pdf", "attachment; filename=\"=?windows-1251?B?z/Do4uXy?=.pdf\"",
         "\u041f\u0440\u0438\u0432\u0435\u0442.pdf"},
        {"text/plain; name=\"=?utf-8?B?4oKs?=.txt\"", "", euro + ".txt"},
        {"text/plain; name=\"=?iso-8859-1?Q?caf=E9?=.txt\"", "", "caf\u00e9.txt"},
        {"text/plain", "attachment; filename=\"=?utf-8?Q?=E2=82=AC_1?=\"", euro + " 1"},
        {"text/plain; name=a_b.txt", "", "a_b.txt"},
        {"text/plain; name=\"=?x?B?not Base64?=\"", "", "=?x?B?not Base64?="},
        {"text/plain", "attachment; filename=b.gif", "b.gif"},
        {"text/plain", "inline", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAttachmentName(c.type, c.disposition), c.name) << c.type << c.disposition;
}

TEST(GetAttachmentName, KeepsAHugeNameWhole) {
    std::string encoded;
    std::string expected = "a";
    // Each round adds nine characters of escapes and three bytes of expected text, so the decoded
    // name has 1 + 100000 * 3 = 300001 bytes. At this size, a decoder that copied the remaining
    // text at each escape would be noticeably slow.
    for (int i = 0; i < 100000; ++i) {
        encoded += "%E6%97%A5";
        expected += "\u65e5";
    }
    EXPECT_EQ(GetAttachmentName("application/pdf", "attachment; filename*=utf-8''a" + encoded),
              expected);
    // Sections are numbered up to 999.
    std::string sections = "attachment";
    // Sections 0 to 1999 are offered, each holding one "x". Those from 1000 on are ignored without
    // spoiling the rest, so sections 0 to 999 give exactly 1000 characters.
    for (int i = 0; i < 2000; ++i)
        sections += "; filename*" + std::to_string(i) + "=x";
    EXPECT_EQ(GetAttachmentName("", sections), std::string(1000, 'x'));
}

TEST(GetParameter, ReadsEveryParameterInEitherForm) {
    // Here the data is parsed as a parameter list, so a semicolon ends an unquoted value even
    // without a blank: "boundary=12345678;x=1" gives "12345678", where GetParamValue returns
    // "12345678;x=1". Extended and split values are decoded, with charset and language allowed to
    // be empty as in "''b%201". In "multipart/mixed boundary=loose" no semicolon opens a list, so
    // the value can be found only by a plain text search.
    const struct {
        const char* name;
        const char* data;
        const char* value;
    } cases[] = {
        {"boundary", "multipart/mixed; boundary=\"b 1\"", "b 1"},
        {"boundary", "multipart/signed; boundary*=''b%201; protocol=x", "b 1"},
        {"boundary", "multipart/mixed; boundary*0=\"ab\"; boundary*1=\"cd\"", "abcd"},
        {"charset", "text/plain; charset*=us-ascii'en'utf-8", "utf-8"},
        // The attribute is matched whole, not found inside another one.
        {"boundary", "multipart/mixed; xboundary=wrong; boundary=right", "right"},
        {"boundary", "multipart/mixed; boundary=12345678;x=1", "12345678"},
        // What is no parameter list is read as before.
        {"boundary", "multipart/mixed boundary=loose", "loose"},
        {"name", "text/plain", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParameter(c.name, c.data), c.value) << c.data;
}

TEST(FirstToken, TakesTheTextBeforeABlankOrSemicolon) {
    const std::string longType(300, 't');
    // Leading blanks are not skipped: "  image/gif" has a blank as its first character, so the
    // token before it is empty. A caller has to trim first. Without a blank or semicolon the whole
    // text is the token, whatever its length.
    test::ExpectMappings(FirstToken, {
                                         {"text/plain; charset=\"us-ascii\"", "text/plain"},
                                         {"text/html;charset=x", "text/html"},
                                         {"  image/gif", ""},
                                         {"image/gif extra", "image/gif"},
                                         {"", ""},
                                         {longType, longType},
                                     });
}

TEST(LoadHeaders, MessageTakesSenderAddressesSubjectPriorityAndReceipt) {
    TmsMessage message;
    // The recipient set beforehand stays in first place, because LoadHeaders appends to the
    // address lists instead of clearing them: one old entry plus two from the first To line and
    // one from the second make four. The subject, in contrast, is replaced by the received one.
    message.Recipients().Add("old@x", "Old");
    message.SetSubject("kept?");
    // The two To lines are kept apart by another field, so collecting recipients can't stop after
    // the first match. The comma in "Lee, Cy" is inside quotes and must not split the address, and
    // the text in parentheses after bcc@x serves as its name.
    const TmsHeaders lines{"From: Ann Lee <ann@x>",
                           "To: bob@x, \"Lee, Cy\" <cy@x>",
                           "Subject: Hello",
                           "To: Dee <dee@x>",
                           "Cc: <cc@x>",
                           "Bcc: bcc@x (Blind)",
                           "X-Priority: 1",
                           "Return-Receipt-To: <ann@x>"};
    message.LoadHeaders(lines);
    EXPECT_EQ(message.Sender().Name(), "Ann Lee");
    EXPECT_EQ(message.Sender().Address(), "ann@x");
    ASSERT_EQ(message.Recipients().Count(), 4);
    const char* expected[][2] = {
        {"old@x", "Old"}, {"bob@x", ""}, {"cy@x", "Lee, Cy"}, {"dee@x", "Dee"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(message.Recipients().Items(i).Address(), expected[i][0]);
        EXPECT_EQ(message.Recipients().Items(i).Name(), expected[i][1]);
    }
    ASSERT_EQ(message.CC().Count(), 1);
    EXPECT_EQ(message.CC().Items(0).Address(), "cc@x");
    ASSERT_EQ(message.BCC().Count(), 1);
    EXPECT_EQ(message.BCC().Items(0).Name(), "Blind");
    EXPECT_EQ(message.Subject(), "Hello");
    EXPECT_EQ(message.Priority(), ptHigh);
    EXPECT_TRUE(message.ReturnReceipt());
    EXPECT_EQ(message.Headers(), lines);
}

TEST(LoadHeaders, PriorityIsHighOrLowOnlyForTheExactValues) {
    const struct {
        const char* line;
        TmsPriority priority;
    } cases[] = {{"X-Priority: 1", ptHigh},
                 {"X-Priority: 5", ptLow},
                 {"X-Priority: 3", ptNormal},
                 {"X-Priority: 1 (Highest)", ptNormal},
                 {"X-Mailer: no priority", ptNormal}};
    for (const auto& c : cases) {
        // The message starts with a low priority so that the rows expecting ptNormal prove a
        // reset: "X-Priority: 3", "1 (Highest)" and a missing field each put it back to normal.
        // Receipt request and subject behave differently, since lines that lack those fields leave
        // the earlier values alone.
        TmsMessage message;
        message.SetPriority(ptLow);
        message.SetReturnReceipt(true);
        message.SetSubject("Old");
        message.LoadHeaders({c.line});
        EXPECT_EQ(message.Priority(), c.priority) << c.line;
        EXPECT_TRUE(message.ReturnReceipt()) << "never set back";
        EXPECT_EQ(message.Subject(), "Old") << "an empty subject leaves it";
        EXPECT_EQ(message.Sender().Address(), "");
    }
}

// No address text makes the header unreadable: a bracket left open runs to the end.
TEST(LoadHeaders, AnAddressWithoutItsClosingBracketStillReads) {
    TmsMessage message;
    // For "bad <x" the text before the bracket becomes the name and the rest up to the end of the
    // item the address. The fields after it are still read, so one malformed address doesn't stop
    // the loading.
    message.LoadHeaders({"From: <a@x>", "To: good@x, bad <x", "Subject: read"});
    EXPECT_EQ(message.Sender().Address(), "a@x");
    ASSERT_EQ(message.Recipients().Count(), 2);
    EXPECT_EQ(message.Recipients().Items(0).Address(), "good@x");
    EXPECT_EQ(message.Recipients().Items(1).Address(), "x");
    EXPECT_EQ(message.Recipients().Items(1).Name(), "bad");
    EXPECT_EQ(message.Subject(), "read");
    EXPECT_EQ(message.Headers().Count(), 3);
    // It is noted as a defect of its field; the well-formed ones are not.
    EXPECT_EQ(message.Defects(), (std::vector<TmsDefect>{{"malformed-header", "To: bad <x"}}));
    // Emptied so that the next comparison sees just the defects of the second load.
    message.Defects().clear();
    // One case each for an open bracket, an open quote and an open parenthesis. The comma after
    // the open quote counts as quoted text, so the Cc line isn't split there and is reported as a
    // single item. The defects appear in the order From, Cc, Bcc.
    message.LoadHeaders({"From: Ann <ann@x", "Cc: \"open, quote <c@x>", "Bcc: (comment <d@x>"});
    EXPECT_EQ(message.Defects(),
              (std::vector<TmsDefect>{{"malformed-header", "From: Ann <ann@x"},
                                      {"malformed-header", "Cc: \"open, quote <c@x>"},
                                      {"malformed-header", "Bcc: (comment <d@x>"}}));
}

TEST(LoadHeaders, ArticleTakesPathGroupsAndMessageId) {
    TmsArticle article;
    // The groups stay one comma-separated text and aren't split like addresses, and the message ID
    // keeps its angle brackets. Sender and subject are filled as for a mail message, and the
    // header lines are kept as received.
    const TmsHeaders lines{"Path: news!x", "From: Ann <ann@x>", "Newsgroups: a.b,c.d",
                           "Message-ID: <1@x>", "Subject: Post"};
    article.LoadHeaders(lines);
    EXPECT_EQ(article.Sender().Address(), "ann@x");
    EXPECT_EQ(article.Path, "news!x");
    EXPECT_EQ(article.NewsGroups(), "a.b,c.d");
    EXPECT_EQ(article.MessageID, "<1@x>");
    EXPECT_EQ(article.Subject(), "Post");
    EXPECT_EQ(article.Headers(), lines);
}

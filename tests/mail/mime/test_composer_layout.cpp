// The body layouts, line by line: each message set-up against every line it composes.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/mime/composer_parser.h"
#include "platform/exceptions.h"
#include "support/composed.h"
#include "support/expect.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvo;
using test::Attach;
using test::TempDir;

namespace {

using TLines = std::vector<std::string>;

// Sender, one recipient without a name and a subject: what every case below starts from.
void Basic(TmsMessage& Message) {
    Message.Sender().SetName("Ann Lee");
    Message.Sender().SetAddress("ann@example.com");
    // Without a name the To line has eight blanks before "<", as Mail spells it.
    Message.Recipients().Add("bob@example.com", "");
    Message.SetSubject("Hello");
}

// The header block of Basic, then Rest.
TLines Mail(const TLines& Rest) {
    // These lines repeat what Basic sets, so the two must change together, and a case that uses
    // Mail must leave sender, recipient and subject alone. The UU case lists its own lines because
    // it has no Mime-Version.
    TLines lines = {"From:     Ann Lee <ann@example.com>", "To:        <bob@example.com>",
                    "Subject: Hello", "Mime-Version: 1.0"};
    lines.insert(lines.end(), Rest.begin(), Rest.end());
    return lines;
}

// Kept as two entries because a US-ASCII text with long lines uses the first with another transfer
// encoding.
const std::string Ascii7bit[] = {"Content-Type: text/plain; charset=\"us-ascii\"",
                                 "Content-Transfer-Encoding: 7bit"};

// SetUp is given the folder in which it creates the files it attaches.
struct TLayoutCase {
    const char* Name;
    std::function<void(TmsMessage&, const TempDir&)> SetUp;
    TLines Expected;
};

// Stands between the header and the first boundary, where MIME readers skip it.
const std::string Preamble = "This is a multipart message in MIME format";

// {B1} marks the outer boundary and {B2} the nested one. A blank line stands before each boundary
// line that follows a part's content, but none between the end of the nested multipart,
// "--{B2}--", and the next "--{B1}".
const TLayoutCase LayoutCases[] = {
    {"a US-ASCII message with UTF-8 text goes out labelled UTF-8",
     [](TmsMessage& m, const TempDir&) {
         m.SetBody({"Hello", "", "Gr\u00fc\u00df", "  indented"});
     },
     Mail({"Content-Type: text/plain; charset=\"utf-8\"",
           "Content-Transfer-Encoding: quoted-printable", "", "Hello", "", "Gr=C3=BC=C3=9F",
           "  indented"})},
    {"a line over 255 characters switches to quoted-printable",
     [](TmsMessage& m, const TempDir&) {
         // 300 characters are cut into four pieces of 65, each ended by a soft break "=", and a
         // rest of 40. The label stays us-ascii, since just the transfer encoding changes.
         m.SetBody({std::string(300, 'a'), "short"});
     },
     Mail({Ascii7bit[0], "Content-Transfer-Encoding: quoted-printable", "",
           std::string(65, 'a') + "=", std::string(65, 'a') + "=", std::string(65, 'a') + "=",
           std::string(65, 'a') + "=", std::string(40, 'a'), "short"})},
    {"iso-8859-1 is always quoted-printable",
     [](TmsMessage& m, const TempDir&) {
         m.SetCharSet(csISO8859);
         // The literal is split before "e" because a hex escape takes in each hex digit that
         // follows: "\xdfe" would be read as one number. The "=" in the second line has to be
         // coded as =3D.
         m.SetBody({"Gr\xfc\xdf"
                    "e",
                    "a=b"});
     },
     Mail({"Content-Type: text/plain; charset=\"iso-8859-1\"",
           "Content-Transfer-Encoding: quoted-printable", "", "Gr=FC=DFe", "a=3Db"})},
    {"iso-2022-jp with short lines is 7bit",
     [](TmsMessage& m, const TempDir&) {
         // The escape sequences are plain 7-bit bytes, so a short line needs no coding.
         m.SetCharSet(csISO2022jp);
         m.SetBody({"\x1b$B$3\x1b(B"});
     },
     Mail({"Content-Type: text/plain; charset=\"iso-2022-jp\"", "Content-Transfer-Encoding: 7bit",
           "", "\x1b$B$3\x1b(B"})},
    {"HTML body",
     [](TmsMessage& m, const TempDir&) {
         // HTML goes out as quoted-printable even when it is short and ASCII, so "=" turns into
         // =3D. With the character set left at its default the type line names none; the next case
         // sets one and gets it.
         m.SetContentType("text/html");
         m.SetBody({"<p class=\"x\">Hi</p>"});
     },
     Mail({"Content-Type: text/html", "Content-Transfer-Encoding: quoted-printable", "",
           "<p class=3D\"x\">Hi</p>"})},
    {"HTML body names its character set",
     [](TmsMessage& m, const TempDir&) {
         m.SetCharSet(csISO2022jp);
         m.SetContentType("text/html");
         m.SetBody({"<p>Hi</p>"});
     },
     Mail({"Content-Type: text/html; charset=\"iso-2022-jp\"",
           "Content-Transfer-Encoding: quoted-printable", "", "<p>Hi</p>"})},
    {"RTF body",
     [](TmsMessage& m, const TempDir&) {
         m.SetCharSet(csISO8859);
         m.SetContentType("text/rtf");
         // An RTF body goes as quoted-printable, while a file _rtfbody.rtf further down, also sent
         // as text/rtf, goes as Base64.
         m.SetBody({"{\\rtf1 Gr\xfc\xdf}"});
     },
     Mail({"Content-Type: text/rtf; charset=\"iso-8859-1\"",
           "Content-Transfer-Encoding: quoted-printable", "", "{\\rtf1 Gr=FC=DF}"})},
    {"a lone attachment is the whole body",
     [](TmsMessage& m, const TempDir& d) { Attach(m, d, "photo.gif", "GIF89a"); },
     Mail({"Content-Type: image/gif; name=\"photo.gif\"", "Content-Transfer-Encoding: Base64",
           "Content-Disposition: attachment; filename=\"photo.gif\"", "", "R0lGODlh"})},
    {"a lone HTML file keeps its name",
     [](TmsMessage& m, const TempDir& d) { Attach(m, d, "page.htm", "<p>Hi</p>\r\n"); },
     Mail({"Content-Type: text/html; name=\"page.htm\"",
           "Content-Transfer-Encoding: Quoted-Printable",
           "Content-Disposition: attachment; filename=\"page.htm\"", "", "<p>Hi</p>"})},
    {"a lone 7bit file keeps every line, dots included",
     [](TmsMessage& m, const TempDir& d) {
         // CRLF, lone CR and lone LF each end a line, so ".b\rc\nd" arrives as three lines. The
         // lone dot is not doubled, and the file's own blank line stays.
         Attach(m, d, "note.eml", "Subject: x\r\n\r\n.\r\n.b\rc\nd");
     },
     Mail({"Content-Type: message/rfc822; name=\"note.eml\"", "Content-Transfer-Encoding: 7bit",
           "Content-Disposition: attachment; filename=\"note.eml\"", "", "Subject: x", "", ".",
           ".b", "c", "d"})},
    {"_htmbody.htm alone is an HTML body",
     [](TmsMessage& m, const TempDir& d) { Attach(m, d, "_HTMBODY.htm", "<p>Hi</p>\r\n"); },
     Mail({"Content-Type: text/html", "Content-Transfer-Encoding: Quoted-Printable", "",
           "<p>Hi</p>"})},
    {"_rtfbody.rtf alone is an RTF body",
     [](TmsMessage& m, const TempDir& d) { Attach(m, d, "_rtfbody.rtf", "{\\rtf1 Hi}"); },
     Mail({"Content-Type: text/rtf", "Content-Transfer-Encoding: Base64", "", "e1xydGYxIEhpfQ=="})},
    {"_htmbody.htm first of several is a bare first part",
     [](TmsMessage& m, const TempDir& d) {
         // As the first file it loses its name and its Content-Disposition line, which photo.gif
         // keeps. The message has no text of its own, and no empty text part is written for it.
         Attach(m, d, "_htmbody.htm", "<p>Hi</p>\r\n");
         Attach(m, d, "photo.gif", "GIF89a");
     },
     Mail({"Content-Type: multipart/mixed; boundary=\"{B1}\"", "", Preamble, "", "--{B1}",
           "Content-Type: text/html", "Content-Transfer-Encoding: Quoted-Printable", "",
           "<p>Hi</p>", "", "--{B1}", "Content-Type: image/gif; name=\"photo.gif\"",
           "Content-Transfer-Encoding: Base64",
           "Content-Disposition: attachment; filename=\"photo.gif\"", "", "R0lGODlh", "",
           "--{B1}--"})},
    {"multipart/mixed: text, then two attachments",
     [](TmsMessage& m, const TempDir& d) {
         m.SetBody({"Hello"});
         Attach(m, d, "notes.txt", "Line one\r\n");
         // The length is needed because the bytes begin with a NUL, which would end a plain
         // literal at once. Bytes 0, 1, 2 are AAEC in Base64.
         Attach(m, d, "data.bin", std::string("\0\1\2", 3));
     },
     Mail({"Content-Type: multipart/mixed; boundary=\"{B1}\"",
           "",
           Preamble,
           "",
           "--{B1}",
           Ascii7bit[0],
           Ascii7bit[1],
           "",
           "Hello",
           "",
           "--{B1}",
           "Content-Type: text/plain; name=\"notes.txt\"",
           "Content-Transfer-Encoding: Quoted-Printable",
           "Content-Disposition: attachment; filename=\"notes.txt\"",
           "",
           "Line one",
           "",
           "--{B1}",
           "Content-Type: application/octet-stream; name=\"data.bin\"",
           "Content-Transfer-Encoding: Base64",
           "Content-Disposition: attachment; filename=\"data.bin\"",
           "",
           "AAEC",
           "",
           "--{B1}--"})},
    {"multipart/alternative: text, then each file bare",
     [](TmsMessage& m, const TempDir& d) {
         m.SetBody({"Hello"});
         // No content type is set: a single attachment named _alt. after the text is enough to
         // make the message multipart/alternative.
         Attach(m, d, "_alt.htm", "<p>Hi</p>\r\n");
     },
     Mail({"Content-Type: multipart/alternative; boundary=\"{B1}\"", "", Preamble, "", "--{B1}",
           Ascii7bit[0], Ascii7bit[1], "", "Hello", "", "--{B1}", "Content-Type: text/html",
           "Content-Transfer-Encoding: Quoted-Printable", "", "<p>Hi</p>", "", "--{B1}--"})},
    {"mixed with a nested alternative of the text and the leading _alt. files",
     [](TmsMessage& m, const TempDir& d) {
         m.SetBody({"Hello"});
         Attach(m, d, "_alt.htm", "<p>Hi</p>\r\n");
         // A further file without the _alt. prefix moves the alternative one level down: the outer
         // type becomes mixed, and text and HTML share the nested part. The two blanks in that
         // part's Content-Type line belong to the expected text.
         Attach(m, d, "report.zip", "PK");
     },
     Mail({"Content-Type: multipart/mixed; boundary=\"{B1}\"",
           "",
           Preamble,
           "",
           "--{B1}",
           "Content-Type:  multipart/alternative; boundary=\"{B2}\"",
           "Content-Transfer-Encoding: 7bit",
           "",
           "--{B2}",
           Ascii7bit[0],
           Ascii7bit[1],
           "",
           "Hello",
           "",
           "--{B2}",
           "Content-Type: text/html",
           "Content-Transfer-Encoding: Quoted-Printable",
           "",
           "<p>Hi</p>",
           "",
           "--{B2}--",
           "--{B1}",
           "Content-Type: application/zip; name=\"report.zip\"",
           "Content-Transfer-Encoding: Base64",
           "Content-Disposition: attachment; filename=\"report.zip\"",
           "",
           "UEs=",
           "",
           "--{B1}--"})},
    {"a stored multipart type without attachments closes after the text",
     [](TmsMessage& m, const TempDir&) {
         // The stored type alone decides here: boundary, preamble and closing line are written
         // although the text is the single part.
         m.SetContentType("multipart/mixed");
         m.SetBody({"Hello"});
     },
     Mail({"Content-Type: multipart/mixed; boundary=\"{B1}\"", "", Preamble, "", "--{B1}",
           Ascii7bit[0], Ascii7bit[1], "", "Hello", "", "--{B1}--"})},
    {"UU: the body, then a block per file, no MIME lines",
     [](TmsMessage& m, const TempDir& d) {
         m.SetEncoding(meUU);
         m.SetBody({"Hello", ".", ".x"});
         // "abc" gives "#86)C": "#" is 32 + 3 for the length, and the 24 bits split into 24, 22, 9
         // and 35, each raised by 32. A "`" line of length zero comes before "end"; the empty file
         // has two of them.
         Attach(m, d, "a.bin", "abc");
         Attach(m, d, "empty.bin", "");
     },
     {"From:     Ann Lee <ann@example.com>", "To:        <bob@example.com>", "Subject: Hello", "",
      "Hello", ".", ".x", "", "begin 600 a.bin", "#86)C", "`", "end", "", "begin 600 empty.bin",
      "`", "`", "end"}},
};

} // namespace

TEST(ComposerLayout, EachSetUpComposesItsLines) {
    for (const TLayoutCase& c : LayoutCases) {
        SCOPED_TRACE(c.Name);
        // A folder for each case lets several cases attach a file of the same name, such as
        // photo.gif.
        TempDir dir;
        TmsMessage message;
        Basic(message);
        c.SetUp(message, dir);
        EXPECT_EQ(test::ComposedLines(test::Composed(message)), c.Expected);
    }
}

// Nothing is doubled for the sake of a mail transport, neither in the text nor in the message's
// own body, which is compared again after composing.
TEST(ComposerLayout, DotLinesAreWrittenAndTheBodyKept) {
    TmsMessage message;
    Basic(message);
    const TStringList body = {".", "..", ".leading dot", "end."};
    message.SetBody(body);
    EXPECT_EQ(test::ComposedLines(test::Composed(message)),
              Mail({Ascii7bit[0], Ascii7bit[1], "", ".", "..", ".leading dot", "end."}));
    EXPECT_EQ(message.Body(), body);
}

TEST(ComposerLayout, LineBreaksInsideBodyLinesEndLinesOfTheirOwn) {
    TmsMessage message;
    Basic(message);
    // The three kinds of break give four lines. In the second entry the first break ends an empty
    // line, the next ends the dot, and what remains is an empty line again: "", ".", "".
    message.Body().Add("one\rtwo\nthree\r\nfour");
    message.Body().Add("\r\n.\r\n");
    EXPECT_EQ(test::ComposedLines(test::Composed(message)),
              Mail({Ascii7bit[0], Ascii7bit[1], "", "one", "two", "three", "four", "", ".", ""}));
}

// The type is neither text, HTML, RTF nor multipart, and there is no attachment at index 0. The
// header block is already in the stream when the error comes, but no Content-Type line yet.
TEST(ComposerLayout, UnusualContentTypeWithoutAttachmentsFailsAfterTheHeader) {
    TmsMessage message;
    Basic(message);
    message.SetContentType("application/x-custom");
    message.Body().Add("Hello");
    TMemoryStream stream;
    test::ExpectError<EListError>([&] { message.SaveToStream(stream); },
                                  "List index out of bounds (0)");
    EXPECT_EQ(test::ComposedLines(stream.Bytes()), Mail({}));
}

// A stream that takes at most Room bytes, then fails as a full disk would.
class TFullStream : public TMemoryStream {
public:
    explicit TFullStream(int64_t ARoom) : FRoom(ARoom) {}
    // Refuses a block as a whole instead of storing the part that fits: with room for 10 and 8
    // bytes held, a block of 3 throws and the 8 stay. A block that fills the room exactly is
    // accepted. The test adds Count to the size, not the position, so overwriting earlier bytes
    // would use up room too.
    int64_t Write(const void* Buffer, int64_t Count) override {
        if (Size() + Count > FRoom)
            throw EWriteError();
        return TMemoryStream::Write(Buffer, Count);
    }

private:
    int64_t FRoom;
};

TEST(ComposerLayout, WriteErrorPassesOnWithTheTextSoFarInTheStream) {
    TempDir dir;
    TmsMessage message;
    Basic(message);
    message.Body().Add("Hello");
    // 4u << 20 is 4,194,304 characters without a line break.
    Attach(message, dir, "huge.txt", std::string(4u << 20, 'x'));
    // Composed once in full to learn the length. The room is then 100 bytes less, so the failure
    // comes close to the end; this counts on the second text being as long as the first.
    const std::size_t whole = test::Composed(message).size();
    TFullStream stream(static_cast<int64_t>(whole) - 100);
    test::ExpectError<EWriteError>([&] { message.SaveToStream(stream); }, "Stream write error");
    EXPECT_GT(stream.Size(), 0);
    // The file's header line stands before its content, so it must have reached the stream
    // although the writing failed later.
    EXPECT_NE(stream.Bytes().find("Content-Disposition: attachment; filename=\"huge.txt\"\r\n"),
              std::string::npos);
}

TEST(ComposerLayout, TextOverwritesTheStreamFromItsStart) {
    TmsMessage message;
    Basic(message);
    message.Body().Add("Hi");
    TMemoryStream stream;
    // Leaves the stream filled and positioned at its end, so the text lands at the front just
    // because saving starts from position 0. What becomes of the old bytes beyond the new text is
    // not tested.
    stream.WriteString(std::string(1000, '#'));
    message.SaveToStream(stream);
    const std::string composed = test::Composed(message);
    EXPECT_EQ(stream.Bytes().substr(0, composed.size()), composed);
}

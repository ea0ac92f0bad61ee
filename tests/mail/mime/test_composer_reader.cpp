// Composed messages of every layout read back by an independent reader (Python's email package,
// through tests/support/check_email.py): no defects, the addresses, subject and priority as
// given, the body text and every attachment's content as they went in.
#include "mail/codec/codings.h"
#include "mail/message/parameters.h"
#include "mail/mime/composer_parser.h"
#include "platform/streams.h"
#include "support/composed.h"
#include "support/tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>

using namespace tarvo;
using test::Attach;
using test::RandomBytes;
using test::TempDir;

namespace {

// What one message must read as.
struct TExpected {
    // One attachment as the reader should find it. The content travels as a path, so the file has
    // to stay on disk until the checking script has run.
    struct TAttachment {
        std::string Type;
        std::optional<std::string> FileName; // none for a bare part
        std::string Content;                 // path of a file with the bytes
        bool Text;                           // compared with canonical line ends
    };
    // Also names the .eml file and is looked for in the script's output, so it must be unique and
    // usable as a file name.
    std::string Name;
    std::string Message; // path of the composed text
    // Stays at this default for US-ASCII and ISO-8859-1 messages; Expect replaces it for the other
    // character sets.
    std::string Charset = "latin-1";
    // Name, then address, and the entries of To and CC are the same kind of pair. Pair reads both
    // positions with at(), so a shorter entry throws.
    std::vector<std::string> From;
    std::vector<std::vector<std::string>> To, CC;
    std::optional<std::string> Subject, Priority, NewsGroups;
    std::string BodyType = "text/plain";
    std::optional<std::string> Body;
    std::optional<std::string> BodyCharset;
    std::optional<std::vector<std::vector<std::string>>> ReplyTo;
    bool UU = false;
    // Set for a UU message whose subject or body is not pure ASCII.
    bool UULabelled = false;
    std::vector<TAttachment> Attachments;
};

// Carries raw bytes through JSON, whose strings hold characters: fromLatin1 turns each byte into
// the character of the same number, so bytes C3 BC travel as U+00C3 U+00BC, and encoding as
// Latin-1 gives them back. No value becomes null, which stays distinct from an empty text.
QJsonValue Bytes(const std::optional<std::string>& Text) {
    if (!Text)
        return QJsonValue::Null;
    return QString::fromLatin1(Text->data(), static_cast<qsizetype>(Text->size()));
}

QJsonArray Pair(const std::vector<std::string>& Name) {
    return {Bytes(Name.at(0)), Bytes(Name.at(1))};
}

QJsonArray Pairs(const std::vector<std::vector<std::string>>& List) {
    QJsonArray array;
    for (const auto& entry : List)
        array.append(Pair(entry));
    return array;
}

// The keys are the contract with the checking script, so a renamed key has to be changed there
// too.
QJsonObject ToJson(const TExpected& E) {
    QJsonArray attachments;
    for (const auto& a : E.Attachments)
        attachments.append(QJsonObject{{"type", Bytes(a.Type)},
                                       {"filename", Bytes(a.FileName)},
                                       {"content", Bytes(a.Content)},
                                       {"text", a.Text}});
    QJsonObject object = {{"name", Bytes(E.Name)},
                          {"message", Bytes(E.Message)},
                          {"charset", Bytes(E.Charset)},
                          {"from", Pair(E.From)},
                          {"to", Pairs(E.To)},
                          {"cc", Pairs(E.CC)},
                          {"subject", Bytes(E.Subject)},
                          {"priority", Bytes(E.Priority)},
                          {"newsgroups", Bytes(E.NewsGroups)},
                          {"body_type", Bytes(E.BodyType)},
                          {"body", Bytes(E.Body)},
                          {"uu", E.UU},
                          {"attachments", attachments},
                          {"uu_labelled", E.UULabelled},
                          {"legacy_names", E.Charset == "utf-8"}};
    // These two keys are left out when there is nothing to say, whereas a missing subject,
    // priority or body is sent as null.
    if (E.BodyCharset)
        object["body_charset"] = Bytes(E.BodyCharset);
    if (E.ReplyTo)
        object["reply_to"] = Pairs(*E.ReplyTo);
    return object;
}

struct TCheckerRun {
    // The value -1 is what a caller gets when python3 is missing; it equals neither of the codes,
    // 0 and 1, that the tests ask for.
    int ExitCode = -1;
    std::string Output;
};

// Runs the checking script over the cases; bounded by a time-out.
TCheckerRun RunChecker(const std::vector<TExpected>& Cases, const TempDir& Dir) {
    // The cases go into one manifest, so that a single Python process reads them together.
    QJsonArray manifest;
    for (const TExpected& e : Cases)
        manifest.append(ToJson(e));
    const std::string path =
        Dir.Write("manifest.json", QJsonDocument(manifest).toJson().toStdString());
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        // ADD_FAILURE records the failure and goes on; the fatal macros of GoogleTest cannot be
        // used in a function that returns a value.
        ADD_FAILURE() << "python3 not found";
        return {};
    }
    QProcess process;
    process.start(python,
                  {TARVO_SOURCE_DIR "/tests/support/check_email.py", QString::fromStdString(path)});
    // Waits two minutes at most. The result is false as well when the process could not be
    // started.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // kill() does not wait, so this second wait lets the process end before its exit code and
        // output are read below.
        process.waitForFinished();
        ADD_FAILURE() << "the checking script did not finish";
    }
    // The error output is added after the normal output, so that a Python traceback appears in the
    // test's failure message.
    return {process.exitCode(),
            (process.readAllStandardOutput() + process.readAllStandardError()).toStdString()};
}

// ---- Composed cases

struct TReaderCase {
    std::string Name;
    // Returns the base class, so that a case can build a message or an article. The folder
    // receives the files it attaches and has to outlive the message's use.
    std::function<std::unique_ptr<TmsCustomMessage>(const TempDir&)> Make;
    std::string BodyType = "text/plain";
    // With 1, the first attachment is expected without a name and the ones after it with theirs.
    int Bare = 0;                  // leading attachments written without a file name
    // The file's bytes are then expected as the body, and no attachment is listed.
    bool AttachmentIsBody = false; // the lone attachment carries the body
    std::string Charset = {};      // of the names and subject, when not the message's own
    // Given by hand, because the Reply-To field is one of the caller's own lines and Expect does
    // not read those.
    std::optional<std::vector<std::vector<std::string>>> ReplyTo = {};
};

// The common start of the mail cases. Bob has no display name, so he is expected as an empty name
// with his address.
std::unique_ptr<TmsMessage> NewMail() {
    auto m = std::make_unique<TmsMessage>();
    m->Sender().SetName("Ann Lee");
    m->Sender().SetAddress("ann@example.com");
    m->Recipients().Add("bob@example.com", "");
    m->SetSubject("Hello");
    return m;
}

std::string Repeat(const std::string& Text, int Times) {
    std::string all;
    for (int i = 0; i < Times; ++i)
        all += Text;
    return all;
}

// The quotes and "=" of the attribute matter: "=" has to be coded in quoted-printable and must
// come back unchanged.
const std::string HtmlFile = "<html><body><p class=\"x\">Hi</p></body></html>\r\n";

std::vector<std::vector<std::string>> Addresses(const TmsAddressList& List) {
    std::vector<std::vector<std::string>> pairs;
    for (int i = 0; i < List.Count(); ++i)
        pairs.push_back({List.Items(i).Name(), List.Items(i).Address()});
    return pairs;
}

// The expectations follow from what the message was given; only the shape of the body comes
// from the case.
TExpected Expect(const TReaderCase& Case, const TmsCustomMessage& M, std::string Path) {
    TExpected e;
    e.Name = Case.Name;
    e.Message = std::move(Path);
    // Later settings win: the message's character set replaces the default, and the case's own
    // replaces both. A US-ASCII message with UTF-8 names needs the latter, since its CharSet()
    // does not tell.
    if (M.CharSet() == csISO2022jp)
        e.Charset = "iso-2022-jp";
    if (M.CharSet() == csUTF8)
        e.Charset = "utf-8";
    if (!Case.Charset.empty())
        e.Charset = Case.Charset;
    e.ReplyTo = Case.ReplyTo;
    if (!M.BodyCharSetName().empty())
        e.BodyCharset = M.BodyCharSetName();
    e.From = {M.Sender().Name(), M.Sender().Address()};
    if (!M.Subject().empty())
        e.Subject = M.Subject();
    // Whatever is not a TmsMessage is taken for an article by the unchecked static_cast below. A
    // third kind of message would need a branch of its own.
    if (const auto* mail = dynamic_cast<const TmsMessage*>(&M)) {
        e.To = Addresses(mail->Recipients());
        e.CC = Addresses(mail->CC());
        // Normal priority leaves the field without a value, in line with the composer, which
        // writes no X-Priority line for it.
        if (mail->Priority() != ptNormal)
            e.Priority = mail->Priority() == ptHigh ? "1" : "5";
    } else {
        e.NewsGroups = static_cast<const TmsArticle&>(M).NewsGroups();
    }
    e.UU = M.Encoding() == meUU;
    // The UU case with "Files below." gives false, the one with "Grüße, the file:" gives true.
    // Without UU it stays false whatever the text holds.
    e.UULabelled = e.UU && !(IsASCII(M.Subject()) && IsASCII(M.Body().Text()));
    e.BodyType = Case.BodyType;
    // A message made of attachments alone keeps Body without a value.
    if (!M.Body().Empty())
        e.Body = M.Body().Text();
    const TmsAttList& list = M.Attachments();
    for (int i = 0; i < list.Count(); ++i) {
        const TmsAttItem& item = list.Items(i);
        if (Case.AttachmentIsBody) {
            e.Body = test::ReadFileBytes(item.FileName());
            continue;
        }
        std::optional<std::string> name;
        // With Bare = 1, index 0 stays without a name and index 1 gets the file's name without its
        // folder.
        if (i >= Case.Bare)
            name = ExtractFileName(item.FileName());
        // Every file arrives byte for byte, but a message (7bit) in its canonical line ends.
        e.Attachments.push_back(
            {item.ContentType(), name, item.FileName(), item.Encoding() == aeSevenBit && !e.UU});
    }
    return e;
}

// A case gives the message and, where the defaults do not fit, what the message cannot tell about
// itself: body type, bare parts, character set, Reply-To.
const TReaderCase ReaderCases[] = {
    {"plain-7bit-with-names-to-quote",
     [](const TempDir&) {
         auto m = NewMail();
         m->Recipients().Add("lee@example.com", "Lee, Ann");
         // The names cover the kinds of quoting: a comma, inner quotes, and below a backslash next
         // to parentheses, which an unquoted name would turn into a comment.
         m->Recipients().Add("who@example.com", "Dr. \"Who\"");
         m->CC().Add("cc@example.com", "a\\b (c)");
         m->CC().Add("dd@example.com", "");
         m->SetPriority(ptHigh);
         m->SetReturnReceipt(true);
         m->SetBody({"Hello", "", ".", ".leading dot", "Bye"});
         return m;
     }},
    // Header lines folded at blanks read back whole.
    {"long-header-lines-folded",
     [](const TempDir&) {
         auto m = NewMail();
         // 23 characters nine times make 207; the name below has 94 characters and the note 150.
         // Each is more than one header line of 78 can hold.
         m->SetSubject(Repeat("a subject that goes on ", 9));
         m->Recipients().Add("long@example.com", Repeat("Name ", 18) + "Last");
         m->Headers().Add("X-Note: " + Repeat("note ", 30));
         m->SetBody({"Hello"});
         return m;
     }},
    {"long-line-quoted-printable",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetPriority(ptLow);
         std::string line;
         // The words make a line of 530 characters (ten of 8, fifty of 9) in which each "=" has to
         // be coded. The 400 x's further down have no blank at which a line could be broken.
         for (int i = 0; i < 60; ++i)
             line += "word" + std::to_string(i) + " = ";
         m->SetBody({line, ".", std::string(400, 'x')});
         return m;
     }},
    {"iso-8859-1-body",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csISO8859);
         m->SetSubject("Gruss");
         // The literal is split so that "e" is not read as part of the hex escape. The last line
         // ends in a blank, which has to arrive as well.
         m->SetBody({"Gr\xfc\xdf"
                     "e aus Z\xfcrich",
                     "tab\there", "trailing blank "});
         return m;
     }},
    {"iso-2022-jp-subject-and-name",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csISO2022jp);
         m->Sender().SetName("\x1b$B$3$s\x1b(B");
         m->SetSubject("\x1b$B$3$s$K$A$O\x1b(B");
         m->SetBody({"\x1b$B$3$s\x1b(B"});
         return m;
     }},
    {"utf-8-names-subject-body-and-file-names",
     [](const TempDir& Dir) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         // The name holds both a comma, which would otherwise separate two addresses, and
         // characters outside ASCII.
         m->Sender().SetName("Renée Straße, 日本");
         m->Recipients().Add("kim@example.com", "😀 Kim");
         // Long enough for several words, with characters of two, three and four bytes.
         m->SetSubject("Café 日本語 " + Repeat("ß😀", 12));
         m->SetBody({"Grüße", "日本語 😀"});
         Attach(*m, Dir, "résumé 日本.bin", RandomBytes(500, 3));
         Attach(*m, Dir, "plain.txt", "plain\r\n");
         return m;
     }},
    {"utf-8-long-subject",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         // Far beyond 255 bytes: 200 two-byte and 300 three-byte characters. (Long display
         // names are left out: this reader puts a blank between adjacent words of a name.)
         m->SetSubject(Repeat("ü", 200) + " " + Repeat("日本語", 100));
         m->SetBody({"Grüße"});
         return m;
     }},
    {"iso-2022-jp-long-subject",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csISO2022jp);
         // One run of 200 two-byte characters, then ASCII, then a second run. When the subject is
         // split, a cut must not fall inside a character, and each encoded word must open and
         // close its own escape sequence.
         m->SetSubject("\x1b$B" + Repeat("$3$s$K$A$O", 40) + "\x1b(B tail \x1b$B$3\x1b(B");
         m->SetBody({"\x1b$B$3$s\x1b(B"});
         return m;
     }},
    {"utf-8-lone-attachment",
     [](const TempDir& Dir) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         // As the lone attachment is the whole body, its non-ASCII name stands in the header of
         // the message itself.
         Attach(*m, Dir, "straße 😀.bin", RandomBytes(100, 4));
         return m;
     }},
    {"html-body",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetContentType("text/html");
         m->SetBody({"<p class=\"a=b\">Hi</p>", std::string(300, 'h')});
         return m;
     },
     "text/html"},
    {"rtf-body",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetContentType("text/rtf");
         m->SetBody({"{\\rtf1\\ansi Hi}"});
         return m;
     },
     "text/rtf"},
    {"lone-attachment",
     [](const TempDir& d) {
         auto m = NewMail();
         Attach(*m, d, "photo.gif", RandomBytes(10000, 1));
         return m;
     }},
    {"htmbody-alone",
     [](const TempDir& d) {
         auto m = NewMail();
         // The row ends in true, so the bytes of this file are expected as the HTML body and not
         // as an attachment.
         Attach(*m, d, "_htmbody.htm", HtmlFile);
         return m;
     },
     "text/html", 0, true},
    {"htmbody-first-of-two",
     [](const TempDir& d) {
         auto m = NewMail();
         Attach(*m, d, "_htmbody.htm", HtmlFile);
         // Here _htmbody.htm counts as an attachment, a bare one, and data.bin follows under its
         // name.
         Attach(*m, d, "data.bin", RandomBytes(5000, 2));
         return m;
     },
     "text/plain", 1},
    {"mixed",
     [](const TempDir& d) {
         auto m = NewMail();
         m->CC().Add("cc@example.com", "Carol");
         m->SetBody({"See the files.", ".", "Ann"});
         Attach(*m, d, "notes.txt", "Line one\r\n.\r\n.leading\r\nLine = four\r\n");
         Attach(*m, d, "big.bin", RandomBytes(1 << 20, 3));
         Attach(*m, d, "empty.bin", "");
         // 570 bytes are exactly ten Base64 lines of 57 bytes, 76 characters each, so there is no
         // shorter last line. The empty file before it is the other extreme.
         Attach(*m, d, "exact.bin", RandomBytes(57 * 10, 4));
         Attach(*m, d, "run.log", "one\r\n.\r\nthree\r\n");
         // Index 4 is run.log, the fifth file attached, so the order of the Attach calls matters.
         // Sent as 7bit, it is compared with canonical line ends.
         m->Attachments().Items(4).SetEncoding(aeSevenBit);
         return m;
     }},
    {"alternative",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetBody({"Plain version"});
         Attach(*m, d, "_alt.htm", HtmlFile);
         return m;
     },
     "text/plain", 1},
    {"mixed-with-nested-alternative",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetBody({"Plain version"});
         Attach(*m, d, "_alt.htm", HtmlFile);
         Attach(*m, d, "report.zip", RandomBytes(3000, 5));
         // Of the three files just the leading _alt.htm is bare; the two after it keep their
         // names.
         Attach(*m, d, "photo.gif", RandomBytes(200, 6));
         return m;
     },
     "text/plain", 1},
    {"uu",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetEncoding(meUU);
         m->SetBody({"Files below.", "."});
         // A full UU line carries 45 bytes, so 135 bytes fill three lines exactly, while 1000
         // leave a last line of 10.
         Attach(*m, d, "a.bin", RandomBytes(45 * 3, 7));
         Attach(*m, d, "b.bin", RandomBytes(1000, 8));
         return m;
     }},
    // Names that are not ASCII in a message declared US-ASCII: phrases of encoded words,
    // specials inside them escaped, in every address field; the message goes out as UTF-8.
    {"non-ascii-names-in-a-us-ascii-message",
     [](const TempDir&) {
         auto m = NewMail();
         m->Sender().SetName("Renée Straße");
         m->Recipients().Add("h@example.org", "Müller, Hans");
         m->Recipients().Add("hm@example.org", "Hans Müller");
         m->Recipients().Add("q@example.org", "Ann \"the\" Lée <x>");
         m->CC().Add("zoe@example.org", "Zoë (Sales) Lee");
         m->CC().Add("jp@example.org", "日本 太郎");
         // Passed as a header line of the caller's own, so this name has to be encoded inside a
         // finished line, next to an address that has none.
         m->Headers().Add("Reply-To: Jürgen Groß <j@example.org>, plain@example.org");
         m->SetBody({"Hello"});
         return m;
     },
     "text/plain", 0, false, "utf-8",
     std::vector<std::vector<std::string>>{{"Jürgen Groß", "j@example.org"},
                                           {"", "plain@example.org"}}},
    {"html-body-with-attachments",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetContentType("text/html");
         m->SetBody({"<p>Hi <b>there</b></p>"});
         // The body is HTML here without being a file, so both attachments are expected with their
         // names, unlike in the _htmbody.htm cases.
         Attach(*m, d, "data.bin", RandomBytes(300, 9));
         Attach(*m, d, "notes.txt", "notes\r\n");
         return m;
     },
     "text/html"},
    {"rtf-body-with-an-attachment",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetContentType("text/rtf");
         m->SetBody({"{\\rtf1\\ansi Hi}"});
         Attach(*m, d, "data.bin", RandomBytes(30, 10));
         return m;
     },
     "text/rtf"},
    // Bytes of another charset, labelled with it; the names stay UTF-8.
    {"windows-1252-body-with-its-charset",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         m->SetSubject("Grüße");
         m->SetBodyCharSetName("windows-1252");
         // The bytes are windows-1252, where 0x80 is the euro sign and 0x96 a dash. They are not
         // valid UTF-8, so reading them by the message's own character set would fail.
         m->SetBody({"Gr\xfc\xdf"
                     "e, \x80 5 \x96 done"});
         return m;
     }},
    {"cyrillic-body-goes-base64",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         // A Cyrillic letter is two bytes: six characters in quoted-printable but fewer than three
         // in Base64.
         m->SetBody({"Привет, как дела?", "Всё хорошо."});
         return m;
     }},
    // Text files arrive as they were: LF and CR line ends, a NUL, dot lines, trailing blanks.
    {"text-attachments-byte-for-byte",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetBody({"Files."});
         Attach(*m, d, "lf.txt", "line one\nline two\nend\n");
         Attach(*m, d, "cr.txt", "mac\rline\rend");
         // Eight bytes with a NUL as the second, so the length has to be given: without it the
         // string would end after "a".
         Attach(*m, d, "nul.txt", std::string("a\0b\r\nc\r\n", 8));
         Attach(*m, d, "dots.txt", ".\r\n..\r\n.x\r\n");
         Attach(*m, d, "blanks.txt", "-- \r\nsig \t\r\nend ");
         Attach(*m, d, "page.htm", "<p>\n</p>\n");
         return m;
     }},
    // RFC 2231 sections keep every header line within 78 characters.
    {"long-attachment-names",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetBody({"Files."});
         // 154 + 7 = 161 characters. The second name has 95 characters but 114 bytes in UTF-8, and
         // the third has 140 with blanks in it. The message stays declared US-ASCII, so the row
         // names utf-8 itself.
         Attach(*m, d, Repeat("a-very-long-file-name-", 7) + "end.pdf", RandomBytes(10, 11));
         Attach(*m, d, Repeat("Überlänge-", 9) + "ß.txt", "text\r\n");
         Attach(*m, d, Repeat("name with blanks ", 8) + ".bin", RandomBytes(10, 12));
         return m;
     },
     "text/plain", 0, false, "utf-8"},
    // The blank of a signature line survives quoted-printable.
    {"signature-blank-kept",
     [](const TempDir&) {
         auto m = NewMail();
         m->SetCharSet(csUTF8);
         // Quoted-printable has to code a blank or tab at the end of a line, since a transport may
         // strip it: "-- " without its blank is no longer a signature mark.
         m->SetBody(
             {"Grüße aus Zürich, bis bald im Büro und danach am See", "-- ", "Ann Lee ", "tab\t"});
         return m;
     }},
    {"uu-with-a-non-ascii-body",
     [](const TempDir& d) {
         auto m = NewMail();
         m->SetEncoding(meUU);
         m->SetCharSet(csUTF8);
         // The text outside ASCII is what sets UULabelled in Expect, unlike in the plain UU case
         // above.
         m->SetBody({"Grüße, the file:"});
         Attach(*m, d, "a.bin", RandomBytes(100, 13));
         return m;
     }},
    {"article",
     [](const TempDir&) {
         // The one case that is not a TmsMessage: in Expect it takes the branch that reads
         // NewsGroups instead of recipients and priority.
         auto a = std::make_unique<TmsArticle>();
         a->Sender().SetName("Lee, Ann");
         a->Sender().SetAddress("ann@example.com");
         a->SetNewsGroups("comp.mail.misc");
         a->SetSubject("Hello");
         a->SetBody({"News text"});
         return a;
     }},
};

} // namespace

// First composes each case into a file and notes what it should read as, then runs the script once
// over them together. A case that reads wrongly therefore does not keep the others from being
// checked.
TEST(ComposerReader, EveryLayoutReadsBackAsGiven) {
    const TempDir dir;
    // Holds the folders until the end of the test: the expected attachments are paths into them,
    // which the script opens after the loop.
    std::vector<std::unique_ptr<TempDir>> files; // a folder of attachments for each case
    std::vector<TExpected> expected;
    for (const TReaderCase& c : ReaderCases) {
        files.push_back(std::make_unique<TempDir>());
        const std::unique_ptr<TmsCustomMessage> message = c.Make(*files.back());
        // The stream goes out of scope at the end of the pass, so the file is closed before the
        // script opens it.
        TFileStream out(dir.File(c.Name + ".eml"), fmCreate);
        message->SaveToStream(out);
        out.Flush();
        expected.push_back(Expect(c, *message, out.FileName()));
    }
    const TCheckerRun run = RunChecker(expected, dir);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The exit code does not show that each case was read, so its "ok" line is looked for too. The
    // line end in the search keeps "ok uu" from being found in "ok uu-with-a-non-ascii-body".
    for (const TReaderCase& c : ReaderCases)
        EXPECT_NE(run.Output.find("ok " + c.Name + "\n"), std::string::npos) << run.Output;
}

// The reader is no rubber stamp: texts with the faults the composer avoids fail it.
TEST(ComposerReader, CheckerRejectsFaultyTexts) {
    const TempDir dir;
    // Each text gets the same expectations, so a case differs from the sound one in its text
    // alone.
    const auto faulty = [&](const std::string& name, const std::string& text) {
        TExpected e;
        e.Name = name;
        e.Message = dir.Write(name + ".eml", text);
        e.From = {"Ann Lee", "ann@example.com"};
        e.To = {{"Lee, Ann", "lee@example.com"}};
        e.Subject = "Hello";
        e.Body = "Hi\r\n";
        return e;
    };
    // Ends without the blank line and without a To field, so that a case can add header lines of
    // its own before the body.
    const std::string head = "From: Ann Lee <ann@example.com>\r\nSubject: Hello\r\n"
                             "Mime-Version: 1.0\r\nContent-Type: text/plain\r\n";
    // The first text is the control: it has to pass, which shows that the others fail for their
    // fault and not for something in the common part.
    std::vector<TExpected> cases = {
        faulty("sound", head + "To: \"Lee, Ann\" <lee@example.com>\r\n\r\nHi\r\n"),
        faulty("unquoted-name", head + "To: Lee, Ann <lee@example.com>\r\n\r\nHi\r\n"),
        faulty("spaced-7bit", head + "To: \"Lee, Ann\" <lee@example.com>\r\n"
                                     "Content-Transfer-Encoding: 7 bit\r\n\r\nHi\r\n"),
        faulty("other-body", head + "To: \"Lee, Ann\" <lee@example.com>\r\n\r\nHo\r\n"),
    };
    cases.push_back(faulty("undeclared-8bit", head + "To: \"Lee, Ann\" <lee@example.com>\r\n"
                                                     "X-Note: caf\xc3\xa9\r\n\r\nHi\r\n"));
    // "X-Note: " and twenty times "word " make one line of 108 characters that is not folded.
    cases.push_back(
        faulty("long-header-line", head + "To: \"Lee, Ann\" <lee@example.com>\r\nX-Note: " +
                                       Repeat("word ", 20) + "\r\n\r\nHi\r\n"));
    cases.push_back(faulty("changed-attachment",
                           "From: Ann Lee <ann@example.com>\r\nSubject: Hello\r\n"
                           "To: \"Lee, Ann\" <lee@example.com>\r\nMime-Version: 1.0\r\n"
                           "Content-Type: application/octet-stream; name=\"a.bin\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n"));
    // The text is a lone binary part, so the "Hi" that the helper expects has to be withdrawn. Its
    // Base64 AAEC stands for bytes 0, 1, 2, while the file to compare with ends in 3.
    cases.back().Body.reset();
    cases.back().Attachments = {
        {"application/octet-stream", "a.bin", dir.Write("a.bin", std::string("\0\1\3", 3)), false}};

    const TCheckerRun run = RunChecker(cases, dir);
    // Python also exits with 1 when a script breaks off on an error, so this code proves little by
    // itself. The lines looked for below show that each text was judged, and the colon marks the
    // end of the case's name.
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("ok sound\n"), std::string::npos) << run.Output;
    for (const char* name : {"unquoted-name", "spaced-7bit", "other-body", "undeclared-8bit",
                             "long-header-line", "changed-attachment"})
        EXPECT_NE(run.Output.find(std::string("FAIL ") + name + ":"), std::string::npos)
            << run.Output;
}

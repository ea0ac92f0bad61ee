// tarvo-cli parse, run as a program: composed messages read back, damaged ones kept whole,
// and attachments saved without escaping their folder.
#include "cli_process.h"
#include "support/composed.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// Searches raw bytes, case included. An empty Part is found in any text, so an expected piece must
// have characters in it to check anything.
bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}

// Lower-case hex of the digest, the form parse prints under "sha256". The whole string is hashed
// by its length, so zero bytes inside an attachment count too.
std::string Sha256(const std::string& Bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(Bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The object parse --json printed; the test fails when it is not exactly one JSON line.
QJsonObject Json(const TCliResult& Result) {
    // EXPECT is used here rather than ASSERT because a fatal assertion needs a function that
    // returns void. After a failure the helper goes on and returns whatever could be read.
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_TRUE(Result.Out.ends_with("\n"));
    // The first newline must also be the last character. For empty output both sides wrap to npos
    // and agree, so it is the ends_with check above that catches that case.
    EXPECT_EQ(Result.Out.find('\n'), Result.Out.size() - 1) << "more than one line";
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(Result.Out), &error);
    // On a parse error the document is null and object() gives an empty object, so the caller's
    // own checks fail as well instead of crashing.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << Result.Out;
    return document.object();
}

// A missing key or a value that is not a string gives "", the same as an empty string in the JSON.
std::string Text(const QJsonValue& Value) {
    return Value.toString().toStdString();
}

// Comparing with this object is exact: a further key in the printed address fails the test, while
// the order of the keys does not matter.
QJsonObject Address(const char* Name, const char* Address) {
    return {{"name", Name}, {"address", Address}};
}

// A new fixture is made for each test, so files and runner settings from one test do not reach the
// next.
class CliParse : public ::testing::Test {
protected:
    TCliRun cli;
    // Holds the input messages and the output folders. One test lists this folder itself to find
    // stray files, so whatever a test puts here becomes part of what it can observe.
    TempDir files;
};

} // namespace

// compose, then parse: the model comes back field by field, every attachment byte for byte.
TEST_F(CliParse, ComposedMessageReadsBackAsJson) {
    // This content is expected back as base64. The text file below has no fixed encoding, so only
    // its bytes are compared.
    const std::string binary = RandomBytes(5000, 3);
    const std::string bin = files.Write("data.bin", binary);
    // CRLF line ends make a silent conversion visible: the file is 15 bytes, and a version with
    // bare newlines would be 13 with another hash.
    const std::string txt = files.Write("notes.txt", "first\r\nsecond\r\n");
    const std::string eml = files.File("out.eml");
    // One --to value with a comma makes two recipients, and the two --attach options set the order
    // in which the attachments are expected back. The last argument of Run is the body, given on
    // standard input.
    const TCliResult composed =
        cli.Run({"compose",   "--from",    "me@here.test",      "--from-name",
                 "Me Myself", "--to",      "a@x.test,b@x.test", "--cc",
                 "c@x.test",  "--subject", "Round trip",        "--priority",
                 "high",      "--receipt", "--header",          "X-Extra: yes",
                 "--attach",  bin,         "--attach",          txt,
                 "-o",        eml},
                "Hello\nsecond line\n");
    ASSERT_EQ(composed.ExitCode, 0) << composed.Err;

    const QJsonObject json = Json(cli.Run({"parse", eml, "--json"}));
    EXPECT_EQ(json["sender"].toObject(), Address("Me Myself", "me@here.test"));
    // An address given without a display name is printed with an empty "name", not without the
    // key.
    EXPECT_EQ(json["recipients"].toArray(),
              QJsonArray({Address("", "a@x.test"), Address("", "b@x.test")}));
    EXPECT_EQ(json["cc"].toArray(), QJsonArray({Address("", "c@x.test")}));
    EXPECT_EQ(json["bcc"].toArray(), QJsonArray());
    EXPECT_EQ(Text(json["subject"]), "Round trip");
    EXPECT_EQ(Text(json["priority"]), "high");
    EXPECT_TRUE(json["return_receipt"].toBool());
    EXPECT_EQ(Text(json["content_type"]), "multipart/mixed");
    // The subject and body are plain ASCII; the binary attachment does not change the charset
    // reported for the message.
    EXPECT_EQ(Text(json["charset"]), "us-ascii");
    EXPECT_EQ(Text(json["encoding"]), "mime");
    // The list may hold other headers too, so it is searched instead of compared whole.
    EXPECT_TRUE(json["headers"].toArray().contains("X-Extra: yes")) << composed.Out;
    // The body is a list of lines without their line ends, and the final newline does not add an
    // empty third line.
    EXPECT_EQ(json["body"].toArray(), QJsonArray({"Hello", "second line"}));

    const QJsonArray attachments = json["attachments"].toArray();
    // Fatal, because the loop below indexes two items.
    ASSERT_EQ(attachments.size(), 2);
    // An empty Encoding means the encoding is not checked. Bytes is a reference; the string made
    // from the literal in the second row lives as long as the array, since it is bound in the
    // array's own braces.
    const struct {
        const char* Name;
        const std::string& Bytes;
        const char* Encoding;
    } expected[] = {{"data.bin", binary, "base64"}, {"notes.txt", "first\r\nsecond\r\n", ""}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject item = attachments[i].toObject();
        EXPECT_EQ(Text(item["file_name"]), expected[i].Name);
        EXPECT_EQ(item["size"].toInteger(), static_cast<qint64>(expected[i].Bytes.size()));
        EXPECT_EQ(Text(item["sha256"]), Sha256(expected[i].Bytes)) << expected[i].Name;
        if (*expected[i].Encoding) {
            EXPECT_EQ(Text(item["encoding"]), expected[i].Encoding);
        }
        // The type chosen for a file name is left open here; it must just not be empty.
        EXPECT_FALSE(Text(item["content_type"]).empty());
    }

    // The summary, from standard input.
    const TCliResult summary = cli.Run({"parse", "-"}, ReadFileBytes(eml));
    ASSERT_EQ(summary.ExitCode, 0) << summary.Err;
    EXPECT_TRUE(Contains(summary.Out, "Subject:     Round trip\n")) << summary.Out;
    EXPECT_TRUE(Contains(summary.Out, "From:        Me Myself <me@here.test>\n"));
    // The check stops at the opening bracket, which leaves the text that follows the name free to
    // change.
    EXPECT_TRUE(Contains(summary.Out, "Attachments: 2\n  data.bin (")) << summary.Out;
    // A pipe named as a file is read to its end, as standard input is.
    EXPECT_EQ(cli.Run({"parse", "/dev/stdin"}, ReadFileBytes(eml)).Out, summary.Out);
}

// Text in any charset comes out as UTF-8, and "charset" says what the message declared; text
// in a charset no converter knows shows U+FFFD where it cannot be read, and says so.
TEST_F(CliParse, JsonShowsTheTextAsUTF8AndTheDeclaredCharset) {
    const std::string head = "From: me@here.test\r\nTo: a@x.test\r\n";
    // Kept apart from head because the first case must have no MIME header at all.
    const std::string mime = "MIME-Version: 1.0\r\n";
    // CharSet is the body's declared charset in lower case, not the subject's: the third case
    // reports koi8-r although its subject is in windows-1251. In the first case nothing is
    // declared, so us-ascii is reported, yet byte 0x80 is read as the euro sign, as windows-1252
    // has it. In the last, the subject's defect comes before the body's, and its detail quotes the
    // whole header line.
    const struct {
        const char* Case;
        std::string Text;
        QJsonArray Body;
        const char* Subject;
        const char* CharSet;
        QJsonArray Defects;
    } cases[] = {
        {"no MIME, raw Latin-1",
         head + "Subject: K\xe4se\r\n\r\nLatin \xe4 \x80\r\n",
         {"Latin \u00e4 \u20ac"},
         "K\u00e4se",
         "us-ascii",
         {}},
        {"declared iso-8859-1, quoted-printable",
         head + "Subject: =?iso-8859-1?Q?K=E4se?=\r\n" + mime +
             "Content-Type: text/plain; charset=ISO-8859-1\r\n"
             "Content-Transfer-Encoding: quoted-printable\r\n\r\nCaf=E9\r\n",
         {"Caf\u00e9"},
         "K\u00e4se",
         "iso-8859-1",
         {}},
        {"KOI8-R body, windows-1251 subject",
         head + "Subject: =?windows-1251?B?z/Do4uXy?=\r\n" + mime +
             "Content-Type: text/plain; charset=\"koi8-r\"\r\n"
             "Content-Transfer-Encoding: 8bit\r\n\r\n\xf0\xd2\xc9\xd7\xc5\xd4\r\n",
         {"\u041f\u0440\u0438\u0432\u0435\u0442"},
         "\u041f\u0440\u0438\u0432\u0435\u0442",
         "koi8-r",
         {}},
        {"unknown charset",
         head + "Subject: =?x-unknown?Q?a=E4?=\r\n" + mime +
             "Content-Type: text/plain; charset=x-unknown\r\n\r\nbyte \xe4\r\n",
         {"byte \ufffd"},
         "a\ufffd",
         "x-unknown",
         {QJsonObject{{"kind", "unknown-charset"}, {"detail", "Subject: =?x-unknown?Q?a=E4?="}},
          QJsonObject{{"kind", "unknown-charset"}, {"detail", "x-unknown"}}}},
    };
    for (const auto& c : cases) {
        // Adds the case name to each failure inside this pass, including those raised in Json().
        SCOPED_TRACE(c.Case);
        const QJsonObject json = Json(cli.Run({"parse", "-", "--json"}, c.Text));
        EXPECT_EQ(json["body"].toArray(), c.Body);
        EXPECT_EQ(Text(json["subject"]), c.Subject);
        EXPECT_EQ(Text(json["charset"]), c.CharSet);
        // The three cases with known or undeclared charsets expect an empty list, so raw 8-bit
        // text without MIME headers is not reported as a defect.
        EXPECT_EQ(json["defects"].toArray(), c.Defects);
    }
}

// A text the parser cannot follow is kept: the body says why, the text rides along whole.
TEST_F(CliParse, DamagedMessageKeepsTheOriginal) {
    // The header promises a boundary that no later line contains, so the parser finds no part to
    // split off. The text is kept in a variable because its size and hash are compared below.
    const std::string text = "From: me@here.test\r\nTo: a@x.test\r\nSubject: damaged\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"never-there\"\r\n\r\n"
                             "no delimiter at all\r\n";
    const std::string eml = files.Write("damaged.eml", text);
    const QJsonObject json = Json(cli.Run({"parse", eml, "--json"}));
    EXPECT_EQ(Text(json["subject"]), "damaged");
    const QJsonArray body = json["body"].toArray();
    // Only the reason is looked for, in any line, so the wording around it and its position are
    // not fixed.
    EXPECT_TRUE(std::any_of(body.begin(), body.end(), [](const QJsonValue& line) {
        return line.toString().contains("Cannot find boundary");
    })) << QJsonDocument(body).toJson().toStdString();
    const QJsonArray attachments = json["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // The attachment's name and type come from the parser, as the message names no file. Its size
    // and hash match the full input, headers included, which shows that nothing was cut or
    // rewritten.
    const QJsonObject original = attachments[0].toObject();
    EXPECT_EQ(Text(original["file_name"]), "original.eml");
    EXPECT_EQ(Text(original["content_type"]), "message/rfc822");
    EXPECT_EQ(original["size"].toInteger(), static_cast<qint64>(text.size()));
    EXPECT_EQ(Text(original["sha256"]), Sha256(text));
    EXPECT_EQ(json["defects"].toArray(),
              (QJsonArray{QJsonObject{{"kind", "boundary-not-found"},
                                      {"detail", "Cannot find boundary"}}}));
}

// Defects are listed in the summary; --strict turns them into exit status 4.
TEST_F(CliParse, StrictFailsOnDefects) {
    // Three defects in one message: an encoded word whose content is not base64, a last part that
    // runs into the end of the input, and a boundary "o" that is never closed. The first part is
    // ended by the second "--o", so it is not counted as truncated.
    const std::string damaged = files.Write(
        "unclosed.eml", "Subject: =?x?B?***?=\r\nMIME-Version: 1.0\r\n"
                        "Content-Type: multipart/mixed; boundary=o\r\n\r\n--o\r\n\r\nbody\r\n"
                        "--o\r\nContent-Type: text/plain; name=a.txt\r\n\r\nnote\r\n");
    // An encoded word that decodes properly, in a message without MIME headers: neither is a
    // defect.
    const std::string clean = files.Write("clean.eml", "Subject: =?UTF-8?Q?b?=\r\n\r\nbody\r\n");
    const TCliResult summary = cli.Run({"parse", damaged});
    EXPECT_EQ(summary.ExitCode, 0) << summary.Err;
    EXPECT_TRUE(Contains(summary.Out, "Defects:     3\n"
                                      "  undecodable-word: Subject: =?x?B?***?=\n"
                                      "  truncated-part: a.txt\n"
                                      "  boundary-not-closed: --o\n"))
        << summary.Out;
    // Json() cannot be used for these runs, since it expects exit status 0.
    EXPECT_EQ(cli.Run({"parse", damaged, "--strict"}).ExitCode, 4);
    EXPECT_EQ(cli.Run({"parse", damaged, "--strict", "--json"}).ExitCode, 4);
    const TCliResult fine = cli.Run({"parse", clean, "--strict"});
    EXPECT_EQ(fine.ExitCode, 0) << fine.Err;
    EXPECT_TRUE(Contains(fine.Out, "Subject:     b\n")) << fine.Out;
    // With no defects the summary leaves the section out, while the JSON below has an empty list.
    EXPECT_FALSE(Contains(fine.Out, "Defects")) << fine.Out;
    EXPECT_EQ(Json(cli.Run({"parse", clean, "--json"}))["defects"].toArray(), QJsonArray());
}

// Names from the message are reduced to a plain file name before saving: folders, leading dots and
// dashes and control characters go, a name with nothing left becomes "attachment", and a name
// already taken gets a number.
TEST_F(CliParse, AttachmentNamesCannotEscapeTheFolder) {
    std::string text = "From: me@here.test\r\nTo: a@x.test\r\nSubject: names\r\n"
                       "MIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"12345678\"\r\n\r\n"
                       "--12345678\r\nContent-Type: text/plain\r\n\r\nbody\r\n";
    // Eight names give eight files: "../../escape.txt" becomes escape.txt, "-rf" becomes rf, ".."
    // becomes attachment, and the second same.txt becomes same-1.txt. The name with \x01 is split
    // into two literals because a hex escape would otherwise take the following "b" as one of its
    // digits.
    const char* names[] = {"../../escape.txt",
                           "/etc/abs.txt",
                           ".hidden",
                           "-rf",
                           "a\x01"
                           "b.txt",
                           "same.txt",
                           "same.txt",
                           ".."};
    for (const char* name : names)
        text += std::string("--12345678\r\nContent-Type: application/octet-stream; name=\"") +
                name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\naGk=\r\n";
    text += "--12345678--\r\n";
    const std::string dir = files.File("out");
    // Lies beside the output folder, so a file that landed one level up, or overwrote this one,
    // would show in the checks below.
    const std::string existing = files.Write("keep.txt", "mine");

    const TCliResult result = cli.Run({"parse", "-", "--save-attachments", dir}, text);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    std::vector<std::string> saved = FilesIn(dir);
    // A folder listing has no set order. Once sorted, same-1.txt comes before same.txt because '-'
    // is lower than '.' in ASCII.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"ab.txt", "abs.txt", "attachment", "escape.txt",
                                               "hidden", "rf", "same-1.txt", "same.txt"}));
    for (const std::string& name : saved)
        EXPECT_EQ(ReadFileBytes(dir + "/" + name), "hi") << name;
    std::vector<std::string> beside = FilesIn(files.Path());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"keep.txt", "out"}));
    EXPECT_EQ(ReadFileBytes(existing), "mine");

    // A second run keeps the first run's files and numbers its own.
    ASSERT_EQ(cli.Run({"parse", "-", "--save-attachments", dir}, text).ExitCode, 0);
    // Eight files from each run. The first run took same.txt and same-1.txt, so the second
    // continues with same-2.txt and same-3.txt.
    EXPECT_EQ(FilesIn(dir).size(), 16u);
    EXPECT_EQ(ReadFileBytes(dir + "/same-3.txt"), "hi");
}

// A message of Count parts named Name, each holding "hi".
std::string ManyParts(int Count, const std::string& Name) {
    // The text part comes first and is the body, so Count is the number of attachments; with 0
    // just the body is left. Name goes between quotes as it is and must not contain a quote
    // itself.
    std::string text = "From: me@here.test\r\nSubject: many\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                       "--B\r\nContent-Type: text/plain\r\n\r\nbody\r\n";
    const std::string part = "--B\r\nContent-Type: application/octet-stream; name=\"" + Name +
                             "\"\r\nContent-Transfer-Encoding: base64\r\n\r\naGk=\r\n";
    text.reserve(text.size() + part.size() * static_cast<std::size_t>(Count));
    for (int i = 0; i < Count; ++i)
        text += part;
    return text + "--B--\r\n";
}

// More attachments than --max-files allows (1000 unless it says otherwise): nothing is written,
// the summary is printed all the same, and the error says why.
TEST_F(CliParse, TooManyAttachmentsSaveNothing) {
    std::string million = ManyParts(0, "");
    // The closing "--B--\r\n" is 7 bytes. It has to go, or the parts added next would come after
    // the end of the multipart; it is put back after the loop.
    million.resize(million.size() - 7); // before the closing delimiter
    // Each part is only a delimiter and an empty line, 7 bytes, so a million of them stay near 7
    // MB.
    for (int i = 0; i < 1000000; ++i)
        million += "--B\r\n\r\n";
    million += "--B--\r\n";
    const std::string dir = files.File("out");
    // No option tests the default of 1000; 99998 is one below the 99,999 attachments found, so it
    // tests the limit at its edge.
    for (const std::vector<std::string>& limit :
         {std::vector<std::string>{}, std::vector<std::string>{"--max-files", "99998"}}) {
        std::vector<std::string> args = {"parse", "-", "--save-attachments", dir};
        args.insert(args.end(), limit.begin(), limit.end());
        const TCliResult result = cli.Run(args, million);
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        // Past the first 100,000 parts the rest are only counted: the body and 99,999 files.
        EXPECT_EQ(result.Err, "tarvo-cli: The message has 99999 attachments, more than the " +
                                  std::string(limit.empty() ? "1000" : "99998") +
                                  " files --max-files allows; nothing was saved\n");
        EXPECT_NE(result.Out.find("Subject:     many\n"), std::string::npos) << result.Out;
        // The output folder is not even created, which also leaves the second pass with the same
        // starting point.
        EXPECT_FALSE(std::filesystem::exists(dir));
    }
}

// Past the default limit on purpose, every part of one name gets a number of its own.
TEST_F(CliParse, ManyFilesOfOneNameAreNumbered) {
    const std::string dir = files.File("out");
    const TCliResult result =
        cli.Run({"parse", "-", "--save-attachments", dir, "--max-files", "1500"},
                ManyParts(1500, "same.bin"));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<std::string> saved = FilesIn(dir);
    EXPECT_EQ(saved.size(), 1500u);
    EXPECT_TRUE(std::filesystem::exists(dir + "/same.bin"));
    // The first file keeps the bare name and the numbers start at 1, so the last of 1500 is 1499.
    EXPECT_EQ(ReadFileBytes(dir + "/same-1499.bin"), "hi");
    EXPECT_NE(result.Out.find("saved as " + dir + "/same-1499.bin\n"), std::string::npos);
}

// Bad arguments and unreadable files end with status 2 and print nothing on standard output, so a
// caller never takes part of a result for a message.
TEST_F(CliParse, InputErrors) {
    const std::string missing = files.File("missing.eml");
    // The files a.eml and b.eml are not created: the complaint is about the extra argument, so
    // arguments are checked before any file is opened.
    const struct {
        std::vector<std::string> Args;
        std::string Input;
        std::string Err;
    } cases[] = {
        {{"parse", missing}, "", "tarvo-cli: Cannot open file " + missing + "\n"},
        {{"parse"}, "", "tarvo-cli: parse needs a FILE, or - for standard input\n"},
        {{"parse", "a.eml", "b.eml"}, "", "tarvo-cli: unexpected argument 'b.eml'\n"},
        {{"parse", "-", "--xml"}, "", "tarvo-cli: unknown option '--xml'\n"},
    };
    for (const auto& c : cases) {
        const TCliResult result = cli.Run(c.Args, c.Input);
        EXPECT_EQ(result.ExitCode, 2) << c.Err;
        // Only the start is compared, so further text may follow the message.
        EXPECT_TRUE(result.Err.starts_with(c.Err)) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
    // No address text makes a message unreadable: a sender without its closing bracket reads.
    const TCliResult unclosed = cli.Run(
        {"parse", "-", "--json"},
        "From: Ann <me@here.test\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\nhi\r\n");
    EXPECT_EQ(unclosed.ExitCode, 0) << unclosed.Err;
    // Pins the compact form and the key order too: sender comes first, with name before address.
    EXPECT_TRUE(unclosed.Out.starts_with(R"({"sender":{"name":"Ann","address":"me@here.test"})"))
        << unclosed.Out;
    // It is a defect all the same, which --strict does not let pass.
    EXPECT_NE(
        unclosed.Out.find(R"({"kind":"malformed-header","detail":"From: Ann <me@here.test"})"),
        std::string::npos)
        << unclosed.Out;
    // The same message now ends with 4, not 2: it was read, but has a defect.
    EXPECT_EQ(cli.Run({"parse", "-", "--strict"},
                      "From: Ann <me@here.test\r\nMIME-Version: 1.0\r\nContent-Type: text/plain\r\n"
                      "\r\nhi\r\n")
                  .ExitCode,
              4);
}

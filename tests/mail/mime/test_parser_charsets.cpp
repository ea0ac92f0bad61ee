// The parser on text in every charset: bodies and encoded words read as UTF-8, the charset the
// message declared reported as it stands, unknown charsets kept and noted. The expected texts
// are what Python's email package and GMime read, except where a row says otherwise.
#include "mail/codec/codings.h"
#include "mail/message/message.h"
#include "support/parsed.h"
#include "support/tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

struct TCharsetCase {
    const char* Label;
    std::string Bytes;
    std::string Text;   // the bytes read as UTF-8
    bool Wide = false;  // zero bytes and line ends of its own: sent only encoded
    bool Python = true; // Python's email package reads the same
};

const std::string Privet = "\u041f\u0440\u0438\u0432\u0435\u0442";

const TCharsetCase Cases[] = {
    {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", Privet},
    {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", Privet},
    {"windows-1252", "\x93Quote\x94 \x80", "\u201cQuote\u201d \u20ac"},
    {"iso-8859-1", "Caf\xe9", "Caf\u00e9"},
    {"ISO-8859-2",
     "\xa3\xf3"
     "d\xbc",
     "\u0141\u00f3d\u017a"},
    {"iso-8859-15", "\xa4uro", "\u20acuro"},
    {"ISO-2022-JP", "\x1b$B$3$s$K$A$O\x1b(B", "\u3053\u3093\u306b\u3061\u306f"},
    {"Shift_JIS", "\x93\xfa\x96{\x8c\xea", "\u65e5\u672c\u8a9e"},
    {"EUC-KR", "\xbe\xc8\xb3\xe7", "\uc548\ub155"},
    {"Big5",
     "\xa7"
     "A\xa6n",
     "\u4f60\u597d"},
    {"GB18030", "\xc4\xe3\x81\x30\x89\x38", "\u4f60\u00df"},
    {"utf8",
     "Gr\xc3\xbc\xc3\x9f"
     "e",
     "Gr\u00fc\u00df"
     "e"},
    // Bytes that are no UTF-8 under a UTF-8 label stay as they came, for a reader to
    // show as U+FFFD (Python reads U+FFFD).
    {"utf-8",
     "a\xff"
     "b",
     "a\xff"
     "b",
     false, false},
    // Labels read as the supersets their writers use: GB18030's four-byte forms under gb2312,
    // windows-949's extra syllables under ks_c_5601-1987, windows-31j's circled digits under
    // shift_jis (Python's codecs of those names reject these bytes).
    {"gb2312", "\xc4\xe3\x81\x30\x89\x38", "\u4f60\u00df", false, false},
    {"ks_c_5601-1987", "\x81\x41", "\uac02", false, false},
    {"shift_jis", "\x87\x40", "\u2460", false, false},
    // C1 bytes under ISO-8859-1 or US-ASCII are windows-1252's, as browsers read them (Python
    // gives the C1 controls, or U+FFFD); US-ASCII text that is UTF-8 is read as UTF-8.
    {"iso-8859-1", "\x80 \x93", "\u20ac \u201c", false, false},
    {"us-ascii", "\x93hi\x94", "\u201chi\u201d", false, false},
    {"us-ascii",
     "Gr\xc3\xbc\xc3\x9f"
     "e",
     "Gr\u00fc\u00df"
     "e",
     false, false},
    // A charset only iconv knows.
    {"iso-8859-16", "\xaa", "\u0218"},
    {"UTF-16",
     std::string("\xff\xfe"
                 "a\0\x1f\x04",
                 6),
     "a\u041f", true},
};

std::string Message(const TCharsetCase& Case, std::string_view Transfer, std::string_view Body) {
    return "From: ann@example.com\r\nSubject: =?" + std::string(Case.Label) + "?B?" +
           EncodeBase64(Case.Bytes) + "?=\r\nMIME-Version: 1.0\r\n" +
           "Content-Type: text/plain; charset=\"" + Case.Label + "\"\r\n" +
           "Content-Transfer-Encoding: " + std::string(Transfer) + "\r\n\r\n" + std::string(Body) +
           "\r\n";
}

std::string QuotedPrintable(std::string_view Bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : Bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += '=';
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text + '='; // no line end of the text's own: UTF-16 would read one as a character
}

} // namespace

TEST(ParserCharsets, BodiesAndWordsReadAsUTF8) {
    for (const TCharsetCase& c : Cases) {
        const std::string label = LowerCase(c.Label);
        for (const auto& [transfer, body] : {std::pair<std::string, std::string>{"8bit", c.Bytes},
                                             {"base64", EncodeBase64(c.Bytes)},
                                             {"quoted-printable", QuotedPrintable(c.Bytes)}}) {
            if (c.Wide && transfer == "8bit")
                continue;
            SCOPED_TRACE(label + ", " + transfer);
            const auto message = test::Parsed(Message(c, transfer, body));
            EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{c.Text});
            EXPECT_EQ(message->Subject(), c.Text);
            EXPECT_EQ(message->DeclaredCharSet(), label);
            EXPECT_EQ(message->CharSet(), csUTF8);
            EXPECT_TRUE(message->Defects().empty());
        }
    }
}

// Words of one charset next to each other are read as one text: a character, or an ISO-2022-JP
// shift, may run from one into the next. Words in different charsets are read each in its own.
TEST(ParserCharsets, AdjacentWordsAreReadTogether) {
    test::ExpectMappings(DecodeHeaderText,
                         {
                             {"=?ISO-2022-JP?B?GyRCJDMkcw==?= =?ISO-2022-JP?B?JEskQSRPGyhC?=",
                              "\u3053\u3093\u306b\u3061\u306f"},
                             {"=?shift_jis?Q?=93?= =?shift_jis?Q?=FA?=", "\u65e5"},
                             {"=?koi8-r?Q?=F0?= =?windows-1251?Q?=F0?=", "\u041f\u0440"},
                             {"=?utf-8?Q?a?= b =?iso-8859-1?Q?=E9?=", "a b \u00e9"},
                         });
}

TEST(ParserCharsets, AnUnknownCharsetKeepsItsBytesAndIsNoted) {
    const auto message = test::Parsed("Subject: =?x-unknown?Q?a=E4?=\r\nMIME-Version: 1.0\r\n"
                                      "Content-Type: text/plain; charset=x-unknown\r\n\r\n"
                                      "byte \xe4\r\n");
    EXPECT_EQ(message->Subject(), "a\xe4");
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"byte \xe4"});
    EXPECT_EQ(message->DeclaredCharSet(), "x-unknown");
    // Decoded whole, the same.
    const auto base64 = test::Parsed("MIME-Version: 1.0\r\nContent-Type: text/plain; "
                                     "charset=x-unknown\r\nContent-Transfer-Encoding: base64\r\n"
                                     "\r\nYuQ=\r\n");
    EXPECT_EQ(base64->Body().Lines(), std::vector<std::string>{"b\xe4"});
    EXPECT_EQ(base64->Defects(), (std::vector<TmsDefect>{{"unknown-charset", "x-unknown"}}));
    EXPECT_EQ(message->Defects(),
              (std::vector<TmsDefect>{{"unknown-charset", "Subject: =?x-unknown?Q?a=E4?="},
                                      {"unknown-charset", "x-unknown"}}));
    // A file name in such a charset keeps its bytes too; a UU block's name declares none.
    const auto names =
        test::Parsed("MIME-Version: 1.0\r\nContent-Type: application/pdf\r\nContent-Disposition: "
                     "attachment; filename*=x-unknown''%E4.pdf\r\n\r\nPDF\r\n");
    ASSERT_EQ(names->Attachments().Count(), 1);
    EXPECT_EQ(names->Attachments().Items(0).FileName(), "\xe4.pdf");
    EXPECT_EQ(names->Defects(),
              (std::vector<TmsDefect>{{"unknown-charset", "file name: \xe4.pdf"}}));
    const auto uu =
        test::Parsed("Subject: uu\r\n\r\nbegin 644 K\xe4se.txt\r\n#0V%T\r\n`\r\nend\r\n");
    ASSERT_EQ(uu->Attachments().Count(), 1);
    EXPECT_EQ(uu->Attachments().Items(0).FileName(), "K\u00e4se.txt");
    EXPECT_TRUE(uu->Defects().empty());
    // ASCII text loses nothing to a charset no one knows.
    const auto ascii = test::Parsed("MIME-Version: 1.0\r\nContent-Type: text/plain; "
                                    "charset=x-unknown\r\n\r\nplain\r\n");
    EXPECT_EQ(ascii->Body().Lines(), std::vector<std::string>{"plain"});
    EXPECT_TRUE(ascii->Defects().empty());
}

// Text that declares no charset: a message without MIME, raw 8-bit header text.
TEST(ParserCharsets, UndeclaredTextReadsAsUTF8) {
    const struct {
        const char* Case;
        std::string Text;
        std::string Subject;
        std::string Name;
        std::vector<std::string> Body;
        std::string Declared = "";
    } cases[] = {
        {"Latin-1",
         "From: J\xf6rg <j@x.de>\r\nSubject: K\xe4se\r\n\r\nK\xe4se \x80\r\n",
         "K\u00e4se",
         "J\u00f6rg",
         {"K\u00e4se \u20ac"}},
        {"UTF-8",
         "From: J\xc3\xb6rg <j@x.de>\r\nSubject: K\xc3\xa4se\r\n\r\nK\xc3\xa4se\r\n",
         "K\u00e4se",
         "J\u00f6rg",
         {"K\u00e4se"}},
        // Japanese mailers long wrote ISO-2022-JP raw in the header and the body.
        {"ISO-2022-JP",
         "From: \x1b$B;3ED\x1b(B <taro@x.jp>\r\nSubject: \x1b$B$3$s\x1b(B\r\n\r\n"
         "\x1b$B$3$s$K$A$O\x1b(B\r\n",
         "\u3053\u3093",
         "\u5c71\u7530",
         {"\u3053\u3093\u306b\u3061\u306f"}},
        // A charset declared without MIME-Version is the body's all the same.
        {"charset without MIME",
         "From: <p@x.ru>\r\nSubject: =?koi8-r?Q?=F0?=\r\nContent-Type: text/plain; "
         "charset=KOI8-R\r\n\r\n\xf0\xd2\r\n",
         "\u041f",
         "",
         {"\u041f\u0440"},
         "koi8-r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const auto message = test::Parsed(c.Text);
        EXPECT_EQ(message->Subject(), c.Subject);
        EXPECT_EQ(message->Sender().Name(), c.Name);
        EXPECT_EQ(message->Body().Lines(), c.Body);
        EXPECT_EQ(message->DeclaredCharSet(), c.Declared);
        EXPECT_EQ(message->CharSet(), csUTF8);
    }
}

// The body's part names the charset; the message reports it even when the text is ASCII, and a
// part without one reports none.
TEST(ParserCharsets, TheDeclaredCharsetIsReportedAsItStands) {
    const auto read = [](const std::string& Type, const std::string& Transfer) {
        return test::Parsed("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                            "--b\r\nContent-Type: " +
                            Type + "\r\nContent-Transfer-Encoding: " + Transfer +
                            "\r\n\r\nplain\r\n--b--\r\n");
    };
    const struct {
        std::string Type;
        std::string Transfer;
        std::string Declared;
        TmsCharSet CharSet;
    } cases[] = {
        {"text/plain; charset=ISO-8859-1", "quoted-printable", "iso-8859-1", csUSASCII},
        {"text/plain; charset=\"iso-8859-1\"", "7bit", "iso-8859-1", csUSASCII},
        {"text/plain; charset=utf-8", "quoted-printable", "utf-8", csUTF8},
        {"text/plain", "quoted-printable", "", csUSASCII},
        {"text/html; charset=windows-1252", "8bit", "windows-1252", csUSASCII},
    };
    for (const auto& c : cases) {
        const auto message = read(c.Type, c.Transfer);
        EXPECT_EQ(message->DeclaredCharSet(), c.Declared) << c.Type;
        EXPECT_EQ(message->CharSet(), c.CharSet) << c.Type;
        EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"plain"}) << c.Type;
    }
}

// Attachments keep their bytes whatever their charset says.
TEST(ParserCharsets, AttachmentsKeepTheirBytes) {
    const auto message = test::Parsed(
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
        "Content-Type: text/plain; charset=koi8-r\r\n\r\n\xf0\xd2\r\n--b\r\n"
        "Content-Type: text/plain; charset=koi8-r; name=\"k.txt\"\r\n\r\n\xf0\xd2\r\n--b--\r\n");
    EXPECT_EQ(message->Body().Lines(), std::vector<std::string>{"\u041f\u0440"});
    ASSERT_EQ(message->Attachments().Count(), 1);
    EXPECT_EQ(test::Content(message->Attachments().Items(0)), "\xf0\xd2");
}

namespace {

// What Python's email package reads in each file (tests/support/read_with_python.py), one
// object a file; empty when it could not be run.
std::vector<QJsonObject> ReadWithPython(const std::vector<std::string>& Files) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3 not found";
        return {};
    }
    QStringList args{TARVO_SOURCE_DIR "/tests/support/read_with_python.py"};
    for (const std::string& file : Files)
        args << QString::fromStdString(file);
    QProcess process;
    process.start(python, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QJsonObject> read;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            read.push_back(QJsonDocument::fromJson(line).object());
    }
    return read;
}

// A text as lines, the way the parser keeps a body: CR LF or LF between them, none after the
// last.
std::vector<std::string> LinesOf(QString Text) {
    Text.replace("\r\n", "\n");
    if (Text.endsWith('\n'))
        Text.chop(1);
    std::vector<std::string> lines;
    for (const QString& line : Text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace

// Python's email package as the reference: every message of the table where it reads the same
// (the rows above say where Tarvo chooses otherwise, and why), and the fixtures of this issue's
// shapes, read alike field by field.
TEST(ParserCharsets, ReadsAsPythonsEmailPackageDoes) {
    test::TempDir dir;
    std::vector<std::string> files;
    for (const TCharsetCase& c : Cases) {
        if (c.Python)
            files.push_back(dir.Write(std::to_string(files.size()) + ".eml",
                                      Message(c, "base64", EncodeBase64(c.Bytes))));
    }
    for (const char* fixture :
         {"multipart-inline-named-text-body.eml", "multipart-without-mime-version.eml",
          "multipart-file-names.eml", "multipart-body-part-unclosed.eml",
          "multipart-iso-2022-jp-base64-body.eml", "text-html-quoted-printable.eml",
          "multipart-mixed-named-zip.eml"})
        files.push_back(dir.Write(fixture, test::Fixture(fixture)));
    const std::vector<QJsonObject> python = ReadWithPython(files);
    ASSERT_EQ(python.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const QJsonObject& read = python[i];
        const auto message = test::Parsed(test::ReadFileBytes(files[i]));
        EXPECT_EQ(message->Subject(), read["subject"].toString().toStdString());
        EXPECT_EQ(message->Sender().Name(), read["from_name"].toString().toStdString());
        EXPECT_EQ(message->Body().Lines(), LinesOf(read["body"].toString()));
        EXPECT_EQ(message->DeclaredCharSet(), read["charset"].toString().toLower().toStdString());
        const QJsonArray parts = read["attachments"].toArray();
        ASSERT_EQ(message->Attachments().Count(), parts.size());
        for (int k = 0; k < parts.size(); ++k) {
            const TmsAttItem& item = message->Attachments().Items(k);
            EXPECT_EQ(item.ContentType(), parts[k][0].toString().toStdString());
            EXPECT_EQ(item.FileName(), parts[k][1].toString().toStdString());
        }
    }
}

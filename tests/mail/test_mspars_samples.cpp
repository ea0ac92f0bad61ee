// Messages written by another program (Python's email package) read back.
#include "mail/msmsg.h"
#include "support/expect.h"
#include "support/parsed.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tarvo;

// Body, attachments, types and character sets are compared through the table; the subject, the
// addresses and the priority are not in it, so two messages are parsed again for them.
TEST(PythonSamples, ReadAsWritten) {
    const test::TempDir dir;
    const std::string command = "python3 " + std::string(TARVO_SOURCE_DIR) +
                                "/tests/support/make_samples.py '" + dir.Path() + "'";
    // The messages exist only once the script has run, so a failure ends the test here; python3
    // must be on the PATH.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Serves both sides of the comparison: it gives the expected bytes of data.bin and doc.pdf,
    // and goes to ExpectParsed along with the .eml names.
    const auto read = [&](const std::string& name) { return test::ReadFileBytes(dir.File(name)); };

    const std::vector<std::string> plain = {"Hello from Python.", "Second line."};
    // The closing CR LF belongs to the content: the line end just before a delimiter is not
    // counted as the part's, so the HTML has one of its own.
    const test::TExpectedAttachment html = {"_alt.0", "text/html",
                                            "<p>Hello from <b>Python</b>.</p>\r\n", aeSevenBit};
    const std::vector<std::string> intl = {"Gr\u00fc\u00dfe aus K\u00f6ln, \u00df.",
                                           "\u65e5\u672c\u8a9e \U0001F600"};
    // 36 characters of three bytes and the ending make 112 bytes, or 152 characters in Base64, so
    // no single encoded word of 75 characters can hold the name.
    std::string longName;
    for (int i = 0; i < 12; ++i)
        longName += "\u65e5\u672c\u8a9e";
    longName += ".txt";
    // Python labels even ASCII text "utf-8".
    test::ExpectParsed(
        {
            {"plain.eml", plain, {}, "text/plain", meMIME, csUTF8},
            {"quoted-printable.eml",
             {"Caf\xE9 au lait = good",
              [] {
                  // 30 times 5 and 3 make 153 characters, more than twice the 76 quoted-printable
                  // allows on a line, so soft line breaks have to be taken out to get one line
                  // back.
                  std::string line;
                  for (int i = 0; i < 30; ++i)
                      line += "long ";
                  return line + "end";
              }()},
             {},
             "text/plain",
             meMIME,
             csISO8859},
            {"mixed-base64.eml",
             plain,
             {{"data.bin", "", read("data.bin"), aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            {"alternative.eml", plain, {html}, "multipart/alternative", meMIME, csUTF8},
            {"nested-alternative.eml",
             plain,
             {html, {"doc.pdf", "application/pdf", read("doc.pdf"), aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            {"international.eml",
             intl,
             {{"r\u00e9sum\u00e9 \u65e5\u672c\u8a9e \U0001F600.bin", "", read("data.bin"),
               aeBase64},
              {longName, "", read("data.bin"), aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            {"international-base64.eml",
             intl,
             {{"a.bin", "", read("data.bin"), aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
        },
        read);

    const auto international = test::Parsed(read("international.eml"));
    EXPECT_EQ(international->Subject(),
              "Gr\u00fc\u00dfe, caf\u00e9 \u00df \u65e5\u672c\u8a9e \U0001F600");
    EXPECT_EQ(international->Sender().Name(), "Ren\u00e9e M\u00fcller");
    // The first name holds a comma; read as a break between addresses, it would give more than two
    // recipients.
    ASSERT_EQ(international->Recipients().Count(), 2);
    EXPECT_EQ(international->Recipients().Items(0).Name(), "Gro\u00df, J\u00f6rg");
    EXPECT_EQ(international->Recipients().Items(1).Name(), "\u5c71\u7530 \u592a\u90ce");
    EXPECT_EQ(international->Recipients().Items(1).Address(), "taro@example.com");

    const auto message = test::Parsed(read("nested-alternative.eml"));
    EXPECT_EQ(message->Subject(), "Nested");
    EXPECT_EQ(message->Priority(), ptHigh);
    EXPECT_EQ(message->Sender().Address(), "ann@example.com");
    // Again a comma inside the first name, this time in plain ASCII, that must not split the
    // recipient.
    ASSERT_EQ(message->Recipients().Count(), 2);
    EXPECT_EQ(message->Recipients().Items(0).Name(), "Lee, Bob");
    EXPECT_EQ(message->Recipients().Items(1).Address(), "cy@example.com");
    ASSERT_EQ(message->CC().Count(), 1);
    EXPECT_EQ(message->CC().Items(0).Name(), "Dee");
}

// Messages written by another program (Python's email package) read back.
#include "mail/msmsg.h"
#include "support/expect.h"
#include "support/parsed.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tarvo;

TEST(PythonSamples, ReadAsWritten) {
    const test::TempDir dir;
    const std::string command = "python3 " + std::string(TARVO_SOURCE_DIR) +
                                "/tests/support/make_samples.py '" + dir.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto read = [&](const std::string& name) { return test::ReadFileBytes(dir.File(name)); };

    const std::vector<std::string> plain = {"Hello from Python.", "Second line."};
    const test::TExpectedAttachment html = {"_alt.0", "text/html",
                                            "<p>Hello from <b>Python</b>.</p>\r\n", aeSevenBit};
    test::ExpectParsed(
        {
            {"plain.eml", plain, {}, "text/plain"},
            {"quoted-printable.eml",
             {"Caf\xE9 au lait = good",
              [] {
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
             "multipart/mixed"},
            {"alternative.eml", plain, {html}, "multipart/alternative"},
            {"nested-alternative.eml",
             plain,
             {html, {"doc.pdf", "application/pdf", read("doc.pdf"), aeBase64}},
             "multipart/mixed"},
        },
        read);

    const auto message = test::Parsed(read("nested-alternative.eml"));
    EXPECT_EQ(message->Subject(), "Nested");
    EXPECT_EQ(message->Priority(), ptHigh);
    EXPECT_EQ(message->Sender().Address(), "ann@example.com");
    ASSERT_EQ(message->Recipients().Count(), 2);
    EXPECT_EQ(message->Recipients().Items(0).Name(), "Lee, Bob");
    EXPECT_EQ(message->Recipients().Items(1).Address(), "cy@example.com");
    ASSERT_EQ(message->CC().Count(), 1);
    EXPECT_EQ(message->CC().Items(0).Name(), "Dee");
}

// Messages written by another program (Python's email package) read back, and attachment
// payloads of every kind of ending carried exactly by Python's and Tarvo's messages.
#include "mail/message/message.h"
#include "support/composed.h"
#include "support/expect.h"
#include "support/parsed.h"
#include "support/tempdir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// The samples make_samples.py writes, in a folder of their own.
class PythonSamples : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string command = "python3 " + std::string(TARVO_SOURCE_DIR) +
                                    "/tests/support/make_samples.py '" + dir.Path() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::string Read(const std::string& Name) const { return test::ReadFileBytes(dir.File(Name)); }

    test::TempDir dir;
};

const char* const Tails[] = {"none", "crlf", "lf", "cr", "two-crlf", "only-crlf", "nul", "binary"};

} // namespace

TEST_F(PythonSamples, ReadAsWritten) {
    const auto read = [&](const std::string& name) { return Read(name); };

    const std::vector<std::string> plain = {"Hello from Python.", "Second line."};
    const test::TExpectedAttachment html = {"_alt.0", "text/html",
                                            "<p>Hello from <b>Python</b>.</p>\r\n", aeSevenBit};
    const std::vector<std::string> intl = {"Gr\u00fc\u00dfe aus K\u00f6ln, \u00df.",
                                           "\u65e5\u672c\u8a9e \U0001F600"};
    std::string longName;
    for (int i = 0; i < 12; ++i)
        longName += "\u65e5\u672c\u8a9e";
    longName += ".txt";
    // Python labels even ASCII text "utf-8".
    test::ExpectParsed(
        {
            {"plain.eml", plain, {}, "text/plain", meMIME, csUTF8},
            {"quoted-printable.eml",
             {"Caf\u00e9 au lait = good",
              [] {
                  std::string line;
                  for (int i = 0; i < 30; ++i)
                      line += "long ";
                  return line + "end";
              }()},
             {},
             "text/plain",
             meMIME,
             csUTF8},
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
              // Declared as application/octet-stream: the name gives no type.
              {longName, "application/octet-stream", read("data.bin"), aeBase64}},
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
    ASSERT_EQ(international->Recipients().Count(), 2);
    EXPECT_EQ(international->Recipients().Items(0).Name(), "Gro\u00df, J\u00f6rg");
    EXPECT_EQ(international->Recipients().Items(1).Name(), "\u5c71\u7530 \u592a\u90ce");
    EXPECT_EQ(international->Recipients().Items(1).Address(), "taro@example.com");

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

TEST_F(PythonSamples, PayloadTailsComeBackByteForByte) {
    // As Python writes them: each payload as Base64 and as quoted-printable.
    const auto message = test::Parsed(Read("tails.eml"));
    ASSERT_EQ(message->Attachments().Count(), 2 * static_cast<int>(std::size(Tails)));
    EXPECT_TRUE(message->Defects().empty());
    for (std::size_t i = 0; i < std::size(Tails); ++i) {
        const std::string payload = Read(std::string("tail-") + Tails[i] + ".bin");
        for (std::size_t coding = 0; coding < 2; ++coding) {
            const TmsAttItem& item = message->Attachments().Items(static_cast<int>(2 * i + coding));
            EXPECT_EQ(item.FileName(),
                      (coding == 0 ? "b64-" : "qp-") + std::string(Tails[i]) + ".bin");
            EXPECT_EQ(test::Content(item), payload) << item.FileName();
        }
    }
    // As Tarvo composes them. Its quoted-printable writes a lone CR or LF as a line end (the
    // canonical form of text), so only payloads that hold no lone CR or LF come back whole that
    // way, a last line without a line end among them; Base64 carries all.
    for (const TmsAttEncoding encoding : {aeBase64, aeQuotedPrintable}) {
        TmsMessage sent;
        sent.Sender().SetAddress("a@example.com");
        sent.Recipients().Add("b@example.com", "");
        sent.Body().Add("Tails");
        std::vector<std::string> payloads;
        for (const char* tail : Tails) {
            const std::string payload = Read(std::string("tail-") + tail + ".bin");
            bool canonical = true;
            for (std::size_t at = payload.find_first_of("\r\n"); at != std::string::npos;
                 at = payload.find_first_of("\r\n", at + 2))
                canonical = canonical && payload.compare(at, 2, "\r\n") == 0;
            if (encoding == aeQuotedPrintable && !canonical)
                continue;
            auto item = std::make_unique<TmsAttItem>();
            item->SetFileName(std::string(tail) + ".bin");
            item->SetEncoding(encoding);
            item->Stream().WriteString(payload);
            sent.Attachments().AddItem(std::move(item));
            payloads.push_back(payload);
        }
        const auto read = test::Parsed(test::Composed(sent));
        ASSERT_EQ(read->Attachments().Count(), static_cast<int>(payloads.size()));
        EXPECT_GE(payloads.size(), 5u);
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            const TmsAttItem& item = read->Attachments().Items(static_cast<int>(i));
            EXPECT_EQ(test::Content(item), payloads[i]) << item.FileName();
        }
    }
}

TEST_F(PythonSamples, ShapesOfTodaysMail) {
    // The text of one message of the digest, between its part's header block and the next
    // delimiter (whose line end it does not include).
    const std::string digest = Read("digest.eml");
    const auto DigestPart = [&](const std::string& Subject) {
        const std::size_t subject = digest.find("Subject: " + Subject);
        const std::size_t start = digest.rfind("\r\n\r\n", subject) + 4;
        return digest.substr(start, digest.find("\r\n--digest-1", subject) - start);
    };
    const std::vector<std::string> plain = {"Hello from Python.", "Second line."};
    const test::TExpectedAttachment pdf = {"doc.pdf", "application/pdf", Read("doc.pdf"), aeBase64};
    test::ExpectParsed(
        {
            // HTML with an inline image: the image comes back as a file named by its
            // Content-ID, byte for byte.
            {"related.eml",
             plain,
             {{"_alt.0", "text/html", "<p>Hello from <b>Python</b>.</p>\r\n", aeSevenBit},
              {"img1@example.com", "image/png", Read("image.png"), aeBase64},
              pdf},
             "multipart/mixed",
             meMIME,
             csUTF8},
            // A signed message whose boundary is an RFC 2231 parameter.
            {"signed.eml",
             plain,
             {pdf, {"signature.asc", "application/pgp-signature", "signature", aeBase64}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            // A digest's parts are messages unless they say otherwise; each is kept whole.
            {"digest.eml",
             {},
             {{"att.0.eml", "message/rfc822", DigestPart("First"), aeSevenBit},
              {"att.1.eml", "message/rfc822", DigestPart("Second"), aeSevenBit}},
             "multipart/mixed"},
            {"forwarded.eml",
             plain,
             {{"att.0.eml", "message/rfc822", Read("inner.eml"), aeSevenBit}},
             "multipart/mixed",
             meMIME,
             csUTF8},
            // Sixty levels of nesting, one delimiter followed by transport padding.
            {"deep.eml", plain, {pdf}, "multipart/mixed", meMIME, csUTF8},
        },
        [&](const std::string& Name) { return Read(Name); });
    EXPECT_EQ(test::Parsed(Read("subject-words.eml"))->Subject(),
              "Re: Gr\u00fc\u00dfe from Ann, caf\u00e9 \u00e0 deux");
    for (const char* name : {"related.eml", "signed.eml", "digest.eml", "deep.eml"})
        EXPECT_TRUE(test::Parsed(Read(name))->Defects().empty()) << name;
}

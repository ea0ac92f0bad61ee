#include "mail/msmime.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

std::string Decode(std::string_view text) {
    return DecodeHeaderText(text);
}

} // namespace

TEST(EncodeHeaderText, WrapsIso2022JpTextInOneWord) {
    // The bytes 1B 24 42 make exactly one Base64 group, GyRC, so the word carries no = padding.
    EXPECT_EQ(EncodeHeaderText("\x1b$B"), "=?ISO-2022-JP?B?GyRC?=");
    // Only text that starts in an escape sequence is encoded.
    for (const char* text : {"", "Hello", "abc\x1b$B", "Caf\xe9"})
        EXPECT_EQ(EncodeHeaderText(text), text);
}

TEST(EncodeHeaderText, KeepsALongWordWhole) {
    std::string text = "\x1b$B";
    // Starts at 3 bytes and grows by 4, so it stops at 251. That is 84 Base64 groups, 336
    // characters, and with the 16 of the prefix and the closing ?= the word has 354.
    while (text.size() < 250)
        text += "F|K\\";
    const std::string word = EncodeHeaderText(text);
    const std::string prefix = "=?ISO-2022-JP?B?";
    ASSERT_GT(word.size(), 255u);
    ASSERT_EQ(word.substr(0, prefix.size()), prefix);
    ASSERT_EQ(word.substr(word.size() - 2), "?=");
    std::string back;
    DecodeBase64(std::string_view(word).substr(prefix.size(), word.size() - prefix.size() - 2),
                 back);
    EXPECT_EQ(back, text);
}

TEST(DecodeHeaderText, ReplacesEncodedWords) {
    test::ExpectMappings(Decode,
                         {
                             {"=?iso-8859-1?q?Caf=E9?=", "Caf\xe9"},
                             {"=?us-ascii?B?SGVsbG8=?= =?us-ascii?B?V29ybGQ=?=", "HelloWorld"},
                             {"=?x?b?QQ==?=", "A"},
                             {"=?ISO-2022-JP?B?GyRC?=", "\x1b$B"},
                             // The blanks around the text after a word go; those before it stay.
                             {"  Re: =?x?Q?a?=  tail  ", "  Re: atail"},
                             // Q data that begins with an escape, in either case of the letter.
                             {"=?iso-8859-1?Q?=E9t=E9?=", "\xe9t\xe9"},
                             {"=?iso-8859-1?q?=E9t=E9?=", "\xe9t\xe9"},
                             // Q data ends at its first decoded line end.
                             {"=?x?q?a=0Db?= c", "ac"},
                             {"=?x?q?"
                              "?=",
                              ""},
                             // Words that decode to words are decoded again.
                             {"=?x?b?PT94P3E/YT89?=", "a"},
                         });
}

TEST(DecodeHeaderText, TurnsUnderscoresIntoBlanksOnlyInQData) {
    test::ExpectMappings(Decode, {
                                     {"my_file =?iso-8859-1?q?a_b?=", "my_file a b"},
                                     {"=?x?q?a_b?= c_d", "a bc_d"},
                                     {"=?x?Q?a=5Fb?=", "a_b"},
                                     {"=?x?B?Xw==?=", "_"},
                                     {"a_b", "a_b"},
                                 });
}

TEST(DecodeHeaderText, LeavesWhatIsNoWordAsItStands) {
    for (const char* text :
         {"plain text", "=?x?q?never closed", "=?", "a =?b ?= c", "=?x?z?abc?=", "=?nocoding?=",
          "=?x?"
          "?="})
        EXPECT_EQ(DecodeHeaderText(text), text);
    // Decoding stops at the first word of an unknown coding.
    EXPECT_EQ(DecodeHeaderText("pre =?x?q?a?= =?x?z?b?= =?x?q?c?="), "pre a=?x?z?b?= =?x?q?c?=");
}

TEST(DecodeHeaderText, RaisesForBDataThatIsNotBase64) {
    test::ExpectError<EInOutError>([] { DecodeHeaderText("=?x?B?Q Q=?="); }, "Invalid Character");
}

TEST(DecodeHeaderText, CutsTheResultAt255Bytes) {
    const std::string prefix(250, 'p');
    EXPECT_EQ(DecodeHeaderText(prefix + "=?x?q?0123456789?="), prefix + "01234");
    const std::string plain(300, '_');
    EXPECT_EQ(DecodeHeaderText(plain), plain);
}

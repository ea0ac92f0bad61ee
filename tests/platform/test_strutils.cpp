/*
 * Pins the text helpers to exact results, with no files and no state shared between tests. The
 * integer and byte-size tests walk tables that pair a text with the value expected, where nullopt
 * means the text must be refused, and a failing row prints its text. EXPECT checks carry on after
 * a failure, so one run reports every row that is wrong.
 */
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(StrUtils, TrimRemovesControlCharactersAndBlanks) {
    // Four characters go before the "a" and three after the "b"; the blank between them stays.
    EXPECT_EQ(Trim(std::string("\t \x01 a b \r\n", 10)), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    // Bytes above 127 are text, not blanks.
    EXPECT_EQ(Trim("\xe9 "), "\xe9");
}

TEST(StrUtils, ShortStringKeepsTheFirst255Bytes) {
    EXPECT_EQ(ShortString(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(ShortString("abc"), "abc");
}

TEST(StrUtils, CaseMappingTouchesOnlyAsciiLetters) {
    // In Latin-1, \xe9 and \xc9 are the two cases of one letter, so a mapping that followed such a
    // locale would change them.
    EXPECT_EQ(UpperCase("aZ\xe9-1"), "AZ\xe9-1");
    EXPECT_EQ(LowerCase("AbC\xc9"), "abc\xc9");
    EXPECT_TRUE(SameText("Content-Type", "CONTENT-type"));
    EXPECT_TRUE(StartsText("subject:", "SUBJECT: hi"));
    // The text matches as far as it goes but is shorter than the prefix, which must not count as a
    // match.
    EXPECT_FALSE(StartsText("subject:", "Subj"));
}

TEST(StrUtils, IntegerTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Hexadecimal covers the full 32-bit pattern, so $FFFFFFFF is -1, while decimal 2147483648 is
    // one past the largest value and is refused. Blanks may lead but not trail.
    const Case cases[] = {{"25", 25},
                          {"-7", -7},
                          {"+7", 7},
                          {"  110", 110},
                          {"$1A", 26},
                          {"0x1A", 26},
                          {"0X1a", 26},
                          {"2147483647", 2147483647},
                          {"-2147483648", INT32_MIN},
                          {"2147483648", std::nullopt},
                          {"$FFFFFFFF", -1},
                          {"$100000000", std::nullopt},
                          {"11O", std::nullopt},
                          {"", std::nullopt},
                          {" 110 ", std::nullopt},
                          {"$", std::nullopt},
                          {"-", std::nullopt},
                          {"abc", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TryStrToInt(c.text), c.value) << c.text;
}

TEST(StrUtils, StrToIntReportsTheText) {
    try {
        StrToInt("11O");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'11O' is not a valid integer value");
    }
}

TEST(StrUtils, ByteSizesReadAndShow) {
    // 8589934591 is 2^33 - 1, and shifted left by 30 it still fits in 63 bits; one more would give
    // 2^63.
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {{"0", 0},
                 {"65536", 65536},
                 {"64K", 64 << 10},
                 {"64k", 64 << 10},
                 {"512M", int64_t{512} << 20},
                 {"1G", int64_t{1} << 30},
                 {"8589934591G", int64_t{8589934591} << 30},
                 {"8589934592G", std::nullopt}, // beyond int64
                 {"-1", std::nullopt},
                 {"+1", std::nullopt},
                 {"1 G", std::nullopt},
                 {"1GB", std::nullopt},
                 {"G", std::nullopt},
                 {"", std::nullopt},
                 {"1.5G", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseByteSize(c.text), c.value) << c.text;
    EXPECT_EQ(ByteSizeText(int64_t{1} << 30), "1 GiB");
    EXPECT_EQ(ByteSizeText(int64_t{3} << 20), "3 MiB");
    EXPECT_EQ(ByteSizeText(65536), "64 KiB");
    // Not a multiple of 1024, so the exact count is shown instead of a rounded 64 KiB.
    EXPECT_EQ(ByteSizeText(65537), "65537 bytes");
    EXPECT_EQ(ByteSizeText(1), "1 byte");
    EXPECT_EQ(ByteSizeText(0), "0 bytes");
}

TEST(StrUtils, ControlCharactersShowEscaped) {
    // Tab, bytes above 127 and the backslash pass unchanged. As a backslash is not doubled, the
    // result cannot be turned back into the input without ambiguity.
    EXPECT_EQ(EscapeControlCharacters("a\x1b[2J\x07\x01\x7f\tz\xc3\xa9\\x"),
              "a\\x1b[2J\\x07\\x01\\x7f\tz\xc3\xa9\\x");
    // The explicit length is needed because the text starts with a zero byte, which would
    // otherwise end it at once.
    EXPECT_EQ(EscapeControlCharacters(std::string_view("\0\r\n", 3)), "\\x00\\x0d\\x0a");
}

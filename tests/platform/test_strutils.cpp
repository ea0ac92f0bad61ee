/*
 * Checks the string helpers on single calls with fixed texts, with no state shared between the
 * tests. The inputs are byte strings that need not be valid UTF-8, and bytes above 127 must pass
 * through trimming and case mapping unchanged.
 */
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(StrUtils, TrimRemovesControlCharactersAndBlanks) {
    // The length is spelled out and covers all ten bytes. Blanks inside the text stay.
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
    EXPECT_EQ(UpperCase("aZ\xe9-1"), "AZ\xe9-1");
    EXPECT_EQ(LowerCase("AbC\xc9"), "abc\xc9");
    EXPECT_TRUE(SameText("Content-Type", "CONTENT-type"));
    EXPECT_TRUE(StartsText("subject:", "SUBJECT: hi"));
    // The text is shorter than the prefix, which must give false without reading past its end.
    EXPECT_FALSE(StartsText("subject:", "Subj"));
}

TEST(StrUtils, IntegerTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Blanks are accepted before the number but not after it, and a sign or prefix without digits
    // is refused. $FFFFFFFF fills 32 bits and reads as -1; $100000000 needs one bit more and has
    // no value.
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

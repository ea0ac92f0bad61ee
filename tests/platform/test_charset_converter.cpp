#include "platform/charset_converter.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace tarvo;

TEST(ConvertToUTF8, ReadsCharsetsByAnyOfTheirNames) {
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    } cases[] = {
        {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"CP1251", "\xcf", "\u041f"},
        {"KOI8-R", "\xf0\xd2", "\u041f\u0440"},
        {"iso-2022-jp", "\x1b$B$3$s\x1b(B", "\u3053\u3093"},
        // A name only iconv knows.
        {"iso-8859-16", "\xaa", "\u0218"},
        // A sequence that does not convert is U+FFFD, the rest stays.
        {"utf-8",
         "a\xff"
         "b",
         "a\ufffd"
         "b"},
        {"x-no-such-charset", "a", std::nullopt},
        // iconv reads "//" as options of its own: such a name is none.
        {"utf-8//TRANSLIT", "a", std::nullopt},
        {"", "a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToUTF8(c.bytes, c.name), c.text) << c.name;
}

// A long text goes through in pieces: a two-byte or four-byte sequence that a piece's edge
// splits is still read whole.
TEST(ConvertToUTF8, ASequenceAcrossPiecesIsReadWhole) {
    for (const std::size_t lead : {0, 1, 2, 3}) {
        std::string bytes(lead, 'a');
        std::string text(lead, 'a');
        while (bytes.size() < (std::size_t{3} << 20)) {
            bytes += "\xc4\xe3\x81\x30\x89\x38"; // GB18030: a two-byte and a four-byte character
            text += "\u4f60\u00df";
        }
        EXPECT_EQ(ConvertToUTF8(bytes, "gb18030"), text) << lead;
    }
}

TEST(ConvertFromUTF8, WritesCharsetsOrSaysTheyCannotHoldTheText) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"ISO8859-1", "caf\u00e9", "caf\xe9"},
        {"ISO8859-15", "\u20ac", "\xa4"},
        {"KOI8-R", "\u041f\u0440", "\xf0\xd2"},
        // A name only iconv knows.
        {"iso-8859-16", "\u0218", "\xaa"},
        {"UTF-8", "\u0153uvre", "\u0153uvre"},
        // A character the charset has not: no bytes rather than a "?" in its place.
        {"ISO8859-1", "\u0153uvre", std::nullopt},
        {"iso-8859-16", "\u041f", std::nullopt},
        {"x-no-such-charset", "a", std::nullopt},
        {"utf-8//TRANSLIT", "a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFromUTF8(c.text, c.name), c.bytes) << c.name << " " << c.text;
}

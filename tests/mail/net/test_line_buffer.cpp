#include "mail/net/line_buffer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

constexpr std::size_t Longest = 8; // LF included

// Feeds the pieces in order as receives would; after each, takes every line that is ready
// ("<overlong>" for one too long). Returns the lines, then what is left, after "|".
std::string Fed(const std::vector<std::string>& Pieces) {
    TmsLineBuffer buffer(Longest);
    std::string taken;
    for (const std::string& piece : Pieces) {
        const std::span<char> space = buffer.Space(piece.size() + 3); // more room than filled
        std::memcpy(space.data(), piece.data(), piece.size());
        buffer.Commit(piece.size());
        for (int guard = 0; guard < 100 && buffer.LineReady(); ++guard) {
            if (buffer.Overlong()) {
                buffer.DropOverlong();
                taken += "<overlong>,";
            } else {
                taken += *buffer.TakeLine() + ",";
            }
        }
    }
    EXPECT_FALSE(buffer.TakeLine().has_value());
    return taken + "|" + buffer.TakeRest();
}

} // namespace

TEST(LineBuffer, HandsOutLinesAndKeepsTheRest) {
    const struct {
        std::vector<std::string> Pieces;
        std::string Taken;
    } cases[] = {
        {{"ab\ncd\n"}, "ab,cd,|"},
        {{"ab", "c\nd"}, "abc,|d"},
        {{"\n\n"}, ",,|"},
        {{"a\r\nb"}, "a\r,|b"}, // the CR is the socket's to remove
        {{std::string("a\0b\n", 4)}, std::string("a\0b,|", 5)},
        {{"a\nbcd", "ef\n", "g"}, "a,bcdef,|g"}, // the rest moves to the front, then grows
        {{"1234567\n"}, "1234567,|"},            // the longest line
        {{"12345678"}, "<overlong>,|"},
        {{"12345678\n"}, "<overlong>,,|"}, // the LF past the limit ends an empty line
        {{"123", "45678x\ny"}, "<overlong>,x,|y"},
        {{"1234567", "8"}, "<overlong>,|"},
        {{"", "ab"}, "|ab"},
        {{}, "|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fed(c.Pieces), c.Taken) << testing::PrintToString(c.Pieces);
}

// Ready means the next line is decided: whole, or too long to be one.
TEST(LineBuffer, ReadyOnlyOnceTheLineIsDecided) {
    TmsLineBuffer buffer(Longest);
    EXPECT_FALSE(buffer.LineReady());
    EXPECT_TRUE(buffer.Empty());
    const auto receive = [&](const std::string& Bytes) {
        std::memcpy(buffer.Space(Bytes.size()).data(), Bytes.data(), Bytes.size());
        buffer.Commit(Bytes.size());
    };
    receive("1234567");
    EXPECT_FALSE(buffer.LineReady());
    EXPECT_FALSE(buffer.Empty());
    receive("\n");
    EXPECT_TRUE(buffer.LineReady());
    EXPECT_FALSE(buffer.Overlong());
    buffer.Clear();
    EXPECT_TRUE(buffer.Empty());
    EXPECT_FALSE(buffer.LineReady());
}

/*
 * Turns a message into lines a test can compare with fixed text, whatever boundaries it was given.
 * A test passes the result of Composed to ComposedLines, which swaps the boundaries for
 * placeholders before it splits. Format errors are recorded as test failures without stopping, so
 * the lines still come back for comparison.
 */
#include "composed.h"

#include "platform/streams.h"

#include <gtest/gtest.h>
#include <random>

namespace tarvo::test {

std::string Composed(TmsCustomMessage& Message) {
    TMemoryStream stream;
    Message.SaveToStream(stream);
    return std::string(stream.Bytes());
}

namespace {

// Each boundary="..." value, in order of appearance, replaced everywhere by its placeholder.
std::string WithPlaceholders(std::string Text) {
    constexpr std::string_view param = "boundary=\"";
    int count = 0;
    // After the replacement the search resumes at the placeholder. Two parameters with the same
    // boundary fail the checks: the second already reads "{B1}" when its turn comes.
    for (std::size_t at = Text.find(param); at != std::string::npos; at = Text.find(param, at)) {
        at += param.size();
        const std::string boundary = Text.substr(at, Text.find('"', at) - at);
        EXPECT_TRUE(boundary.starts_with("=_")) << boundary;
        EXPECT_EQ(boundary.size(), 28u) << boundary;
        EXPECT_EQ(boundary.find_first_not_of("=_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"
                                             "nopqrstuvwxyz"),
                  std::string::npos)
            << boundary;
        const std::string placeholder = "{B" + std::to_string(++count) + "}";
        for (std::size_t p = Text.find(boundary); p != std::string::npos;
             p = Text.find(boundary, p + placeholder.size()))
            Text.replace(p, boundary.size(), placeholder);
    }
    return Text;
}

} // namespace

std::vector<std::string> ComposedLines(std::string_view Text) {
    const std::string text = WithPlaceholders(std::string(Text));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final CR LF adds no empty line, but one in the middle does: "a\r\n\r\nb\r\n" gives "a", ""
    // and "b".
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF: " << text.substr(start);
            lines.push_back(text.substr(start));
            break;
        }
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

std::string RandomBytes(std::size_t Size, unsigned Seed) {
    // The standard fixes this generator's sequence, so a seed gives the same bytes with every
    // library. The cast keeps the low eight bits of each draw.
    std::mt19937 random(Seed);
    std::string bytes(Size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

void Attach(TmsCustomMessage& Message, const TempDir& Dir, const std::string& Name,
            const std::string& Bytes) {
    Message.Attachments().Add(Dir.Write(Name, Bytes));
}

} // namespace tarvo::test

// The command-line reader: the spellings of options and values, and the errors of a bad line.
#include "options.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::cli;

namespace {

// Checks how a list of words becomes options, values and plain words. Every test parses against
// this one table, whose entries give the long name, the short letter or 0, whether a value is
// taken and whether the option may be repeated. The resulting TArguments is then queried by long
// name, even where the short form was used.
constexpr TOption Options[] = {
    {"to", 0, true, true}, {"subject", 0, true}, {"output", 'o', true},
    {"quiet", 'q'},        {"verbose", 'v'},     {"receipt"},
};

TArguments Parse(std::vector<std::string> Args) {
    return ParseArguments(Args, Options);
}

} // namespace

TEST(CliOptions, ValuesFlagsAndWordsInEverySpelling) {
    const TArguments args = Parse({"--to", "a@x", "--to=b@y", "-qv", "-ofile.eml", "word",
                                   "--subject", "-x", "-", "--", "--receipt"});
    // Both spellings of a repeatable option add to one list, in the order given.
    EXPECT_EQ(args.Values("to"), (std::vector<std::string>{"a@x", "b@y"}));
    EXPECT_TRUE(args.Has("quiet"));
    EXPECT_TRUE(args.Has("verbose"));
    EXPECT_EQ(args.Value("output"), "file.eml");
    // A value is taken whatever it looks like; "-" is a word; after "--" nothing is an option.
    EXPECT_EQ(args.Value("subject"), "-x");
    // The last --receipt follows "--", so it counts as a word and the option remains unset.
    EXPECT_EQ(args.Words(), (std::vector<std::string>{"word", "-", "--receipt"}));
    EXPECT_FALSE(args.Has("receipt"));
    EXPECT_EQ(args.Value("receipt", "none"), "none");
    EXPECT_TRUE(args.Values("receipt").empty());
}

TEST(CliOptions, ShortOptionTakesTheNextWordAsValue) {
    const TArguments args = Parse({"-o", "-", "--subject="});
    EXPECT_EQ(args.Value("output"), "-");
    EXPECT_TRUE(args.Has("subject"));
    // An empty value still counts as given, so the fallback is not used.
    EXPECT_EQ(args.Value("subject", "default"), "");
}

TEST(CliOptions, BadCommandLines) {
    const struct {
        std::vector<std::string> Args;
        // The error names the long form for a known option, and the single bad letter for a group
        // such as -qx.
        std::string_view Error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-qx"}, "unknown option '-x'"},
        {{"--to"}, "option '--to' needs a value"},
        {{"-o"}, "option '--output' needs a value"},
        {{"--subject", "a", "--subject", "b"}, "option '--subject' given more than once"},
        {{"--receipt=yes"}, "option '--receipt' takes no value"},
    };
    for (const auto& c : cases)
        test::ExpectError<EUsageError>([&] { Parse(c.Args); }, c.Error);
}

TEST(CliOptions, FirstOutsideNamesAnOptionNotAllowed) {
    const TArguments args = Parse({"--to", "a", "--subject", "s"});
    EXPECT_EQ(args.FirstOutside({"to", "subject"}), "");
    // Options within the allowed list are passed over; the result is the first one outside it, or
    // empty.
    EXPECT_EQ(args.FirstOutside({"to"}), "subject");
}

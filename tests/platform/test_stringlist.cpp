#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

struct LoadCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class StringListLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(StringListLoading, SplitsAtEveryLineEnd) {
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_EQ(list.Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StringListLoading,
    ::testing::Values(LoadCase{"Empty", "", {}}, LoadCase{"NoLineEnd", "abc", {"abc"}},
                      LoadCase{"FinalCrLfAddsNoLine", "a\r\nb\r\n", {"a", "b"}},
                      LoadCase{"LoneCrAndLoneLf", "a\rb\nc", {"a", "b", "c"}},
                      LoadCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      LoadCase{"EmptyLinesKept", "\r\n\r\nx", {"", "", "x"}},
                      LoadCase{"ZeroByteEndsText", std::string("ab\ncd\0ef\ngh", 11), {"ab", "cd"}},
                      LoadCase{"OnlyLineEnd", "\r\n", {""}}),
    [](const auto& tc) { return tc.param.name; });

TEST(StringList, IndexErrorNamesTheIndex) {
    TStringList list{"a"};
    try {
        (void)list[3];
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(StringList, TextJoinsWithCrLfAndRoundTripsThroughAStream) {
    TStringList list{"one", "", "three"};
    EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
    TMemoryStream stream;
    list.SaveToStream(stream);
    stream.SetPosition(0);
    TStringList back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back, list);
}

TEST(StringList, AssignFromAnotherKindFails) {
    class TOther : public TPersistent {
    public:
        std::string ClassName() const override { return "TOther"; }
    } other;
    TStringList list{"keep"};
    try {
        list.Assign(static_cast<const TPersistent&>(other));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TStringList");
    }
    EXPECT_EQ(list.Count(), 1);
}

} // namespace

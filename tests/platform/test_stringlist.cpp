/*
 * Checks the list of lines: how text is split, joined, edited, searched and compared. Splitting
 * and editing run from tables of cases, where the test body states the rule once and each case
 * gives an input and the lines expected. Two pairs of ways must agree throughout: SetText, which
 * copies, against AdoptText, which splits the text in place, and narrow line ends against wide
 * ones. Failed calls are checked for their message and for leaving the list unchanged.
 */
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace tarvo::test {

// Gives a list the 64-bit ends that real lists take only past 4 GiB of text.
struct TStringListProbe {
    // Widening must not change anything a caller can see. It lets the editing tests reach the
    // 64-bit form with four short lines.
    static void Widen(TStringList& List) { List.Widen(); }
};

} // namespace tarvo::test

using namespace tarvo;

namespace {

struct LoadCase {
    // Becomes part of the test's name, for which GoogleTest needs distinct names of letters and
    // digits.
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class StringListLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(StringListLoading, SplitsAtEveryLineEnd) {
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_EQ(list.Lines(), GetParam().lines);
    // Adopted, the text is split in its own storage by the same rule.
    TStringList adopted{"an earlier line"};
    // The list already holds a line, which the adopted text has to replace.
    adopted.AdoptText(GetParam().text);
    EXPECT_EQ(adopted.Lines(), GetParam().lines);
}

// A line end closes a line and does not open one, so a final CR LF adds nothing, while a text of
// just CR LF is one empty line. CR LF counts as one end, but LF CR as two with an empty line
// between. A zero byte ends the text: of the 11 bytes only ab and cd become lines.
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

// Each line moves down over the line ends before it: any mix of ends and lengths splits as
// the copying SetText splits it.
TEST(StringList, AdoptedTextSplitsAsACopiedOne) {
    // A fixed start gives the same 200 texts on each run, so a failing round can be repeated.
    unsigned seed = 7;
    // Unsigned arithmetic wraps without undefined behaviour. The upper bits are used because the
    // low bits of such a generator repeat after a short period.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        std::string text(next() % 300, 'x');
        for (char& c : text) {
            // Two of the eight outcomes are line ends, so CR, LF and both orders of the pair turn
            // up often; the others give the letters c to h.
            const unsigned pick = next() % 8;
            c = pick == 0 ? '\r' : pick == 1 ? '\n' : static_cast<char>('a' + pick);
        }
        // Every tenth round, starting with round 0, puts a zero byte somewhere. The test for empty
        // comes first because the remainder by a size of zero is undefined.
        if (round % 10 == 0 && !text.empty())
            text[next() % text.size()] = '\0';
        TStringList copied;
        copied.SetText(text);
        TStringList adopted;
        adopted.AdoptText(text);
        ASSERT_EQ(adopted, copied) << round;
    }
}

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
    // The last line gets its CR LF too, and the empty one is just a CR LF. Without the final end,
    // an empty last line would be lost on reading back.
    EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
    TMemoryStream stream;
    list.SaveToStream(stream);
    // Rewound so that the load starts at the first byte.
    stream.SetPosition(0);
    TStringList back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back, list);
}

TEST(StringList, AssignFromAnotherKindFails) {
    class TOther : public TPersistent {
    public:
        // The error text takes the class name from here.
        std::string ClassName() const override { return "TOther"; }
    } other;
    TStringList list{"keep"};
    try {
        list.Assign(static_cast<const TPersistent&>(other));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TStringList");
    }
    // The failed Assign must not have cleared the list first.
    EXPECT_EQ(list.Count(), 1);
}

// Edits of the list {"one", "", "three", "four"}, with 32-bit and with 64-bit ends.
struct EditCase {
    const char* name;
    std::function<void(TStringList&)> edit;
    std::vector<std::string> lines;
};

// The flag is true for the runs with wide ends, so each edit is tried in both forms.
class StringListEditing : public ::testing::TestWithParam<std::tuple<EditCase, bool>> {};

TEST_P(StringListEditing, KeepsEveryOtherLine) {
    const auto& [c, wide] = GetParam();
    TStringList list{"one", "", "three", "four"};
    if (wide)
        test::TStringListProbe::Widen(list);
    c.edit(list);
    EXPECT_EQ(list.Lines(), c.lines);
    std::string text;
    for (const std::string& line : c.lines)
        text += line + "\r\n";
    // Lines and Text are both compared, since an edit has to keep the stored text and the line
    // ends in step.
    EXPECT_EQ(list.Text(), text);
    TStringList plain;
    plain.SetText(text);
    // The fresh list was never widened, so equality has to depend on the lines and not on the
    // width of their ends.
    EXPECT_TRUE(list == plain) << "equal to the same lines loaded afresh";
}

// Insert accepts index 4, one past the last line, and then appends. Delete with a count of 0
// changes nothing. The own-line cases pass a view of the storage being edited: putting three in
// place of one needs two more bytes and moves the very text the view points to, so the edit must
// not read it after it has moved.
INSTANTIATE_TEST_SUITE_P(Edits, StringListEditing,
                         ::testing::Combine(
                             ::testing::Values(
                                 EditCase{"Add",
                                          [](auto& l) { l.Add("five"); },
                                          {"one", "", "three", "four", "five"}},
                                 EditCase{"InsertFirst",
                                          [](auto& l) { l.Insert(0, "x"); },
                                          {"x", "one", "", "three", "four"}},
                                 EditCase{"InsertInside",
                                          [](auto& l) { l.Insert(2, "xy"); },
                                          {"one", "", "xy", "three", "four"}},
                                 EditCase{"InsertLast",
                                          [](auto& l) { l.Insert(4, ""); },
                                          {"one", "", "three", "four", ""}},
                                 EditCase{"PutLonger",
                                          [](auto& l) { l.Put(1, "two!"); },
                                          {"one", "two!", "three", "four"}},
                                 EditCase{"PutShorter",
                                          [](auto& l) { l.Put(2, "3"); },
                                          {"one", "", "3", "four"}},
                                 EditCase{"PutEmptyLast",
                                          [](auto& l) { l.Put(3, ""); },
                                          {"one", "", "three", ""}},
                                 EditCase{"DeleteFirst",
                                          [](auto& l) { l.Delete(0); },
                                          {"", "three", "four"}},
                                 EditCase{"DeleteRange",
                                          [](auto& l) { l.Delete(1, 2); },
                                          {"one", "four"}},
                                 EditCase{
                                     "DeleteAllThenAdd",
                                     [](auto& l) {
                                         l.Delete(0, 4);
                                         // Adding must work from the emptied state, with no end
                                         // left over from the four deleted lines.
                                         l.Add("new");
                                     },
                                     {"new"}},
                                 EditCase{"DeleteNone",
                                          [](auto& l) { l.Delete(3, 0); },
                                          {"one", "", "three", "four"}},
                                 // Views into the list itself, taken before the list changes.
                                 EditCase{"PutOwnLine",
                                          [](auto& l) { l.Put(0, l[2]); },
                                          {"three", "", "three", "four"}},
                                 EditCase{"InsertOwnLine",
                                          [](auto& l) { l.Insert(1, l[3]); },
                                          {"one", "four", "", "three", "four"}},
                                 EditCase{"AddOwnLine",
                                          [](auto& l) { l.Add(l[0]); },
                                          {"one", "", "three", "four", "one"}},
                                 EditCase{"SetTextOfOwnLine",
                                          [](auto& l) { l.SetText(l[2]); },
                                          {"three"}}),
                             ::testing::Bool()),
                         [](const auto& tc) {
                             // Gives names such as Add and AddWide, which keeps the two runs of
                             // one edit apart.
                             return std::string(std::get<0>(tc.param).name) +
                                    (std::get<1>(tc.param) ? "Wide" : "");
                         });

TEST(StringList, EditsOutsideTheLinesFailAndChangeNothing) {
    TStringList list{"a", "b", "c"};
    TStringList before;
    before.Assign(list);
    // Each call is paired with the index the error must name. Insert may use 3 in a list of three
    // lines, so 4 is its first bad index, while Put already fails at 3. Deleting three lines from
    // 1 would take 1, 2 and 3, and the error names 3, the first that does not exist.
    const std::vector<std::pair<std::function<void()>, int>> edits = {
        {[&] { list.Put(3, "x"); }, 3},
        {[&] { list.Insert(4, "x"); }, 4},
        {[&] { list.Delete(1, 3); }, 3},
        {[&] { list.Delete(-1, 2); }, -1},
    };
    for (const auto& [edit, index] : edits) {
        try {
            edit();
            ADD_FAILURE() << "no error for index " << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
        // Checked after each edit, so a Delete that removed the valid part of its range before
        // failing would be caught.
        EXPECT_TRUE(list == before);
    }
}

TEST(StringList, FindsAndWalksLinesInOrder) {
    const TStringList list{"one", "", "three", ""};
    EXPECT_EQ(list.IndexOf(""), 1);
    EXPECT_EQ(list.IndexOf("three"), 2);
    EXPECT_EQ(list.IndexOf("thre"), -1);
    std::vector<std::string> walked;
    for (std::string_view line : list)
        walked.emplace_back(line);
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "", "three", ""}));
    EXPECT_FALSE(list == (TStringList{"one", "", "three"}));
    // Both lists hold the bytes onethree in four lines, so comparing the text without the line
    // ends would call them equal.
    EXPECT_FALSE(list == (TStringList{"on", "e", "three", ""})) << "same bytes, other lines";
}

} // namespace

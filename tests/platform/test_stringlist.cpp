/*
 * Checks a list of text lines: how text is split into it and joined again, how edits change it,
 * and what errors name. Tables of cases cover the rules one at a time, and two tests with
 * generated input compare the list with something simpler: AdoptText with SetText, and long runs
 * of edits with a plain vector. Several tests also reload the resulting text into a new list and
 * require the two to be equal, so the way a list was built must not show in comparisons.
 */
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace tarvo;

namespace {

struct LoadCase {
    // Becomes part of the test's name through the generator below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    // A std::string rather than a literal pointer, so that a case can hold a zero byte.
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
    // The list starts with a line in it, so this also shows that adopting replaces the old
    // content.
    adopted.AdoptText(GetParam().text);
    EXPECT_EQ(adopted.Lines(), GetParam().lines);
}

// CR LF is one line end, but LF CR is two, so "a\n\rb" has an empty line in the middle. A line end
// at the very end of the text adds no line, which makes "\r\n" one empty line and not two. The
// zero byte case gives its length, 11, since the literal would otherwise stop at the zero; the
// text after it is ignored.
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
    // A fixed seed makes every run use the same texts, so a failing round can be repeated. The
    // high bits are used because the low bits of such a generator repeat after a few steps.
    unsigned seed = 7;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        std::string text(next() % 300, 'x');
        for (char& c : text) {
            // Of eight values, 0 gives CR, 1 gives LF and 2 to 7 give the letters c to h. About a
            // quarter of the bytes are line ends, so pairs in both orders and runs of empty lines
            // turn up often.
            const unsigned pick = next() % 8;
            c = pick == 0 ? '\r' : pick == 1 ? '\n' : static_cast<char>('a' + pick);
        }
        // Every tenth round also places a zero byte, which must end both lists at the same line.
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
    // Every line gets a CR LF, the last one too. Splitting adds no line for that final end, so
    // three lines come back as three.
    EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
    TMemoryStream stream;
    list.SaveToStream(stream);
    // Saving leaves the position behind the text, so it goes back to the start before loading.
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
        // The cast makes this a call of the general Assign, where only the class name at run time
        // tells what the object is.
        list.Assign(static_cast<const TPersistent&>(other));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TStringList");
    }
    // The refused assignment must not have emptied the list first.
    EXPECT_EQ(list.Count(), 1);
}

// Edits of the list {"one", "", "three", "four"}.
struct EditCase {
    const char* name;
    // Gets the list of four lines and changes it in place.
    std::function<void(TStringList&)> edit;
    std::vector<std::string> lines;
};

class StringListEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(StringListEditing, KeepsEveryOtherLine) {
    const EditCase& c = GetParam();
    TStringList list{"one", "", "three", "four"};
    c.edit(list);
    EXPECT_EQ(list.Lines(), c.lines);
    // The expected text is built from the expected lines, so Text is checked apart from Lines.
    std::string text;
    for (const std::string& line : c.lines)
        text += line + "\r\n";
    EXPECT_EQ(list.Text(), text);
    // The edited list must equal one that was never edited, whatever the edits did to its storage.
    TStringList plain;
    plain.SetText(text);
    EXPECT_TRUE(list == plain) << "equal to the same lines loaded afresh";
}

// Insert accepts the index just past the last line, here 4, and Delete takes a first index and a
// number of lines: Delete(1, 2) removes "" and "three". The number may be 0. In the cases that
// pass a line of the same list, the argument points into storage that the edit may move or
// overwrite, so the list must still store the text as it was before.
INSTANTIATE_TEST_SUITE_P(
    Edits, StringListEditing,
    ::testing::Values(
        EditCase{"Add", [](auto& l) { l.Add("five"); }, {"one", "", "three", "four", "five"}},
        EditCase{
            "InsertFirst", [](auto& l) { l.Insert(0, "x"); }, {"x", "one", "", "three", "four"}},
        EditCase{
            "InsertInside", [](auto& l) { l.Insert(2, "xy"); }, {"one", "", "xy", "three", "four"}},
        EditCase{"InsertLast", [](auto& l) { l.Insert(4, ""); }, {"one", "", "three", "four", ""}},
        EditCase{"PutLonger", [](auto& l) { l.Put(1, "two!"); }, {"one", "two!", "three", "four"}},
        EditCase{"PutShorter", [](auto& l) { l.Put(2, "3"); }, {"one", "", "3", "four"}},
        EditCase{"PutEmptyLast", [](auto& l) { l.Put(3, ""); }, {"one", "", "three", ""}},
        EditCase{"DeleteFirst", [](auto& l) { l.Delete(0); }, {"", "three", "four"}},
        EditCase{"DeleteRange", [](auto& l) { l.Delete(1, 2); }, {"one", "four"}},
        EditCase{"DeleteAllThenAdd",
                 [](auto& l) {
                     l.Delete(0, 4);
                     l.Add("new");
                 },
                 {"new"}},
        EditCase{"DeleteNone", [](auto& l) { l.Delete(3, 0); }, {"one", "", "three", "four"}},
        // Views into the list itself, taken before the list changes.
        EditCase{"PutOwnLine", [](auto& l) { l.Put(0, l[2]); }, {"three", "", "three", "four"}},
        EditCase{"InsertOwnLine",
                 [](auto& l) { l.Insert(1, l[3]); },
                 {"one", "four", "", "three", "four"}},
        EditCase{"AddOwnLine", [](auto& l) { l.Add(l[0]); }, {"one", "", "three", "four", "one"}},
        EditCase{"SetTextOfOwnLine", [](auto& l) { l.SetText(l[2]); }, {"three"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A long list is found from marks every so many lines, and a line's length takes one byte or
// more: edits anywhere, of lines short and long, keep every line where a plain vector of them
// keeps it, whether read by index or walked from any line.
TEST(StringList, EditsAcrossManyLinesMatchAVectorOfThem) {
    unsigned seed = 11;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const auto line = [&] {
        // 127 and 128, and 16383 and 16384, lie on either side of 2^7 and 2^14, where a length
        // kept seven bits to a byte needs one byte more. Replacing a line across such a step
        // changes the size of its length as well as its text.
        static const std::size_t lengths[] = {0, 1, 5, 127, 128, 300, 16383, 16384, 70000};
        return std::string(lengths[next() % std::size(lengths)],
                           static_cast<char>('a' + next() % 26));
    };
    TStringList list;
    std::vector<std::string> model;
    for (int i = 0; i < 500; ++i) {
        model.push_back(line());
        list.Add(model.back());
    }
    // Each round makes the same edit in the vector and in the list, then compares them in full, so
    // a failure points at the edit that caused it.
    for (int round = 0; round < 400; ++round) {
        const int count = static_cast<int>(model.size());
        // Half the edits next to a mark, where a mark left stale would show.
        int at = static_cast<int>(next() % static_cast<unsigned>(count + 1));
        // Moves the place to the line before, at or after a multiple of 64: 200 becomes 191, 192
        // or 193. The clamp matters near the start, where 0 - 1 would be negative, and near the
        // end.
        if (next() % 2 == 0)
            at = std::clamp(at / 64 * 64 + static_cast<int>(next() % 3) - 1, 0, count);
        switch (next() % 4) {
        case 0:
            // The place may equal the count, which suits an insert but not a replacement; such a
            // round makes no edit.
            if (at < count) {
                model[at] = line();
                list.Put(at, model[at]);
            }
            break;
        case 1:
            model.insert(model.begin() + at, line());
            list.Insert(at, model[at]);
            break;
        case 2: {
            // Up to 69 lines, so a deletion can span a whole stretch of 64, but no more than are
            // left. At the end of the list it is 0.
            const int number = std::min(count - at, static_cast<int>(next() % 70));
            model.erase(model.begin() + at, model.begin() + at + number);
            list.Delete(at, number);
            break;
        }
        default:
            model.push_back(line());
            list.Add(model.back());
        }
        ASSERT_EQ(list.Count(), static_cast<int>(model.size())) << round;
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list[i], model[i]) << round << ", line " << i;
        // May equal the count; the walk then starts at the end and must give no lines.
        const int probe = static_cast<int>(next() % (model.size() + 1));
        std::vector<std::string> walked(list.At(probe), list.end());
        ASSERT_TRUE(std::equal(walked.begin(), walked.end(), model.begin() + probe, model.end()))
            << round;
    }
    ASSERT_EQ(list.Lines(), model);
    TStringList loaded;
    loaded.SetText(list.Text());
    EXPECT_TRUE(loaded == list) << "equal to the same lines loaded afresh";
}

TEST(StringList, EditsOutsideTheLinesFailAndChangeNothing) {
    TStringList list{"a", "b", "c"};
    TStringList before;
    before.Assign(list);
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
        // Checked after each edit, so a deletion that removed the valid lines before failing would
        // show.
        EXPECT_TRUE(list == before);
    }
}

TEST(StringList, FindsAndWalksLinesInOrder) {
    const TStringList list{"one", "", "three", ""};
    // The first of the two empty lines is found.
    EXPECT_EQ(list.IndexOf(""), 1);
    EXPECT_EQ(list.IndexOf("three"), 2);
    // Only a whole line matches, not the start of one.
    EXPECT_EQ(list.IndexOf("thre"), -1);
    std::vector<std::string> walked;
    for (std::string_view line : list)
        walked.emplace_back(line);
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "", "three", ""}));
    // An empty last line counts as a line, so these two lists differ.
    EXPECT_FALSE(list == (TStringList{"one", "", "three"}));
    EXPECT_FALSE(list == (TStringList{"on", "e", "three", ""})) << "same bytes, other lines";
}

} // namespace

/*
 * Keeps all lines end to end in one string, FBytes, without line ends, beside a list of the
 * offsets where each line stops. A change edits the bytes and then moves the ends behind it by the
 * same amount. The ends are 32-bit until the bytes could outgrow them; Fit must therefore run
 * before any end is stored, and Clear goes back to the narrow form. Loading splits text at CR, LF
 * or CRLF, and Text joins the lines with CRLF.
 */
#include "stringlist.h"

#include "exceptions.h"
#include "streams.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace tarvo {

namespace {

constexpr uint64_t NarrowLimit = std::numeric_limits<uint32_t>::max();

// Gives Line the bounds of each line of Text in order, [From, To) without its line end. Line
// may write below From: what it overwrites has been read.
template <class F> void ForEachLine(std::string_view Text, F Line) {
    // The first c in [From, To), or To.
    const auto find = [](const char* From, const char* To, char C) {
        const void* found = std::memchr(From, C, static_cast<std::size_t>(To - From));
        return found != nullptr ? static_cast<const char*>(found) : To;
    };
    const char* p = Text.data();
    const char* const end = p + Text.size();
    // The next LF is kept between lines, and a CR before it ends the line first: text of lone
    // CRs stays linear.
    const char* feed = Text.empty() ? end : find(p, end, '\n');
    // A line end at the very end opens no further line: "a\n" gives one line, "a\n\nb" gives "a",
    // "" and "b".
    while (p < end) {
        // Searched again only once passed; a search for each line would scan the same text over
        // and over when the line ends are lone CRs.
        if (feed < p)
            feed = find(p, end, '\n');
        const char* stop = find(p, feed, '\r');
        Line(p, stop);
        // The last line has no line end, and reading *stop there would go past the text.
        if (stop == end)
            break;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n')
            ++p;
    }
}

// Text up to its first zero byte.
std::string_view BeforeZero(std::string_view Text) {
    // An empty view may hold a null pointer, which memchr must not get.
    const void* zero = Text.empty() ? nullptr : std::memchr(Text.data(), 0, Text.size());
    if (zero == nullptr)
        return Text;
    return Text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - Text.data()));
}

} // namespace

TStringList::TStringList(std::initializer_list<std::string_view> Lines) {
    for (std::string_view line : Lines)
        Add(line);
}

std::size_t TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
    return static_cast<std::size_t>(Index);
}

void TStringList::Fit(uint64_t Size) {
    if (!FWide && Size > NarrowLimit)
        Widen();
}

// Copies the ends into 64-bit form; the list stays wide until it is cleared, swapped or assigned.
void TStringList::Widen() {
    FWideEnds.assign(FEnds.begin(), FEnds.end());
    FEnds = {};
    FWide = true;
}

// Does not check the width: the caller has called Fit for a size at least as large as End.
void TStringList::PushEnd(uint64_t End) {
    ForEnds([&](auto& ends) {
        ends.push_back(static_cast<typename std::decay_t<decltype(ends)>::value_type>(End));
    });
}

void TStringList::ShiftEnds(std::size_t From, int64_t Delta) {
    if (Delta == 0)
        return;
    ForEnds([&](auto& ends) {
        using T = typename std::decay_t<decltype(ends)>::value_type;
        // The sum is made in 64 bits with a sign, so a negative Delta works for both widths.
        for (std::size_t i = From; i < ends.size(); ++i)
            ends[i] = static_cast<T>(static_cast<int64_t>(ends[i]) + Delta);
    });
}

std::string_view TStringList::Strings(int Index) const {
    return Line(CheckIndex(Index));
}

void TStringList::Put(int Index, std::string_view Line) {
    const std::size_t i = CheckIndex(Index);
    const uint64_t begin = Begin(i);
    const uint64_t length = End(i) - begin;
    Fit(FBytes.size() - length + Line.size());
    FBytes.replace(begin, length, Line.data(), Line.size());
    // The line's own end moves too: with "ab" and "cde" the ends are 2 and 5, and putting "wxyz"
    // at 0 makes them 4 and 7.
    ShiftEnds(i, static_cast<int64_t>(Line.size()) - static_cast<int64_t>(length));
}

int TStringList::Add(std::string_view Line) {
    Fit(FBytes.size() + Line.size());
    FBytes.append(Line.data(), Line.size());
    PushEnd(FBytes.size());
    return Count() - 1;
}

void TStringList::Insert(int Index, std::string_view Line) {
    if (Index < 0 || Index > Count())
        throw EListError(Index);
    const auto i = static_cast<std::size_t>(Index);
    const uint64_t begin = Begin(i);
    Fit(FBytes.size() + Line.size());
    FBytes.insert(begin, Line.data(), Line.size());
    // The new line goes in as an empty one, then ShiftEnds stretches it and moves those after it.
    // With ends 3 and 5, inserting "xy" at 1 gives 3, 3, 5 and then 3, 5, 7.
    ForEnds([&](auto& ends) { ends.insert(ends.begin() + Index, begin); });
    ShiftEnds(i, static_cast<int64_t>(Line.size()));
}

void TStringList::Delete(int Index) {
    Delete(Index, 1);
}

void TStringList::Delete(int Index, int Number) {
    if (Number <= 0)
        return;
    const std::size_t first = CheckIndex(Index);
    // Both indexes are checked before anything changes, so a range that runs past the last line
    // raises EListError and leaves the list whole.
    const std::size_t last = CheckIndex(Index + Number - 1);
    const uint64_t begin = Begin(first);
    const uint64_t length = End(last) - begin;
    FBytes.erase(begin, length);
    ForEnds([&](auto& ends) { ends.erase(ends.begin() + Index, ends.begin() + Index + Number); });
    ShiftEnds(first, -static_cast<int64_t>(length));
}

void TStringList::Clear() {
    // Capacity stays: a list loaded again and again (a block reader's) keeps its storage.
    FBytes.clear();
    FEnds.clear();
    FWideEnds.clear();
    FWide = false;
}

void TStringList::Reserve(std::size_t Bytes, std::size_t Lines) {
    FBytes.reserve(FBytes.size() + Bytes);
    // The width is settled before room for the ends is reserved, so that the room is made in the
    // list that will be used.
    Fit(FBytes.capacity());
    ForEnds([&](auto& ends) { ends.reserve(ends.size() + Lines); });
}

int TStringList::IndexOf(std::string_view Line) const {
    const auto found = std::find(begin(), end(), Line);
    return found == end() ? -1 : found.Index();
}

void TStringList::Assign(const TPersistent& Source) {
    if (auto list = dynamic_cast<const TStringList*>(&Source)) {
        Assign(*list);
        return;
    }
    TPersistent::Assign(Source);
}

void TStringList::Assign(const TStringList& Source) {
    FBytes = Source.FBytes;
    FEnds = Source.FEnds;
    FWideEnds = Source.FWideEnds;
    FWide = Source.FWide;
}

void TStringList::Swap(TStringList& Other) noexcept {
    FBytes.swap(Other.FBytes);
    FEnds.swap(Other.FEnds);
    FWideEnds.swap(Other.FWideEnds);
    std::swap(FWide, Other.FWide);
}

void TStringList::SetText(std::string_view Text) {
    SetRawText(BeforeZero(Text));
}

void TStringList::SetRawText(std::string_view Text) {
    // A text that is part of these lines would be overwritten while it is read.
    const std::less<const char*> before;
    // std::less gives an order even for pointers into unrelated buffers, where the plain operator
    // promises none.
    if (!FBytes.empty() && !before(Text.data(), FBytes.data()) &&
        before(Text.data(), FBytes.data() + FBytes.size()))
        return SetRawText(std::string(Text));
    Clear();
    // Sized for the whole text, so no end stored in the loop can outgrow its type.
    Fit(Text.size());
    // The lines take at most the text's bytes: reserved at once, a large text is not copied
    // into fresh memory again each time the buffer doubles.
    FBytes.reserve(Text.size());
    ForEachLine(Text, [&](const char* From, const char* To) {
        FBytes.append(From, To);
        PushEnd(FBytes.size());
    });
}

// Splits inside the given buffer instead of copying. Like SetText, it stops at the first zero
// byte.
void TStringList::AdoptText(std::string Text) {
    Text.resize(BeforeZero(Text).size());
    Clear();
    Fit(Text.size());
    FBytes.swap(Text);
    // Each line moves down over the line ends before it.
    char* const bytes = FBytes.data();
    std::size_t size = 0;
    ForEachLine(FBytes, [&](const char* From, const char* To) {
        const auto length = static_cast<std::size_t>(To - From);
        // Source and target may overlap, hence memmove. For "ab\r\ncd" the second line moves from
        // offset 4 to 2, and the final size is 4.
        std::memmove(bytes + size, From, length);
        size += length;
        PushEnd(size);
    });
    FBytes.resize(size);
}

std::string TStringList::Text() const {
    std::string text;
    text.reserve(TextSize());
    for (std::string_view line : *this) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::LoadFromStream(TStream& Stream) {
    const int64_t remaining = Stream.Size() - Stream.Position();
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(remaining, 0)), '\0');
    // Cut to what Read really delivered, so that no padding zeros remain when it gives less.
    bytes.resize(Stream.Read(bytes.data(), static_cast<int64_t>(bytes.size())));
    SetText(bytes);
}

void TStringList::SaveToStream(TStream& Stream) const {
    const std::string text = Text();
    Stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

std::vector<std::string> TStringList::Lines() const {
    return {begin(), end()};
}

bool TStringList::operator==(const TStringList& Other) const {
    if (FBytes != Other.FBytes || LineCount() != Other.LineCount())
        return false;
    // Equal bytes are not enough: "ab", "c" and "a", "bc" hold the same ones. Ends are compared by
    // value, so a narrow and a wide list can be equal.
    for (std::size_t i = 0; i < LineCount(); ++i) {
        if (End(i) != Other.End(i))
            return false;
    }
    return true;
}

} // namespace tarvo

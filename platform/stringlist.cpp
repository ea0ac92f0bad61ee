#include "stringlist.h"

#include "exceptions.h"
#include "streams.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace tarvo {

namespace {

// Lengths of seven bits a byte, the lowest first: the high bit says another byte follows.
void AppendLength(std::string& Lengths, uint64_t Length) {
    while (Length >= 0x80) {
        Lengths.push_back(static_cast<char>((Length & 0x7F) | 0x80));
        Length >>= 7;
    }
    Lengths.push_back(static_cast<char>(Length));
}

// The length kept at At, which moves past it.
uint64_t ReadLength(const std::string& Lengths, uint64_t& At) {
    uint64_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(Lengths[static_cast<std::size_t>(At++)]);
        length |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80)
            return length;
    }
}

std::string EncodedLength(uint64_t Length) {
    std::string bytes;
    AppendLength(bytes, Length);
    return bytes;
}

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

std::size_t TStringList::CheckIndex(int Index, int Last) const {
    if (Index < 0 || Index > Last)
        throw EListError(Index);
    return static_cast<std::size_t>(Index);
}

TStringList::TPlace TStringList::PlaceOf(std::size_t Index) const {
    if (Index >= FCount)
        return {FCount, FBytes.size(), FLengths.size()};
    const std::size_t mark = Index / MarkEvery;
    TPlace place{mark * MarkEvery, FMarks[mark].Byte, FMarks[mark].SizeAt};
    if (FLast.Index <= Index && FLast.Index > place.Index)
        place = FLast;
    while (place.Index < Index)
        Step(place);
    FLast = place;
    return place;
}

uint64_t TStringList::Length(const TPlace& Place) const {
    uint64_t at = Place.SizeAt;
    return ReadLength(FLengths, at);
}

void TStringList::Step(TPlace& Place) const {
    Place.Byte += ReadLength(FLengths, Place.SizeAt);
    ++Place.Index;
}

void TStringList::PushLine(uint64_t Begin, uint64_t Length) {
    if (FCount % MarkEvery == 0)
        FMarks.push_back({Begin, FLengths.size()});
    AppendLength(FLengths, Length);
    ++FCount;
}

void TStringList::Remark(std::size_t From) {
    FLast = {};
    const std::size_t marks = (FCount + MarkEvery - 1) / MarkEvery;
    // A mark at or before From stands where it stood: only the lines before it count.
    FMarks.resize(std::min({FMarks.size(), marks, From / MarkEvery + 1}));
    if (FMarks.empty() && marks > 0)
        FMarks.push_back({});
    while (FMarks.size() < marks) {
        const TMark& last = FMarks.back();
        TPlace place{(FMarks.size() - 1) * MarkEvery, last.Byte, last.SizeAt};
        for (std::size_t i = 0; i < MarkEvery; ++i)
            Step(place);
        FMarks.push_back({place.Byte, place.SizeAt});
    }
}

std::string_view TStringList::Strings(int Index) const {
    return Line(CheckIndex(Index));
}

void TStringList::Put(int Index, std::string_view Line) {
    const TPlace place = PlaceOf(CheckIndex(Index));
    TPlace next = place;
    Step(next);
    FBytes.replace(place.Byte, next.Byte - place.Byte, Line.data(), Line.size());
    FLengths.replace(place.SizeAt, next.SizeAt - place.SizeAt, EncodedLength(Line.size()));
    Remark(place.Index);
}

int TStringList::Add(std::string_view Line) {
    const uint64_t begin = FBytes.size();
    FBytes.append(Line.data(), Line.size());
    PushLine(begin, Line.size());
    return Count() - 1;
}

void TStringList::Insert(int Index, std::string_view Line) {
    const TPlace place = PlaceOf(CheckIndex(Index, Count()));
    FBytes.insert(place.Byte, Line.data(), Line.size());
    FLengths.insert(place.SizeAt, EncodedLength(Line.size()));
    ++FCount;
    Remark(place.Index);
}

void TStringList::Delete(int Index) {
    Delete(Index, 1);
}

void TStringList::Delete(int Index, int Number) {
    if (Number <= 0)
        return;
    const std::size_t first = CheckIndex(Index);
    CheckIndex(Index + Number - 1);
    const TPlace from = PlaceOf(first);
    const TPlace to = PlaceOf(first + static_cast<std::size_t>(Number));
    FBytes.erase(from.Byte, to.Byte - from.Byte);
    FLengths.erase(from.SizeAt, to.SizeAt - from.SizeAt);
    FCount -= static_cast<std::size_t>(Number);
    Remark(first);
}

void TStringList::Clear() {
    // Capacity stays: a list loaded again and again (a block reader's) keeps its storage.
    FBytes.clear();
    FLengths.clear();
    FMarks.clear();
    FCount = 0;
    FLast = {};
}

void TStringList::Reserve(std::size_t Bytes, std::size_t Lines) {
    FBytes.reserve(FBytes.size() + Bytes);
    FLengths.reserve(FLengths.size() + Lines);
    FMarks.reserve(FMarks.size() + Lines / MarkEvery + 1);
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
    FLengths = Source.FLengths;
    FMarks = Source.FMarks;
    FCount = Source.FCount;
    FLast = {};
}

void TStringList::Swap(TStringList& Other) noexcept {
    FBytes.swap(Other.FBytes);
    FLengths.swap(Other.FLengths);
    FMarks.swap(Other.FMarks);
    std::swap(FCount, Other.FCount);
    std::swap(FLast, Other.FLast);
}

void TStringList::SetText(std::string_view Text) {
    SetRawText(BeforeZero(Text));
}

void TStringList::SetRawText(std::string_view Text) {
    // A text that is part of these lines would be overwritten while it is read.
    const std::less<const char*> before;
    if (!FBytes.empty() && !before(Text.data(), FBytes.data()) &&
        before(Text.data(), FBytes.data() + FBytes.size()))
        return SetRawText(std::string(Text));
    Clear();
    // The lines take at most the text's bytes: reserved at once, a large text is not copied
    // into fresh memory again each time the buffer doubles.
    FBytes.reserve(Text.size());
    ForEachLine(Text, [&](const char* From, const char* To) {
        const uint64_t begin = FBytes.size();
        FBytes.append(From, To);
        PushLine(begin, static_cast<uint64_t>(To - From));
    });
}

void TStringList::AdoptText(std::string Text) {
    Text.resize(BeforeZero(Text).size());
    Clear();
    FBytes.swap(Text);
    // Each line moves down over the line ends before it.
    char* const bytes = FBytes.data();
    std::size_t size = 0;
    ForEachLine(FBytes, [&](const char* From, const char* To) {
        const auto length = static_cast<std::size_t>(To - From);
        std::memmove(bytes + size, From, length);
        PushLine(size, length);
        size += length;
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
    // A length is kept in one way only, so equal lengths mean equal lines.
    return FCount == Other.FCount && FBytes == Other.FBytes && FLengths == Other.FLengths;
}

} // namespace tarvo

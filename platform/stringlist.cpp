#include "stringlist.h"

#include "exceptions.h"
#include "streams.h"

#include <algorithm>
#include <cstring>

namespace tarvo {

void TStringList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
}

const std::string& TStringList::Strings(int Index) const {
    CheckIndex(Index);
    return FLines[static_cast<std::size_t>(Index)];
}

std::string& TStringList::Strings(int Index) {
    CheckIndex(Index);
    return FLines[static_cast<std::size_t>(Index)];
}

int TStringList::Add(std::string Line) {
    FLines.push_back(std::move(Line));
    return Count() - 1;
}

void TStringList::Insert(int Index, std::string Line) {
    if (Index < 0 || Index > Count())
        throw EListError(Index);
    FLines.insert(FLines.begin() + Index, std::move(Line));
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    FLines.erase(FLines.begin() + Index);
}

int TStringList::IndexOf(std::string_view Line) const {
    auto it = std::find(FLines.begin(), FLines.end(), Line);
    return it == FLines.end() ? -1 : static_cast<int>(it - FLines.begin());
}

void TStringList::Assign(const TPersistent& Source) {
    if (auto list = dynamic_cast<const TStringList*>(&Source)) {
        Assign(*list);
        return;
    }
    TPersistent::Assign(Source);
}

void TStringList::SetText(std::string_view Text) {
    if (const void* zero = Text.empty() ? nullptr : std::memchr(Text.data(), 0, Text.size()))
        Text =
            Text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - Text.data()));
    // The lines already held take the new text in place, so a list loaded again and again
    // (a block reader's) keeps its storage.
    std::size_t count = 0;
    const auto add = [&](const char* From, const char* To) {
        if (count < FLines.size())
            FLines[count].assign(From, To);
        else
            FLines.emplace_back(From, To);
        ++count;
    };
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
    while (p < end) {
        if (feed < p)
            feed = find(p, end, '\n');
        const char* stop = find(p, feed, '\r');
        add(p, stop);
        if (stop == end)
            break;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n')
            ++p;
    }
    FLines.resize(count);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
    for (const auto& line : FLines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : FLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::LoadFromStream(TStream& Stream) {
    const int64_t remaining = Stream.Size() - Stream.Position();
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(remaining, 0)), '\0');
    bytes.resize(Stream.Read(bytes.data(), static_cast<int64_t>(bytes.size())));
    SetText(bytes);
}

void TStringList::SaveToStream(TStream& Stream) const {
    const std::string text = Text();
    Stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

} // namespace tarvo

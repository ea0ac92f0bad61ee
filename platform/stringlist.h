// An ordered list of text lines (bytes, no line ends).
#pragma once

#include "persistent.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class TStream;

// The lines are kept back to back in one byte buffer, each one's length beside them in as few
// bytes as it needs (one below 128), and where every 64th line begins: a text of millions of
// empty or tiny lines takes no more than its own size. A line is found from the mark before
// it, or from the line looked up last, so lines read in order cost a step each. That place
// is the one thing a lookup changes: a list read from several threads at once needs its
// caller's lock.
class TStringList : public TPersistent {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string_view> Lines);

    int Count() const { return static_cast<int>(LineCount()); }
    bool Empty() const { return LineCount() == 0; }

    // The line at Index; raises EListError "List index out of bounds (%d)" outside
    // 0..Count-1. The view holds until the list next changes.
    std::string_view Strings(int Index) const;
    std::string_view operator[](int Index) const { return Strings(Index); }
    // Replaces the line at Index; the same index error.
    void Put(int Index, std::string_view Line);

    int Add(std::string_view Line);
    void Insert(int Index, std::string_view Line);
    void Delete(int Index);
    // Deletes Number lines from Index on in one pass; EListError unless all of them exist.
    void Delete(int Index, int Number);
    void Clear();
    // Room for Bytes more bytes of lines in Lines more lines, so a list filled line by line is
    // not copied over as it grows.
    void Reserve(std::size_t Bytes, std::size_t Lines);
    int IndexOf(std::string_view Line) const;

    void Assign(const TPersistent& Source) override;
    void Assign(const TStringList& Source);
    // Exchanges the lines with Other's, without copying them.
    void Swap(TStringList& Other) noexcept;
    std::string ClassName() const override { return "TStringList"; }

    // Replaces the lines by the lines of Text: a line ends at CR, LF or CR LF, a final line end
    // adds no empty line, and the text ends at its first zero byte.
    void SetText(std::string_view Text);
    // SetText for bytes from outside (a message's raw text): a zero byte is kept in its line.
    void SetRawText(std::string_view Text);
    // SetText that keeps the lines in Text's own storage instead of copying them: a large
    // decoded text needs no memory a second time.
    void AdoptText(std::string Text);
    // Every line followed by CR LF.
    std::string Text() const;
    // The size of Text().
    std::size_t TextSize() const { return FBytes.size() + 2 * LineCount(); }
    // The lines' bytes end to end, without their line ends: a large text looked at in one go.
    std::string_view JoinedBytes() const { return FBytes; }

    // SetText of the stream's bytes from its current position to its end.
    void LoadFromStream(TStream& Stream);
    // Writes Text() at the stream's current position.
    void SaveToStream(TStream& Stream) const;

    // A copy of the lines.
    std::vector<std::string> Lines() const;

private:
    // Where a line stands: its index, where its bytes begin and where its length is kept.
    struct TPlace {
        std::size_t Index = 0;
        uint64_t Byte = 0;
        uint64_t SizeAt = 0;
    };

public:
    // Walks the lines as views; changing the list ends the walk.
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using reference = std::string_view;
        using difference_type = std::ptrdiff_t;

        TIterator() = default;
        std::string_view operator*() const { return FList->LineAt(FPlace); }
        TIterator& operator++() {
            FList->Step(FPlace);
            return *this;
        }
        TIterator operator++(int) {
            TIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const TIterator& Other) const { return FPlace.Index == Other.FPlace.Index; }
        // The index of the line it stands at.
        int Index() const { return static_cast<int>(FPlace.Index); }

    private:
        friend class TStringList;
        TIterator(const TStringList* List, std::size_t Index)
            : FList(List), FPlace(List->PlaceOf(Index)) {}
        const TStringList* FList = nullptr;
        TPlace FPlace;
    };
    TIterator begin() const { return {this, 0}; }
    TIterator end() const { return {this, LineCount()}; }
    // The iterator at line Index (0..Count), found from the mark before it.
    TIterator At(int Index) const { return {this, CheckIndex(Index, Count())}; }

    bool operator==(const TStringList& Other) const;

private:
    // Every MarkEvery-th line has a mark: where its bytes begin and where its length is kept.
    static constexpr std::size_t MarkEvery = 64;
    struct TMark {
        uint64_t Byte = 0;
        uint64_t SizeAt = 0;
    };

    std::size_t LineCount() const { return FCount; }
    // The place of line Index (up to LineCount, which is the end), from the mark before it.
    TPlace PlaceOf(std::size_t Index) const;
    // The length of the line at Place.
    uint64_t Length(const TPlace& Place) const;
    std::string_view LineAt(const TPlace& Place) const {
        return {FBytes.data() + Place.Byte, static_cast<std::size_t>(Length(Place))};
    }
    // Place moves on to the next line.
    void Step(TPlace& Place) const;
    std::string_view Line(std::size_t I) const { return LineAt(PlaceOf(I)); }
    std::size_t CheckIndex(int Index) const { return CheckIndex(Index, Count() - 1); }
    std::size_t CheckIndex(int Index, int Last) const;
    // Counts the line just appended to the bytes at Begin, Length bytes long.
    void PushLine(uint64_t Begin, uint64_t Length);
    // The marks from line From on made again, after the lines from From on changed.
    void Remark(std::size_t From);

    std::string FBytes;
    // Each line's length, seven bits a byte, the lowest first, the high bit set on all but
    // the last byte of a length.
    std::string FLengths;
    std::vector<TMark> FMarks;
    std::size_t FCount = 0;
    // The line looked up last; line 0 once the list changes.
    mutable TPlace FLast;
};

} // namespace tarvo

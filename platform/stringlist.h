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

namespace test {
struct TStringListProbe;
}

// The lines are kept back to back in one byte buffer, with where each one ends beside them:
// an empty line costs four bytes, not a string object, so a text of millions of short lines
// takes about its own size.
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

    // Walks the lines as views; changing the list ends the walk.
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using reference = std::string_view;
        using difference_type = std::ptrdiff_t;

        TIterator() = default;
        std::string_view operator*() const { return FList->Line(FIndex); }
        TIterator& operator++() {
            ++FIndex;
            return *this;
        }
        TIterator operator++(int) {
            TIterator before = *this;
            ++FIndex;
            return before;
        }
        bool operator==(const TIterator& Other) const { return FIndex == Other.FIndex; }
        // The index of the line it stands at.
        int Index() const { return static_cast<int>(FIndex); }

    private:
        friend class TStringList;
        TIterator(const TStringList* List, std::size_t Index) : FList(List), FIndex(Index) {}
        const TStringList* FList = nullptr;
        std::size_t FIndex = 0;
    };
    TIterator begin() const { return {this, 0}; }
    TIterator end() const { return {this, LineCount()}; }

    bool operator==(const TStringList& Other) const;

private:
    friend struct test::TStringListProbe;

    std::size_t LineCount() const { return FWide ? FWideEnds.size() : FEnds.size(); }
    // Where line I ends in FBytes, and where it begins.
    uint64_t End(std::size_t I) const { return FWide ? FWideEnds[I] : FEnds[I]; }
    uint64_t Begin(std::size_t I) const { return I == 0 ? 0 : End(I - 1); }
    std::string_view Line(std::size_t I) const {
        const uint64_t begin = Begin(I);
        return {FBytes.data() + begin, static_cast<std::size_t>(End(I) - begin)};
    }
    std::size_t CheckIndex(int Index) const;
    // Ready for FBytes to grow to Size bytes: the ends go 64-bit past 32 bits.
    void Fit(uint64_t Size);
    void Widen();
    // The end of a line just appended to FBytes: the bytes up to End.
    void PushEnd(uint64_t End);
    // Moves the ends from line From on by Delta bytes.
    void ShiftEnds(std::size_t From, int64_t Delta);
    // Runs Change on whichever vector holds the ends.
    template <class F> void ForEnds(F Change) {
        if (!FWide)
            Change(FEnds);
        else
            Change(FWideEnds);
    }

    std::string FBytes;
    // One end per line, in FEnds until FBytes passes 4 GiB, then in FWideEnds.
    std::vector<uint32_t> FEnds;
    std::vector<uint64_t> FWideEnds;
    bool FWide = false;
};

} // namespace tarvo

// An ordered list of text lines (bytes, no line ends).
#pragma once

#include "persistent.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class TStream;

class TStringList : public TPersistent {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : FLines(lines) {}

    int Count() const { return static_cast<int>(FLines.size()); }
    bool Empty() const { return FLines.empty(); }

    // The line at Index; raises EListError "List index out of bounds (%d)" outside 0..Count-1.
    const std::string& Strings(int Index) const;
    std::string& Strings(int Index);
    const std::string& operator[](int Index) const { return Strings(Index); }
    std::string& operator[](int Index) { return Strings(Index); }

    int Add(std::string Line);
    void Insert(int Index, std::string Line);
    void Delete(int Index);
    void Clear() { FLines.clear(); }
    int IndexOf(std::string_view Line) const;

    void Assign(const TPersistent& Source) override;
    void Assign(const TStringList& Source) { FLines = Source.FLines; }
    std::string ClassName() const override { return "TStringList"; }

    // Replaces the lines by the lines of Text: a line ends at CR, LF or CR LF, a final line end
    // adds no empty line, and the text ends at its first zero byte.
    void SetText(std::string_view Text);
    // Every line followed by CR LF.
    std::string Text() const;

    // SetText of the stream's bytes from its current position to its end.
    void LoadFromStream(TStream& Stream);
    // Writes Text() at the stream's current position.
    void SaveToStream(TStream& Stream) const;

    const std::vector<std::string>& Lines() const { return FLines; }
    auto begin() const { return FLines.begin(); }
    auto end() const { return FLines.end(); }

    bool operator==(const TStringList& Other) const { return FLines == Other.FLines; }

private:
    void CheckIndex(int Index) const;

    std::vector<std::string> FLines;
};

} // namespace tarvo

// The words of a line that spelling checks: quoted lines, addresses and links are left alone.
#pragma once

#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace tarvo {

// A word's place in its line, in UTF-16 units.
struct TWordSpan {
    int Start = 0;
    int Length = 0;
    bool operator==(const TWordSpan&) const = default;
};

// The words to check in Line: runs of letters, with an apostrophe or a hyphen between two
// letters kept inside ("don't", "well-known"). A line quoted with ">" has none; nor has a
// piece of text with an "@" (an address) or a link (a scheme and "://", "www.", "mailto:").
// Words of one letter and words run together with digits ("mp3") are not words to check.
std::vector<TWordSpan> WordsToCheck(QStringView Line);

// The words to check of Line that IsCorrect refuses.
std::vector<TWordSpan> MisspeltWords(QStringView Line,
                                     const std::function<bool(const QString&)>& IsCorrect);

// The word to check that Position stands in or at the end of, if any.
std::optional<TWordSpan> WordAt(QStringView Line, int Position);

} // namespace tarvo

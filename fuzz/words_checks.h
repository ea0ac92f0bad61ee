// What splitting a hostile line into the words spelling checks must keep true, shared by the
// words fuzz target and any test that replays the inputs it once failed on: the words stand in
// the line in order without overlapping, each begins and ends with a letter (never half a
// surrogate pair), and the word found at a place is one of them.
#pragma once

#include "app/spelling/word_splitter.h"
#include "fuzz/checks.h"

#include <QString>
#include <string_view>

namespace tarvo::fuzzcheck {

inline bool StartsWord(QStringView Text) {
    return !Text.isEmpty() && !Text.front().isLowSurrogate() &&
           (Text.front().isLetter() || Text.front().isHighSurrogate());
}

inline bool EndsWord(QStringView Text) {
    return !Text.isEmpty() && !Text.back().isHighSurrogate() &&
           (Text.back().isLetter() || Text.back().isMark() || Text.back().isLowSurrogate());
}

inline TFinding CheckWordsInput(std::string_view Input) {
    const QString line = QString::fromUtf8(Input.data(), static_cast<qsizetype>(Input.size()));
    int end = 0;
    for (const TWordSpan& word : WordsToCheck(line)) {
        TARVO_CHECK(word.Start >= end);
        TARVO_CHECK(word.Length >= 2);
        TARVO_CHECK(word.Start + word.Length <= line.size());
        const QStringView text = QStringView(line).mid(word.Start, word.Length);
        TARVO_CHECK(StartsWord(text));
        TARVO_CHECK(EndsWord(text));
        TARVO_CHECK(!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('@')));
        const std::optional<TWordSpan> at = WordAt(line, word.Start + word.Length / 2);
        TARVO_CHECK(at && *at == word);
        end = word.Start + word.Length;
    }
    return {};
}

} // namespace tarvo::fuzzcheck

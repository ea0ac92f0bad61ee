/*
 * Finds the words of a line worth checking and gives their places in it. WordsToCheck drops quoted
 * lines, cuts the rest at blanks, passes over addresses and links, and lets AddWords pick the
 * words out of each remaining piece. MisspeltWords and WordAt both go through it, so they agree on
 * what a word is. Places count UTF-16 units, while letters are judged by whole code points.
 */
#include "app/spelling/word_splitter.h"

#include <QChar>
#include <QString>

namespace tarvo {

namespace {

// A surrogate without its partner comes back as its own value, which Width counts as one unit, so
// a scan still moves past it.
char32_t CodePointAt(QStringView Text, int At) {
    const QChar c = Text[At];
    if (c.isHighSurrogate() && At + 1 < Text.size() && Text[At + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, Text[At + 1]);
    return c.unicode();
}

int Width(char32_t CodePoint) {
    return QChar::requiresSurrogates(CodePoint) ? 2 : 1;
}

// Letters, and the marks that combine with them (a decomposed "é").
bool IsWordLetter(char32_t CodePoint) {
    return QChar::isLetter(CodePoint) || QChar::isMark(CodePoint);
}

// Both the plain and the typographic forms of the apostrophe and the hyphen.
bool IsJoiner(char32_t CodePoint) {
    return CodePoint == U'\'' || CodePoint == U'\u2019' || CodePoint == U'-' ||
           CodePoint == U'\u2010';
}

bool IsGlued(char32_t CodePoint) {
    return QChar::isDigit(CodePoint) || CodePoint == U'_';
}

bool IsQuoted(QStringView Line) {
    // Blanks before the ">" do not stop a line from counting as quoted.
    const QStringView text = Line.trimmed();
    return text.startsWith(QLatin1Char('>'));
}

// A piece of text between blanks that names a mailbox or a place rather than saying words.
bool IsAddressOrLink(QStringView Piece) {
    if (Piece.contains(QLatin1Char('@')) || Piece.contains(QLatin1String("://")))
        return true;
    // Skips an opening bracket or quotation mark, which would otherwise hide the start of a link.
    int from = 0;
    while (from < Piece.size() && !Piece[from].isLetterOrNumber())
        ++from;
    const QStringView rest = Piece.mid(from);
    return rest.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
           rest.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

// The words of one piece between blanks, at Offset in its line.
void AddWords(QStringView Piece, int Offset, std::vector<TWordSpan>& Words) {
    int at = 0;
    while (at < Piece.size()) {
        const char32_t first = CodePointAt(Piece, at);
        // A mark with no letter before it to combine with begins no word.
        if (!QChar::isLetter(first)) {
            at += Width(first);
            continue;
        }
        const int start = at;
        int end = at;
        int letters = 0;
        while (end < Piece.size()) {
            const char32_t c = CodePointAt(Piece, end);
            if (IsWordLetter(c)) {
                end += Width(c);
                ++letters;
                continue;
            }
            // A joiner stays inside only between two letters.
            const int next = end + Width(c);
            // "don't" stays whole, while "rock-'n'-roll" breaks where two joiners meet: it gives
            // "rock" and "roll", and the lone "n" is dropped below.
            if (IsJoiner(c) && next < Piece.size() && IsWordLetter(CodePointAt(Piece, next))) {
                end = next;
                continue;
            }
            break;
        }
        // In "mp3" the digit follows the letters and in "3rd" it comes before them; both are
        // dropped. So are both halves of "snake_case".
        const bool gluedBefore = start > 0 && IsGlued(Piece[start - 1].unicode());
        const bool gluedAfter = end < Piece.size() && IsGlued(CodePointAt(Piece, end));
        if (letters > 1 && !gluedBefore && !gluedAfter)
            Words.push_back({Offset + start, end - start});
        // The run began with a letter, so end lies beyond at and the loop moves on even when the
        // word was dropped.
        at = end;
    }
}

} // namespace

std::vector<TWordSpan> WordsToCheck(QStringView Line) {
    std::vector<TWordSpan> words;
    if (IsQuoted(Line))
        return words;
    int at = 0;
    while (at < Line.size()) {
        while (at < Line.size() && Line[at].isSpace())
            ++at;
        const int start = at;
        while (at < Line.size() && !Line[at].isSpace())
            ++at;
        const QStringView piece = Line.mid(start, at - start);
        // Blanks at the line's end leave an empty piece. Passing start turns places in the piece
        // into places in the line.
        if (!piece.isEmpty() && !IsAddressOrLink(piece))
            AddWords(piece, start, words);
    }
    return words;
}

std::vector<TWordSpan> MisspeltWords(QStringView Line,
                                     const std::function<bool(const QString&)>& IsCorrect) {
    std::vector<TWordSpan> misspelt;
    for (const TWordSpan& word : WordsToCheck(Line))
        if (!IsCorrect(Line.mid(word.Start, word.Length).toString()))
            misspelt.push_back(word);
    return misspelt;
}

std::optional<TWordSpan> WordAt(QStringView Line, int Position) {
    // The end is included, so a cursor just after the last letter still finds its word: in "the
    // cat", positions 4 to 7 give "cat". At least one other character parts two words, so no
    // position fits both.
    for (const TWordSpan& word : WordsToCheck(Line))
        if (Position >= word.Start && Position <= word.Start + word.Length)
            return word;
    return std::nullopt;
}

} // namespace tarvo

// The user's own words, which every language's spelling takes as right:
// "$XDG_DATA_HOME/tarvo/words", one word a line in UTF-8.
#pragma once

#include <QSet>
#include <QString>

namespace tarvo {

class TPersonalWords {
public:
    // Reads the list; a missing file is an empty one.
    explicit TPersonalWords(QString FileName);
    static QString DefaultFileName();

    bool Contains(const QString& Word) const { return FWords.contains(Word); }
    // Adds Word and writes the list anew, whole or not at all. Exception "Unable to write to
    // %s" when it cannot be written; the word is not added then.
    void Add(const QString& Word);

private:
    QString FFileName;
    QSet<QString> FWords;
};

} // namespace tarvo

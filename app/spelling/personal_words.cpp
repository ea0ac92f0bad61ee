/*
 * Mirrors a text file of words in a set: the constructor fills the set from the file, and Add
 * rewrites the whole file before the new word enters the set.
 */
#include "app/spelling/personal_words.h"

#include "app/store/message_store.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace tarvo {

TPersonalWords::TPersonalWords(QString FileName) : FFileName(std::move(FileName)) {
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        // Trimming removes the line end and stray blanks; lines left empty are skipped.
        const QString word = QString::fromUtf8(file.readLine()).trimmed();
        if (!word.isEmpty())
            FWords.insert(word);
    }
}

QString TPersonalWords::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tarvo/words");
}

void TPersonalWords::Add(const QString& Word) {
    if (Word.isEmpty() || FWords.contains(Word))
        return;
    // Works on a copy, so a failed write leaves FWords matching the file as it was.
    QStringList words(FWords.begin(), FWords.end());
    words << Word;
    // Sorted, so the file reads well and a change to it shows as one line.
    std::sort(words.begin(), words.end());
    std::string text;
    for (const QString& word : words)
        text += word.toStdString() + '\n';
    try {
        WriteFileAtomically(FFileName, text);
    } catch (const Exception&) {
        // The cause is replaced by one message naming the file.
        throw Exception("Unable to write to " + FFileName.toStdString());
    }
    FWords.insert(Word);
}

} // namespace tarvo

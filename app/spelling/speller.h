// Spelling of one language at a time: the installed dictionaries, the one in use, the user's
// own words and those ignored in this run. The checkers' module is loaded on the first call
// that needs it.
#pragma once

#include "app/spelling/personal_words.h"
#include "app/spelling/spell_engine.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace tarvo {

// Where Hunspell's dictionaries are looked for: $TARVO_DICTIONARY_DIR alone when set (and
// then no Voikko), else $DICPATH, "$XDG_DATA_HOME/hunspell" and the system's folders.
std::vector<std::string> DictionaryFolders();
bool VoikkoWanted();
// The charset a dictionary declares, by the name the converters know it by.
std::string CharsetOfDictionary(const std::string& Declared);

// The language among Installed for a desktop in Desktop's language: the same language and
// country, else the same language, else English, else the first; empty when none is installed.
QString DefaultSpellingLanguage(const QStringList& Installed, const QLocale& Desktop);

class TSpeller {
public:
    explicit TSpeller(QString WordsFile = TPersonalWords::DefaultFileName());
    ~TSpeller();

    // The checkers' module could be loaded (loads it on the first call).
    bool Available();
    // The installed languages' codes ("de_DE", "fi"), sorted; found anew on each call.
    QStringList Languages();
    // Opens Code's dictionary; false, and no language in use, when it cannot be.
    bool SetLanguage(const QString& Code);
    QString Language() const { return FLanguage; }
    bool Ready() const { return FDictionary != nullptr; }

    // Right in the language in use, among the user's words or ignored. True while not Ready.
    bool IsCorrect(const QString& Word);
    QStringList Suggestions(const QString& Word, int Max);
    // Into the user's list, for good (Exception when the list cannot be written).
    void AddToDictionary(const QString& Word);
    // Right for the rest of the run.
    void Ignore(const QString& Word);

private:
    std::vector<TDictionaryEntry> FEntries;
    std::unique_ptr<TSpellDictionary> FDictionary;
    std::string FEncoding;
    QString FLanguage;
    TPersonalWords FWords;
    QSet<QString> FIgnored;
    QHash<QString, bool> FKnown; // the dictionary's verdicts so far
};

} // namespace tarvo

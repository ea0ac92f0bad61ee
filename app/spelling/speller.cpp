/*
 * Answers whether a word is spelt right in one language and what could stand in its place.
 * Languages fills FEntries from the engines' module, SetLanguage opens one of those entries and
 * notes its charset, and IsCorrect and Suggestions convert a word to that charset before they ask
 * the dictionary. While no dictionary is open, words pass as correct and nothing is suggested. The
 * user's own words and the ignored ones outlive a change of language; the remembered verdicts do
 * not.
 */
#include "app/spelling/speller.h"

#include "platform/charset_converter.h"
#include "platform/exceptions.h"
#include "platform/modules.h"
#include "platform/strutils.h"

#include <QDir>
#include <QStandardPaths>
#include <optional>

namespace tarvo {

namespace {

// Loaded on the first call, kept for the run; nothing when the module is not there.
TSpellEngines* SpellEngines() {
    // The first attempt settles it for the run: a failure caught below is kept as a null pointer
    // and the load is not tried again.
    static const std::unique_ptr<TSpellEngines> engines = []() -> std::unique_ptr<TSpellEngines> {
        try {
            auto create = reinterpret_cast<TCreateSpellEngines>(
                ModuleSymbol(SpellModuleName, SpellEnginesEntry));
            return std::unique_ptr<TSpellEngines>(create());
        } catch (const Exception&) {
            return nullptr;
        }
    }();
    return engines.get();
}

// Empty parts add no folder: "/a::/b" gives "/a" and "/b", and an unset variable gives nothing.
void AddPathList(const QByteArray& List, std::vector<std::string>& Folders) {
    for (const QByteArray& folder : List.split(':'))
        if (!folder.isEmpty())
            Folders.push_back(folder.toStdString());
}

QString Utf8(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

std::string CharsetOfDictionary(const std::string& Declared) {
    // The names Hunspell has of its own for charsets that Qt and iconv call otherwise.
    if (SameText(Declared, "microsoft-cp1251"))
        return "windows-1251";
    if (SameText(Declared, "TIS620-2533"))
        return "TIS-620";
    return Declared;
}

std::vector<std::string> DictionaryFolders() {
    std::vector<std::string> folders;
    // Set but empty counts as unset. VoikkoWanted makes the same test, so the two agree on whether
    // the variable rules.
    if (!qEnvironmentVariableIsEmpty("TARVO_DICTIONARY_DIR")) {
        AddPathList(qgetenv("TARVO_DICTIONARY_DIR"), folders);
        return folders;
    }
    AddPathList(qgetenv("DICPATH"), folders);
    folders.push_back((QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       QStringLiteral("/hunspell"))
                          .toStdString());
    for (const char* folder :
         {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"})
        folders.emplace_back(folder);
    return folders;
}

bool VoikkoWanted() {
    return qEnvironmentVariableIsEmpty("TARVO_DICTIONARY_DIR");
}

QString DefaultSpellingLanguage(const QStringList& Installed, const QLocale& Desktop) {
    const QString name = Desktop.name();                           // "de_DE"
    const QString language = name.section(QLatin1Char('_'), 0, 0); // "de"
    for (const QString& wanted : {name, language})
        if (Installed.contains(wanted))
            return wanted;
    // The underscore keeps a short code from matching a longer one: "fi_" does not match "fil_PH".
    // With "de_CH" and "de_DE" installed, a "de_AT" desktop gets whichever comes first in
    // Installed.
    for (const QString& prefix : {language, QStringLiteral("en")})
        for (const QString& code : Installed)
            if (code.startsWith(prefix + QLatin1Char('_')) || code == prefix)
                return code;
    // value(0) gives an empty string for an empty list, where plain indexing would be out of
    // range.
    return Installed.value(0);
}

TSpeller::TSpeller(QString WordsFile) : FWords(std::move(WordsFile)) {}

TSpeller::~TSpeller() = default;

bool TSpeller::Available() {
    return SpellEngines() != nullptr;
}

QStringList TSpeller::Languages() {
    TSpellEngines* engines = SpellEngines();
    if (!engines)
        return {};
    FEntries = engines->Dictionaries(DictionaryFolders(), VoikkoWanted());
    QStringList codes;
    for (const TDictionaryEntry& entry : FEntries)
        codes << Utf8(entry.Language);
    codes.sort();
    return codes;
}

bool TSpeller::SetLanguage(const QString& Code) {
    // Choosing the open language again keeps its dictionary and its remembered verdicts.
    if (Code == FLanguage && FDictionary)
        return true;
    // Cleared before the new dictionary is looked for, so each failure below leaves no language in
    // use. FKnown is keyed by the word alone and would otherwise answer for the old language.
    FDictionary.reset();
    FLanguage.clear();
    FKnown.clear();
    TSpellEngines* engines = SpellEngines();
    if (!engines || Code.isEmpty())
        return false;
    // A list found earlier is used as it stands; calling Languages again is what refreshes it.
    if (FEntries.empty())
        Languages();
    for (const TDictionaryEntry& entry : FEntries) {
        if (Utf8(entry.Language) != Code)
            continue;
        FDictionary = engines->Open(entry);
        if (!FDictionary)
            return false;
        FEncoding = CharsetOfDictionary(FDictionary->Encoding());
        FLanguage = Code;
        return true;
    }
    return false;
}

bool TSpeller::IsCorrect(const QString& Word) {
    // These lists come before FKnown on purpose: a word refused earlier still has its false
    // verdict there, yet passes as soon as it is added or ignored.
    if (!FDictionary || FIgnored.contains(Word) || FWords.Contains(Word))
        return true;
    if (const auto known = FKnown.constFind(Word); known != FKnown.constEnd())
        return *known;
    // A word the dictionary's charset cannot hold is in none of its entries.
    const std::optional<std::string> word = ConvertFromUTF8(Word.toStdString(), FEncoding);
    // A failed conversion counts as misspelt without asking the dictionary, and that verdict is
    // remembered too.
    const bool right = word && FDictionary->Spell(*word);
    FKnown.insert(Word, right);
    return right;
}

QStringList TSpeller::Suggestions(const QString& Word, int Max) {
    QStringList words;
    if (!FDictionary)
        return words;
    const std::optional<std::string> word = ConvertFromUTF8(Word.toStdString(), FEncoding);
    if (!word)
        return words;
    for (const std::string& suggestion : FDictionary->Suggest(*word)) {
        if (words.size() >= Max)
            break;
        // A suggestion that cannot be converted is skipped and does not count towards Max.
        if (const std::optional<std::string> text = ConvertToUTF8(suggestion, FEncoding))
            words << Utf8(*text);
    }
    return words;
}

void TSpeller::AddToDictionary(const QString& Word) {
    FWords.Add(Word);
}

void TSpeller::Ignore(const QString& Word) {
    FIgnored.insert(Word);
}

} // namespace tarvo

/*
 * Reads and writes the spelling choices in the settings file, naming the file anew on each call
 * and keeping no state in between.
 */
#include "app/spelling/spelling_settings.h"

#include "platform/inifile.h"

namespace tarvo {

namespace {

constexpr const char* Section = "spelling";

// Keys match without regard to case, as addresses do in practice.
std::string AddressKey(const QString& Address) {
    return Address.trimmed().toLower().toStdString();
}

} // namespace

bool SpellingWanted(const std::string& FileName) {
    // Checking is on until the file says otherwise: a missing key reads as 1.
    return TIniFile(FileName).ReadInteger(Section, "check", 1) != 0;
}

void SetSpellingWanted(const std::string& FileName, bool Wanted) {
    TIniFile(FileName).WriteInteger(Section, "check", Wanted ? 1 : 0);
}

QString SpellingLanguageFor(const std::string& FileName, const QString& Address) {
    const std::string key = AddressKey(Address);
    if (key.empty())
        return {};
    return QString::fromStdString(TIniFile(FileName).ReadString(Section, key, ""));
}

void RememberSpellingLanguage(const std::string& FileName, const QString& Address,
                              const QString& Language) {
    const std::string key = AddressKey(Address);
    // A blank address has no key, so nothing is stored for it.
    if (!key.empty())
        TIniFile(FileName).WriteString(Section, key, Language.toStdString());
}

} // namespace tarvo

// The spelling's keys of the settings file, in its [spelling] section: "check=0" turns checking
// off, and "ADDRESS=LANGUAGE" keeps the language last chosen for mail sent from ADDRESS.
#pragma once

#include <QString>
#include <string>

namespace tarvo {

bool SpellingWanted(const std::string& FileName);
void SetSpellingWanted(const std::string& FileName, bool Wanted);
// Empty when none was chosen for Address.
QString SpellingLanguageFor(const std::string& FileName, const QString& Address);
void RememberSpellingLanguage(const std::string& FileName, const QString& Address,
                              const QString& Language);

} // namespace tarvo

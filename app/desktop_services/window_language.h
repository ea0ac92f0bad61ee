// The language of the windows: the program's translations and Qt's own, for the desktop's
// language or the one the settings name.
#pragma once

#include <QLocale>
#include <QString>

namespace tarvo {

// The locale the windows speak: Language ("de", "pt_BR") when it names one, else the desktop's.
QLocale UiLocale(const QString& Language);

// Installs the program's translation for Locale (from the embedded :/i18n) and Qt's own
// (qtbase, from Qt's translations folder), and makes Locale the default for dates, sizes and
// numbers. Returns false when the program has no translation for it: the windows stay English.
bool InstallTranslations(const QLocale& Locale);

} // namespace tarvo

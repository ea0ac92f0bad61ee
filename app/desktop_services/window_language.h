// The language of the windows: the program's translations and Qt's own, for the desktop's
// language or the one the settings name.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

class QLabel;

namespace tarvo {

// The locale the windows speak: Language ("de", "pt_BR") when it names one, else the desktop's.
QLocale UiLocale(const QString& Language);

// The installed translations; they are taken out again when this goes.
struct TTranslations {
    std::unique_ptr<QTranslator> QtOwn;   // the dialog buttons and context menus
    std::unique_ptr<QTranslator> Program; // null: no translation, the windows stay English
};

// Installs the program's translation for Locale (from the embedded :/i18n) and Qt's own
// (qtbase, from Qt's translations folder), and makes Locale the default for dates, sizes and
// numbers.
TTranslations InstallTranslations(const QLocale& Locale);

// Puts Label's text on the side the window's layout reads from. Qt aligns a label by the
// direction of its text, so a file name or a number would stay on the left of a right-to-left
// window; this follows the layout (Label's, now) whatever the text is written in.
void AlignWithLayout(QLabel& Label);

} // namespace tarvo

/*
 * Loads and installs translators for a locale and aligns labels by the layout. The caller must
 * keep the returned pair, as destroying a QTranslator removes it from the application.
 */
#include "app/desktop_services/window_language.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>

namespace tarvo {

namespace {

// load(QLocale) walks the locale's uiLanguages(), so "de_AT" finds NAME_de.
std::unique_ptr<QTranslator> Installed(const QLocale& Locale, const QString& Name,
                                       const QString& Folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(Locale, Name, QStringLiteral("_"), Folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

QLocale UiLocale(const QString& Language) {
    return Language.isEmpty() ? QLocale::system() : QLocale(Language);
}

TTranslations InstallTranslations(const QLocale& Locale) {
    QLocale::setDefault(Locale);
    // Braces evaluate left to right, so the program's translator is installed last, and Qt
    // searches the latest first.
    return {Installed(Locale, QStringLiteral("qtbase"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
            Installed(Locale, QStringLiteral("tarvo"), QStringLiteral(":/i18n"))};
}

void AlignWithLayout(QLabel& Label) {
    const Qt::Alignment side = Label.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    // AlignAbsolute stops Qt from mirroring the side a second time; the vertical alignment is
    // kept.
    Label.setAlignment(Qt::AlignAbsolute | side | (Label.alignment() & Qt::AlignVertical_Mask));
}

} // namespace tarvo

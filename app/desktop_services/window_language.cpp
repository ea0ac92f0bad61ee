#include "app/desktop_services/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvo {

QLocale UiLocale(const QString& Language) {
    return Language.isEmpty() ? QLocale::system() : QLocale(Language);
}

bool InstallTranslations(const QLocale& Locale) {
    QLocale::setDefault(Locale);
    // Owned by the application object, so they live as long as the windows they translate.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* own = new QTranslator(QCoreApplication::instance());
    // load(QLocale) walks the locale's uiLanguages(), so "de_AT" finds tarvo_de.
    if (!own->load(Locale, QStringLiteral("tarvo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    return QCoreApplication::installTranslator(own);
}

} // namespace tarvo

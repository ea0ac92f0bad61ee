// What the window tools (screenshots, accessible_windows) start alike: the windows' language
// from --language LANG, a data folder of their own, and the compose window with its progress
// window, To and Subject filled.
#pragma once

#include "app/compose/compose_window.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/progress_window.h"
#include "mail/net/socket_binding.h"

#include <QStringList>
#include <QTemporaryDir>

namespace tarvo {

struct TToolWindows {
    explicit TToolWindows(const QStringList& Args)
        : Translations(InstallTranslations(UiLocale(LanguageOf(Args)))),
          Form(DataHome(Home).filePath(QStringLiteral("tarvo.ini")).toStdString()) {
        Form.SetShellOpener([](const QUrl&) { return true; });
        Form.SetIndicatorForm(&Progress);
        Form.eTo->setText(QStringLiteral("ann@example.org, bob@example.org"));
        Form.eSubject->setText(QStringLiteral("The plan for Monday"));
    }

    static QString LanguageOf(const QStringList& Args) {
        const qsizetype at = Args.indexOf(QStringLiteral("--language"));
        return at > 0 ? Args.value(at + 1) : QString();
    }

    // The drafts and sent copies go to Dir, set before the window reads where they go.
    static const QTemporaryDir& DataHome(const QTemporaryDir& Dir) {
        qputenv("XDG_DATA_HOME", Dir.path().toLocal8Bit());
        return Dir;
    }

    TTranslations Translations;
    QTemporaryDir Home;
    TmsWinsockScope Winsock;
    TMainForm Form;
    TIndicatorForm Progress;
};

} // namespace tarvo

// What the window tools (screenshots, accessible_windows) start alike: the windows' language
// from --language LANG, a data folder of their own, and the compose window with its progress
// window, To and Subject filled.
#pragma once

#include "app/compose/compose_window.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/progress_window.h"
#include "mail/net/socket_binding.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace tarvo {

struct TToolWindows {
    explicit TToolWindows(const QStringList& Args)
        : Translations(InstallTranslations(UiLocale(LanguageOf(Args)))),
          Form(SettingsWithAccounts(DataHome(Home)).toStdString()) {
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

    // A settings file in Dir with two accounts and an alias, for the From selector and the
    // account editor.
    static QString SettingsWithAccounts(const QTemporaryDir& Dir) {
        const QString path = Dir.filePath(QStringLiteral("tarvo.ini"));
        QFile ini(path);
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[settings]\nsmtp=mail.example.org\nemail=bob@example.org\n"
                      "sendername=Bob Example\nsignature=Bob\n"
                      "[account Work]\nsmtp=smtp.work.example\nport=587\nsecurity=starttls\n"
                      "username=bob.example\npasswordcommand=secret-tool lookup host work\n"
                      "email=bob.example@work.example\nsendername=Bob Example\n"
                      "signature=Bob Example\\nWork Inc.\n"
                      "[identity support]\naccount=Work\nemail=support@work.example\n"
                      "sendername=Work Support\nreplyto=help@work.example\n");
        return path;
    }

    TTranslations Translations;
    QTemporaryDir Home;
    TmsWinsockScope Winsock;
    TMainForm Form;
    TIndicatorForm Progress;
};

} // namespace tarvo

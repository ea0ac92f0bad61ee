// Shows every window of the program at once, filled as in use, for the accessibility check
// (tests/app/accessibility.sh) to read through the desktop's accessibility bus. Prints the
// windows' titles, one a line, then "ready"; ends when its standard input closes, or after
// 120 seconds at the latest.
// Usage: tarvo_accessible_windows [--language LANG]
// A new window is added to the check by showing it in Windows() below.
#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/address_dialog.h"
#include "app/dialogs/progress_window.h"
#include "app/keyring/password_dialog.h"
#include "app/settings/connection_test_window.h"
#include "app/settings/first_start_dialog.h"
#include "app/settings/settings_dialog.h"
#include "mail/net/socket_binding.h"
#include "tool_windows.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace tarvo;

namespace {

// The windows besides the compose window, each as a user meets it.
std::vector<std::unique_ptr<QWidget>> Windows(TMainForm& Form, TIndicatorForm& Progress) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TSettingsForm>(Form));
    auto first = std::make_unique<TFirstStartForm>(Form);
    first->SrvLookup = [](QObject*, const QString&, auto done) { done(std::nullopt); };
    windows.push_back(std::move(first));
    windows.push_back(std::make_unique<TMailAddressDlg>(&Form));
    windows.push_back(std::make_unique<TAboutForm>(&Form, [](const QUrl&) { return true; }));
    windows.push_back(std::make_unique<TPasswordForm>(&Form, "ann@smtp.example.org", true));
    // Port 9 on the loopback: refused at once, so the verdict shows.
    TAppSettings refused = Form.AppSettings();
    refused.SmtpHost = "127.0.0.1";
    refused.SmtpPort = 9;
    windows.push_back(std::make_unique<TConnectionForm>(&Form, refused, std::string()));
    Progress.lblAction->setText(TMainForm::tr("Sending the message\u2026"));
    return windows;
}

} // namespace

int main(int argc, char** argv) {
    TTarvoApplication app(argc, argv);
    const QStringList args = app.arguments();
    TToolWindows tool(args);
    TMainForm& form = tool.Form;
    TIndicatorForm& progress = tool.Progress;
    form.show();
    const auto windows = Windows(form, progress);
    progress.show();
    for (const auto& window : windows)
        window->show();
    QTimer::singleShot(0, [&] {
        std::printf("%s\n%s\n", qPrintable(form.windowTitle()), qPrintable(progress.windowTitle()));
        for (const auto& window : windows)
            std::printf("%s\n", qPrintable(window->windowTitle()));
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QCoreApplication::quit();
    });
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    return app.exec();
}

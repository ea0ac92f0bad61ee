// The program's start: the application object, the socket binding, the compose window, then
// the progress window.
#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/screen.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/progress_window.h"
#include "app/settings/first_start_dialog.h"
#include "app/settings/settings_file.h"
#include "mail/net/socket_binding.h"
#include "platform/eventqueue.h"
#include "platform/signalwatch.h"

#include <QCommandLineParser>
#include <QSessionManager>

using namespace tarvo;

namespace {

// The settings' language, read before any window is built. A file that cannot be read gives
// the desktop's language here; the window reads it again and reports why.
std::string ConfiguredLanguage(const std::string& ConfigFile) {
    try {
        return ReadAppSettings(ConfigFile, [] { return std::string(); }).Language;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

int main(int argc, char** argv) {
    TTarvoApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon());

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Composes one e-mail and sends it over SMTP."));
    options.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Read and write the settings in FILE."),
                                    QStringLiteral("FILE"));
    options.addOption(config);
    const QCommandLineOption attach(QStringLiteral("attach"),
                                    QStringLiteral("Attach the FILEs given after the options."));
    options.addOption(attach);
    options.addPositionalArgument(QStringLiteral("mailto:LINK"),
                                  QStringLiteral("Fill the fields from a mailto: link."),
                                  QStringLiteral("[--attach FILE...] [mailto:LINK...]"));
    options.process(app);
    const std::string configFile =
        options.isSet(config) ? options.value(config).toStdString() : DefaultConfigFileName();

    const TTranslations translations =
        InstallTranslations(UiLocale(QString::fromStdString(ConfiguredLanguage(configFile))));

    // Errors that leave a socket notification or a tick have no handler to unwind into.
    SetExceptionReporter([](const std::exception& error) { ShowApplicationError(error); });
    // Before any window, and until the last one has gone.
    TmsWinsockScope winsock;
    TMainForm mainForm(configFile);
    mainForm.OnFirstStart = RunFirstStart;
    TIndicatorForm indicatorForm;
    mainForm.SetIndicatorForm(&indicatorForm);
    // A kill or a hang-up ends the program as a shell expects (128 + the signal), a send in
    // progress canceled first; the end of the desktop session cancels it too.
    const TSignalWatch stopSignals([&] {
        mainForm.CancelForShutdown();
        QCoreApplication::exit(stopSignals.ExitStatus());
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainForm,
                     [&mainForm](QSessionManager&) { mainForm.CancelForShutdown(); });
    mainForm.show();
    // A word that is no link is reported, and the window stays open.
    ReportErrors([&] {
        mainForm.FillFields(
            ReadComposeRequest(options.positionalArguments(), options.isSet(attach)));
    });
    return app.exec();
}

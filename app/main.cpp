// The program's start: the application object, the socket binding, the compose window, then
// the progress window.
#include "app/application.h"
#include "app/compose/compose_window.h"
#include "app/desktop_services/screen.h"
#include "app/desktop_services/window_language.h"
#include "app/dialogs/message_boxes.h"
#include "app/dialogs/progress_window.h"
#include "app/program_version.h"
#include "app/settings/first_start_dialog.h"
#include "app/settings/settings_file.h"
#include "mail/net/socket_binding.h"
#include "platform/eventqueue.h"
#include "platform/signalwatch.h"
#include "platform/streams.h"

#include <QCommandLineParser>
#include <QSessionManager>
#include <cerrno>
#include <optional>
#include <sysexits.h>
#include <system_error>
#include <unistd.h>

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

struct TProgramOptions {
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays help on commandline options.")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};
    QCommandLineOption Config{QStringLiteral("config"),
                              QStringLiteral("Read and write the settings in FILE."),
                              QStringLiteral("FILE")};
    QCommandLineOption Attach{QStringLiteral("attach"),
                              QStringLiteral("Attach the FILEs given after the options.")};

    void AddTo(QCommandLineParser& Parser) const {
        Parser.setApplicationDescription(
            QStringLiteral("Composes one e-mail and sends it over SMTP."));
        Parser.addOptions({Help, Version, Config, Attach});
        Parser.addPositionalArgument(QStringLiteral("mailto:LINK"),
                                     QStringLiteral("Fill the fields from a mailto: link."),
                                     QStringLiteral("[--attach FILE...] [mailto:LINK...]"));
    }
};

// Writes Text onto standard output: 0, or EX_IOERR (74) with a message when it does not all go.
int Answer(const QString& Text) {
    const QByteArray bytes = Text.toLocal8Bit();
    const auto size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    if (WriteToDescriptor(STDOUT_FILENO, bytes.constData(), size) == size)
        return 0;
    const std::string reason = errno != 0 ? ": " + std::system_category().message(errno) : "";
    const std::string message = "tarvo: Cannot write to standard output" + reason + "\n";
    WriteToDescriptor(STDERR_FILENO, message.data(), message.size());
    return EX_IOERR;
}

// The answers that need no window: the usage and the version, else nothing.
std::optional<int> AnswerOptions(const QCommandLineParser& Options,
                                 const TProgramOptions& Described) {
    if (Options.isSet(Described.Help))
        return Answer(Options.helpText());
    if (Options.isSet(Described.Version))
        return Answer(QStringLiteral("tarvo %1\n").arg(QLatin1String(ProgramVersion)));
    return std::nullopt;
}

// --help and --version answer before the application object, which needs a display. A
// command line that does not parse here (Qt's own options such as -platform among it) is left
// to the full parse after it.
std::optional<int> AnswerWithoutDisplay(int argc, char** argv) {
    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvo"));
    const TProgramOptions described;
    QCommandLineParser options;
    described.AddTo(options);
    if (!options.parse(QCoreApplication::arguments()))
        return std::nullopt;
    return AnswerOptions(options, described);
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerWithoutDisplay(argc, argv))
        return *answered;
    TTarvoApplication app(argc, argv);
    app.setWindowIcon(ProgramIcon());

    const TProgramOptions described;
    QCommandLineParser options;
    described.AddTo(options);
    options.process(app);
    if (const std::optional<int> answered = AnswerOptions(options, described))
        return *answered;
    const std::string configFile = options.isSet(described.Config)
                                       ? options.value(described.Config).toStdString()
                                       : DefaultConfigFileName();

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
            ReadComposeRequest(options.positionalArguments(), options.isSet(described.Attach)));
    });
    return app.exec();
}

// The program's start: the application object, the compose window, then the progress window.
#include "BvAppConfig.h"
#include "screen.h"
#include "tarvoapp.h"
#include "uIndicator.h"
#include "uUtama.h"

#include <QCommandLineParser>

using namespace tarvo;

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
    // Ends the program by itself for --help or an option it does not know, so no window is built
    // and no settings file is touched in those cases.
    options.process(app);
    const std::string configFile =
        options.isSet(config) ? options.value(config).toStdString() : DefaultConfigFileName();

    TMainForm mainForm(configFile);
    TIndicatorForm indicatorForm;
    // Has to come before the first send, as StartProgress uses the pointer unchecked. Both windows
    // are locals of main and so outlive the event loop that exec runs.
    mainForm.SetIndicatorForm(&indicatorForm);
    mainForm.show();
    return app.exec();
}

// Runs every window test class with the program's application object, so errors that leave an
// event handler reach the same error box as in the program.
#include "app/application.h"
#include "apptest.h"

#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The addresses the sends remember, drafts and sent copies go to a folder of this run, never
    // the user's own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Nor does the machine's system-wide settings file seed the windows' settings.
    qputenv("XDG_CONFIG_DIRS", (data.path() + QStringLiteral("/system-config")).toUtf8());
    // Nor do its dictionaries, unless the run names some: the spelling tests choose their own.
    if (qEnvironmentVariableIsEmpty("TARVO_DICTIONARY_DIR"))
        qputenv("TARVO_DICTIONARY_DIR", (data.path() + QStringLiteral("/dictionaries")).toUtf8());
    tarvo::TTarvoApplication app(argc, argv);
    int failed = 0;
    for (const auto& factory : tarvo::test::AppTests()) {
        const std::unique_ptr<QObject> test = factory();
        failed += QTest::qExec(test.get(), argc, argv) != 0 ? 1 : 0;
    }
    return failed;
}

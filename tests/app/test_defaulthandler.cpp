// Tarvo as the desktop's mail program: registered with xdg-mime, reached through xdg-email and
// xdg-open (xdg-utils), all against private data and configuration folders, so the machine's
// own choices are untouched. The desktop entry's Exec starts a stand-in "tarvo" first on PATH
// that records its arguments; the window is then filled from exactly those arguments. The
// browser is a stand-in that fails, so no real program and no network is ever reached.
#include "apptest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

namespace {

// The same id names the desktop entry when it is copied into the private data folder and when it
// is registered with xdg-mime, so the two steps cannot drift apart.
constexpr const char* AppId = "example.brevik.Tarvo";

// A failed QVERIFY returns from this helper only. The caller carries on, but the running test is
// already marked as failed.
void WriteScript(const QString& Path, const QByteArray& Text) {
    QFile file(Path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Text);
    file.close();
    // The owner's execute bit is added to the permissions the new file already has. Without it a
    // script found on PATH could not be started.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

class TDesktop {
public:
    TDesktop() {
        // The folders have to exist first, because neither QFile::copy nor opening a file for
        // writing creates missing parents.
        const QString root = QString::fromStdString(FRoot.Path());
        for (const char* dir : {"data/applications", "config", "none", "bin", "home"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));
        QFile::copy(QStringLiteral(TARVO_SOURCE_DIR "/app/desktop/") + QLatin1String(AppId) +
                        QStringLiteral(".desktop"),
                    root + QStringLiteral("/data/applications/") + QLatin1String(AppId) +
                        QStringLiteral(".desktop"));
        FArgsFile = root + QStringLiteral("/args");
        WriteScript(root + QStringLiteral("/bin/tarvo"),
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + FArgsFile.toUtf8() + ".part'\nmv '" +
                        FArgsFile.toUtf8() + ".part' '" + FArgsFile.toUtf8() + "'\n");
        // The file "browser" appears only if this script was run, so its absence later shows that
        // no tool fell back to a browser.
        WriteScript(root + QStringLiteral("/bin/no-browser"),
                    "#!/bin/sh\necho \"$@\" >> '" + root.toUtf8() + "/browser'\nexit 1\n");
        // Only what xdg-utils needs; no desktop session to detect.
        const std::pair<const char*, QString> variables[] = {
            {"PATH", root + QStringLiteral("/bin:/usr/bin:/bin")},
            {"HOME", root + QStringLiteral("/home")},
            {"XDG_DATA_HOME", root + QStringLiteral("/data")},
            {"XDG_DATA_DIRS", root + QStringLiteral("/none")},
            {"XDG_CONFIG_HOME", root + QStringLiteral("/config")},
            {"XDG_CONFIG_DIRS", root + QStringLiteral("/none")},
            {"DISPLAY", QStringLiteral(":99")},
            {"BROWSER", root + QStringLiteral("/bin/no-browser")},
            {"LANG", QStringLiteral("C.UTF-8")}};
        // FEnvironment starts empty and is not a copy of this process's environment, so a tool
        // sees just the variables listed above.
        for (const auto& [name, value] : variables)
            FEnvironment.insert(QLatin1String(name), value);
    }

    QString Root() const { return QString::fromStdString(FRoot.Path()); }

    // Runs an xdg-utils command; its standard output.
    QString Run(const QString& Program, const QStringList& Args, int* ExitCode = nullptr) {
        QProcess process;
        process.setProcessEnvironment(FEnvironment);
        process.start(Program, Args);
        // A tool that hangs is killed after 20 seconds. kill() does not wait for the process to
        // end, so the second wait collects it before the exit code and output are read.
        if (!process.waitForFinished(20000))
            process.kill();
        process.waitForFinished();
        if (ExitCode)
            *ExitCode = process.exitCode();
        // Trimming drops the line end after a tool's answer, so a reply can be compared directly
        // with a name such as the desktop entry's.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The arguments the desktop entry started the stand-in with, taken away.
    QStringList TakeArguments() {
        QFile file(FArgsFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList args = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Removing the file keeps the arguments of one command from being taken for those of the
        // next.
        file.remove();
        // Each argument ends with a newline, so splitting leaves an empty last part: "mailto:x\n"
        // gives "mailto:x" and "", and only the first is kept.
        if (!args.isEmpty() && args.back().isEmpty())
            args.pop_back();
        return args;
    }

private:
    TempDir FRoot;
    QString FArgsFile;
    QProcessEnvironment FEnvironment;
};

// The test runs all three tools, so one missing is enough to skip it.
bool HaveXdgUtils() {
    for (const char* tool : {"xdg-mime", "xdg-open", "xdg-email"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

} // namespace

class TestDefaultHandler : public QObject {
    Q_OBJECT

private slots:
    void xdgEmailAndXdgOpenOpenTarvoWithTheFields() {
        if (!HaveXdgUtils())
            QSKIP("xdg-utils is not installed (scripts/ensure-deps test installs it)");
        TDesktop desktop;
        const QString entry = QLatin1String(AppId) + QStringLiteral(".desktop");
        int status = -1;
        desktop.Run(QStringLiteral("xdg-mime"),
                    {QStringLiteral("default"), entry, QStringLiteral("x-scheme-handler/mailto")},
                    &status);
        QCOMPARE(status, 0);
        QCOMPARE(desktop.Run(QStringLiteral("xdg-mime"),
                             {QStringLiteral("query"), QStringLiteral("default"),
                              QStringLiteral("x-scheme-handler/mailto")}),
                 entry);
        // The choice is written in the private folder.
        QVERIFY(QFile(desktop.Root() + QStringLiteral("/config/mimeapps.list")).exists());

        const QString file = desktop.Root() + QStringLiteral("/report 1.txt");
        QFile(file).open(QIODevice::WriteOnly);
        desktop.Run(QStringLiteral("xdg-email"),
                    {QStringLiteral("--subject"), QString::fromUtf8("Caf\u00e9 & more"),
                     QStringLiteral("--attach"), file, QStringLiteral("ann@example.org")},
                    &status);
        QCOMPARE(status, 0);
        const QStringList emailArgs = desktop.TakeArguments();
        QCOMPARE(emailArgs.size(), 1);
        {
            TComposeFixture compose;
            compose.Show();
            TBoxSeen seen;
            AnswerNextBox(seen, QStringLiteral("&Attach"));
            compose.Form->FillFields(ReadComposeRequest(emailArgs, false));
            QCOMPARE(compose.Form->eTo->text(), QStringLiteral("ann@example.org"));
            QCOMPARE(compose.Form->eSubject->text(), QString::fromUtf8("Caf\u00e9 & more"));
            QVERIFY2(seen.Text.contains(file), qPrintable(seen.Text));
            QCOMPARE(compose.Form->cbAttach->count(), 1);
            QCOMPARE(compose.Form->cbAttach->Path(0), QFileInfo(file).canonicalFilePath());
        }

        desktop.Run(QStringLiteral("xdg-open"),
                    {QStringLiteral("mailto:bob@example.net?subject=Hi%20there&body=a%0D%0Ab")},
                    &status);
        QCOMPARE(status, 0);
        const QStringList openArgs = desktop.TakeArguments();
        QCOMPARE(openArgs, QStringList({QStringLiteral(
                               "mailto:bob@example.net?subject=Hi%20there&body=a%0D%0Ab")}));
        TComposeFixture compose;
        compose.Form->FillFields(ReadComposeRequest(openArgs, false));
        QCOMPARE(compose.Form->eTo->text(), QStringLiteral("bob@example.net"));
        QCOMPARE(compose.Form->eSubject->text(), QStringLiteral("Hi there"));
        QCOMPARE(compose.Form->mmoMain->toPlainText(), QStringLiteral("a\nb"));
        QVERIFY(!QFile(desktop.Root() + QStringLiteral("/browser")).exists());
    }
};

TARVO_APP_TEST(TestDefaultHandler)
#include "test_defaulthandler.moc"

// The program's own answers: --help and --version come before anything needs a display, and
// a standard output that cannot take them is reported with EX_IOERR.
#include "apptest.h"

#include <QProcess>
#include <QTest>

namespace {

// The built program run without any display: no platform chosen, no X or Wayland to reach.
struct TRun {
    // Stands for a run that did not end by itself; an exit status on Unix lies in 0..255, so the
    // two cannot be confused.
    int ExitCode = -1;
    QByteArray Out, Err;
};

// With an empty OutputFile, standard output is read back into Out. Otherwise it goes to that file
// and Out stays empty; Err is captured either way.
TRun RunWithoutDisplay(const QStringList& Args, const QString& OutputFile) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test's own run may have these set, and the program would inherit them.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    program.setProcessEnvironment(environment);
    if (!OutputFile.isEmpty())
        program.setStandardOutputFile(OutputFile);
    program.start(QStringLiteral(TARVO_PROGRAM), Args);
    // A program that hangs is killed after 30 seconds. The second wait lets QProcess take note of
    // its end before the status is read.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
    }
    // The exit code means something only after a normal exit, so a crash or a kill is turned into
    // -1.
    const bool exited = program.exitStatus() == QProcess::NormalExit;
    return {exited ? program.exitCode() : -1, program.readAllStandardOutput(),
            program.readAllStandardError()};
}

} // namespace

class TestMainOptions : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected"); // what standard output starts with, or stderr's
        // A Linux device that can be opened but fails every write with ENOSPC, which gives the
        // reason in the text below without filling a disk.
        const QString full = QStringLiteral("/dev/full");
        const QString notWritten =
            QStringLiteral("tarvo: Cannot write to standard output: No space left on device\n");
        QTest::newRow("--help") << QStringList{"--help"} << "" << 0 << "Usage: ";
        // Here -h follows an option with a value of its own and must still be found.
        QTest::newRow("-h after an option")
            << QStringList{"--config", "x.ini", "-h"} << "" << 0 << "Usage: ";
        QTest::newRow("--version")
            << QStringList{"--version"} << "" << 0 << "tarvo " TARVO_PROJECT_VERSION "\n";
        QTest::newRow("--help on a full disk") << QStringList{"--help"} << full << 74 << notWritten;
        QTest::newRow("--version on a full disk")
            << QStringList{"--version"} << full << 74 << notWritten;
    }
    void answersWithoutADisplay() {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(int, status);
        QFETCH(QString, expected);
        const TRun run = RunWithoutDisplay(args, output);
        QCOMPARE(run.ExitCode, status);
        // On success only the start is compared, as the usage goes on after "Usage: ", and
        // standard error must be empty. On failure the whole of standard error has to match.
        if (status == 0) {
            QVERIFY2(run.Out.startsWith(expected.toUtf8()), run.Out.constData());
            QCOMPARE(run.Err, QByteArray());
        } else {
            QCOMPARE(QString::fromUtf8(run.Err), expected);
        }
    }

    // The usage names what the program takes.
    void helpNamesTheOptionsAndLinks() {
        const TRun run = RunWithoutDisplay({QStringLiteral("--help")}, {});
        // Each part is also the failure message, so a failing run names what the usage lacks.
        for (const char* part : {"--config <FILE>", "--attach", "--version", "mailto:LINK"})
            QVERIFY2(run.Out.contains(part), part);
    }
};

TARVO_APP_TEST(TestMainOptions)
#include "test_main_options.moc"

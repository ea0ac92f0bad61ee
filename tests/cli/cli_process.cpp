/*
 * Runs the command-line program as a child process and collects its exit code and output. Start
 * gives it private config, data and temporary folders and a session of its own, and Finish polls
 * it until it ends or the time limit kills it. Run feeds it through a pipe; RunOnTerminal gives it
 * a pseudo-terminal and answers its prompt. Both read the captured output only after Finish has
 * returned.
 */
#include "cli_process.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace tarvo::test {

namespace {
// Used three times over: for the start, for the whole run, and for the wait after a kill.
constexpr int RunLimitMs = 30000;
constexpr int PollMs = 20;
} // namespace

TCliRun::TCliRun() = default;

// The lines go in as given under the section head, so the caller supplies their line ends.
std::string TCliRun::Settings(const std::string& Lines) const {
    return FConfig.Write("settings.ini", "[settings]\r\n" + Lines);
}

std::vector<std::string> TCliRun::OutboxEntries() const {
    std::vector<std::string> ids;
    std::error_code error;
    // The error_code overload does not throw: a folder that cannot be opened, for one because it
    // does not exist yet, yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(OutboxFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("."))
            ids.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result comparable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TCliRun::Start(QProcess& Process, const std::vector<std::string>& Args,
                    const std::string& Terminal) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(FConfig.Path()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(FData.Path()));
    // Nor the machine's system-wide settings.
    environment.insert("XDG_CONFIG_DIRS", QString::fromStdString(FConfig.Path() + "/system"));
    environment.insert("TMPDIR", QString::fromStdString(FTemp.Path()));
    // Removed before the test's own variables are applied, so a password from the developer's
    // shell never gets in, while a test can still set one.
    environment.remove("TARVO_PASSWORD");
    for (const auto& [name, value] : Environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    Process.setProcessEnvironment(environment);
    // Between fork and exec: only calls that are safe there.
    Process.setChildProcessModifier([terminal = Terminal.c_str()] {
        ::setsid();
        // setsid() has cut the child off from the inherited terminal. Without a name it stays
        // without one; with a name, the link outlasts the closed descriptor.
        if (*terminal != '\0')
            ::close(::open(terminal, O_RDWR)); // a session leader's first terminal is its own
    });
    QStringList arguments;
    for (const std::string& arg : Args)
        arguments << QString::fromStdString(arg);
    Process.start(QString::fromStdString(Program), arguments);
    if (!Process.waitForStarted(RunLimitMs))
        ADD_FAILURE() << "tarvo-cli did not start";
}

// Returns the exit code, or -1 if the program crashed or had to be killed. WhileRunning is called
// about every 20 ms.
int TCliRun::Finish(QProcess& Process, const std::function<void(QProcess&)>& WhileRunning) {
    const QDeadlineTimer deadline(RunLimitMs);
    while (!Process.waitForFinished(PollMs)) {
        if (deadline.hasExpired()) {
            Process.kill();
            Process.waitForFinished(RunLimitMs);
            ADD_FAILURE() << "tarvo-cli did not end within " << RunLimitMs << " ms";
            return -1;
        }
        if (WhileRunning)
            WhileRunning(Process);
    }
    return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
}

TCliResult TCliRun::Run(const std::vector<std::string>& Args, const std::string& Input,
                        const std::function<void(QProcess&)>& WhileRunning) {
    QProcess process;
    // With a file set, the output goes there and Out stays empty.
    if (!StandardOutputFile.empty())
        process.setStandardOutputFile(QString::fromStdString(StandardOutputFile));
    Start(process, Args);
    process.write(Input.data(), static_cast<qint64>(Input.size()));
    // The child sees the end of its input once the text is written.
    process.closeWriteChannel();
    TCliResult result;
    result.ExitCode = Finish(process, WhileRunning);
    result.Out = process.readAllStandardOutput().toStdString();
    result.Err = process.readAllStandardError().toStdString();
    return result;
}

TCliResult TCliRun::RunOnTerminal(const std::vector<std::string>& Args, const std::string& Prompt,
                                  const std::string& Typed) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed";
        return {};
    }
    // Copied at once, because ttyname returns a static buffer.
    const std::string terminal = ::ttyname(slave);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    QProcess process;
    process.setStandardErrorFile(QString::fromStdString(terminal));
    Start(process, Args, terminal);
    process.closeWriteChannel();
    TCliResult result;
    std::string shown;
    // With nothing to type, the answer counts as given.
    bool typed = Typed.empty();
    const auto drain = [&](QProcess&) {
        char block[4096];
        // The master end is non-blocking, so the read fails once nothing is waiting and the loop
        // ends instead of hanging.
        for (ssize_t n; (n = ::read(master, block, sizeof block)) > 0;)
            shown.append(block, static_cast<std::size_t>(n));
        // Looks through all text so far, so a prompt split over two reads is still found.
        if (!typed && shown.find(Prompt) != std::string::npos)
            typed =
                ::write(master, Typed.data(), Typed.size()) == static_cast<ssize_t>(Typed.size());
    };
    result.ExitCode = Finish(process, drain);
    // Fetches what was written after the last poll.
    drain(process);
    ::close(slave);
    ::close(master);
    result.Out = process.readAllStandardOutput().toStdString();
    result.Err = shown;
    return result;
}

} // namespace tarvo::test

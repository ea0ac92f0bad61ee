/*
 * Runs a shell command and takes the first line of its output as the password. The output comes
 * through a pipe, is read to its end, and only then is the child waited for and its status
 * checked. A failure at any of these steps leaves as an Exception with translated text.
 */
#include "app/keyring/password_command.h"

#include "mail/core/secret.h"
#include "platform/exceptions.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvo {

namespace {

// More than any password or token: the rest of the output is read and dropped, so a command
// that prints much never blocks on a full pipe.
constexpr std::size_t MaxOutput = 64 * 1024;

// Text in the windows' language (tarvo-cli installs no translation, so it stays English).
std::string Said(const char* Text, std::optional<int> Number = std::nullopt) {
    QString said = QCoreApplication::translate("TPasswordCommand", Text);
    // Texts without a %1 pass no number, as arg() needs a place to put it.
    if (Number)
        said = said.arg(*Number);
    return said.toStdString();
}

std::string CannotRun(const char* Reason) {
    return QCoreApplication::translate("TPasswordCommand", "Cannot run the password command: %1")
        .arg(QString::fromLocal8Bit(Reason))
        .toStdString();
}

class TPipe {
public:
    // O_CLOEXEC keeps both ends out of the started program; it gets only the copy that Start()
    // makes as its standard output.
    TPipe() {
        if (::pipe2(FEnds, O_CLOEXEC) != 0)
            throw Exception(CannotRun(std::strerror(errno)));
    }
    ~TPipe() {
        CloseRead();
        CloseWrite();
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;
    int Read() const { return FEnds[0]; }
    int Write() const { return FEnds[1]; }
    void CloseRead() { Close(FEnds[0]); }
    void CloseWrite() { Close(FEnds[1]); }

private:
    static void Close(int& End) {
        if (End >= 0)
            ::close(End);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // have been reused since.
        End = -1;
    }
    int FEnds[2] = {-1, -1};
};

pid_t Start(const std::string& Command, const TPipe& Output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 does not inherit close-on-exec, so it stays open in the shell.
    posix_spawn_file_actions_adddup2(&actions, Output.Write(), STDOUT_FILENO);
    std::string shell = "/bin/sh", option = "-c", command = Command;
    char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
    pid_t child = -1;
    // posix_spawn returns the error number itself instead of setting errno. A command the shell
    // cannot find is no failure here: it shows up later as exit status 127.
    const int failed = ::posix_spawn(&child, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw Exception(CannotRun(std::strerror(failed)));
    return child;
}

// Everything the command prints, up to MaxOutput bytes kept; wiped by the caller.
void ReadOutput(int From, TSecretText& Into) {
    std::string kept;
    kept.reserve(MaxOutput); // never moved while it grows: no copy is left behind
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(From, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // With 65000 bytes kept, a read of 4096 adds only the 536 that fit; after that room is 0
        // and reading goes on without keeping anything.
        const std::size_t room = MaxOutput - kept.size();
        kept.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
    WipeBytes(buffer, sizeof buffer);
    Into = std::move(kept);
}

int WaitFor(pid_t Child) {
    int status = 0;
    while (::waitpid(Child, &status, 0) < 0) {
        // A signal that interrupts the wait only restarts it; on any other error the -1 ends in
        // the last message of CheckStatus().
        if (errno != EINTR)
            return -1;
    }
    return status;
}

void CheckStatus(int Status) {
    if (WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
        return;
    if (WIFEXITED(Status))
        throw Exception(Said(QT_TRANSLATE_NOOP("TPasswordCommand",
                                               "The password command failed with exit status %1"),
                             WEXITSTATUS(Status)));
    if (WIFSIGNALED(Status))
        throw Exception(Said(
            QT_TRANSLATE_NOOP("TPasswordCommand", "The password command was ended by signal %1"),
            WTERMSIG(Status)));
    throw Exception(Said(
        QT_TRANSLATE_NOOP("TPasswordCommand", "Tarvo could not wait for the password command")));
}

std::string FirstLine(const std::string& Output) {
    // Without a line feed, find() gives npos and the whole output is the line. "abc\r\nxyz" gives
    // "abc".
    std::string line = Output.substr(0, Output.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::string RunPasswordCommand(const std::string& Command) {
    KeepOutOfDumps();
    // Another child must never see a password given for this run.
    if (char* given = std::getenv("TARVO_PASSWORD")) {
        // Wiped before unsetenv(), which drops the entry but does not clear its bytes.
        WipeBytes(given, std::strlen(given));
        ::unsetenv("TARVO_PASSWORD");
    }
    TPipe output;
    const pid_t child = Start(Command, output);
    // Must come before reading: while this process holds a write end, the pipe never reports its
    // end and ReadOutput() would wait forever.
    output.CloseWrite();
    TSecretText printed;
    ReadOutput(output.Read(), printed);
    // Waiting only after the output is drained avoids a deadlock with a child blocked on a full
    // pipe.
    CheckStatus(WaitFor(child));
    std::string password = FirstLine(printed.Text());
    if (password.empty())
        throw Exception(Said(
            QT_TRANSLATE_NOOP("TPasswordCommand", "The password command printed no password")));
    return password;
}

} // namespace tarvo

#include "password.h"

#include "app/keyring/password_command.h"
#include "console.h"
#include "mail/core/secret.h"
#include "platform/exceptions.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace tarvo::cli {

namespace {

// A typed line longer than this is no password: the rest is left unread.
constexpr std::size_t MaxPasswordLength = 4096;

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What a signal handler needs to give the terminal its echo back.
int EchoTerminal = -1;
termios EchoSettings{};

void RestoreEchoAndEnd(int Signal) {
    ::tcsetattr(EchoTerminal, TCSAFLUSH, &EchoSettings);
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
}

// The terminal without echo for a scope; a signal that ends the program meanwhile restores it
// first, so the shell is never left blind.
class TEchoOff {
public:
    explicit TEchoOff(int Terminal) {
        if (::tcgetattr(Terminal, &EchoSettings) != 0)
            return;
        EchoTerminal = Terminal;
        struct sigaction restore {};
        restore.sa_handler = RestoreEchoAndEnd;
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            ::sigaction(EndingSignals[i], &restore, &FOldActions[i]);
        termios silent = EchoSettings;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        silent.c_lflag |= ECHONL;
        ::tcsetattr(Terminal, TCSAFLUSH, &silent);
    }
    ~TEchoOff() {
        if (EchoTerminal < 0)
            return;
        ::tcsetattr(EchoTerminal, TCSAFLUSH, &EchoSettings);
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            ::sigaction(EndingSignals[i], &FOldActions[i], nullptr);
        EchoTerminal = -1;
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    struct sigaction FOldActions[std::size(EndingSignals)]{};
};

// Up to the line's end (not kept) or the end of input.
std::string ReadTypedLine(int Terminal) {
    std::string line;
    line.reserve(MaxPasswordLength); // never moved while it grows: no copy is left behind
    char c = 0;
    while (line.size() < MaxPasswordLength) {
        const ssize_t n = ::read(Terminal, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

class TTerminal {
public:
    TTerminal() : FDescriptor(::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY)) {}
    ~TTerminal() {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TTerminal(const TTerminal&) = delete;
    TTerminal& operator=(const TTerminal&) = delete;
    int Descriptor() const { return FDescriptor; }

private:
    int FDescriptor;
};

// The variable's value, then wiped where it lies: it stays out of /proc/PID/environ and dumps.
std::string TakeFromEnvironment(const char* Name) {
    char* given = std::getenv(Name);
    std::string value = given;
    WipeBytes(given, value.size());
    ::unsetenv(Name);
    return value;
}

} // namespace

std::string AskPassword(const std::string& User, const std::string& Host,
                        const TPasswordSources& Sources) {
    KeepOutOfDumps();
    if (!Sources.Given.empty())
        return RunPasswordCommand(Sources.Given);
    if (std::getenv("TARVO_PASSWORD") != nullptr)
        return TakeFromEnvironment("TARVO_PASSWORD");
    if (!Sources.Configured.empty())
        return RunPasswordCommand(Sources.Configured);
    const TTerminal terminal;
    if (terminal.Descriptor() < 0)
        throw Exception("no password for " + Printable(User) +
                        ": set TARVO_PASSWORD or run tarvo-cli on a terminal");
    WriteError("Password for " + Printable(User) + " at " + Printable(Host) + ": ");
    const TEchoOff echoOff(terminal.Descriptor());
    return ReadTypedLine(terminal.Descriptor());
}

} // namespace tarvo::cli

// tarvo-cli's start: the event queue the socket waits pump (no display needed) and the
// process's socket binding, then the subcommand.
#include "commands.h"
#include "mail/mswsock.h"

#include <QCoreApplication>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    QCoreApplication app(argc, argv);
    tarvo::TmsWinsockScope winsock;
    return tarvo::cli::RunCli(args);
}

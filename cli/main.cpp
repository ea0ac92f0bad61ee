// tarvo-cli's start: the event queue the socket waits pump (no display needed) and the
// process's socket binding, then the subcommand.
#include "commands.h"
#include "mail/net/socket_binding.h"

#include <QCoreApplication>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Installed as a link named sendmail, the program is that command.
    if (argc > 0 && std::filesystem::path(argv[0]).filename() == "sendmail")
        args.insert(args.begin(), "sendmail");
    QCoreApplication app(argc, argv);
    tarvo::TmsWinsockScope winsock;
    return tarvo::cli::RunCli(args);
}

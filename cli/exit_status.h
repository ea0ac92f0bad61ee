// What tarvo-cli's exit status tells a script, and which error gives which.
#pragma once

#include "platform/exceptions.h"

#include <exception>

namespace tarvo::cli {

enum TExitStatus : int {
    esDone = 0,
    esRefused = 1,      // the server said no; its reply went to standard error
    esInputError = 2,   // a bad command line, a file that cannot be read, a message that is wrong
    esNetworkError = 3, // the connection failed, broke or timed out
    esUnconfirmed = 4,  // the message went out but the server never confirmed it
    esDefects = 4,      // parse --strict: the message was read, but with defects
    esCanceled = 130,   // interrupted (128 + SIGINT), as shells report it
};

// A send that a kill or a hang-up canceled: the program ends with the status a shell reports
// for that signal (143 for SIGTERM, 129 for SIGHUP).
class ECanceledBySignal : public Exception {
public:
    ECanceledBySignal(std::string Text, int Status) : Exception(std::move(Text)), FStatus(Status) {}
    int Status() const { return FStatus; }

private:
    int FStatus;
};

// The status for an error that ended a subcommand, after its kind.
TExitStatus ExitStatusFor(const std::exception& Error);

} // namespace tarvo::cli

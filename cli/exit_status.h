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
    esOutputError = 74, // standard output took not all of it (EX_IOERR, as sendmail's)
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

// The sendmail command's statuses, those of sysexits.h, which its callers read: EX_TEMPFAIL
// asks them to try again later, the others tell why it is no use.
enum TSendmailStatus : int {
    exOk = 0,
    exUsage = 64,       // EX_USAGE: a bad command line, no recipient, no sender
    exDataErr = 65,     // EX_DATAERR: a message that cannot be sent as it is
    exNoHost = 68,      // EX_NOHOST: the server's name is not known
    exUnavailable = 69, // EX_UNAVAILABLE: refused for good, or the settings are wrong
    exSoftware = 70,    // EX_SOFTWARE: an error of the program itself
    exIoErr = 74,       // EX_IOERR: standard output took not all of it
    exTempFail = 75,    // EX_TEMPFAIL: a 4xx reply, the network, a time-out, a cancel
    exNoPerm = 77,      // EX_NOPERM: the server refused the login
};

// The sendmail status for an error that ended the send.
TSendmailStatus SendmailStatusFor(const std::exception& Error);

} // namespace tarvo::cli

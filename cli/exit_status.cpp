#include "exit_status.h"

#include "mail/msdef.h"

namespace tarvo::cli {

TExitStatus ExitStatusFor(const std::exception& Error) {
    switch (ErrorKind(Error)) {
    case ekNone:
        return esDone;
    case ekRefused:
        return esRefused;
    case ekInput:
        return esInputError;
    case ekNetwork:
    case ekTimedOut:
    case ekSecurity:
    case ekProtocol:
        return esNetworkError;
    case ekUnconfirmed:
        return esUnconfirmed;
    case ekCanceled:
        return esCanceled;
    }
    return esInputError;
}

} // namespace tarvo::cli

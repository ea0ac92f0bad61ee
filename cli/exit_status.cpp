#include "exit_status.h"

#include "mail/msdef.h"
#include "mail/mswsock.h"

namespace tarvo::cli {

TExitStatus ExitStatusFor(const std::exception& Error) {
    if (dynamic_cast<const EmsServerError*>(&Error))
        return esRefused;
    if (dynamic_cast<const EmsCanceledError*>(&Error))
        return esCanceled;
    // EmsError raised before any connection is turned into an input error by the send command.
    if (dynamic_cast<const EmsTimedOutError*>(&Error) ||
        dynamic_cast<const EWinsockError*>(&Error) || dynamic_cast<const EmsError*>(&Error))
        return esNetworkError;
    return esInputError;
}

} // namespace tarvo::cli

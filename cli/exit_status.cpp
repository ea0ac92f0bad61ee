#include "exit_status.h"

#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "platform/exceptions.h"
#include "sendmail_message.h"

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

namespace {

// A server's reply: 5xx is refused for good (a refused login is a matter of permission); 4xx,
// or no reply at all because the connection ended, asks to try later.
TSendmailStatus ReplyStatus(std::string_view Reply) {
    if (!Reply.starts_with('5'))
        return exTempFail;
    for (const std::string_view login : {"530", "534", "535", "538"}) {
        if (Reply.starts_with(login))
            return exNoPerm;
    }
    return exUnavailable;
}

// A name the resolver does not know, or that has no address, is no temporary failure.
bool HostUnknown(const std::exception& Error) {
    const auto* connect = dynamic_cast<const EmsConnectError*>(&Error);
    const std::string_view reason = connect ? std::string_view(connect->Reason()) : Error.what();
    return reason.starts_with("[11001]") || reason.starts_with("[11004]");
}

} // namespace

TSendmailStatus SendmailStatusFor(const std::exception& Error) {
    if (dynamic_cast<const EBadMessage*>(&Error))
        return exDataErr;
    // More than the message may hold: the same text will never go.
    if (dynamic_cast<const EInputTooLarge*>(&Error))
        return exDataErr;
    // A kill or a hang-up: nothing was sent, and the caller may try again.
    if (dynamic_cast<const ECanceledBySignal*>(&Error))
        return exTempFail;
    switch (ErrorKind(Error)) {
    case ekNone:
        return exOk;
    case ekRefused:
        return ReplyStatus(Error.what());
    case ekNetwork:
        return HostUnknown(Error) ? exNoHost : exTempFail;
    case ekTimedOut:
    case ekCanceled:
    // Sent again, the message may arrive twice; not sent again, it may be lost.
    case ekUnconfirmed:
        return exTempFail;
    case ekSecurity:
    case ekProtocol:
        return exUnavailable;
    case ekInput:
        break;
    }
    // The settings, a file, the password: nothing a later try would change. Any other error
    // is the program's own.
    return dynamic_cast<const Exception*>(&Error) ? exUnavailable : exSoftware;
}

} // namespace tarvo::cli

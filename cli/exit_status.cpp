#include "exit_status.h"

#include "console.h"
#include "mail/core/errors.h"
#include "platform/exceptions.h"
#include "sendmail_message.h"

namespace tarvo::cli {

TExitStatus ExitStatusFor(const std::exception& Error) {
    if (dynamic_cast<const EStandardOutputError*>(&Error))
        return esOutputError;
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

// RFC 4954 6: the login itself was refused, or is needed first.
bool LoginRefused(const TmsErrorFacts& Facts) {
    if (Facts.Step == ssAuth)
        return true;
    for (const int code : {530, 534, 535, 538}) {
        if (Facts.ReplyCode == code)
            return true;
    }
    return false;
}

// Sent again, the same message would fail the same way: too large, 8-bit data the server does
// not take, a byte SMTP cannot carry, an address this server cannot take; or the server says
// so of the message (RFC 3463: 5.3.4 too big, 5.6.x the content).
bool MessageCannotGo(const TmsErrorFacts& Facts) {
    switch (Facts.Cause) {
    case ecMessageTooLarge:
    case ecEightBitRefused:
    case ecNulInMessage:
    case ecAddressNotASCII:
        return true;
    default:
        break;
    }
    return Facts.ReplyCode / 100 == 5 &&
           (Facts.EnhancedStatus == "5.3.4" || Facts.EnhancedStatus.starts_with("5.6."));
}

// A server's reply: 5xx is refused for good (a refused login is a matter of permission); 4xx,
// or no reply at all because the connection ended, asks to try later.
TSendmailStatus ReplyStatus(const TmsErrorFacts& Facts) {
    if (Facts.ReplyCode / 100 != 5)
        return exTempFail;
    return LoginRefused(Facts) ? exNoPerm : exUnavailable;
}

} // namespace

TSendmailStatus SendmailStatusFor(const std::exception& Error) {
    if (dynamic_cast<const EStandardOutputError*>(&Error))
        return exIoErr;
    if (dynamic_cast<const EBadMessage*>(&Error))
        return exDataErr;
    // More than the message may hold: the same text will never go.
    if (dynamic_cast<const EInputTooLarge*>(&Error))
        return exDataErr;
    // A kill or a hang-up: nothing was sent, and the caller may try again.
    if (dynamic_cast<const ECanceledBySignal*>(&Error))
        return exTempFail;
    const TmsErrorFacts facts = ErrorFacts(Error);
    if (MessageCannotGo(facts))
        return exDataErr;
    switch (facts.Kind) {
    case ekNone:
        return exOk;
    case ekRefused:
        return ReplyStatus(facts);
    case ekNetwork:
        return facts.Cause == ecHostNotFound ? exNoHost : exTempFail;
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

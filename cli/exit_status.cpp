#include "exit_status.h"

#include "mail/msdef.h"
#include "mail/mswsock.h"
#include "sendmail_message.h"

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
bool HostUnknown(std::string_view Message) {
    return Message.starts_with("[11001]") || Message.starts_with("[11004]");
}

} // namespace

TSendmailStatus SendmailStatusFor(const std::exception& Error) {
    if (const auto* refused = dynamic_cast<const EmsServerError*>(&Error))
        return ReplyStatus(refused->Message());
    if (const auto* network = dynamic_cast<const EWinsockError*>(&Error))
        return HostUnknown(network->Message()) ? exNoHost : exTempFail;
    if (dynamic_cast<const EmsCertificateError*>(&Error))
        return exUnavailable;
    if (dynamic_cast<const EmsTimedOutError*>(&Error) ||
        dynamic_cast<const EmsCanceledError*>(&Error) ||
        dynamic_cast<const ECanceledBySignal*>(&Error) || dynamic_cast<const EmsError*>(&Error))
        return exTempFail;
    if (dynamic_cast<const EMessageError*>(&Error) || dynamic_cast<const EBadMessage*>(&Error))
        return exDataErr;
    // The settings, a file, the password: nothing a later try would change.
    if (dynamic_cast<const Exception*>(&Error))
        return exUnavailable;
    return exSoftware;
}

} // namespace tarvo::cli

#include "app/store/outbox_verdict.h"

#include "mail/core/errors.h"
#include "mail/net/socket.h"

namespace tarvo {

namespace {

// A name the resolver does not know, or one without an address, stays so: a typo in the
// settings. A failure to ask (no network, no name server: "[11002]") may pass. The socket
// layer gives the number only in its text for now.
bool HostUnknown(const std::exception& Error) {
    const auto* connect = dynamic_cast<const EmsConnectError*>(&Error);
    if (connect == nullptr)
        return false;
    const std::string_view reason = connect->Reason();
    return reason.starts_with("[11001]") || reason.starts_with("[11004]");
}

} // namespace

bool IsPermanentReply(std::string_view Reply) {
    return Reply.starts_with('5');
}

TOutboxVerdict OutboxVerdict(const std::exception& Error) {
    switch (ErrorKind(Error)) {
    case ekNetwork:
        return HostUnknown(Error) ? TOutboxVerdict::Fail : TOutboxVerdict::Queue;
    case ekTimedOut:
        return TOutboxVerdict::Queue;
    case ekRefused:
        // A server's reply is its error's text; the client's own refusals (too large, no
        // 8BITMIME) are not replies and stay so.
        if (dynamic_cast<const EmsServerError*>(&Error) == nullptr)
            return TOutboxVerdict::Fail;
        return IsPermanentReply(Error.what()) ? TOutboxVerdict::Fail : TOutboxVerdict::Queue;
    case ekUnconfirmed:
        return TOutboxVerdict::NeedsChecking;
    case ekCanceled:
        return TOutboxVerdict::Canceled;
    case ekNone:
    case ekSecurity:
    case ekInput:
    case ekProtocol:
        break;
    }
    return TOutboxVerdict::Fail;
}

} // namespace tarvo

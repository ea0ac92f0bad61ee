#include "app/store/outbox_verdict.h"

#include "mail/core/errors.h"

namespace tarvo {

bool IsPermanentReply(std::string_view Reply) {
    return ReplyCodeOf(Reply) / 100 == 5;
}

TOutboxVerdict OutboxVerdict(const std::exception& Error) {
    const TmsErrorFacts facts = ErrorFacts(Error);
    switch (facts.Kind) {
    case ekNetwork:
        // A name the resolver does not know, or one without an address, stays so: a typo in
        // the settings. A failure to ask (no network, no name server) may pass.
        return facts.Cause == ecHostNotFound ? TOutboxVerdict::Fail : TOutboxVerdict::Queue;
    case ekTimedOut:
        return TOutboxVerdict::Queue;
    case ekRefused:
        // The client's own refusals (too large, no 8BITMIME) are no replies and stay so; a 4xx,
        // or no reply because the connection closed before it, may pass.
        if (facts.Cause != ecServerReply)
            return TOutboxVerdict::Fail;
        return facts.ReplyCode / 100 == 5 ? TOutboxVerdict::Fail : TOutboxVerdict::Queue;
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

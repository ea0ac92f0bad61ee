// The socket components' readiness events: published for the kit's callers, who may drive a
// socket by its notifications; no program listens to them, the waits poll instead.
#include "mail/net/socket.h"

namespace tarvo {

void TmsSocket::NotifyReadiness(uint16_t Event) {
    const TNotifyEvent* handler = nullptr;
    switch (Event) {
    case FdRead:
        handler = &OnReadReady;
        break;
    case FdWrite:
        handler = &OnWriteReady;
        break;
    case FdOob:
        handler = &OnOutOfBand;
        break;
    default:
        return;
    }
    if (*handler)
        (*handler)(this);
}

} // namespace tarvo

// The message every compose benchmark and peer writes: the same header block and short body
// as the other peers', with Content added as its one attachment.
#pragma once

#include "mail/message/message.h"

namespace tarvo::bench {

inline void FillComposeMessage(TmsMessage& Message) {
    Message.Sender().SetName("Ann Lee");
    Message.Sender().SetAddress("ann@example.com");
    Message.Recipients().Add("bob@example.com", "");
    Message.SetSubject("Benchmark");
    Message.Body().Add("A short body.");
}

} // namespace tarvo::bench

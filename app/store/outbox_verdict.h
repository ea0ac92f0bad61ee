// The one place where a failed send is sorted for the outbox: may the failure pass (the
// message waits and goes later), may the server have the message already (the user decides),
// or is it an error as any send's.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace tarvo {

enum class TOutboxVerdict : uint8_t {
    Queue,         // no network, no connection, a time-out, a close before the end, a 4xx
    NeedsChecking, // the end of the data went and no answer came: it may have been delivered
    Fail,          // a 5xx, a refused login, bad input, a certificate: an error as before
    Canceled,      // the user or a stop signal ended the send before the end of the data
};

TOutboxVerdict OutboxVerdict(const std::exception& Error);

// A server's reply that refuses for good (5xx, RFC 5321 4.2.1). A 4xx asks to try later; a
// refusal without a reply is a connection closed before it.
bool IsPermanentReply(std::string_view Reply);

} // namespace tarvo

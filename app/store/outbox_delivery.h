// Sending through the outbox: a first try that keeps the message when the failure may pass,
// and the later tries of what waits there, each under the entry's lock, with the durable
// "sending" mark before the end of the data, so a message never goes twice by itself.
#pragma once

#include "app/store/outbox.h"
#include "app/store/outbox_verdict.h"
#include "mail/smtp/client.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvo {

// Aims a client at the entry's server (its account and connection options) and logs in.
using TOutboxAim = std::function<void(TmsSMTPClient& Client, const TOutboxEntry& Entry)>;
// Runs the client's Send, with whatever the caller shows on the way.
using TOutboxSend = std::function<void(TmsSMTPClient& Client)>;

// A message that is to go: its bytes and its envelope, and the entry it gets when kept.
struct TOutgoing {
    std::string Text;
    TOutboxEntry Entry; // Account, Connection, Sender, Recipients, Subject
};

enum class TOutboxOutcome : uint8_t {
    Sent,          // every recipient has it; the entry is gone
    Waiting,       // kept for a later try (or some recipients still wait)
    NeedsChecking, // kept apart: the server may have it
    Failed,        // kept as failed, with its last error
    Busy,          // another runner holds it
    Skipped,       // not due, or not waiting
};

struct TOutboxResult {
    TOutboxOutcome Outcome = TOutboxOutcome::Sent;
    std::string Id; // the entry, when one is kept
    std::string Error;
};

// A message that was to be kept after a failed send, when the outbox could not take it: the
// text says why; the send's own error is what the caller reports as the send's outcome.
class EOutboxUnavailable : public Exception {
public:
    EOutboxUnavailable(std::string Text, std::exception_ptr SendError)
        : Exception(std::move(Text)), FSendError(std::move(SendError)) {}
    const std::exception_ptr& SendError() const { return FSendError; }

private:
    std::exception_ptr FSendError;
};

// Sends Message now. A failure that may pass, or recipients put off with a 4xx, keep it in
// Outbox (the error's text in Error); one the server may have taken is kept as needs-checking;
// any other failure is raised as it came, nothing kept. Aim's own errors are raised.
// EOutboxUnavailable when the outbox cannot take a message it should keep.
TOutboxResult SendOrKeep(const TOutbox& Outbox, const TOutgoing& Message, const TOutboxAim& Aim,
                         const TOutboxSend& Send, const QDateTime& Now);

// Keeps Message after a send of its own that failed with SendError, a failure that may pass
// (waiting, its next try after the first pause) or one the server may have taken (needs
// checking). EOutboxUnavailable when the outbox cannot take it.
TOutboxResult KeepFailed(const TOutbox& Outbox, const TOutgoing& Message,
                         const std::exception_ptr& SendError, const QDateTime& Now);

// Keeps Message without trying, to go at Entry.NextTry (now when that is not set).
std::string Keep(const TOutbox& Outbox, const TOutgoing& Message, const QDateTime& Now);

// One try of the entry Id, when it waits and is due at Now (or Force). A "sending" mark left
// by a runner that died becomes needs-checking. An Aim that fails (no password, settings that
// do not read) counts as a try that may pass. A cancel leaves the entry as it was and is
// raised. EOutboxEntryError for an entry that cannot be read, which stays as it is.
TOutboxResult TryEntry(const TOutbox& Outbox, const std::string& Id, const TOutboxAim& Aim,
                       const TOutboxSend& Send, const QDateTime& Now, bool Force = false);

// Message with its Date line (or a new one, when it has none) for the time When.
std::string WithDate(std::string_view Message, const QDateTime& When);
// The value of the header field Name, its folds undone; empty when there is none.
std::string HeaderField(std::string_view Message, std::string_view Name);

} // namespace tarvo

// tarvo-cli and the outbox: the messages that send --outbox, send --at and sendmail keep, how
// a kept message is aimed at its server again, and what a kept message shows.
#pragma once

#include "app/store/outbox_delivery.h"
#include "options.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvo::cli {

// The connection options and the account Args give, as the words that give them again.
std::vector<std::string> ConnectionWords(const TArguments& Args);

// The entry of a message sent with Args: its settings file, account and connection options, so
// a later try goes the same way.
TOutboxEntry EntryFor(const TArguments& Args, std::string Sender,
                      std::vector<std::string> Recipients, std::string Subject);
// The same for a settings file alone (sendmail's -C).
TOutboxEntry EntryFor(const std::string& ConfigFile, std::string Sender,
                      std::vector<std::string> Recipients, std::string Subject);

// The subject of a message text, as its header gives it.
std::string SubjectOf(std::string_view Text);

// Sends Message now, or keeps it on a failure that may pass (Waiting) or after an unconfirmed
// end (NeedsChecking). A kill or a hang-up ends in ECanceledBySignal, as a plain send does;
// when the outbox cannot take the message, Note is told why and the send's own error is raised.
TOutboxResult SendOrQueue(const TOutgoing& Message, bool ShowProgress, bool ShowTranscript,
                          const std::function<void(const std::string&)>& Note);
// The line that tells where a kept message is: "queued: ID (why)", "needs-checking: ID: why".
std::string KeptLine(const TOutboxResult& Result);

// Keeps Message to go at Entry.NextTry; "queued: ID" on standard output. At once when that
// time has come.
void Schedule(const TOutgoing& Message, bool ShowProgress, bool ShowTranscript);

} // namespace tarvo::cli

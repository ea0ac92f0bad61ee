#include "app/store/outbox_delivery.h"

#include "app/compose/message_builder.h"
#include "mail/message/address_lists.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <algorithm>

namespace tarvo {

namespace {

// Recipients a server put off with a 4xx while the others go on; a 5xx still ends the send.
class TDeferredRecipients {
public:
    explicit TDeferredRecipients(TmsSMTPClient& Client) {
        Client.OnAddressRejected = [this](TComponent*, const std::string& Address,
                                          const std::string& Reply, bool& Proceed) {
            Proceed = !IsPermanentReply(Reply);
            if (Proceed) {
                FAddresses.push_back(Address);
                FReply = Reply;
            }
        };
    }
    const std::vector<std::string>& Addresses() const { return FAddresses; }
    const std::string& Reply() const { return FReply; }

private:
    std::vector<std::string> FAddresses;
    std::string FReply;
};

void Envelope(TmsSMTPClient& Client, const TOutboxEntry& Entry, TStream& Text) {
    Client.SetMailFrom(Entry.Sender);
    for (const std::string& recipient : Entry.Recipients)
        Client.RecipientList().Add(recipient);
    Client.SetMessageStream(&Text);
}

// The client gives the recipients as they went to RCPT, checked and in A-labels.
bool Deferred(const std::vector<std::string>& Deferred, const std::string& Recipient) {
    return std::any_of(Deferred.begin(), Deferred.end(), [&](const std::string& address) {
        return SameText(address, EnvelopeMailbox(Recipient));
    });
}

// After a send that went: who still waits.
void SplitRecipients(TOutboxEntry& Entry, const TDeferredRecipients& Deferrals) {
    std::vector<std::string> waiting;
    for (const std::string& recipient : Entry.Recipients) {
        if (Deferred(Deferrals.Addresses(), recipient))
            waiting.push_back(recipient);
        else
            Entry.Delivered.push_back(recipient);
    }
    Entry.Recipients = std::move(waiting);
}

// A failed try counts; the next comes after the pause its number gives, or never.
void Reschedule(TOutboxEntry& Entry, const std::string& Error, const QDateTime& Now) {
    // The five days count from the first try that failed: a message scheduled a week ahead
    // has its days from then, not from the day it was kept.
    if (Entry.Tries == 0 || !Entry.Queued.isValid())
        Entry.Queued = Now;
    ++Entry.Tries;
    Entry.LastError = Error;
    const std::optional<QDateTime> next = NextTryAfter(Entry.Tries, Entry.Queued, Now);
    Entry.State = next ? TOutboxState::Waiting : TOutboxState::Failed;
    Entry.NextTry = next.value_or(QDateTime());
}

TOutboxOutcome OutcomeOf(TOutboxState State) {
    switch (State) {
    case TOutboxState::Waiting:
    case TOutboxState::Sending:
        return TOutboxOutcome::Waiting;
    case TOutboxState::NeedsChecking:
        return TOutboxOutcome::NeedsChecking;
    case TOutboxState::Failed:
        break;
    }
    return TOutboxOutcome::Failed;
}

const char* const UnconfirmedText =
    "The server did not confirm the message; it may have been delivered. Check, then send it "
    "again or remove it.";
const char* const RunnerDiedText =
    "The sending stopped while the end of the message went out; it may have been delivered. "
    "Check, then send it again or remove it.";

} // namespace

namespace {

struct TFieldSpan {
    std::size_t Start = std::string_view::npos;
    std::size_t End = std::string_view::npos; // past its last line's CR LF
};

// The first header field named Name ("Date"), its folded lines included.
TFieldSpan FindField(std::string_view Message, std::string_view Name) {
    std::size_t headerEnd = Message.find("\r\n\r\n");
    headerEnd = headerEnd == std::string_view::npos ? Message.size() : headerEnd + 2;
    const auto lineEnd = [&](std::size_t At) {
        const std::size_t end = Message.find("\r\n", At);
        return end == std::string_view::npos ? Message.size() : end + 2;
    };
    for (std::size_t line = 0; line < headerEnd; line = lineEnd(line)) {
        const std::string_view start = Message.substr(line, Name.size() + 1);
        if (start.size() != Name.size() + 1 || start.back() != ':' ||
            !SameText(start.substr(0, Name.size()), Name))
            continue;
        std::size_t end = lineEnd(line);
        while (end < headerEnd && (Message[end] == ' ' || Message[end] == '\t'))
            end = lineEnd(end);
        return {line, end};
    }
    return {};
}

} // namespace

std::string WithDate(std::string_view Message, const QDateTime& When) {
    const TFieldSpan date = FindField(Message, "Date");
    if (date.Start == std::string_view::npos)
        return DateHeader(When) + "\r\n" + std::string(Message);
    return std::string(Message.substr(0, date.Start)) + DateHeader(When) + "\r\n" +
           std::string(Message.substr(date.End));
}

std::string HeaderField(std::string_view Message, std::string_view Name) {
    const TFieldSpan field = FindField(Message, Name);
    if (field.Start == std::string_view::npos)
        return {};
    std::string value;
    const std::string_view text =
        Message.substr(field.Start + Name.size() + 1, field.End - field.Start - Name.size() - 1);
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            value += c;
    }
    return Trim(value);
}

std::string Keep(const TOutbox& Outbox, const TOutgoing& Message, const QDateTime& Now) {
    TOutboxEntry entry = Message.Entry;
    entry.State = TOutboxState::Waiting;
    entry.Queued = Now;
    if (!entry.NextTry.isValid())
        entry.NextTry = Now;
    return Outbox.Add(entry, Message.Text);
}

namespace {

std::string AddOrExplain(const TOutbox& Outbox, const TOutboxEntry& Entry, std::string_view Text,
                         const std::exception_ptr& SendError) {
    try {
        return Outbox.Add(Entry, Text);
    } catch (const std::exception& error) {
        throw EOutboxUnavailable(error.what(), SendError);
    }
}

} // namespace

TOutboxResult SendOrKeep(const TOutbox& Outbox, const TOutgoing& Message, const TOutboxAim& Aim,
                         const TOutboxSend& Send, const QDateTime& Now) {
    TMemoryStream text;
    text.WriteString(Message.Text);
    TmsSMTPClient client;
    TOutboxEntry entry = Message.Entry;
    Envelope(client, entry, text);
    Aim(client, entry);
    const TDeferredRecipients deferrals(client);
    entry.Queued = Now;
    try {
        Send(client);
    } catch (const std::exception& error) {
        const TOutboxVerdict verdict = OutboxVerdict(error);
        if (verdict != TOutboxVerdict::Queue && verdict != TOutboxVerdict::NeedsChecking)
            throw;
        return KeepFailed(Outbox, {Message.Text, entry}, std::current_exception(), Now);
    }
    SplitRecipients(entry, deferrals);
    if (entry.Recipients.empty())
        return {};
    Reschedule(entry, deferrals.Reply(), Now);
    return {TOutboxOutcome::Waiting, AddOrExplain(Outbox, entry, Message.Text, nullptr),
            deferrals.Reply()};
}

TOutboxResult KeepFailed(const TOutbox& Outbox, const TOutgoing& Message,
                         const std::exception_ptr& SendError, const QDateTime& Now) {
    TOutboxEntry entry = Message.Entry;
    try {
        std::rethrow_exception(SendError);
    } catch (const std::exception& error) {
        if (OutboxVerdict(error) == TOutboxVerdict::NeedsChecking) {
            entry.State = TOutboxState::NeedsChecking;
            entry.Queued = Now;
            entry.Tries = 1;
            entry.LastError = UnconfirmedText;
            return {TOutboxOutcome::NeedsChecking,
                    AddOrExplain(Outbox, entry, Message.Text, SendError), UnconfirmedText};
        }
        Reschedule(entry, error.what(), Now);
        return {TOutboxOutcome::Waiting, AddOrExplain(Outbox, entry, Message.Text, SendError),
                error.what()};
    }
}

namespace {

// The try itself, once the entry is held and due.
TOutboxResult TryHeld(const TOutbox& Outbox, TOutboxEntry Entry, const TOutboxAim& Aim,
                      const TOutboxSend& Send, const QDateTime& Now) {
    if (Entry.DateAtSending) {
        Outbox.SaveMessage(Entry.Id, WithDate(Outbox.Message(Entry.Id), Now.toLocalTime()));
        Entry.DateAtSending = false;
        Outbox.Save(Entry);
    }
    TMemoryStream text;
    text.WriteString(Outbox.Message(Entry.Id));
    TmsSMTPClient client;
    Envelope(client, Entry, text);
    const TDeferredRecipients deferrals(client);
    client.OnDataEnding = [&](TComponent*) {
        Entry.State = TOutboxState::Sending;
        Outbox.Save(Entry);
    };
    const TOutboxEntry before = Entry;
    // No password here (a timer has no terminal), settings that do not read: nothing of the
    // message's own, so it waits for the user to put them right.
    try {
        Aim(client, Entry);
    } catch (const std::exception& error) {
        Reschedule(Entry, error.what(), Now);
        Outbox.Save(Entry);
        return {OutcomeOf(Entry.State), Entry.Id, Entry.LastError};
    }
    try {
        Send(client);
    } catch (const std::exception& error) {
        switch (OutboxVerdict(error)) {
        case TOutboxVerdict::Canceled:
            if (Entry.State != before.State)
                Outbox.Save(before);
            throw;
        case TOutboxVerdict::NeedsChecking:
            ++Entry.Tries;
            Entry.State = TOutboxState::NeedsChecking;
            Entry.LastError = UnconfirmedText;
            break;
        case TOutboxVerdict::Queue:
            Reschedule(Entry, error.what(), Now);
            break;
        case TOutboxVerdict::Fail:
            ++Entry.Tries;
            Entry.State = TOutboxState::Failed;
            Entry.LastError = error.what();
            break;
        }
        Outbox.Save(Entry);
        return {OutcomeOf(Entry.State), Entry.Id, Entry.LastError};
    }
    SplitRecipients(Entry, deferrals);
    if (Entry.Recipients.empty()) {
        Outbox.Remove(Entry.Id);
        return {TOutboxOutcome::Sent, Entry.Id, {}};
    }
    Reschedule(Entry, deferrals.Reply(), Now);
    Outbox.Save(Entry);
    return {TOutboxOutcome::Waiting, Entry.Id, Entry.LastError};
}

} // namespace

TOutboxResult TryEntry(const TOutbox& Outbox, const std::string& Id, const TOutboxAim& Aim,
                       const TOutboxSend& Send, const QDateTime& Now, bool Force) {
    const std::optional<TOutboxLock> lock = Outbox.TryLock(Id);
    if (!lock)
        return {TOutboxOutcome::Busy, Id, {}};
    TOutboxEntry entry = Outbox.Read(Id);
    // Held by nobody, yet marked: its runner died with the end of the data on its way.
    if (entry.State == TOutboxState::Sending) {
        entry.State = TOutboxState::NeedsChecking;
        entry.LastError = RunnerDiedText;
        Outbox.Save(entry);
        return {TOutboxOutcome::NeedsChecking, Id, entry.LastError};
    }
    const bool due =
        entry.State == TOutboxState::Waiting && (!entry.NextTry.isValid() || entry.NextTry <= Now);
    if (!Force && !due)
        return {TOutboxOutcome::Skipped, Id, entry.LastError};
    // Sent again by the user's choice: needs-checking and failed messages go once more.
    if (Force && entry.State != TOutboxState::Waiting) {
        entry.State = TOutboxState::Waiting;
        entry.Queued = Now; // a new five days
    }
    return TryHeld(Outbox, std::move(entry), Aim, Send, Now);
}

} // namespace tarvo

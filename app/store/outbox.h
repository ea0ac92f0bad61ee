// The outbox: messages that could not go at once and wait to go later, each exactly once, in
// $XDG_DATA_HOME/tarvo/outbox. An entry is a folder named by its id holding the message bytes
// as they are to be sent ("message.eml"), its envelope and history ("entry", JSON) and, once a
// runner has come, the file whose lock says a runner holds it ("lock"). Every file is written
// whole, synced to the disk; an entry appears and goes in one rename. Qt Core only: the window and
// tarvo-cli share it.
#pragma once

#include "platform/exceptions.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum class TOutboxState : uint8_t {
    Waiting,       // goes at its next try
    Sending,       // a runner is sending the end of the data (or died while it did)
    NeedsChecking, // the server may have it: never sent again without the user
    Failed,        // refused for good, or given up after days of tries
};

// "waiting", "sending", "needs-checking", "failed".
std::string StateText(TOutboxState State);

struct TOutboxEntry {
    std::string Id;
    // Where the message goes through: the settings file ("" the user's own) and the command
    // line's connection options as words ("--host", "h", ...).
    std::string Account;
    std::vector<std::string> Connection;
    std::string Sender;
    std::vector<std::string> Recipients; // still to get the message
    std::vector<std::string> Delivered;  // took it in an earlier try
    std::string Subject;                 // for the list, as the header gives it
    TOutboxState State = TOutboxState::Waiting;
    int Tries = 0;
    std::string LastError;
    QDateTime Queued;
    QDateTime NextTry;
    // A scheduled message gets the time it goes as its Date line, once, before its first try.
    bool DateAtSending = false;
};

// An entry that cannot be read (its files are damaged or missing); it is kept, never sent.
class EOutboxEntryError : public Exception {
public:
    using Exception::Exception;
};

// One runner's hold on an entry; released when it goes.
class TOutboxLock {
public:
    explicit TOutboxLock(int Descriptor) : FDescriptor(Descriptor) {}
    ~TOutboxLock();
    TOutboxLock(TOutboxLock&& Other) noexcept : FDescriptor(Other.FDescriptor) {
        Other.FDescriptor = -1;
    }
    TOutboxLock(const TOutboxLock&) = delete;
    TOutboxLock& operator=(const TOutboxLock&) = delete;
    TOutboxLock& operator=(TOutboxLock&&) = delete;

private:
    int FDescriptor;
};

class TOutbox {
public:
    // OutboxFolder() by default.
    explicit TOutbox(QString Folder = {});
    const QString& Folder() const { return FFolder; }

    // Stores Message with Entry's envelope and history under a new id (Entry.Id is ignored);
    // returns the id. EFCreateError when it cannot be stored: nothing of it is left then.
    std::string Add(TOutboxEntry Entry, std::string_view Message) const;

    struct TListed {
        std::string Id;
        std::optional<TOutboxEntry> Entry;
        std::string Problem; // why Entry could not be read
    };
    // Every entry, oldest first; one that cannot be read comes with its problem.
    std::vector<TListed> List() const;

    // An entry of this id is there, readable or not.
    bool Has(const std::string& Id) const;
    // EOutboxEntryError for an entry that is not there or cannot be read.
    TOutboxEntry Read(const std::string& Id) const;
    std::string Message(const std::string& Id) const;
    // Replaces the entry's envelope and history (or its message) whole.
    void Save(const TOutboxEntry& Entry) const;
    void SaveMessage(const std::string& Id, std::string_view Message) const;

    // The entry for this runner alone; nothing when another runner holds it (or it is gone).
    std::optional<TOutboxLock> TryLock(const std::string& Id) const;
    // Removes the entry, which the caller holds; it is gone at once, its files soon after.
    void Remove(const std::string& Id) const;

private:
    QString EntryFolder(const std::string& Id) const;
    QString FFolder;
};

// "$XDG_DATA_HOME/tarvo/outbox" (~/.local/share by default); made when missing.
QString OutboxFolder();

// When the message whose first try failed at First and which has failed Tries times goes
// next: 1, 2, 5, 10 and 30 minutes after the last try at Now, then every hour; nothing once
// five days have passed since First (the message has failed then).
std::optional<QDateTime> NextTryAfter(int Tries, const QDateTime& First, const QDateTime& Now);

} // namespace tarvo

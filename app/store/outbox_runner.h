// The outbox while the program runs: each waiting message tried when its pause is over, and
// every waiting message at once when the network comes back. The clock and the try are the
// caller's, so a test moves time by hand.
#pragma once

#include "app/store/outbox_delivery.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace tarvo {

// How many messages the outbox holds, by what they wait for.
struct TOutboxCounts {
    int Waiting = 0;   // go by themselves
    int Attention = 0; // need checking, failed or damaged: the user decides
};
TOutboxCounts CountEntries(const std::vector<TOutbox::TListed>& Listed);

using TEntryFilter = std::function<bool(const TOutboxEntry& Entry)>;
// When the first waiting message that Takes is due (its next try; invalid for "now"); nothing
// when none waits.
std::optional<QDateTime> EarliestTry(const std::vector<TOutbox::TListed>& Listed,
                                     const TEntryFilter& Takes);

class TOutboxRunner : public QObject {
    Q_OBJECT

public:
    using TClock = std::function<QDateTime()>;
    // One try of the entry Id at Now: TryEntry with the program's aim and send.
    using TTry =
        std::function<TOutboxResult(const std::string& Id, const QDateTime& Now, bool Force)>;

    TOutboxRunner(TOutbox Outbox, TTry Try, TClock Clock, QObject* Parent = nullptr);

    const TOutbox& Outbox() const { return FOutbox; }
    // Whether a try may start now (no send of the window's running, no question up); when not,
    // the runner comes back a few seconds later.
    void SetReady(std::function<bool()> Ready) { FReady = std::move(Ready); }
    // The messages this runner tries by itself (all by default); the others wait for another.
    void SetTakes(TEntryFilter Takes) { FTakes = std::move(Takes); }
    // No try starts from now on: the program ends.
    void Stop();

    // Tries every waiting message that is due, then sleeps until the next is.
    void Pass();
    // Tries the entry now, whatever its state: the user asked for it.
    TOutboxResult SendNow(const std::string& Id);
    // The network's reachability changed: once it is back, every waiting message goes now.
    void NetworkReachable(bool Online);
    // What starts watching the network once a message waits (the program loads the system's
    // backend then, and calls NetworkReachable on its changes); false where there is none, and
    // the pauses alone lead the tries. Without one the network is not watched.
    using TNetworkWatch = std::function<bool(TOutboxRunner& Runner)>;
    void SetNetworkWatch(TNetworkWatch Watch) { FWatch = std::move(Watch); }
    // Whether the network is watched now.
    bool Watching() const { return FWatching; }

    // A pass or a try runs now (inside its event pump).
    bool Busy() const { return FBusy; }
    // Runs Action once the pass or try under way has ended (at once when none runs), from the
    // event loop.
    void AfterTry(std::function<void()> Action);
    // When the runner wakes by itself next; invalid when nothing waits.
    const QDateTime& NextWake() const { return FNextWake; }

    // Longest and shortest sleep: a clock changed under the program, or a message another
    // program kept, waits no longer than an hour; a try held back comes again this soon.
    static constexpr qint64 LongestSleepMs = 60LL * 60 * 1000;
    static constexpr qint64 HeldBackMs = 5000;
    // However due a message is, passes come no closer than this: one held by another runner
    // stays due until that runner is done.
    static constexpr qint64 ShortestSleepMs = 1000;

signals:
    // The outbox may have changed: a try ended, a message was kept or removed.
    void Changed();

public slots:
    // Wakes for a pass after a message was kept (or the outbox changed by another hand).
    void Reschedule();

private:
    TOutboxResult RunTry(const std::string& Id, bool Force);
    // Tries the entries that Choose picks, each once.
    void TryEach(const std::function<bool(const TOutboxEntry&)>& Choose, bool Force);
    void Sleep(qint64 Milliseconds);
    // A pass or a Send now under way: the runner is busy until it ends, then sleeps until the
    // next try, and what waited for it runs.
    class TBusy {
    public:
        explicit TBusy(TOutboxRunner& Runner);
        ~TBusy();
        TBusy(const TBusy&) = delete;
        TBusy& operator=(const TBusy&) = delete;

    private:
        TOutboxRunner& FRunner;
    };

    TOutbox FOutbox;
    TTry FTry;
    TClock FClock;
    std::function<bool()> FReady;
    TEntryFilter FTakes;
    bool FStopped = false;
    QTimer* FTimer;
    QDateTime FNextWake;
    bool FBusy = false;
    bool FOnline = true;
    TNetworkWatch FWatch;
    bool FWatching = false;
    bool FEveryoneDue = false; // the network came back while a try could not start
    std::vector<std::function<void()>> FAfterTry;
};

} // namespace tarvo

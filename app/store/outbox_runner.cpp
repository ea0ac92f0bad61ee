#include "app/store/outbox_runner.h"

#include "mail/core/errors.h"

#include <QTimer>
#include <algorithm>

namespace tarvo {

namespace {

bool IsWaiting(const TOutboxEntry& Entry) {
    return Entry.State == TOutboxState::Waiting;
}

} // namespace

TOutboxCounts CountEntries(const std::vector<TOutbox::TListed>& Listed) {
    TOutboxCounts counts;
    for (const TOutbox::TListed& item : Listed) {
        // A "sending" mark is another runner's try under way, or one that died: the next
        // runner sorts it out, so it still counts as waiting.
        const bool waits = item.Entry && (item.Entry->State == TOutboxState::Waiting ||
                                          item.Entry->State == TOutboxState::Sending);
        ++(waits ? counts.Waiting : counts.Attention);
    }
    return counts;
}

std::optional<QDateTime> EarliestTry(const std::vector<TOutbox::TListed>& Listed,
                                     const TEntryFilter& Takes) {
    std::optional<QDateTime> earliest;
    for (const TOutbox::TListed& item : Listed) {
        if (!item.Entry || !IsWaiting(*item.Entry) || (Takes && !Takes(*item.Entry)))
            continue;
        const QDateTime& next = item.Entry->NextTry;
        if (!next.isValid())
            return QDateTime(); // due now
        if (!earliest || next < *earliest)
            earliest = next;
    }
    return earliest;
}

TOutboxRunner::TOutboxRunner(TOutbox Outbox, TTry Try, TClock Clock, QObject* Parent)
    : QObject(Parent), FOutbox(std::move(Outbox)), FTry(std::move(Try)), FClock(std::move(Clock)),
      FTimer(new QTimer(this)) {
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, &TOutboxRunner::Pass);
}

void TOutboxRunner::Stop() {
    FStopped = true;
    FTimer->stop();
}

void TOutboxRunner::Pass() {
    if (FBusy || FStopped)
        return;
    if (FReady && !FReady()) {
        Sleep(HeldBackMs);
        return;
    }
    const bool everyone = std::exchange(FEveryoneDue, false);
    const QDateTime now = FClock();
    const TBusy busy(*this);
    // A "sending" mark that no runner holds is one that died with the end of the data on its
    // way: the try finds that out and sets the message apart to be checked.
    TryEach(
        [&](const TOutboxEntry& Entry) {
            return Entry.State == TOutboxState::Sending ||
                   (IsWaiting(Entry) &&
                    (everyone || !Entry.NextTry.isValid() || Entry.NextTry <= now));
        },
        everyone);
}

TOutboxResult TOutboxRunner::SendNow(const std::string& Id) {
    if (FBusy) {
        AfterTry([this, Id] { SendNow(Id); });
        return {TOutboxOutcome::Busy, Id, {}};
    }
    const TBusy busy(*this);
    return RunTry(Id, true);
}

void TOutboxRunner::NetworkReachable(bool Online) {
    const bool back = Online && !FOnline;
    FOnline = Online;
    if (!back)
        return;
    FEveryoneDue = true;
    if (FBusy)
        AfterTry([this] { Pass(); });
    else
        Pass();
}

void TOutboxRunner::AfterTry(std::function<void()> Action) {
    if (!FBusy) {
        Action();
        return;
    }
    FAfterTry.push_back(std::move(Action));
}

void TOutboxRunner::Reschedule() {
    if (FBusy || FStopped)
        return;
    const std::optional<QDateTime> earliest = EarliestTry(FOutbox.List(), FTakes);
    if (!earliest) {
        FNextWake = QDateTime();
        FTimer->stop();
        return;
    }
    if (!FWatching && FWatch)
        FWatching = FWatch(*this);
    const QDateTime now = FClock();
    FNextWake = earliest->isValid() && *earliest > now ? *earliest : now;
    Sleep(now.msecsTo(FNextWake));
}

void TOutboxRunner::Sleep(qint64 Milliseconds) {
    FTimer->start(
        static_cast<int>(std::clamp<qint64>(Milliseconds, ShortestSleepMs, LongestSleepMs)));
}

TOutboxResult TOutboxRunner::RunTry(const std::string& Id, bool Force) {
    TOutboxResult result{TOutboxOutcome::Skipped, Id, {}};
    try {
        result = FTry(Id, FClock(), Force);
    } catch (const std::exception& error) {
        // A damaged entry stays as it is; a cancel (the program ends) leaves it as it was.
        result = {TOutboxOutcome::Failed, Id, error.what()};
    }
    emit Changed();
    return result;
}

void TOutboxRunner::TryEach(const std::function<bool(const TOutboxEntry&)>& Choose, bool Force) {
    for (const TOutbox::TListed& item : FOutbox.List()) {
        if (FStopped)
            return;
        if (item.Entry && (!FTakes || FTakes(*item.Entry)) && Choose(*item.Entry))
            RunTry(item.Id, Force);
    }
}

TOutboxRunner::TBusy::TBusy(TOutboxRunner& Runner) : FRunner(Runner) {
    FRunner.FBusy = true;
}

// Out of the tries' frames first: an action may close the window they ran under.
TOutboxRunner::TBusy::~TBusy() {
    FRunner.FBusy = false;
    FRunner.Reschedule();
    for (std::function<void()>& action : std::exchange(FRunner.FAfterTry, {}))
        QTimer::singleShot(0, &FRunner, std::move(action));
}

} // namespace tarvo

/*
 * Turns Qt timer events and socket notifications into plain std::function callbacks, keeping Qt
 * types out of the header. Ticks and readiness arrive while the thread's events are processed, by
 * a running event loop or by WaitForEvents. A watcher needs its descriptor set first and its
 * directions armed afterwards. The exception reporter is a single slot shared by the whole
 * process.
 */
#include "eventqueue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <cstdio>

namespace tarvo {

// ---- TTickTimer

// Owns the system timer and turns its events into OnTick calls.
class TTickTimer::TReceiver : public QObject {
public:
    explicit TReceiver(TTickTimer& Owner) : FOwner(Owner) {}

    bool Start(int Interval) {
        // Without this a restart would overwrite FId and leave the old timer running with nothing
        // to kill it.
        Stop();
        if (QAbstractEventDispatcher::instance() == nullptr)
            return false;
        // Qt's default coarse timer may be off by 5%, or 50 ms in a 1000 ms interval; a precise
        // one aims at millisecond accuracy.
        FId = startTimer(Interval, Qt::PreciseTimer);
        return FId != 0;
    }

    void Stop() {
        if (FId != 0)
            killTimer(FId);
        FId = 0;
    }

    bool Active() const { return FId != 0; }

protected:
    void timerEvent(QTimerEvent* Event) override {
        if (Event->timerId() == FId && FOwner.OnTick)
            FOwner.OnTick();
    }

private:
    TTickTimer& FOwner;
    int FId = 0;
};

TTickTimer::TTickTimer() : FReceiver(std::make_unique<TReceiver>(*this)) {}

TTickTimer::~TTickTimer() {
    FReceiver->Stop();
}

bool TTickTimer::Start(int IntervalMilliseconds) {
    return FReceiver->Start(IntervalMilliseconds);
}

void TTickTimer::Stop() {
    FReceiver->Stop();
}

bool TTickTimer::Active() const {
    return FReceiver->Active();
}

// ---- TSocketWatcher

// The notifiers live as long as the watcher and are only pointed at other descriptors, so a
// handler may stop watching from inside a notification without destroying its own sender.
struct TSocketWatcher::TNotifiers {
    QSocketNotifier Read{QSocketNotifier::Read};
    QSocketNotifier Write{QSocketNotifier::Write};
    QSocketNotifier Urgent{QSocketNotifier::Exception};
};

TSocketWatcher::TSocketWatcher() : FNotifiers(std::make_unique<TNotifiers>()) {
    // The member pointer is followed at each notification, so handlers can be assigned or replaced
    // after construction.
    const auto relay = [this](QSocketNotifier& notifier,
                              std::function<void()> TSocketWatcher::*handler) {
        QObject::connect(&notifier, &QSocketNotifier::activated, [this, handler] {
            if (this->*handler)
                (this->*handler)();
        });
    };
    relay(FNotifiers->Read, &TSocketWatcher::OnReadable);
    relay(FNotifiers->Write, &TSocketWatcher::OnWritable);
    relay(FNotifiers->Urgent, &TSocketWatcher::OnUrgent);
}

TSocketWatcher::~TSocketWatcher() = default;

void TSocketWatcher::SetDescriptor(int Descriptor) {
    // setSocket disables the notifier as a side effect, which is what disarms every direction.
    FNotifiers->Read.setSocket(Descriptor);
    FNotifiers->Write.setSocket(Descriptor);
    FNotifiers->Urgent.setSocket(Descriptor);
    FDescriptor = Descriptor;
}

int TSocketWatcher::Descriptor() const {
    return FDescriptor;
}

// Without a descriptor the request is dropped, not remembered: arming at -1 and then setting
// descriptor 5 leaves reading disarmed.
void TSocketWatcher::SetReadArmed(bool Armed) {
    FNotifiers->Read.setEnabled(Armed && FDescriptor >= 0);
}

void TSocketWatcher::SetWriteArmed(bool Armed) {
    FNotifiers->Write.setEnabled(Armed && FDescriptor >= 0);
}

void TSocketWatcher::SetUrgentArmed(bool Armed) {
    FNotifiers->Urgent.setEnabled(Armed && FDescriptor >= 0);
}

bool TSocketWatcher::ReadArmed() const {
    return FNotifiers->Read.isEnabled();
}

bool TSocketWatcher::WriteArmed() const {
    return FNotifiers->Write.isEnabled();
}

// ---- waits and reports

void WaitForEvents() {
    // One call may handle unrelated events and run their handlers, so a caller waiting for a
    // condition must test it again after each return.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

namespace {
TExceptionReporter& Reporter() {
    static TExceptionReporter reporter;
    return reporter;
}
} // namespace

void SetExceptionReporter(TExceptionReporter Handler) {
    // An empty handler brings back the standard-error output.
    Reporter() = std::move(Handler);
}

void ReportException(const std::exception& Error) {
    if (Reporter())
        Reporter()(Error);
    else
        std::fprintf(stderr, "%s\n", Error.what());
}

} // namespace tarvo

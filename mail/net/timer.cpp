/*
 * Turns system ticks into handler calls and builds a countdown on them. The setters settle in
 * UpdateTimer, which alone starts the system timer; a tick then runs through TimerTick and Timer
 * to the handler. The counter's handler is Tick, which lowers the remaining count and raises the
 * time-out flag.
 */
#include "mail/net/timer_and_streams.h"
#include "mail/net/wait_clock.h"
#include "platform/exceptions.h"

namespace tarvo {

// ---- TmsTimer

TmsTimer::TmsTimer() {
    FSystemTimer.OnTick = [this] { TimerTick(); };
}

TmsTimer::~TmsTimer() {
    FEnabled = false;
    FSystemTimer.Stop();
}

void TmsTimer::SetEnabled(bool Value) {
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    try {
        UpdateTimer();
    } catch (const EOutOfResources&) {
        // Still off, so that the next enabling asks the system again.
        FEnabled = false;
        throw;
    }
}

void TmsTimer::SetInterval(uint32_t Value) {
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TmsTimer::SetOnTimer(TTimerEvent Value) {
    FOnTimer = std::move(Value);
    UpdateTimer();
}

void TmsTimer::UpdateTimer() {
    FSystemTimer.Stop();
    if (FInterval == 0 || !FEnabled || !FOnTimer)
        return;
    if (!FSystemTimer.Start(static_cast<int>(FInterval)))
        throw EOutOfResources("Not enough timers");
}

void TmsTimer::Timer() {
    if (FOnTimer)
        FOnTimer(this);
}

// An error in the handler is reported, and the timer goes on ticking.
void TmsTimer::TimerTick() {
    try {
        Timer();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

TmsWaitClock& SystemWaitClock() {
    static TmsWaitClock clock;
    return clock;
}

// ---- TmsTimeCounter

TmsTimeCounter::TmsTimeCounter() {
    // A timer is enabled from birth, so it is disabled before the handler goes in; the other order
    // would start the system timer here.
    FTimer.SetEnabled(false);
    FTimer.SetOnTimer([this](TmsTimer* Sender) { Tick(Sender); });
}

void TmsTimeCounter::Tick(TmsTimer* /*Sender*/) {
    --FRemaining;
    // With a time-out of 3 the third tick sets the flag; with 0 the first does. Ticks go on until
    // Stop.
    if (FRemaining <= 0)
        FTimedOut = true;
}

void TmsTimeCounter::Start() {
    FRemaining = FTimeOut;
    FTimedOut = false;
    FTimer.SetEnabled(true);
}

void TmsTimeCounter::Stop() {
    FTimer.SetEnabled(false);
}

void TmsTimeCounter::Reset() {
    FRemaining = FTimeOut;
    FTimedOut = false;
    if (!FTimer.Enabled())
        FTimer.SetEnabled(true);
}

} // namespace tarvo

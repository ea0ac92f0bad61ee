// The event-queue services the socket layer stands on: a repeating tick, the readiness of a
// socket descriptor, and a wait that sleeps until the queue has something to handle. All of
// them deliver through the event queue of the thread that uses them.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace tarvo {

// A repeating tick.
class TTickTimer {
public:
    TTickTimer();
    ~TTickTimer();
    TTickTimer(const TTickTimer&) = delete;
    TTickTimer& operator=(const TTickTimer&) = delete;

    // Called once per interval while the timer runs.
    std::function<void()> OnTick;

    // Starts the timer afresh: the first tick comes one interval from now. False when the
    // thread has no event queue to deliver ticks through.
    bool Start(int IntervalMilliseconds);
    void Stop();
    bool Active() const;

private:
    class TReceiver;
    std::unique_ptr<TReceiver> FReceiver;
};

// Readiness of one descriptor for reading, for writing and of its urgent (out-of-band) data.
// A direction reports only while it is armed, so an idle socket costs nothing.
class TSocketWatcher {
public:
    TSocketWatcher();
    ~TSocketWatcher();
    TSocketWatcher(const TSocketWatcher&) = delete;
    TSocketWatcher& operator=(const TSocketWatcher&) = delete;

    // Called while armed and the descriptor can be read (data, end of stream or an error),
    // written, or holds urgent data.
    std::function<void()> OnReadable;
    std::function<void()> OnWritable;
    std::function<void()> OnUrgent;

    // Watches another descriptor (-1: none); every direction is disarmed. Safe to call from
    // inside OnReadable or OnWritable.
    void SetDescriptor(int Descriptor);
    int Descriptor() const;

    void SetReadArmed(bool Armed);
    void SetWriteArmed(bool Armed);
    void SetUrgentArmed(bool Armed);
    bool ReadArmed() const;
    bool WriteArmed() const;

private:
    struct TNotifiers;
    std::unique_ptr<TNotifiers> FNotifiers;
    int FDescriptor = -1;
};

// Handles the pending events; when there are none, sleeps until one arrives (a tick, an armed
// socket becoming ready, user input). Returns at once without an application object.
void WaitForEvents();

// Where an exception that an event handler let escape is reported. The application installs
// its error box; until then the message goes to standard error.
using TExceptionReporter = std::function<void(const std::exception& Error)>;
void SetExceptionReporter(TExceptionReporter Reporter);
void ReportException(const std::exception& Error);

} // namespace tarvo

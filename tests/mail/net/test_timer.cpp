/*
 * Checks the messages and class relations of the mail errors, the timer that ticks through the
 * event queue, and the countdown counter that owns such a timer. Real ticks arrive only while the
 * testing thread pumps its queue, so tests that wait for them go through PumpUntil. Most countdown
 * tests call the counter's Tick by hand through TickTimes instead, which makes the count exact and
 * takes no waiting. Only the last test lets real ticks run a counter out.
 */
#include "mail/core/errors.h"
#include "mail/net/socket_binding.h"
#include "mail/net/timer_and_streams.h"
#include "platform/eventqueue.h"

#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <type_traits>

using namespace tarvo;

namespace {

// Pumps the event queue until Done() or the deadline; every pass sleeps until an event comes
// (a timer of its own makes sure one does).
template <class F> bool PumpUntil(F&& Done, std::chrono::milliseconds Limit) {
    // Without this 50 ms timer, a test that expects no ticks could sleep in WaitForEvents long
    // past its deadline.
    QTimer wake;
    wake.start(50);
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    // The deadline is looked at only between waits, so a call can overrun Limit by about one
    // wake-up.
    while (!Done() && std::chrono::steady_clock::now() < deadline)
        WaitForEvents();
    // Asked once more, so a condition met during the last wait counts even when the deadline has
    // passed.
    return Done();
}

// Passes the counter's own timer as the sender, as a real tick would. The queue is not pumped
// here, so the enabled timer adds no ticks of its own.
void TickTimes(TmsTimeCounter& counter, int times) {
    for (int i = 0; i < times; ++i)
        counter.Tick(&counter.Timer());
}

} // namespace

TEST(TimerErrors, FixedMessagesAndNoCommonBase) {
    EXPECT_EQ(EmsTimedOutError().Message(), "Operation timed out");
    EXPECT_EQ(EmsCanceledError().Message(), "Operation has been canceled");
    EXPECT_EQ(EWinsockError("Winsock not loaded").Message(), "Winsock not loaded");
    // A handler for EmsError must not catch the others.
    static_assert(!std::is_base_of_v<EmsError, EmsServerError>);
    static_assert(!std::is_base_of_v<EmsError, EmsTimedOutError>);
    static_assert(!std::is_base_of_v<EmsError, EmsCanceledError>);
    static_assert(!std::is_base_of_v<EmsError, EWinsockError>);
    // A handler for Exception still catches it.
    static_assert(std::is_base_of_v<Exception, EWinsockError>);
}

TEST(Timer, TicksThroughTheEventQueueAndSurvivesAFailingHandler) {
    std::vector<std::string> reported;
    // The reporter refers to the local vector, so it has to be removed before the test returns.
    SetExceptionReporter([&](const std::exception& error) { reported.push_back(error.what()); });
    TmsTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    timer.SetInterval(50); // ticks as a second's do, sooner
    int ticks = 0;
    TmsTimer* sender = nullptr;
    timer.SetOnTimer([&](TmsTimer* Sender) {
        sender = Sender;
        // Only the first tick throws; a second one proves that the exception did not stop the
        // timer.
        if (++ticks == 1)
            throw EmsError("tick failed");
    });
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(sender, &timer);
    EXPECT_EQ(reported, std::vector<std::string>{"tick failed"});
    SetExceptionReporter(nullptr);
}

TEST(Timer, DisabledTimerDoesNotTick) {
    TmsTimer timer;
    int ticks = 0;
    timer.SetInterval(20);
    timer.SetEnabled(false);
    timer.SetOnTimer([&](TmsTimer*) { ++ticks; });
    // 200 ms would hold about ten ticks of 20 ms.
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, std::chrono::milliseconds(200)));
    // Nor one whose interval is 0, enabled or not.
    timer.SetInterval(0);
    timer.SetEnabled(true);
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, std::chrono::milliseconds(200)));
    // Enabled is still true, so a usable interval alone brings the ticks back. This also shows
    // that the handler was in place during both silent waits.
    timer.SetInterval(20);
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }, std::chrono::milliseconds(2000)));
}

// A thread without an event queue cannot deliver ticks.
TEST(Timer, NoEventQueueMeansNotEnoughTimers) {
    std::string timerError, counterError;
    // Starts as true, so the final check passes only if the thread reached its last statement.
    bool enabledAfterFailure = true;
    std::thread([&] {
        TmsTimer timer;
        try {
            // The timer is enabled with a nonzero interval from construction, so the error appears
            // when a handler is set.
            timer.SetOnTimer([](TmsTimer*) {});
        } catch (const EOutOfResources& error) {
            timerError = error.Message();
        }
        TmsTimeCounter counter;
        try {
            counter.Start();
        } catch (const EOutOfResources& error) {
            counterError = error.Message();
        }
        enabledAfterFailure = counter.Timer().Enabled();
    }).join();
    // join() has ended the thread, so its results can be read without a lock.
    EXPECT_EQ(timerError, "Not enough timers");
    EXPECT_EQ(counterError, "Not enough timers");
    EXPECT_FALSE(enabledAfterFailure);
}

TEST(TimeCounter, IsHaltedAfterConstruction) {
    TmsTimeCounter counter;
    EXPECT_EQ(counter.TimeOut(), 60);
    EXPECT_FALSE(counter.Timer().Enabled());
    EXPECT_FALSE(counter.TimedOut());
}

TEST(TimeCounter, RunsOutAtTheTimeOutThTick) {
    TmsTimeCounter counter;
    counter.Start();
    EXPECT_TRUE(counter.Timer().Enabled());
    TickTimes(counter, 59);
    EXPECT_FALSE(counter.TimedOut());
    EXPECT_EQ(counter.Remaining(), 1);
    TickTimes(counter, 1);
    EXPECT_TRUE(counter.TimedOut());
    // It keeps counting until stopped.
    TickTimes(counter, 2);
    // 60 - 59 - 1 - 2 = -2: the count goes below zero.
    EXPECT_EQ(counter.Remaining(), -2);
    EXPECT_TRUE(counter.TimedOut());
}

TEST(TimeCounter, ResetStartsTheCountdownOver) {
    TmsTimeCounter counter;
    counter.Start();
    TickTimes(counter, 59);
    counter.Reset();
    EXPECT_EQ(counter.Remaining(), 60);
    TickTimes(counter, 59);
    EXPECT_FALSE(counter.TimedOut());
    TickTimes(counter, 1);
    EXPECT_TRUE(counter.TimedOut());
    counter.Reset();
    EXPECT_FALSE(counter.TimedOut());
}

TEST(TimeCounter, StartAfterATimeOutRunsTheFullTimeAgain) {
    TmsTimeCounter counter;
    counter.SetTimeOut(3);
    counter.Start();
    TickTimes(counter, 3);
    ASSERT_TRUE(counter.TimedOut());
    // Start reloads the 3 ticks, so the next time-out again needs all of them.
    counter.Start();
    EXPECT_FALSE(counter.TimedOut());
    TickTimes(counter, 2);
    EXPECT_FALSE(counter.TimedOut());
    TickTimes(counter, 1);
    EXPECT_TRUE(counter.TimedOut());
}

TEST(TimeCounter, StopKeepsTheStateAndStartBeginsAfresh) {
    TmsTimeCounter counter;
    counter.SetTimeOut(10);
    counter.Start();
    TickTimes(counter, 4);
    counter.Stop();
    EXPECT_FALSE(counter.Timer().Enabled());
    // 10 - 4 = 6 stays readable after Stop; Start then loads 10 again.
    EXPECT_EQ(counter.Remaining(), 6);
    counter.Start();
    EXPECT_EQ(counter.Remaining(), 10);
}

TEST(TimeCounter, ResetSwitchesAHaltedCounterOn) {
    TmsTimeCounter counter;
    counter.Reset();
    EXPECT_TRUE(counter.Timer().Enabled());
    EXPECT_EQ(counter.Remaining(), 60);
}

TEST(TimeCounter, NewTimeOutTakesEffectAtTheNextReload) {
    TmsTimeCounter counter;
    counter.Start();
    counter.SetTimeOut(5);
    // SetTimeOut leaves the running count alone; the 5 is loaded by Reset.
    EXPECT_EQ(counter.Remaining(), 60);
    counter.Reset();
    EXPECT_EQ(counter.Remaining(), 5);
}

TEST(TimeCounter, TimeOutOfOneOrLessRunsOutAtTheFirstTick) {
    for (const int timeOut : {1, 0, -5}) {
        TmsTimeCounter counter;
        counter.SetTimeOut(timeOut);
        counter.Start();
        TickTimes(counter, 1);
        EXPECT_TRUE(counter.TimedOut()) << timeOut;
    }
}

TEST(TimeCounter, RealTicksRunItOut) {
    TmsTimeCounter counter;
    // Shortens the wait: two ticks take about 100 ms, well inside the limit.
    counter.Timer().SetInterval(50);
    counter.SetTimeOut(2);
    counter.Start();
    EXPECT_TRUE(PumpUntil([&] { return counter.TimedOut(); }, std::chrono::milliseconds(2500)));
    counter.Stop();
}

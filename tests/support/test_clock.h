// A clock for the socket waits that a test drives: its time stands still until Advance moves
// it, and each second advanced ticks the time-out counter of every socket it drives whose
// counter runs, as the real one-second tick would. No real tick comes, so a time-out or a
// deadline happens exactly where the test lets the time pass, and costs no real seconds.
#pragma once

#include "mail/net/socket.h"
#include "mail/net/wait_clock.h"

#include <QObject>
#include <vector>

namespace tarvo::test {

class TTestClock : public TmsWaitClock {
public:
    TTestClock() = default;

    TTimePoint Now() const override { return FNow; }
    uint32_t TickInterval() const override { return 0; }

    // From now on Socket's waits go by this clock, which must outlive those waits.
    void Drive(TmsSocket& Socket);
    // Seconds pass: the time moves on, and each running counter gets one tick per second.
    void Advance(int Seconds);
    // Advance from the event queue, once DelayMs real milliseconds have passed (0: at the
    // next pump), so the time passes inside the wait that pumps it. Dropped with the clock.
    void AdvanceLater(int Seconds, int DelayMs = 0);
    // The seconds advanced so far.
    int Elapsed() const { return FElapsed; }

private:
    TTimePoint FNow{};
    int FElapsed = 0;
    std::vector<TmsSocket*> FSockets;
    QObject FContext; // ends the AdvanceLater calls still pending
};

} // namespace tarvo::test

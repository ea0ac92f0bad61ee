/*
 * Moves a simulated time forward in one-second steps, ticking the running counters of the
 * registered sockets after each step.
 */
#include "test_clock.h"

#include <QTimer>
#include <algorithm>

namespace tarvo::test {

void TTestClock::Drive(TmsSocket& Socket) {
    Socket.SetClock(this);
    // A socket listed twice would be ticked twice a second. The list holds plain pointers and
    // drops none, so a driven socket must outlive later Advance calls.
    if (std::find(FSockets.begin(), FSockets.end(), &Socket) == FSockets.end())
        FSockets.push_back(&Socket);
}

void TTestClock::Advance(int Seconds) {
    for (int second = 0; second < Seconds; ++second) {
        FNow += std::chrono::seconds(1);
        ++FElapsed;
        for (TmsSocket* socket : FSockets) {
            TmsTimeCounter& counter = socket->Counter();
            if (counter.Timer().Enabled())
                counter.Tick(&counter.Timer());
        }
    }
}

void TTestClock::AdvanceLater(int Seconds, int DelayMs) {
    QTimer::singleShot(DelayMs, &FContext, [this, Seconds] { Advance(Seconds); });
}

} // namespace tarvo::test

// The event pump: lets the user interface handle its pending events from inside long work.
#pragma once

#include <cstdint>

namespace tarvo {

// Handles every pending event once, then returns. Does nothing without an application object
// (as in unit tests of the codings).
void ProcessMessages();

// For hot loops (codings, the boundary maker): pumps only when a few milliseconds have passed
// since the last pump, so the interface stays alive and the cost stays out of the throughput.
// Counting calls keeps the clock off the fast path.
class TPumpGate {
public:
    void Poll() {
        if (++FCalls < CallsPerClockCheck)
            return;
        FCalls = 0;
        PollClock();
    }

    // How long a gate lets pass between two pumps.
    static constexpr int64_t IntervalMicroseconds = 5000;

private:
    static constexpr uint32_t CallsPerClockCheck = 64;
    void PollClock();

    uint32_t FCalls = 0;
};

// The gate shared by every hot loop of the process: one clock for all of them.
void ProcessMessagesGated();

} // namespace tarvo

// The event pump: lets the user interface handle its pending events from inside long work.
#pragma once

#include <cstdint>
#include <ctime>

namespace tarvo {

// Handles every pending event once, then returns. Does nothing without an application object
// (as in unit tests of the codings).
void ProcessMessages();

// For hot loops (codings, the boundary maker, the socket's transfers): pumps only when a few
// milliseconds have passed since the last pump, however much or little work each call stands
// for, so the interface stays alive and the cost stays out of the throughput. The clock is
// the kernel's coarse one, a read of memory the kernel keeps current (a few nanoseconds), so
// every call can look at it.
class TPumpGate {
public:
    static void Poll() {
        if (CoarseNowMicroseconds() - FLastPump >= IntervalMicroseconds)
            Pump();
    }

    // How long a gate lets pass between two pumps, by the coarse clock: with its ticks of
    // 1 to 10 ms (the kernel's HZ) a pump follows the last at most a tick and a call later.
    static constexpr int64_t IntervalMicroseconds = 4000;

    static int64_t CoarseNowMicroseconds() {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

private:
    static void Pump();

    // Last time any loop pumped; shared so that nested loops do not pump more often.
    static inline int64_t FLastPump = 0;
};

// The gate shared by every hot loop of the process: one clock for all of them.
inline void ProcessMessagesGated() {
    TPumpGate::Poll();
}

} // namespace tarvo

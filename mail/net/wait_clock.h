// The time the socket waits go by: the now their deadlines are measured against, and the
// length of the time-out counter's tick, one second of the clock. The program's sockets go by
// the system's steady clock and a real second; a test gives a socket a clock it drives itself
// (tests/support/test_clock.h), so a time-out or a deadline needs no real seconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvo {

class TmsWaitClock {
public:
    using TTimePoint = std::chrono::steady_clock::time_point;

    TmsWaitClock() = default;
    virtual ~TmsWaitClock() = default;
    TmsWaitClock(const TmsWaitClock&) = delete;
    TmsWaitClock& operator=(const TmsWaitClock&) = delete;

    virtual TTimePoint Now() const { return std::chrono::steady_clock::now(); }
    // Real milliseconds between two ticks of a time-out counter; 0 when the counter gets only
    // the ticks the clock itself gives it.
    virtual uint32_t TickInterval() const { return 1000; }
};

// The clock of every socket not given another: the system's. It has no state.
TmsWaitClock& SystemWaitClock();

} // namespace tarvo

#include "pump.h"

#include <QCoreApplication>
#include <chrono>

namespace tarvo {

void ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

namespace {
int64_t NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Last time any gate pumped; shared so that nested loops do not pump more often.
int64_t& LastPump() {
    static int64_t last = 0;
    return last;
}
} // namespace

void TPumpGate::PollClock() {
    const int64_t now = NowMicroseconds();
    if (now - LastPump() < IntervalMicroseconds)
        return;
    LastPump() = now;
    ProcessMessages();
}

void ProcessMessagesGated() {
    static TPumpGate gate;
    gate.Poll();
}

} // namespace tarvo

#include "pump.h"

#include <QCoreApplication>
#include <ctime>

namespace tarvo {

void ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

int64_t TPumpGate::CoarseNowMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t& TPumpGate::LastPump() {
    static int64_t last = 0;
    return last;
}

void TPumpGate::Pump() {
    LastPump() = CoarseNowMicroseconds();
    ProcessMessages();
}

void ProcessMessagesGated() {
    static TPumpGate gate;
    gate.Poll();
}

} // namespace tarvo

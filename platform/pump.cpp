/*
 * Runs pending Qt events, stamping the time first so loops inside handlers wait an interval.
 */
#include "pump.h"

#include <QCoreApplication>

namespace tarvo {

void ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

void TPumpGate::Pump() {
    FLastPump = CoarseNowMicroseconds();
    ProcessMessages();
}

} // namespace tarvo

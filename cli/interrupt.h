// Ctrl-C during a send: the signal handler only notes it and writes a byte to a pipe; the
// event queue sees the pipe readable and runs OnInterrupt from an ordinary event, where a
// Cancel is safe.
#pragma once

#include "platform/eventqueue.h"

#include <functional>

namespace tarvo::cli {

class TInterruptWatch {
public:
    // Installs the SIGINT handler for the object's life; the one before it comes back after.
    explicit TInterruptWatch(std::function<void()> OnInterrupt);
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    // A SIGINT came since construction.
    bool Interrupted() const;

private:
    void Drain();

    std::function<void()> FOnInterrupt;
    TSocketWatcher FWatcher;
};

} // namespace tarvo::cli

// The signals that ask a running program to stop (Ctrl-C, a kill, the terminal or the desktop
// session going away): the handler only notes the signal and writes a byte to a pipe; the event
// queue sees the pipe readable and runs OnSignal from an ordinary event, where a Cancel is safe.
#pragma once

#include "eventqueue.h"

#include <functional>

namespace tarvo {

class TSignalWatch {
public:
    // Installs the handler of SIGINT, SIGTERM and SIGHUP for the object's life; the ones before
    // it come back after. One watch exists at a time.
    explicit TSignalWatch(std::function<void()> OnSignal);
    ~TSignalWatch();
    TSignalWatch(const TSignalWatch&) = delete;
    TSignalWatch& operator=(const TSignalWatch&) = delete;

    // The last of those signals that came since construction, or 0.
    int Signal() const;
    // The exit status a shell reports for a program ended by that signal: 128 + its number.
    int ExitStatus() const { return 128 + Signal(); }

private:
    void Drain();

    std::function<void()> FOnSignal;
    TSocketWatcher FWatcher;
};

} // namespace tarvo

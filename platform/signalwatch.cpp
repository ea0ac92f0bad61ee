/*
 * Turns a signal into an ordinary callback by way of a non-blocking pipe. Handler and watch share
 * static state, the pipe ends and the last signal number. The constructor therefore sets both up
 * before it installs the handlers, and the destructor restores the old handlers before it closes
 * the pipe.
 */
#include "signalwatch.h"

#include "exceptions.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tarvo {

namespace {

constexpr int WatchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches only what is static; one watch exists at a time.
volatile std::sig_atomic_t LastSignal = 0;
int PipeEnds[2] = {-1, -1};
struct sigaction Previous[std::size(WatchedSignals)]{};

void OnAnySignal(int Signal) {
    const int saved = errno;
    LastSignal = Signal;
    const char byte = 1;
    // A full pipe may refuse the byte: the unread ones already make it readable.
    [[maybe_unused]] const ssize_t ignored = ::write(PipeEnds[1], &byte, 1);
    // The interrupted code may be about to read errno.
    errno = saved;
}

} // namespace

TSignalWatch::TSignalWatch(std::function<void()> OnSignal) : FOnSignal(std::move(OnSignal)) {
    if (::pipe2(PipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EOutOfResources("Cannot watch for interrupts");
    LastSignal = 0;
    FWatcher.OnReadable = [this] { Drain(); };
    FWatcher.SetDescriptor(PipeEnds[0]);
    FWatcher.SetReadArmed(true);
    struct sigaction action {};
    action.sa_handler = OnAnySignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        ::sigaction(WatchedSignals[i], &action, &Previous[i]);
}

TSignalWatch::~TSignalWatch() {
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        ::sigaction(WatchedSignals[i], &Previous[i], nullptr);
    FWatcher.SetDescriptor(-1);
    for (int& end : PipeEnds) {
        ::close(end);
        end = -1;
    }
}

int TSignalWatch::Signal() const {
    return LastSignal;
}

// Signals that pile up before the queue runs end in one OnSignal call.
void TSignalWatch::Drain() {
    char bytes[64];
    while (::read(PipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (FOnSignal)
        FOnSignal();
}

} // namespace tarvo

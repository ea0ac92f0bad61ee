/*
 * Turns SIGINT into a callback on the event queue by way of a non-blocking pipe. OnSignal sets a
 * flag and writes one byte; the watcher on the read end then runs Drain, which empties the pipe
 * and calls FOnInterrupt.
 */
#include "interrupt.h"

#include "platform/exceptions.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tarvo::cli {

namespace {

// A signal handler reaches only what is static; one watch exists at a time.
volatile std::sig_atomic_t Interrupts = 0;
int PipeEnds[2] = {-1, -1};
struct sigaction Previous {};

void OnSignal(int /*Signal*/) {
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    Interrupts = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(PipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

TInterruptWatch::TInterruptWatch(std::function<void()> OnInterrupt)
    : FOnInterrupt(std::move(OnInterrupt)) {
    // With O_NONBLOCK a full pipe cannot stall the handler, and Drain's loop ends once the pipe is
    // empty.
    if (::pipe2(PipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EOutOfResources("Cannot watch for interrupts");
    Interrupts = 0;
    FWatcher.OnReadable = [this] { Drain(); };
    FWatcher.SetDescriptor(PipeEnds[0]);
    FWatcher.SetReadArmed(true);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &Previous);
}

// The earlier handler returns before the pipe closes, so OnSignal cannot write to a closed
// descriptor.
TInterruptWatch::~TInterruptWatch() {
    ::sigaction(SIGINT, &Previous, nullptr);
    FWatcher.SetDescriptor(-1);
    for (int& end : PipeEnds) {
        ::close(end);
        end = -1;
    }
}

bool TInterruptWatch::Interrupted() const {
    return Interrupts != 0;
}

void TInterruptWatch::Drain() {
    char bytes[64];
    while (::read(PipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (FOnInterrupt)
        FOnInterrupt();
}

} // namespace tarvo::cli

// Work that may block for long (a name lookup) run on a thread of its own, while the calling
// thread goes on waiting in its event loop: the end of the work arrives there as a readable
// descriptor, like any socket, so repaints, ticks and Cancel keep running meanwhile.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace tarvo {

class TBackgroundTask {
public:
    // Starts Work on a detached thread. Work must not touch what the caller may destroy
    // before it ends: it owns what it reads and what it produces.
    explicit TBackgroundTask(std::function<void()> Work);
    // Abandons work still running: its thread runs on to its end by itself and tells no one;
    // the descriptor is closed now.
    ~TBackgroundTask();
    TBackgroundTask(const TBackgroundTask&) = delete;
    TBackgroundTask& operator=(const TBackgroundTask&) = delete;

    // The work has ended; from then on what it produced may be read.
    bool Done() const;
    // Raises what the work let escape, if anything. Only once Done.
    void RethrowError() const;

private:
    struct TShared;
    class TWatch;
    std::shared_ptr<TShared> FShared;
    std::unique_ptr<TWatch> FWatch;
};

} // namespace tarvo

#include "background.h"

#include "eventqueue.h"

#include <cerrno>
#include <mutex>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tarvo {

// What the thread and its starter share. The descriptor is written only under the lock and
// only while the starter still waits, so a closed descriptor (whose number may already name
// another file) is never written to.
struct TBackgroundTask::TShared {
    std::mutex Lock;
    int Signal = -1;
    bool Done = false;
    bool Abandoned = false;
    std::exception_ptr Error;

    void Finish(std::exception_ptr Escaped) {
        const std::lock_guard guard(Lock);
        Error = std::move(Escaped);
        Done = true;
        if (Abandoned)
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(Signal, &one, sizeof one);
    }
};

// The descriptor's readiness, armed for the one signal.
class TBackgroundTask::TWatch {
public:
    explicit TWatch(int Descriptor) {
        FWatcher.OnReadable = [this] { FWatcher.SetReadArmed(false); };
        FWatcher.SetDescriptor(Descriptor);
        FWatcher.SetReadArmed(true);
    }
    ~TWatch() { FWatcher.SetDescriptor(-1); }
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

private:
    TSocketWatcher FWatcher;
};

TBackgroundTask::TBackgroundTask(std::function<void()> Work)
    : FShared(std::make_shared<TShared>()) {
    FShared->Signal = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FShared->Signal < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    try {
        FWatch = std::make_unique<TWatch>(FShared->Signal);
        std::thread([shared = FShared, work = std::move(Work)] {
            std::exception_ptr escaped;
            try {
                work();
            } catch (...) {
                escaped = std::current_exception();
            }
            shared->Finish(std::move(escaped));
        }).detach();
    } catch (...) {
        FWatch.reset();
        ::close(FShared->Signal);
        throw;
    }
}

TBackgroundTask::~TBackgroundTask() {
    FWatch.reset();
    const std::lock_guard guard(FShared->Lock);
    FShared->Abandoned = true;
    ::close(FShared->Signal);
    FShared->Signal = -1;
}

bool TBackgroundTask::Done() const {
    const std::lock_guard guard(FShared->Lock);
    return FShared->Done;
}

void TBackgroundTask::RethrowError() const {
    const std::lock_guard guard(FShared->Lock);
    if (FShared->Error)
        std::rethrow_exception(FShared->Error);
}

} // namespace tarvo

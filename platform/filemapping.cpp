#include "filemapping.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvo {

namespace {

// Reading a mapped page that the file no longer has raises SIGBUS. The handler looks the
// address up in this table; for a mapping of ours it puts zero pages in place of the rest of
// the mapping, notes the loss and lets the read go on. Any other SIGBUS goes to the handler
// that was there before. Plain atomics only: the handler may run at any moment.
struct TMappedRange {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<bool> Truncated{false};
};

constexpr int MaxMappings = 256;
std::array<TMappedRange, MaxMappings> MappedRanges;
struct sigaction PreviousHandler {};
std::uintptr_t PageSize = 4096;

void PassOn(int Signal, siginfo_t* Info, void* Context) {
    if ((PreviousHandler.sa_flags & SA_SIGINFO) != 0 && PreviousHandler.sa_sigaction != nullptr) {
        PreviousHandler.sa_sigaction(Signal, Info, Context);
        return;
    }
    if (PreviousHandler.sa_handler != SIG_DFL && PreviousHandler.sa_handler != SIG_IGN &&
        PreviousHandler.sa_handler != nullptr) {
        PreviousHandler.sa_handler(Signal);
        return;
    }
    // The default action: the fault comes again on return, now without this handler.
    ::signal(Signal, SIG_DFL);
}

void OnBusError(int Signal, siginfo_t* Info, void* Context) {
    const auto address = reinterpret_cast<std::uintptr_t>(Info->si_addr);
    for (TMappedRange& range : MappedRanges) {
        const std::uintptr_t begin = range.Begin.load();
        const std::uintptr_t end = range.End.load();
        if (begin == 0 || address < begin || address >= end)
            continue;
        const std::uintptr_t from = address & ~(PageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED)
            break;
        range.Truncated.store(true);
        return;
    }
    PassOn(Signal, Info, Context);
}

void InstallHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        PageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &PreviousHandler);
    });
}

// A free entry of the table, or -1.
int TakeSlot() {
    for (int i = 0; i < MaxMappings; ++i) {
        std::uintptr_t free = 0;
        // Taken with a placeholder; the range is filled in once the file is mapped.
        if (MappedRanges[static_cast<std::size_t>(i)].Begin.compare_exchange_strong(free, 1))
            return i;
    }
    return -1;
}

} // namespace

std::shared_ptr<const TFileMapping> TFileMapping::Map(int Descriptor, std::size_t Size) {
    if (Size == 0)
        return nullptr;
    InstallHandler();
    const int slot = TakeSlot();
    if (slot < 0)
        return nullptr;
    TMappedRange& range = MappedRanges[static_cast<std::size_t>(slot)];
    void* address = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Descriptor, 0);
    if (address == MAP_FAILED) {
        range.Begin.store(0);
        return nullptr;
    }
    ::madvise(address, Size, MADV_SEQUENTIAL);
    range.Truncated.store(false);
    range.End.store(reinterpret_cast<std::uintptr_t>(address) + Size);
    range.Begin.store(reinterpret_cast<std::uintptr_t>(address));
    return std::shared_ptr<const TFileMapping>(
        new TFileMapping(static_cast<const char*>(address), Size, slot));
}

TFileMapping::~TFileMapping() {
    TMappedRange& range = MappedRanges[static_cast<std::size_t>(FSlot)];
    range.End.store(0);
    ::munmap(const_cast<char*>(FAddress), FSize);
    range.Begin.store(0);
}

bool TFileMapping::Truncated() const {
    return MappedRanges[static_cast<std::size_t>(FSlot)].Truncated.load();
}

} // namespace tarvo

#include "whole_file.h"

#include "streams.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <random>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {

// ---- Hidden names removed when a stop signal ends the process

namespace {

constexpr std::array StopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler reads only these: one path a slot, taken and freed under HiddenLock.
// A parse's attachments hold up to a few hundred files at once; a name past the last slot
// is still removed on every error, only not on a signal.
constexpr std::size_t HiddenSlots = 1024;
std::array<std::atomic<char*>, HiddenSlots> HiddenNames{};
std::atomic<int> HandlersRunning{0};
std::mutex HiddenLock;
std::size_t HiddenCount = 0; // under HiddenLock
std::array<struct sigaction, StopSignals.size()> Previous{};

void OnStopSignal(int Signal, siginfo_t* Info, void* Context) {
    HandlersRunning.fetch_add(1);
    std::size_t index = 0;
    while (StopSignals[index] != Signal)
        ++index;
    const struct sigaction& previous = Previous[index];
    if (previous.sa_handler == SIG_DFL) {
        // The signal ends the process: the hidden files go first.
        const int saved = errno;
        for (std::atomic<char*>& slot : HiddenNames)
            if (const char* name = slot.load())
                ::unlink(name);
        ::signal(Signal, SIG_DFL);
        ::raise(Signal); // delivered once this handler returns
        errno = saved;
    } else if ((previous.sa_flags & SA_SIGINFO) != 0) {
        // Someone else handles it; the process goes on, and its files with it.
        previous.sa_sigaction(Signal, Info, Context);
    } else if (previous.sa_handler != SIG_IGN) {
        previous.sa_handler(Signal);
    }
    HandlersRunning.fetch_sub(1);
}

bool OursAt(int Signal) {
    struct sigaction current {};
    return ::sigaction(Signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0 &&
           current.sa_sigaction == OnStopSignal;
}

// Installed while some hidden name is held; what was there before is called or restored.
void InstallHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnStopSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : StopSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < StopSignals.size(); ++i)
        if (!OursAt(StopSignals[i]))
            ::sigaction(StopSignals[i], &action, &Previous[i]);
}

void RemoveHandler() {
    for (std::size_t i = 0; i < StopSignals.size(); ++i)
        if (OursAt(StopSignals[i]))
            ::sigaction(StopSignals[i], &Previous[i], nullptr);
}

// The stop signals held back from this thread for a scope, so a name is never made without
// being noted nor noted without being made.
class TStopSignalsHeld {
public:
    TStopSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : StopSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &FBefore);
    }
    ~TStopSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }
    TStopSignalsHeld(const TStopSignalsHeld&) = delete;
    TStopSignalsHeld& operator=(const TStopSignalsHeld&) = delete;

private:
    sigset_t FBefore{};
};

// Notes Name for removal on a stop signal; its slot, or -1 when every slot is taken.
int NoteHidden(const std::string& Name) {
    const std::lock_guard lock(HiddenLock);
    for (std::size_t i = 0; i < HiddenSlots; ++i) {
        if (HiddenNames[i].load() != nullptr)
            continue;
        auto copy = std::make_unique<char[]>(Name.size() + 1);
        std::memcpy(copy.get(), Name.c_str(), Name.size() + 1);
        HiddenNames[i].store(copy.release());
        if (HiddenCount++ == 0)
            InstallHandler();
        return static_cast<int>(i);
    }
    return -1;
}

void ForgetHidden(int Slot) {
    if (Slot < 0)
        return;
    const std::lock_guard lock(HiddenLock);
    const std::unique_ptr<char[]> name(
        HiddenNames[static_cast<std::size_t>(Slot)].exchange(nullptr));
    // A handler on another thread may be reading the name.
    while (HandlersRunning.load() != 0)
        ::sched_yield();
    if (--HiddenCount == 0)
        RemoveHandler();
}

// A fresh hidden name in Folder, as Try takes it: up to 100 names, for names that are taken.
template <class TTry>
bool UnderHiddenName(const std::string& Folder, std::string& Name, const TTry& Try) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Name = Folder + "/.tarvo-";
        for (int i = 0; i < 8; ++i)
            Name += Letters[pick(random)];
        if (Try(Name))
            return true;
        if (errno != EEXIST)
            break;
    }
    Name.clear();
    return false;
}

// A seam for tests: behave as on a file system without O_TMPFILE.
bool NamelessFilesOffered() {
    return std::getenv("TARVO_NO_NAMELESS_FILES") == nullptr;
}

std::string DescriptorPath(int Descriptor) {
    return "/proc/self/fd/" + std::to_string(Descriptor);
}

} // namespace

// ---- TWholeFile

TWholeFile::TWholeFile(const std::string& Folder, mode_t Mode, TWholeFileSync Sync)
    : FFolder(Folder), FSync(Sync) {
    if (NamelessFilesOffered()) {
        do {
            FDescriptor = ::open(Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Mode);
        } while (FDescriptor < 0 && errno == EINTR);
        if (FDescriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return;
    }
    OpenHidden(Mode);
}

TWholeFile::~TWholeFile() {
    CloseDescriptor();
    DropHidden();
}

void TWholeFile::OpenHidden(mode_t Mode) {
    const TStopSignalsHeld held;
    UnderHiddenName(FFolder, FHidden, [&](const std::string& Name) {
        FDescriptor =
            ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        return FDescriptor >= 0;
    });
    if (!FHidden.empty())
        FHiddenSlot = NoteHidden(FHidden);
}

bool TWholeFile::Write(std::string_view Bytes) const {
    return WriteToDescriptor(FDescriptor, Bytes.data(), Bytes.size()) == Bytes.size();
}

bool TWholeFile::Synced() {
    if (FSync == TWholeFileSync::Durable && !FSynced)
        FSynced = ::fsync(FDescriptor) == 0;
    return FSync == TWholeFileSync::None || FSynced;
}

bool TWholeFile::LinkTo(const std::string& Path) const {
    if (!FHidden.empty())
        return ::link(FHidden.c_str(), Path.c_str()) == 0;
    return ::linkat(AT_FDCWD, DescriptorPath(FDescriptor).c_str(), AT_FDCWD, Path.c_str(),
                    AT_SYMLINK_FOLLOW) == 0;
}

// linkat cannot replace a name: the file is linked to a fresh hidden one, renamed at once.
bool TWholeFile::LinkHidden() {
    const TStopSignalsHeld held;
    std::string hidden;
    if (!UnderHiddenName(FFolder, hidden, [this](const std::string& Name) { return LinkTo(Name); }))
        return false;
    FHidden = std::move(hidden);
    FHiddenSlot = NoteHidden(FHidden);
    return true;
}

bool TWholeFile::Create(const std::string& Path) {
    return Opened() && Synced() && LinkTo(Path) && Named(Path);
}

bool TWholeFile::Replace(const std::string& Path) {
    if (!Opened() || !TakeOverFrom(Path) || !Synced())
        return false;
    if (FHidden.empty()) {
        if (LinkTo(Path)) // nothing had the name
            return Named(Path);
        if (errno != EEXIST || !LinkHidden())
            return false;
    }
    if (!CloseDescriptor() || ::rename(FHidden.c_str(), Path.c_str()) != 0) {
        const int error = errno;
        DropHidden();
        errno = error;
        return false;
    }
    DropHidden(false);
    return SyncFolder();
}

// The file at Path, if any, is one the user may replace; its mode passes on to this one.
bool TWholeFile::TakeOverFrom(const std::string& Path) const {
    struct stat existing {};
    if (::stat(Path.c_str(), &existing) != 0)
        return errno == ENOENT;
    if (S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    return !S_ISREG(existing.st_mode) || ::fchmod(FDescriptor, existing.st_mode & 07777) == 0;
}

bool TWholeFile::Named(const std::string& Path) {
    if (!CloseDescriptor()) {
        const int error = errno;
        ::unlink(Path.c_str());
        errno = error;
        return false;
    }
    DropHidden();
    return SyncFolder();
}

// Some file systems (NFS) report a failed write only here.
bool TWholeFile::CloseDescriptor() {
    if (FDescriptor < 0)
        return true;
    const bool closed = ::close(FDescriptor) == 0;
    FDescriptor = -1;
    return closed;
}

bool TWholeFile::SyncFolder() const {
    if (FSync != TWholeFileSync::Durable)
        return true;
    const int folder = ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    const int error = errno;
    ::close(folder);
    errno = error;
    return synced;
}

void TWholeFile::DropHidden(bool Remove) {
    if (FHidden.empty())
        return;
    const TStopSignalsHeld held;
    if (Remove)
        ::unlink(FHidden.c_str());
    ForgetHidden(FHiddenSlot);
    FHiddenSlot = -1;
    FHidden.clear();
}

// ---- Paths

std::string ResolvedTarget(const std::string& Name) {
    struct stat link {};
    if (::lstat(Name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return Name;
    char* real = ::realpath(Name.c_str(), nullptr);
    if (real == nullptr)
        return Name;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

std::string FolderOf(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

} // namespace tarvo

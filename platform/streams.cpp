/*
 * Moves bytes between descriptors, files and memory behind one stream interface. The memory stream
 * holds its bytes in one of three ways: its own string, a shared adopted string or a shared file
 * mapping; reads look through a view of whichever is set, and a change first copies shared bytes
 * into its own string. The file stream gathers small writes in a buffer, which must be flushed
 * before the descriptor's position or size is used. Saving writes a new file beside the target and
 * puts it in place on Commit. Deferred input stays unread until its first use, then acts as a
 * memory stream.
 */
#include "streams.h"

#include "exceptions.h"
#include "filemapping.h"
#include "strutils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvo {

// Being an EReadError, it also reaches handlers that know only read errors.
EInputTooLarge::EInputTooLarge(const std::string& Name, int64_t ALimit)
    : EReadError(Name + " makes the message larger than " + ByteSizeText(ALimit) +
                 ", the most it may take in (the setting maxmessage)"),
      FName(Name), FLimit(ALimit) {}

std::string ReadToEnd(int Descriptor) {
    return ReadToEnd(Descriptor, std::string(), -1);
}

// Limit is a hard cap that throws; a negative one, as the short overload passes, means no cap.
std::string ReadToEnd(int Descriptor, const std::string& Name, int64_t Limit) {
    return ReadUpTo(Descriptor, Name, Limit, -1).Bytes;
}

// Limit and Most differ: passing Limit throws, while passing Most ends the read early with Over
// set. The bytes are not trimmed to Most: with Most 100000 and full blocks, the second block
// brings them to 131072, and all of those are returned.
TReadUpTo ReadUpTo(int Descriptor, const std::string& Name, int64_t Limit, int64_t Most) {
    TReadUpTo read;
    std::string& bytes = read.Bytes;
    const auto check = [&](int64_t Size) {
        if (Limit >= 0 && Size > Limit)
            throw EInputTooLarge(Name, Limit);
    };
    struct stat info {};
    // A regular file's size is known beforehand, so one that is too large fails before anything is
    // read. The size is just a hint for the buffer: the loop still runs to the end of the input
    // and checks again, as the file may grow meanwhile.
    if (::fstat(Descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        check(info.st_size);
        bytes.reserve(static_cast<std::size_t>(Most >= 0 ? std::min<int64_t>(info.st_size, Most + 1)
                                                         : info.st_size));
    }
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(Descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EReadError();
        if (count == 0)
            return read;
        // Checked before the bytes go in: the buffer never grows past the limit.
        check(static_cast<int64_t>(bytes.size()) + count);
        bytes.append(block, static_cast<std::size_t>(count));
        if (Most >= 0 && static_cast<int64_t>(bytes.size()) > Most) {
            read.Over = true;
            return read;
        }
    }
}

// Returns how many bytes went out; fewer than Count means failure, and callers must compare. A
// partial write is normal and simply continues from done.
std::size_t WriteToDescriptor(int Descriptor, const char* Bytes, std::size_t Count) {
    std::size_t done = 0;
    while (done < Count) {
        const ssize_t n = ::write(Descriptor, Bytes + done, std::min(Count - done, WritePiece));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of zero also stops the loop, which could otherwise spin without progress.
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// Measured by seeking to the end and back, so it needs a stream that can seek; the position is
// restored.
int64_t TStream::Size() {
    const int64_t pos = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

// All or nothing for the caller: a short Read, whether from the end of the data or an error,
// becomes EReadError. Part of Buffer may be filled by then.
void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError();
}

// A Count of 0 means the whole source from its start, wherever it stood; any other Count copies
// from the current position. 150000 bytes go as pieces of 65536, 65536 and 18928. A source that
// ends early throws, with the earlier pieces already written.
int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    constexpr int64_t chunk = 64 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(std::min(Count, chunk)));
    int64_t copied = 0;
    while (copied < Count) {
        const int64_t n = std::min(Count - copied, chunk);
        Source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        copied += n;
    }
    return copied;
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
    const std::string_view bytes = Bytes();
    // The position may lie beyond the end after a Seek; that reads as the end of the data.
    if (Count <= 0 || FPosition >= bytes.size())
        return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(Count), bytes.size() - FPosition);
    std::memcpy(Buffer, bytes.data() + FPosition, n);
    FPosition += n;
    return static_cast<int64_t>(n);
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0)
        return 0;
    // Own comes first because the bytes may be shared with other streams or be a read-only
    // mapping.
    std::string& data = Own();
    const auto n = static_cast<std::size_t>(Count);
    const char* bytes = static_cast<const char*>(Buffer);
    if (FPosition == data.size()) {
        data.append(bytes, n);
    } else {
        // Writing beyond the end fills the gap with zeros: with 10 bytes and position 15, writing
        // 3 gives 18 bytes, of which 10 to 14 are zero.
        if (FPosition + n > data.size())
            data.resize(FPosition + n);
        std::memcpy(data.data() + FPosition, bytes, n);
    }
    FPosition += n;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t base = 0;
    if (Origin == soCurrent)
        base = static_cast<int64_t>(FPosition);
    else if (Origin == soEnd)
        base = static_cast<int64_t>(Bytes().size());
    // A target before the start is clamped to 0, not refused; one beyond the end is kept, and the
    // size changes only on a write.
    FPosition = static_cast<std::size_t>(std::max<int64_t>(0, base + Offset));
    return static_cast<int64_t>(FPosition);
}

void TMemoryStream::SetSize(int64_t NewSize) {
    std::string& data = Own();
    data.resize(static_cast<std::size_t>(std::max<int64_t>(0, NewSize)));
    FPosition = std::min(FPosition, data.size());
}

// The view lasts only until the content is next changed or cleared. At most one of FMapped and
// FAdopted is set, and FData is in use when neither is.
std::string_view TMemoryStream::Bytes() const {
    if (FMapped)
        return FMapped->Bytes();
    return FAdopted ? std::string_view(*FAdopted) : std::string_view(FData);
}

// The answer goes with the mapping, so ask before a change: Own replaces the mapping with a copy.
bool TMemoryStream::Truncated() const {
    return FMapped && FMapped->Truncated();
}

void TMemoryStream::Clear() {
    FAdopted.reset();
    FMapped.reset();
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

// Makes the bytes this stream's own and changeable. The copy is complete before the shared holders
// are dropped, since the view points into them and this stream may be the last to hold them. The
// position stays.
std::string& TMemoryStream::Own() {
    if (Shared()) {
        const std::string_view shared = Bytes();
        std::string copy;
        copy.reserve(shared.size());
        copy.assign(shared);
        FAdopted.reset();
        FMapped.reset();
        FData = std::move(copy);
        AdviseLargePages();
    }
    return FData;
}

void TMemoryStream::Reserve(int64_t Capacity) {
    Own().reserve(static_cast<std::size_t>(Capacity));
    AdviseLargePages();
}

// Leaves the stream empty and at position 0. Shared bytes are copied by Own first; owned ones are
// moved out.
std::string TMemoryStream::TakeBytes() {
    std::string bytes = std::move(Own());
    Clear();
    return bytes;
}

void TMemoryStream::Adopt(std::string Bytes) {
    Clear();
    FAdopted = std::make_shared<const std::string>(std::move(Bytes));
}

// A buffer of many megabytes is filled page by page: large pages spare most of the faults.
void TMemoryStream::AdviseLargePages() {
    constexpr std::size_t large = 2 << 20;
    // With at least 4 MiB, an aligned 2 MiB block fits wherever the buffer starts.
    if (FData.capacity() < 2 * large)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(FData.data());
    // Start rounds up and end rounds down, so the advice covers whole large pages inside the
    // buffer. A 5 MiB buffer starting 1 MiB past a boundary is advised from 2 MiB to 6 MiB.
    const std::uintptr_t first = (begin + large - 1) & ~(large - 1);
    const std::uintptr_t last = (begin + FData.capacity()) & ~(large - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    // Shared bytes are never changed in place, so another stream can hold the same ones without a
    // copy. Loading a shared stream from itself just rewinds it.
    if (const auto* memory = dynamic_cast<const TMemoryStream*>(&Stream);
        memory != nullptr && memory->Shared()) {
        if (memory != this) {
            Clear();
            FAdopted = memory->FAdopted;
            FMapped = memory->FMapped;
        }
        FPosition = 0;
        return;
    }
    // The whole source is loaded, whatever its position was.
    Stream.SetPosition(0);
    const int64_t size = Stream.Size();
    if (&Stream != this) {
        FAdopted.reset(); // replaced, not copied
        FMapped.reset();
    }
    // Reserve must come before resize: resize touches the pages by zeroing them, and the
    // large-page advice has to be given before that.
    Reserve(size);
    FData.resize(static_cast<std::size_t>(size));
    FPosition = 0;
    if (size > 0)
        Stream.ReadBuffer(FData.data(), size);
}

void TMemoryStream::LoadFromFile(const std::string& FileName, int64_t Limit) {
    TFileStream file(FileName, fmOpenRead);
    // A pipe or terminal has no size to trust or map, so it is read to its end, with the limit
    // checked on the way.
    if (!file.Regular())
        return Adopt(ReadToEnd(file.Handle(), FileName, Limit));
    const int64_t size = file.Size();
    if (Limit >= 0 && size > Limit)
        throw EInputTooLarge(FileName, Limit);
    if (size >= MapThreshold) {
        // Map gives null when its table is full or the system refuses; the file is then copied
        // like a small one. The old content is cleared only once the mapping exists, and the
        // mapping outlives the descriptor that closes with file.
        if (auto mapped = TFileMapping::Map(file.Handle(), static_cast<std::size_t>(size))) {
            Clear();
            FMapped = std::move(mapped);
            return;
        }
    }
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
    TFileStream file(FileName, fmCreate);
    file.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
    file.Flush();
}

// ---- TFileStream

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
    int flags = O_CLOEXEC;
    switch (Mode) {
    case fmCreate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    case fmOpenRead:
        flags |= O_RDONLY;
        break;
    case fmOpenWrite:
        flags |= O_WRONLY;
        break;
    case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
    }
    do {
        FHandle = ::open(FileName.c_str(), flags, 0666);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0) {
        if (Mode == fmCreate)
            throw EFCreateError(FileName);
        throw EFOpenError(FileName);
    }
    struct stat info {};
    // Linux opens a directory for reading without complaint, and only later reads fail, so it is
    // refused here. The descriptor is closed by hand because no destructor runs for an object
    // whose constructor throws.
    if (Mode != fmCreate && ::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EFOpenError(FileName);
    }
}

// Takes the descriptor over: the destructor closes it unless Release is called first.
TFileStream::TFileStream(int Descriptor, std::string FileName)
    : FHandle(Descriptor), FFileName(std::move(FileName)) {}

TFileStream::~TFileStream() {
    try {
        Flush();
    } catch (const Exception&) {
        // A destructor cannot report; callers that care call Flush first.
    }
    CloseHandle();
}

void TFileStream::CloseHandle() {
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

// Gives up the descriptor without closing it and drops unwritten bytes, so the destructor's Flush
// and CloseHandle then do nothing.
void TFileStream::Release() {
    FPending.clear();
    FHandle = -1;
}

void TFileStream::WriteThrough(const char* Bytes, std::size_t Count) {
    if (WriteToDescriptor(FHandle, Bytes, Count) != Count)
        throw EWriteError();
}

void TFileStream::Flush() {
    const std::size_t done = WriteToDescriptor(FHandle, FPending.data(), FPending.size());
    if (done != FPending.size()) {
        // What was written leaves the buffer, so another Flush goes on after it instead of writing
        // it twice.
        FPending.erase(0, done);
        throw EWriteError();
    }
    FPending.clear();
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
    // Buffered writes must reach the file first, or the read would start at the wrong offset and
    // miss them.
    Flush();
    int64_t total = 0;
    char* out = static_cast<char*>(Buffer);
    while (total < Count) {
        const ssize_t n = ::read(FHandle, out + total, static_cast<std::size_t>(Count - total));
        if (n < 0 && errno == EINTR)
            continue;
        // An error ends the loop like the end of the file; ReadBuffer turns the short count into
        // EReadError.
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0)
        return 0;
    const auto n = static_cast<std::size_t>(Count);
    // Flushing first keeps the bytes in order when the large buffer then bypasses FPending. A
    // smaller one starts filling the emptied buffer.
    if (FPending.size() + n > WriteBufferSize) {
        Flush();
        // A large buffer goes to the file where it stands, never copied.
        if (n >= WriteBufferSize) {
            WriteThrough(static_cast<const char*>(Buffer), n);
            return Count;
        }
    }
    FPending.append(static_cast<const char*>(Buffer), n);
    return Count;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    // With the descriptor at 4096 and 100 bytes buffered, the answer is 4196.
    if (Origin == soCurrent && Offset == 0 && !FPending.empty()) {
        // Position query without a flush: the file's offset plus what is buffered.
        const off_t base = ::lseek(FHandle, 0, SEEK_CUR);
        return static_cast<int64_t>(base) + static_cast<int64_t>(FPending.size());
    }
    Flush();
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

bool TFileStream::Regular() const {
    struct stat info {};
    return ::fstat(FHandle, &info) == 0 && S_ISREG(info.st_mode);
}

// Flushes so that buffered bytes count; a failed fstat gives 0.
int64_t TFileStream::Size() {
    Flush();
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_size);
}

// The position does not move, even when the file becomes shorter than it.
void TFileStream::SetSize(int64_t NewSize) {
    Flush();
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EWriteError();
}

// ---- TSaveFileStream

TSaveFileStream::TSaveFileStream(const std::string& FileName, TWholeFileSync Sync)
    : TSaveFileStream(CreateBeside(ResolvedTarget(FileName), Sync)) {}

// The base is built before the members, so it reads the descriptor and copies the name before both
// are moved from New.
TSaveFileStream::TSaveFileStream(TNewFile New)
    : TFileStream(New.File->Descriptor(), New.Target), FTargetName(std::move(New.Target)),
      FFile(std::move(New.File)) {}

// The new file goes with FFile unless it was named.
TSaveFileStream::~TSaveFileStream() {
    // FFile is destroyed before the base destructor runs, so the base must have let go of the
    // descriptor by then. Bytes still buffered without a Commit are dropped here.
    Release();
}

TSaveFileStream::TNewFile TSaveFileStream::CreateBeside(const std::string& Target,
                                                        TWholeFileSync Sync) {
    // The new file is made in the target's own folder because a rename works only within one file
    // system.
    auto file = std::make_unique<TWholeFile>(FolderOf(Target), 0666, Sync);
    if (!file->Opened())
        throw EFCreateError(Target);
    return TNewFile{Target, std::move(file)};
}

void TSaveFileStream::Commit() {
    // Flush must precede Release, which discards the buffer. If it throws, the target has not been
    // touched.
    Flush();
    Release();
    // Not synced to the disk unless asked for, as other tools that write files do not: a
    // reader sees the old file or the whole new one, and file systems write the data of a
    // file renamed over another before the rename (ext4, XFS, btrfs). A sync costs a disk
    // round trip per file.
    if (!FFile->Replace(FTargetName))
        throw EFCreateError(FTargetName);
}

void WriteWholeFile(const std::string& FileName, std::string_view Bytes, TWholeFileSync Sync) {
    try {
        TSaveFileStream file(FileName, Sync);
        file.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        file.Commit();
    } catch (const Exception&) {
        // A failed write also surfaces as EFCreateError, the one type SaveLines catches to report
        // a settings file it cannot write.
        throw EFCreateError(FileName);
    }
}

// ---- TDeferredInputStream

TDeferredInputStream::TDeferredInputStream(int Descriptor, std::string Name, int64_t Limit)
    : FDescriptor(Descriptor), FName(std::move(Name)), FLimit(Limit) {}

// The descriptor and name are read through FFile after File was moved into it, so FFile must stay
// declared before them.
TDeferredInputStream::TDeferredInputStream(std::unique_ptr<TFileStream> File, int64_t Limit)
    : FFile(std::move(File)), FDescriptor(FFile->Handle()), FName(FFile->FileName()),
      FLimit(Limit) {}

// The first call settles how much is taken: later ones return at once, even with -1. FOver tells
// that more than Most bytes came in.
void TDeferredInputStream::ReadWithin(int64_t Most) {
    if (FRead)
        return;
    FRead = true;
    TReadUpTo read = ReadUpTo(FDescriptor, FName, FLimit, Most);
    FOver = read.Over;
    Adopt(std::move(read.Bytes));
}

// Any ordinary use asks for the whole input with -1, unless a read has already taken place.
int64_t TDeferredInputStream::Read(void* Buffer, int64_t Count) {
    ReadWithin(-1);
    return TMemoryStream::Read(Buffer, Count);
}

int64_t TDeferredInputStream::Write(const void* Buffer, int64_t Count) {
    // The input is read even before a write, since the write overwrites or extends those bytes.
    ReadWithin(-1);
    return TMemoryStream::Write(Buffer, Count);
}

// Even a mere position query sets off the read, which can block on a pipe and throw
// EInputTooLarge.
int64_t TDeferredInputStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    ReadWithin(-1);
    return TMemoryStream::Seek(Offset, Origin);
}

int64_t TDeferredInputStream::Size() {
    ReadWithin(-1);
    return TMemoryStream::Size();
}

void TDeferredInputStream::SetSize(int64_t NewSize) {
    // Reading after the resize would replace the resized content, as Adopt clears what is there.
    ReadWithin(-1);
    TMemoryStream::SetSize(NewSize);
}

} // namespace tarvo

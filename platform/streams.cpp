#include "streams.h"

#include "exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvo {

int64_t TStream::Size() {
    const int64_t pos = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError();
}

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
    if (Count <= 0 || FPosition >= FData.size())
        return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(Count), FData.size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, n);
    FPosition += n;
    return static_cast<int64_t>(n);
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0)
        return 0;
    const auto n = static_cast<std::size_t>(Count);
    const char* bytes = static_cast<const char*>(Buffer);
    if (FPosition == FData.size()) {
        FData.append(bytes, n);
    } else {
        if (FPosition + n > FData.size())
            FData.resize(FPosition + n);
        std::memcpy(FData.data() + FPosition, bytes, n);
    }
    FPosition += n;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t base = 0;
    if (Origin == soCurrent)
        base = static_cast<int64_t>(FPosition);
    else if (Origin == soEnd)
        base = static_cast<int64_t>(FData.size());
    FPosition = static_cast<std::size_t>(std::max<int64_t>(0, base + Offset));
    return static_cast<int64_t>(FPosition);
}

void TMemoryStream::SetSize(int64_t NewSize) {
    FData.resize(static_cast<std::size_t>(std::max<int64_t>(0, NewSize)));
    FPosition = std::min(FPosition, FData.size());
}

void TMemoryStream::Clear() {
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::Reserve(int64_t Capacity) {
    FData.reserve(static_cast<std::size_t>(Capacity));
    AdviseLargePages();
}

// A buffer of many megabytes is filled page by page: large pages spare most of the faults.
void TMemoryStream::AdviseLargePages() {
    constexpr std::size_t large = 2 << 20;
    if (FData.capacity() < 2 * large)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(FData.data());
    const std::uintptr_t first = (begin + large - 1) & ~(large - 1);
    const std::uintptr_t last = (begin + FData.capacity()) & ~(large - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    Stream.SetPosition(0);
    const int64_t size = Stream.Size();
    Reserve(size);
    FData.resize(static_cast<std::size_t>(size));
    FPosition = 0;
    if (size > 0)
        Stream.ReadBuffer(FData.data(), size);
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
    TFileStream file(FileName, fmOpenRead);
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
    if (Mode != fmCreate && ::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EFOpenError(FileName);
    }
}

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

void TFileStream::Flush() {
    std::size_t done = 0;
    while (done < FPending.size()) {
        const ssize_t n = ::write(FHandle, FPending.data() + done, FPending.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            FPending.erase(0, done);
            throw EWriteError();
        }
        done += static_cast<std::size_t>(n);
    }
    FPending.clear();
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
    Flush();
    int64_t total = 0;
    char* out = static_cast<char*>(Buffer);
    while (total < Count) {
        const ssize_t n = ::read(FHandle, out + total, static_cast<std::size_t>(Count - total));
        if (n < 0 && errno == EINTR)
            continue;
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
    if (FPending.size() + n > WriteBufferSize) {
        Flush();
        if (n >= WriteBufferSize) {
            FPending.assign(static_cast<const char*>(Buffer), n);
            Flush();
            return Count;
        }
    }
    FPending.append(static_cast<const char*>(Buffer), n);
    return Count;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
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

int64_t TFileStream::Size() {
    Flush();
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_size);
}

void TFileStream::SetSize(int64_t NewSize) {
    Flush();
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EWriteError();
}

} // namespace tarvo

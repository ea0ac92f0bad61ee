// Byte streams: the abstract stream, a memory stream and a file stream.
#pragma once

#include "whole_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvo {

// Writes Count bytes to the descriptor, retrying short and interrupted writes; returns how many
// it took before a failure. Hands the kernel at most WritePiece bytes a call: writes of 4 MiB
// and more into the page cache cost several times as much per byte.
std::size_t WriteToDescriptor(int Descriptor, const char* Bytes, std::size_t Count);
// Every byte the descriptor gives until its end, whatever it is (a file, a pipe, a terminal);
// EReadError when a read fails.
std::string ReadToEnd(int Descriptor);
// The same, but EInputTooLarge naming Name once the descriptor gives more than Limit bytes,
// which are all it reads.
std::string ReadToEnd(int Descriptor, const std::string& Name, int64_t Limit);
// ReadToEnd that also stops, without an error, once it holds more than Most bytes (when Most
// is not negative): Over then says the descriptor had more.
struct TReadUpTo {
    std::string Bytes;
    bool Over = false;
};
TReadUpTo ReadUpTo(int Descriptor, const std::string& Name, int64_t Limit, int64_t Most);
inline constexpr std::size_t WritePiece = 1024 * 1024;

class TFileMapping;

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Reads or writes up to Count bytes at the position and returns how many were moved.
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    // Moves the position and returns the new one.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }

    // Exactly Count bytes or EReadError / EWriteError.
    void ReadBuffer(void* Buffer, int64_t Count);
    void WriteBuffer(const void* Buffer, int64_t Count);
    void WriteString(std::string_view Text) {
        WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    }

    // Copies Count bytes of Source from its position; a Count of 0 copies all of Source from
    // its beginning. Returns the number of bytes copied.
    int64_t CopyFrom(TStream& Source, int64_t Count);
};

// A stream held in memory. Its bytes may be shared, read-only, with other memory streams (see
// Adopt): the first change makes a copy of its own, so no stream ever sees another's writes.
class TMemoryStream : public TStream {
public:
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(Bytes().size()); }
    void SetSize(int64_t NewSize) override;

    void Clear();
    const char* Memory() const { return Bytes().data(); }
    // For writing in place: shared bytes are copied first.
    char* Memory() { return Own().data(); }
    std::string_view Bytes() const;
    // Reserves room for a known final size, so that appending never reallocates.
    void Reserve(int64_t Capacity);
    // The bytes taken out, without a copy unless they are shared; the stream is left empty.
    std::string TakeBytes();

    // Replaces the content by Bytes, taken over without a copy, at position 0. Memory streams
    // that load from this one share the bytes instead of copying them.
    void Adopt(std::string Bytes);
    // Replaces the content by all of Stream (from its beginning) or by a file's bytes. A large
    // file is mapped rather than read, and shared like adopted bytes. A file, pipe or device of
    // more than Limit bytes (when Limit is not negative) raises EInputTooLarge, read no further.
    void LoadFromStream(TStream& Stream);
    void LoadFromFile(const std::string& FileName, int64_t Limit = -1);
    void SaveToFile(const std::string& FileName);

    // The file mapped by LoadFromFile was cut shorter while mapped: the bytes it lost read as
    // zeros, so the content is no longer the file's.
    bool Truncated() const;

private:
    static constexpr int64_t MapThreshold = 64 * 1024;

    bool Shared() const { return FAdopted || FMapped; }
    // The bytes of this stream alone, ready to change.
    std::string& Own();
    void AdviseLargePages();

    std::string FData; // the bytes, unless they are shared
    std::shared_ptr<const std::string> FAdopted;
    std::shared_ptr<const TFileMapping> FMapped;
    std::size_t FPosition = 0;
};

enum TFileMode : uint8_t { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// A stream over a file. Writes are buffered; every read, seek and size query sees them.
class TFileStream : public TStream {
public:
    // fmCreate creates or truncates the file (EFCreateError "Cannot create file %s");
    // the open modes raise EFOpenError "Cannot open file %s".
    TFileStream(const std::string& FileName, TFileMode Mode);
    ~TFileStream() override;

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override;
    void SetSize(int64_t NewSize) override;
    // A regular file: its size is its length, and it reads again from any position. A pipe or
    // a device (a FIFO, /dev/stdin) is not: it is read once, to its end.
    bool Regular() const;

    // Writes out the buffered bytes; raises EWriteError when the file takes fewer.
    void Flush();
    const std::string& FileName() const { return FFileName; }
    int Handle() const { return FHandle; }

protected:
    // Works on an open descriptor (for files made elsewhere, such as temporary files); it is
    // closed with the stream unless Released first.
    TFileStream(int Descriptor, std::string FileName);
    // Lets go of the descriptor without closing it, dropping what is still buffered.
    void Release();

private:
    static constexpr std::size_t WriteBufferSize = 64 * 1024;

    void WriteThrough(const char* Bytes, std::size_t Count);
    void CloseHandle();

    int FHandle = -1;
    std::string FFileName;
    std::string FPending; // bytes written but not yet handed to the file
};

// A file written whole or not at all: the bytes go into a new file beside FileName (a
// TWholeFile), which takes FileName's place on Commit. Without Commit (an error, an exception,
// a stop signal) the new file goes and a file already called FileName stays as it was.
class TSaveFileStream : public TFileStream {
public:
    // Made with the mode a new file gets, or with that of the file it is to replace; a link is
    // followed to the file it names. EFCreateError "Cannot create file %s" for FileName.
    explicit TSaveFileStream(const std::string& FileName,
                             TWholeFileSync Sync = TWholeFileSync::None);
    ~TSaveFileStream() override;

    // Writes out what is buffered and puts the file in place: EWriteError when the bytes
    // cannot all be written, EFCreateError when the file cannot take the name.
    void Commit();
    const std::string& TargetName() const { return FTargetName; }

private:
    struct TNewFile {
        std::string Target;
        std::unique_ptr<TWholeFile> File;
    };
    explicit TSaveFileStream(TNewFile New);
    static TNewFile CreateBeside(const std::string& Target, TWholeFileSync Sync);

    std::string FTargetName;
    std::unique_ptr<TWholeFile> FFile;
};

// Replaces FileName with Bytes as TSaveFileStream does; EFCreateError "Cannot create file %s"
// for any failure.
void WriteWholeFile(const std::string& FileName, std::string_view Bytes,
                    TWholeFileSync Sync = TWholeFileSync::None);

// The text of a pipe (standard input, say), read only when it is first looked at: a limit
// known only by then (a server's SIZE) bounds the reading as well as Limit does.
class TDeferredInputStream : public TMemoryStream {
public:
    // Reads Descriptor, which stays the caller's, up to Limit bytes (EInputTooLarge naming
    // Name past them; none when negative).
    TDeferredInputStream(int Descriptor, std::string Name, int64_t Limit);
    // The same for an open file, which the stream keeps.
    TDeferredInputStream(std::unique_ptr<TFileStream> File, int64_t Limit);

    // Reads the text now, no more than Most bytes of it when Most is not negative: past them
    // the reading stops and Over says so. Only the first read counts.
    void ReadWithin(int64_t Most);
    bool Over() const { return FOver; }

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override;
    void SetSize(int64_t NewSize) override;

private:
    std::unique_ptr<TFileStream> FFile;
    int FDescriptor;
    std::string FName;
    int64_t FLimit;
    bool FRead = false;
    bool FOver = false;
};

} // namespace tarvo

/*
 * Moves bytes between the program and its standard streams or named files. Everything written to a
 * standard stream goes through WriteDescriptor; WriteError ignores its result, while
 * WriteStandardOutput raises on false. WriteOutput gives its callback a stream either way: one
 * that forwards to WriteStandardOutput for "-", or a save file that counts only once committed.
 */
#include "console.h"

#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace tarvo::cli {

namespace {

// Standard output as a stream that only writes, in order: a seek moves nothing and tells how
// many bytes went out.
class TStandardOutputStream : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* Buffer, int64_t Count) override {
        if (Count <= 0)
            return 0;
        WriteStandardOutput(
            std::string_view(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count)));
        // Reached only when all Count bytes went out, since WriteStandardOutput raises otherwise;
        // Seek therefore reports true progress.
        FWritten += Count;
        return Count;
    }
    int64_t Seek(int64_t, TSeekOrigin) override { return FWritten; }
    void SetSize(int64_t) override { throw EWriteError(); }

private:
    int64_t FWritten = 0;
};

} // namespace

bool WriteDescriptor(int Descriptor, std::string_view Bytes) {
    return WriteToDescriptor(Descriptor, Bytes.data(), Bytes.size()) == Bytes.size();
}

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

std::string ReadInput(const std::string& FileName, int64_t Limit) {
    if (FileName == StandardStream)
        return ReadToEnd(STDIN_FILENO, "Standard input", Limit);
    const TFileStream file(FileName, fmOpenRead);
    return ReadToEnd(file.Handle(), FileName, Limit);
}

void WriteOutput(const std::string& FileName, const std::function<void(TStream&)>& Write) {
    if (FileName == StandardStream) {
        TStandardOutputStream output;
        Write(output);
        return;
    }
    TSaveFileStream file(FileName);
    Write(file);
    // Must stay last: when Write raises, Commit is skipped and the named file is not replaced.
    file.Commit();
}

std::string Printable(std::string_view Text) {
    std::string shown(Text);
    MakePrintable(shown, 0);
    return shown;
}

void MakePrintable(std::string& Text, std::size_t From) {
    for (std::size_t i = From; i < Text.size(); ++i) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from becoming negative where char
        // is signed.
        if (IsControlCharacter(static_cast<unsigned char>(Text[i])) && Text[i] != '\t')
            Text[i] = '?';
    }
}

void WriteError(std::string_view Text) {
    WriteDescriptor(STDERR_FILENO, Text); // nowhere left to report a failure
}

EStandardOutputError::EStandardOutputError(int SystemError)
    : EWriteError(
          "Cannot write to standard output" +
          (SystemError != 0 ? ": " + std::system_category().message(SystemError) : std::string())),
      FSystemError(SystemError) {}

void WriteStandardOutput(std::string_view Text) {
    // Cleared first, so that a write that stops short without an error reports 0 and not the errno
    // of some earlier call.
    errno = 0;
    if (!WriteDescriptor(STDOUT_FILENO, Text))
        throw EStandardOutputError(errno);
}

} // namespace tarvo::cli

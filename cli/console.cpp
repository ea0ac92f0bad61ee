#include "console.h"

#include "platform/exceptions.h"
#include "platform/streams.h"

#include <cerrno>
#include <unistd.h>

namespace tarvo::cli {

namespace {

std::string ReadAll(int Descriptor) {
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(Descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EReadError();
        if (count == 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(count));
    }
}

} // namespace

bool WriteDescriptor(int Descriptor, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t written = ::write(Descriptor, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        Bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

std::string ReadInput(const std::string& FileName) {
    if (FileName == StandardStream)
        return ReadAll(STDIN_FILENO);
    TFileStream file(FileName, fmOpenRead);
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

void WriteOutput(const std::string& FileName, std::string_view Bytes) {
    if (FileName == StandardStream) {
        WriteStandardOutput(Bytes);
        return;
    }
    TFileStream file(FileName, fmCreate);
    file.WriteString(Bytes);
    file.Flush();
}

std::string Printable(std::string_view Text) {
    std::string shown(Text);
    for (char& c : shown) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 32 && c != '\t') || code == 127)
            c = '?';
    }
    return shown;
}

void WriteError(std::string_view Text) {
    WriteDescriptor(STDERR_FILENO, Text); // nowhere left to report a failure
}

void WriteStandardOutput(std::string_view Text) {
    if (!WriteDescriptor(STDOUT_FILENO, Text))
        throw EWriteError();
}

} // namespace tarvo::cli

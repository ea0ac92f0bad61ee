#include "attachment_files.h"

#include "console.h"
#include "platform/exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvo::cli {

namespace {

constexpr std::size_t MaxNameBytes = 200; // room for a suffix within the system's 255
constexpr int MaxSuffix = 9999;

bool IsControl(unsigned char Byte) {
    return Byte < 32 || Byte == 127;
}

// Cuts Text to at most Limit bytes without splitting a UTF-8 character.
std::string_view CutAt(std::string_view Text, std::size_t Limit) {
    if (Text.size() <= Limit)
        return Text;
    std::size_t end = Limit;
    while (end > 0 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80)
        --end;
    return Text.substr(0, end);
}

// "name.ext" with "-N" before the extension; a name without one gets it at the end.
std::string Numbered(const std::string& Name, int Number) {
    const std::size_t dot = Name.rfind('.');
    const std::size_t split = dot == std::string::npos || dot == 0 ? Name.size() : dot;
    return Name.substr(0, split) + "-" + std::to_string(Number) + Name.substr(split);
}

// -1 with errno EEXIST when Path is taken, by anything (a link included).
int CreateExclusive(const std::string& Path) {
    return ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}

void WriteAndClose(int Descriptor, std::string_view Bytes, const std::string& Path) {
    const bool written = WriteDescriptor(Descriptor, Bytes);
    if (::close(Descriptor) != 0 || !written)
        throw EWriteError("Stream write error: " + Path);
}

} // namespace

std::string SafeFileName(std::string_view Name) {
    const std::size_t separator = Name.find_last_of("/\\");
    if (separator != std::string_view::npos)
        Name.remove_prefix(separator + 1);
    std::string safe;
    for (char c : Name) {
        if (!IsControl(static_cast<unsigned char>(c)))
            safe += c;
    }
    const std::size_t start = safe.find_first_not_of(".- ");
    safe = start == std::string::npos ? std::string() : safe.substr(start);
    safe = std::string(CutAt(safe, MaxNameBytes));
    return safe.empty() ? "attachment" : safe;
}

std::string WriteNewFile(const std::string& Folder, std::string_view Name, std::string_view Bytes) {
    const std::string safe = SafeFileName(Name);
    for (int number = 0; number <= MaxSuffix; ++number) {
        const std::string path = Folder + "/" + (number == 0 ? safe : Numbered(safe, number));
        const int descriptor = CreateExclusive(path);
        if (descriptor >= 0) {
            WriteAndClose(descriptor, Bytes, path);
            return path;
        }
        if (errno != EEXIST)
            throw EFCreateError(path);
    }
    throw EFCreateError(Folder + "/" + safe);
}

} // namespace tarvo::cli

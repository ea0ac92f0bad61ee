#include "attachment_files.h"

#include "console.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::cli {

namespace {

constexpr std::size_t MaxNameBytes = 200; // room for a suffix within the system's 255

// "name.ext" with "-N" before the extension; a name without one gets it at the end.
std::string Numbered(const std::string& Name, int Number) {
    const std::size_t dot = Name.rfind('.');
    const std::size_t split = dot == std::string::npos || dot == 0 ? Name.size() : dot;
    return Name.substr(0, split) + "-" + std::to_string(Number) + Name.substr(split);
}

// An open file in Folder that has no name yet; its bytes go in before it gets one.
class TNamelessFile {
public:
    explicit TNamelessFile(const std::string& Folder) {
        FDescriptor = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (FDescriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return;
        // A file system without nameless files: a hidden name until the real one is given.
        std::string pattern = Folder + "/.tarvo-XXXXXX";
        FDescriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (FDescriptor >= 0) {
            ::fchmod(FDescriptor, 0644);
            FStandIn = pattern;
        }
    }
    ~TNamelessFile() {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
        if (!FStandIn.empty())
            ::unlink(FStandIn.c_str());
    }
    TNamelessFile(const TNamelessFile&) = delete;
    TNamelessFile& operator=(const TNamelessFile&) = delete;

    bool Opened() const { return FDescriptor >= 0; }

    // All of Bytes; not synced, as TSaveFileStream says why.
    bool Fill(std::string_view Bytes) const { return WriteDescriptor(FDescriptor, Bytes); }

    // Gives the file the name Path unless something has it (false, errno EEXIST).
    bool Name(const std::string& Path) {
        const bool linked =
            FStandIn.empty()
                ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(FDescriptor)).c_str(),
                           AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) == 0
                : ::link(FStandIn.c_str(), Path.c_str()) == 0;
        return linked;
    }

private:
    int FDescriptor = -1;
    std::string FStandIn;
};

} // namespace

std::string SafeFileName(std::string_view Name) {
    const std::size_t separator = Name.find_last_of("/\\");
    if (separator != std::string_view::npos)
        Name.remove_prefix(separator + 1);
    std::string safe;
    for (char c : Name) {
        if (!IsControlCharacter(static_cast<unsigned char>(c)))
            safe += c;
    }
    const std::size_t start = safe.find_first_not_of(".- ");
    safe = start == std::string::npos ? std::string() : safe.substr(start);
    safe = std::string(CutUTF8(safe, MaxNameBytes));
    return safe.empty() ? "attachment" : safe;
}

std::string TAttachmentFolder::Write(std::string_view Name, std::string_view Bytes) {
    const std::string safe = SafeFileName(Name);
    TNamelessFile file(FFolder);
    if (!file.Opened())
        throw EFCreateError(FFolder + "/" + safe);
    if (!file.Fill(Bytes))
        throw EWriteError("Stream write error: " + FFolder + "/" + safe);
    for (int& number = FNextNumber[safe];; ++number) {
        const std::string path = FFolder + "/" + (number == 0 ? safe : Numbered(safe, number));
        if (file.Name(path)) {
            ++number;
            return path;
        }
        if (errno != EEXIST)
            throw EFCreateError(path);
    }
}

} // namespace tarvo::cli

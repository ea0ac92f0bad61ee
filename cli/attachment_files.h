// Attachments written into a folder under names that came with a message: a name from outside
// must not reach another folder, hide itself, pass for an option, or overwrite a file.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvo::cli {

// Name made safe for a file of its own: only what follows the last "/" or "\", without
// control characters, without leading dots, dashes and blanks, at most 200 bytes (whole UTF-8
// characters); "attachment" when nothing is left.
std::string SafeFileName(std::string_view Name);

// New files in one folder. Each appears whole or not at all: its bytes are written into a
// nameless file in the folder first, which is given its name only once they are all there.
class TAttachmentFolder {
public:
    explicit TAttachmentFolder(std::string Folder) : FFolder(std::move(Folder)) {}

    // Creates a new file named after Name (made safe), or, when that name is taken,
    // "stem-1.ext", "stem-2.ext", ...; never follows or replaces what is there. Returns the
    // path. The numbers of a name go on from where this folder's last file of that name took
    // them, so a thousand files of one name cost no more than a thousand names.
    // EFCreateError "Cannot create file %s"; EWriteError "Stream write error: %s".
    std::string Write(std::string_view Name, std::string_view Bytes);

private:
    std::string FFolder;
    std::unordered_map<std::string, int> FNextNumber;
};

} // namespace tarvo::cli

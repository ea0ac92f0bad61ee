// Attachments written into a folder under names that came with a message: a name from outside
// must not reach another folder, hide itself, pass for an option, or overwrite a file.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::cli {

// Name made safe for a file of its own: only what follows the last "/" or "\", without
// control characters, without leading dots, dashes and blanks, at most 200 bytes (whole UTF-8
// characters); "attachment" when nothing is left.
std::string SafeFileName(std::string_view Name);

// Creates a new file in Folder named after Name (made safe), or, when that name is taken,
// "stem-1.ext", "stem-2.ext", ...; never follows or replaces what is there. Returns the path.
// EFCreateError "Cannot create file %s".
std::string WriteNewFile(const std::string& Folder, std::string_view Name, std::string_view Bytes);

} // namespace tarvo::cli

// The file-type registry: the MIME type registered for a file-name extension.
#pragma once

#include <string>

namespace tarvo {

// Extension with its dot (".txt"). Empty when the extension is unknown. Only the name is
// looked at, never a file's content.
std::string RegisteredContentType(const std::string& Extension);

} // namespace tarvo

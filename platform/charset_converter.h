// Text in a named charset converted to UTF-8: through Qt's converters (ICU on Debian's Qt), and
// for a name they do not know through glibc's iconv. No table of our own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Bytes in the charset called Name (any case, any of its registered aliases) as UTF-8; a
// sequence that does not convert becomes U+FFFD, an incomplete one at the end goes. Nothing
// when no converter knows the name.
std::optional<std::string> ConvertToUTF8(std::string_view Bytes, std::string_view Name);

// UTF-8 text in the charset called Name. Nothing when no converter knows the name or the text
// holds a character the charset has not.
std::optional<std::string> ConvertFromUTF8(std::string_view Text, std::string_view Name);

} // namespace tarvo

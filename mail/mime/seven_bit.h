// A ready MIME message made fit for a server that takes no 8-bit data (no 8BITMIME, RFC 6152
// 3), as a mail relay converts one: every body part with 8-bit bytes gets a 7-bit transfer
// encoding (RFC 2045 6), everything else stays byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Text with each leaf part whose body holds a byte of 128 or more re-encoded, a text/* part
// as quoted-printable, any other as Base64, and its Content-Transfer-Encoding field set to
// match; multipart and message/rfc822 parts are walked into. Nothing when it cannot be done
// so that the message means the same: no MIME-Version field, a header with 8-bit bytes, a
// part already marked quoted-printable or Base64 (or an unknown encoding) that holds 8-bit
// bytes, 8-bit bytes outside the parts of a multipart, a multipart without its boundary.
std::optional<std::string> SevenBitMessage(std::string_view Text);

} // namespace tarvo

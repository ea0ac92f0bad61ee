// A message read back, shown: as one JSON object for scripts, or as a short summary for
// people.
#pragma once

#include "mail/msmsg.h"

#include <string>
#include <vector>

namespace tarvo::cli {

// One line, ended by LF: {"sender": {"name", "address"}, "recipients", "cc", "bcc",
// "subject", "priority", "return_receipt", "content_type", "charset", "encoding", "headers",
// "body", "attachments": [{"file_name", "content_type", "encoding", "size", "sha256"}],
// "defects": [{"kind", "detail"}]}.
std::string MessageJson(const TmsMessage& Message);

// Sender, recipients, subject, priority, type, the attachments and the defects, one a line;
// SavedAs, when not empty, holds where each attachment was written. Control characters are shown as
// "?".
std::string MessageSummary(const TmsMessage& Message, const std::vector<std::string>& SavedAs);

// The SHA-256 of Bytes in lower-case hexadecimal.
std::string Sha256Hex(std::string_view Bytes);

} // namespace tarvo::cli

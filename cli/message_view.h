// A message read back, shown: as one JSON object for scripts, or as a short summary for
// people.
#pragma once

#include "attachment_files.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/message.h"

#include <span>
#include <string>
#include <vector>

namespace tarvo::cli {

// One line, ended by LF: {"sender": {"name", "address"}, "recipients", "cc", "bcc",
// "subject", "priority", "return_receipt", "content_type", "charset", "encoding", "headers",
// "body", "attachments": [{"file_name", "content_type", "encoding", "size", "sha256"}],
// "defects": [{"kind", "detail"}]}. Saved, when not empty, holds the size and SHA-256 of each
// attachment whose bytes went to a file instead of its stream.
// A signed or encrypted message (Opened->Secured) adds "encrypted" and "signatures":
// [{"status": "good"|"bad"|"unknown-key"|"expired"|"error", "signer", "fingerprint"}].
std::string MessageJson(const TmsMessage& Message, std::span<const TAttachmentFigures> Saved = {},
                        const TOpenedMessage* Opened = nullptr);

// Sender, recipients, subject, priority, type, the attachments and the defects, one a line;
// SavedAs, when not empty, holds where each attachment was written, and Saved the sizes as in
// MessageJson. Control characters are shown as "?".
std::string MessageSummary(const TmsMessage& Message, const std::vector<std::string>& SavedAs,
                           std::span<const TAttachmentFigures> Saved = {},
                           const TOpenedMessage* Opened = nullptr);

// The word for a signature's status, as the JSON and the summary show it.
std::string_view SignatureStatusName(TSignatureStatus Status);

} // namespace tarvo::cli

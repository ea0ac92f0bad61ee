// What tarvo-cli sendmail makes of the message a script writes on its standard input, as
// git send-email, mutt, cron and PHP's mail() write it for /usr/sbin/sendmail: the text that
// goes out and, with -t, the recipients its header names.
#pragma once

#include "platform/exceptions.h"

#include <QDateTime>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::cli {

// A message that cannot go out as it is: sendmail's EX_DATAERR.
class EBadMessage : public Exception {
public:
    using Exception::Exception;
};

struct TSendmailInput {
    bool IgnoreDots = false;     // -i, -oi: a line "." alone is text, not the end
    bool ReadRecipients = false; // -t: the recipients of To, Cc and Bcc (or their Resent- ones)
    std::string FromAddress;     // a mailbox, for a From field the message lacks and its Message-ID
    std::string FromName;
};

struct TSubmission {
    std::string Text;                    // header and body, every line ended by CR LF
    std::vector<std::string> Recipients; // with ReadRecipients, the header's addresses
    // The mailboxes of To and Cc (Resent-To and Resent-Cc of a resent message), -t or not:
    // those an encrypted copy may name.
    std::vector<std::string> Visible;
};

// Reads Input: lines end at LF (a CR before it is dropped), and unless IgnoreDots a line "."
// alone ends the message. The header ends at the first empty line, or before the first line
// that is neither a field (blanks before its colon allowed) nor a field's continuation (that
// line begins the body). Bcc and Resent-Bcc fields are left out; Date, Message-ID and From
// are added after the others when missing. With ReadRecipients the recipients are those of
// Resent-To, Resent-Cc and Resent-Bcc when there is one of them, else of To, Cc and Bcc.
// EBadMessage for a recipient of those fields that is no mailbox.
TSubmission PrepareSubmission(std::string_view Input, const TSendmailInput& Options,
                              const QDateTime& Now);

// The address of the first From field of Input's header (read as PrepareSubmission reads it);
// "" when there is none or it holds no mailbox.
std::string HeaderFromAddress(std::string_view Input, bool IgnoreDots);

} // namespace tarvo::cli

// The options that describe one message (compose and send) and the settings file beneath
// them: the message is built as the compose window's send command builds it, then the
// command line's extras (content type, header lines, receipt) are applied.
#pragma once

#include "app/settings/app_settings.h"
#include "mail/message/message.h"
#include "options.h"

#include <array>
#include <string>

namespace tarvo::cli {

inline constexpr std::array<TOption, 17> MessageOptions = {{
    {"from", 0, true},
    {"from-name", 0, true},
    {"to", 0, true, true},
    {"cc", 0, true, true},
    {"bcc", 0, true, true},
    {"subject", 0, true},
    {"body-file", 0, true},
    {"charset", 0, true},
    {"attach", 0, true, true},
    {"priority", 0, true},
    {"encoding", 0, true},
    {"content-type", 0, true},
    {"header", 0, true, true},
    {"receipt"},
    {"config", 0, true},
    {"max-message", 0, true},
    {"help", 'h'},
}};

// The settings file's values: --config FILE (which must be readable: EFOpenError "Cannot open
// file %s"), else the user's settings file, whose absence gives the defaults.
TAppSettings ReadSettings(const TArguments& Args);
// The same for a settings file named by ConfigFile; empty: the user's settings file.
// DefaultSender as ReadAppSettings takes it.
TAppSettings ReadSettings(const std::string& ConfigFile,
                          const std::function<std::string()>& DefaultSender = DefaultSenderAddress);

// Settings with the message options laid over them: --from, --from-name, --encoding.
// EUsageError for an encoding other than mime or uu.
TAppSettings SettingsForMessage(const TArguments& Args);

// Builds Message from the options: recipients split as the compose window splits them, the
// body from --body-file (standard input when that is no terminal, else empty) in the charset
// of --charset or the settings (else UTF-8; EMessageError for other text or a NUL), the
// attachments read now. EUsageError for a bad --priority, --content-type or --header;
// EFOpenError for a file that cannot be read.
void BuildMessageFromArguments(TmsMessage& Message, const TArguments& Args,
                               const TAppSettings& Settings);

// A header line as given to --header: "Name: value", the name printable without blanks, no
// line break anywhere (it would start a header of its own), and not a field the composer
// writes itself (From, Sender, To, Cc, Bcc, Subject, MIME-Version, Content-Type,
// Content-Transfer-Encoding; Date and Message-ID may be given). EUsageError otherwise.
void CheckHeaderLine(const std::string& Line);

} // namespace tarvo::cli

// --sign, --encrypt, --smime and --trust-unknown-keys: the message signed or encrypted before
// it is written or sent (compose, send).
#pragma once

#include "app/settings/app_settings.h"
#include "mail/crypto/secure_mime.h"
#include "mail/message/message.h"
#include "options.h"

#include <array>
#include <optional>

namespace tarvo::cli {

inline constexpr std::array<TOption, 4> SecureOptions = {{
    {"sign"},
    {"encrypt"},
    {"smime"},
    {"trust-unknown-keys"},
}};

// The request the options make for Message, with the settings' signing key; none without
// --sign or --encrypt. EUsageError for --smime or --trust-unknown-keys alone.
std::optional<TSecureRequest> SecureRequestFor(const TArguments& Args, const TmsMessage& Message,
                                               const TAppSettings& Settings);

// The same for a ready message text from Sender (sendmail): the envelope's recipients that
// its To and Cc name (Visible) are those the content is encrypted to; each other one gets a
// copy of its own (BlindOf).
std::optional<TSecureRequest> SecureRequestFor(const TArguments& Args, const std::string& Sender,
                                               const std::vector<std::string>& Envelope,
                                               const std::vector<std::string>& Visible,
                                               const TAppSettings& Settings);
std::vector<std::string> BlindOf(const std::vector<std::string>& Envelope,
                                 const std::vector<std::string>& Visible);

// Message composed and then signed or encrypted as Request says: the copies to send (see
// SecureCopies). EKeyError, before anything is made, for an address without a usable key.
std::vector<TSecureCopy> SecuredCopies(TmsMessage& Message, const TSecureRequest& Request);
// The same for a ready text: an 8-bit one is made 7-bit first where it can be, so the
// signature survives transit.
std::vector<TSecureCopy> SecuredCopies(std::string_view Text, const TSecureRequest& Request,
                                       const std::vector<std::string>& Blind);

} // namespace tarvo::cli

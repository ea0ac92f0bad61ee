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

// Message composed and then signed or encrypted as Request says: the copies to send (see
// SecureCopies). EKeyError, before anything is made, for an address without a usable key.
std::vector<TSecureCopy> SecuredCopies(TmsMessage& Message, const TSecureRequest& Request);

} // namespace tarvo::cli

// tarvo-cli's OAuth2: `tarvo-cli login` signs an account in in the browser (xdg-open, or
// $TARVO_BROWSER) and keeps its refresh token in the keyring; a send of such an account takes
// its access token from there.
#pragma once

#include "app/settings/app_settings.h"
#include "mail/smtp/client.h"

#include <functional>

namespace tarvo::cli {

// Runs a session (Send) with what its login needs around it; empty: Send runs as it is.
using TSessionRunner = std::function<void(const std::function<void()>& Send)>;

// The account's access token as Client's password, and a runner that refreshes a token the
// server refuses and tries the session once more.
TSessionRunner SignedInSession(TmsSMTPClient& Client, const TAppSettings& Account);

} // namespace tarvo::cli

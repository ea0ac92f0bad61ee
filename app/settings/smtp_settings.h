// How the settings aim an SMTP client: the security mode, its usual port, the server and the
// login. Shared by the compose window, its settings dialog and tarvo-cli (Qt Core only).
#pragma once

#include "app/settings/app_settings.h"
#include "mail/smtp/client.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// "none", "starttls" or "tls", in any letter case and with blanks around; an empty text is
// none. Anything else is no mode at all: a typo must not quietly turn encryption off.
std::optional<TmsSecurity> SecurityFromText(std::string_view Text);
// The text the settings file stores for a mode.
std::string SecurityText(TmsSecurity Security);
// The port a mode is usually served on: 25, 587 or 465.
uint16_t ProposedPort(TmsSecurity Security);

// The port text after the mode has changed from Previous to Next: Next's port when the text is
// empty or still holds Previous's proposal, else the user's own port as it stands.
std::string PortAfterSecurityChange(std::string_view PortText, std::optional<TmsSecurity> Previous,
                                    TmsSecurity Next);

// Host, port, security, user name and CA file onto Client; for an account that signs in with
// OAuth2 the password is its access token (UseTokenLogin). An unknown
// security text raises EmsError before anything is changed.
void ApplySmtpSettings(TmsSMTPClient& Client, const TAppSettings& Settings);

// The name the password is kept under: the user name at the server's host.
std::string PasswordAccount(const TAppSettings& Settings);

} // namespace tarvo

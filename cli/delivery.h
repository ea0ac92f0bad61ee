// The last steps of a send, shared by send and sendmail: aiming the client at the server and
// sending, with Ctrl-C, a kill or a hang-up canceling cleanly.
#pragma once

#include "app/settings/app_settings.h"
#include "mail/core/secret.h"
#include "mail/smtp/client.h"
#include "oauth_login.h"
#include "options.h"

#include <array>

namespace tarvo::cli {

// How the server is reached: send's options, which a kept message keeps for its later tries.
inline constexpr std::array<TOption, 11> ServerOptions = {{
    {"host", 0, true},
    {"port", 0, true},
    {"timeout", 0, true},
    {"deadline", 0, true},
    {"helo", 0, true},
    {"security", 0, true},
    {"user", 0, true},
    {"auth", 0, true},
    {"cafile", 0, true},
    {"allow-plain-auth"},
    {"password-command", 0, true},
}};

// The server of Settings with the command line's connection options (Args) in their place, the
// session's protection and, only for a user, the password (AskPassword; with Password, asked
// only when it is still empty and kept there for the next session). An account that signs in
// with OAuth2, and has no password command, gets its access token instead, and the runner
// that Deliver takes for it.
TSessionRunner Aim(TmsSMTPClient& Client, const TArguments& Args, const TAppSettings& Settings,
                   TSecretText* Password = nullptr);

// Sends what Client holds. ShowProgress: the steps and a gauge on standard error;
// ShowTranscript: the SMTP dialogue there. A kill or a hang-up ends in ECanceledBySignal; an
// EmsError before any connection (the settings were wrong) as a plain Exception. Through (of
// Aim) runs the session when given.
void Deliver(TmsSMTPClient& Client, bool ShowProgress, bool ShowTranscript,
             const TSessionRunner& Through = {});

} // namespace tarvo::cli

/*
 * Supplies access tokens per account, from memory while they last and otherwise by a refresh with
 * the token in the keyring. SignIn fills both places, AccessToken looks in memory first, and
 * Refused empties the memory so that the next AccessToken must refresh. Sign-in and refresh both
 * go through RunFlow, which lets Cancel reach the flow that is waiting. SendWithAccessToken ties
 * this to an SMTP session.
 */
#include "app/oauth/oauth_tokens.h"

#include "app/oauth/oauth_settings.h"
#include "app/settings/smtp_settings.h"

#include <chrono>

namespace tarvo {

namespace {

// A token this close to its end is refreshed before a session, which may outlast it.
constexpr int64_t ExpiryMarginSeconds = 60;

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const char* const NoKeyringText =
    "No keyring could be reached, so Tarvo keeps no OAuth2 sign-in here: set a password "
    "command that prints an access token (passwordcommand=, --password-command)";

} // namespace

std::string RefreshTokenKey(const TAppSettings& Account) {
    return "oauth2:" + PasswordAccount(Account);
}

bool LoginRefused(const std::exception& Error) {
    const TmsErrorFacts facts = ErrorFacts(Error);
    return facts.Step == ssAuth && facts.ReplyCode == 535;
}

TOAuthTokenKeeper::TOAuthTokenKeeper(std::unique_ptr<TPasswordStore> Store, TFlowMaker NewFlow,
                                     TClock Now)
    : FStore(std::move(Store)), FNewFlow(std::move(NewFlow)),
      FNow(Now ? std::move(Now) : TClock(SystemNow)) {}

// FRunning is set only while Step runs. It is cleared on return and on an exception alike, before
// the flow is destroyed, so a later Cancel finds null and not a dead object.
TOAuthTokens TOAuthTokenKeeper::RunFlow(const std::function<TOAuthTokens(TOAuthFlow&)>& Step) {
    const std::unique_ptr<TOAuthFlow> flow = FNewFlow();
    FRunning = flow.get();
    try {
        TOAuthTokens tokens = Step(*flow);
        FRunning = nullptr;
        return tokens;
    } catch (...) {
        FRunning = nullptr;
        throw;
    }
}

// Wipes Tokens.AccessToken once it is copied, so callers must go on with the returned text. A
// lifetime of 0 is stored as an end of 0, which AccessToken takes as unknown: such a token is used
// until Refused drops it.
std::string TOAuthTokenKeeper::Hold(const std::string& Key, TOAuthTokens& Tokens) {
    THeld& held = FHeld[Key];
    held.Token = Tokens.AccessToken;
    held.ExpiresAt = Tokens.ExpiresIn > 0 ? FNow() + Tokens.ExpiresIn : 0;
    WipeText(Tokens.AccessToken);
    return held.Token.Text();
}

void TOAuthTokenKeeper::SignIn(const TAppSettings& Account, const TOAuthOpener& Open,
                               int TimeoutSeconds) {
    const TOAuthEndpoints endpoints = OAuthEndpoints(Account.OAuth);
    TOAuthTokens tokens =
        RunFlow([&](TOAuthFlow& Flow) { return Flow.SignIn(endpoints, Open, TimeoutSeconds); });
    const std::string key = RefreshTokenKey(Account);
    // Held before the refresh token is checked and stored, so the access token serves this run
    // even when one of the steps below throws.
    Hold(key, tokens);
    if (tokens.RefreshToken.empty())
        throw EOAuthError("The provider gave no refresh token, so the sign-in lasts only "
                          "until its access token expires",
                          ekProtocol);
    try {
        FStore->Write(key, tokens.RefreshToken);
    } catch (const Exception& e) {
        WipeText(tokens.RefreshToken);
        throw EOAuthError(std::string(NoKeyringText) + " (" + e.Message() + ")", ekInput);
    }
    WipeText(tokens.RefreshToken);
}

std::string TOAuthTokenKeeper::AccessToken(const TAppSettings& Account) {
    const std::string key = RefreshTokenKey(Account);
    if (const auto held = FHeld.find(key); held != FHeld.end()) {
        // A token got at 1000 with a lifetime of 3600 ends at 4600. At 4539 it has 61 seconds left
        // and is used; at 4540 it has 60, which is not more than the margin, and is refreshed.
        const bool lasts =
            held->second.ExpiresAt == 0 || held->second.ExpiresAt - FNow() > ExpiryMarginSeconds;
        if (lasts && !held->second.Token.Text().empty())
            return held->second.Token.Text();
    }
    const TOAuthEndpoints endpoints = OAuthEndpoints(Account.OAuth);
    TStoredPassword stored = FStore->Read(key);
    if (stored.Answer == kaUnavailable)
        throw EOAuthError(NoKeyringText, ekInput);
    if (stored.Answer == kaNotFound)
        throw EOAuthError("Not signed in to " + PasswordAccount(Account) +
                              " with OAuth2: sign in with \"Sign in\" in the settings, or with "
                              "tarvo-cli login",
                          ekInput, "not_signed_in");
    // The Qt flow returns the old refresh token when the server sends none, so the comparison
    // below then skips the write to the keyring.
    TOAuthTokens tokens = RunFlow([&](TOAuthFlow& Flow) {
        return Flow.Refresh(endpoints, stored.Password, RefreshTimeoutSeconds);
    });
    // A provider that rotates its refresh tokens sends a new one with each refresh.
    if (tokens.RefreshToken != stored.Password) {
        try {
            FStore->Write(key, tokens.RefreshToken);
        } catch (const Exception&) {
            // The old one is still in the keyring; the next refresh tells whether it stands.
        }
    }
    WipeText(stored.Password);
    WipeText(tokens.RefreshToken);
    return Hold(key, tokens);
}

// Only the access token in memory goes; the refresh token stays in the keyring for the next
// refresh.
void TOAuthTokenKeeper::Refused(const TAppSettings& Account) {
    FHeld.erase(RefreshTokenKey(Account));
}

void TOAuthTokenKeeper::Cancel() {
    if (FRunning)
        FRunning->Cancel();
}

void SendWithAccessToken(TmsSMTPClient& Client, TOAuthTokenKeeper& Tokens,
                         const TAppSettings& Account, const std::function<void()>& Send) {
    Client.SetPassword(Tokens.AccessToken(Account));
    try {
        Send();
        return;
    } catch (const std::exception& e) {
        // Errors other than a refused login go straight to the caller, since a new token would not
        // cure them.
        if (!LoginRefused(e))
            throw;
    }
    // Without this, AccessToken could return the same refused token again. The second Send stands
    // outside the try, so a second refusal reaches the caller instead of starting another round.
    Tokens.Refused(Account);
    Client.SetPassword(Tokens.AccessToken(Account));
    Send();
}

} // namespace tarvo

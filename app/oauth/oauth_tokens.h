// The tokens of the accounts that sign in with OAuth2: the refresh token kept in the keyring
// (never in the settings file), the access token held for the run and refreshed when it is
// about to expire or when the server refused it, once.
#pragma once

#include "app/keyring/password_store.h"
#include "app/oauth/oauth_flow.h"
#include "app/settings/app_settings.h"
#include "mail/core/secret.h"
#include "mail/smtp/client.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tarvo {

class TOAuthTokenKeeper {
public:
    using TFlowMaker = std::function<std::unique_ptr<TOAuthFlow>()>;
    using TClock = std::function<int64_t()>; // seconds since the epoch

    explicit TOAuthTokenKeeper(std::unique_ptr<TPasswordStore> Store,
                               TFlowMaker NewFlow = NewOAuthFlow, TClock Now = {});

    void SetStore(std::unique_ptr<TPasswordStore> Store) { FStore = std::move(Store); }

    // Signs the account in in the browser (Open) and keeps its refresh token in the keyring.
    // EOAuthError from the flow; one saying so when no keyring could keep the token (the
    // access token is held for this run all the same).
    void SignIn(const TAppSettings& Account, const TOAuthOpener& Open, int TimeoutSeconds);
    // The access token: the one held while it has more than a minute to go, else a new one
    // for the kept refresh token. EOAuthError when the account has not signed in, when no
    // keyring can be reached, or when the provider refused the refresh.
    std::string AccessToken(const TAppSettings& Account);
    // The server refused the held token: the next AccessToken refreshes it.
    void Refused(const TAppSettings& Account);
    // Ends a running sign-in or refresh (a Cancel button, a stop signal).
    void Cancel();

    // How long a refresh may take.
    static constexpr int RefreshTimeoutSeconds = 60;

private:
    struct THeld {
        TSecretText Token;
        int64_t ExpiresAt = 0;
    };
    TOAuthTokens RunFlow(const std::function<TOAuthTokens(TOAuthFlow&)>& Step);
    std::string Hold(const std::string& Key, TOAuthTokens& Tokens);

    std::unique_ptr<TPasswordStore> FStore;
    TFlowMaker FNewFlow;
    TClock FNow;
    std::map<std::string, THeld> FHeld;
    TOAuthFlow* FRunning = nullptr;
};

// The keyring entry of an account's refresh token: apart from its password's.
std::string RefreshTokenKey(const TAppSettings& Account);

// The server refused the login: 535 to AUTH (for a token, after its 334 error answer).
bool LoginRefused(const std::exception& Error);

// Send (which runs Client's session) with the account's access token as its password; a
// token the server refuses is refreshed and the session tried once more, not twice.
void SendWithAccessToken(TmsSMTPClient& Client, TOAuthTokenKeeper& Tokens,
                         const TAppSettings& Account, const std::function<void()>& Send);

} // namespace tarvo

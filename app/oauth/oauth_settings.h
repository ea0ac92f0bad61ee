// An account's OAuth2 settings (the keys oauthprovider, oauthclientid, oauthclientsecret and,
// for a provider outside the table or a test's server, oauthauthorizeurl, oauthtokenurl and
// oauthscope), and the providers whose endpoints and scopes are known. The project ships no
// client: each user registers one with the provider (the README says how).
#pragma once

#include "app/oauth/oauth_flow.h"
#include "mail/smtp/client.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tarvo {

struct TOAuthSettings {
    std::string Provider; // "google", "microsoft"; empty: endpoints of their own, or none
    std::string ClientId;
    std::string ClientSecret;
    std::string AuthorizeUrl; // in place of the provider's
    std::string TokenUrl;
    std::string Scope;

    // The account signs in with OAuth2 rather than a password.
    bool Used() const { return !Provider.empty() || !TokenUrl.empty(); }
    friend bool operator==(const TOAuthSettings&, const TOAuthSettings&) = default;
};

// The settings file's key of each field, for reading and writing them with the account's keys.
std::array<std::pair<const char*, std::string*>, 6> OAuthKeys(TOAuthSettings& Settings);

struct TOAuthProvider {
    std::string_view Name; // as oauthprovider= names it
    std::string_view AuthorizeUrl;
    std::string_view TokenUrl;
    std::string_view Scope;
    // The SASL mechanism its SMTP servers take a token with ("xoauth2", "oauthbearer").
    std::string_view Mechanism;
};

// The provider called Name (in any letter case); nullptr when the table has none.
const TOAuthProvider* OAuthProviderNamed(std::string_view Name);

// The endpoints Settings sign in at: the provider's, with the account's own in their place.
// EOAuthError (ekInput) for an unknown provider, no client ID or an endpoint missing.
TOAuthEndpoints OAuthEndpoints(const TOAuthSettings& Settings);

// The mechanism the account's server takes its token with: the provider's, else OAUTHBEARER.
std::string_view OAuthMechanism(const TOAuthSettings& Settings);

// Client's password is the account's access token: a login method left to auto takes the
// provider's mechanism (Microsoft's servers take XOAUTH2 only).
void UseTokenLogin(TmsSMTPClient& Client, const TOAuthSettings& Settings);

} // namespace tarvo

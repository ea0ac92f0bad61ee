/*
 * Resolves an account's OAuth2 settings against a small table of providers. The account's own
 * values win field by field, the table fills the gaps, and the result is checked before a flow
 * gets it. The same table decides the SASL mechanism, which UseTokenLogin sets on an SMTP client
 * whose method is still automatic.
 */
#include "app/oauth/oauth_settings.h"

#include "mail/smtp/auth_methods.h"
#include "platform/strutils.h"

#include <algorithm>
#include <iterator>

namespace tarvo {

namespace {

// The providers' published endpoints and the scopes that reach their SMTP servers; Microsoft's
// servers take XOAUTH2 only, and offline_access is what makes it hand out a refresh token.
constexpr TOAuthProvider Providers[] = {
    {"google", "https://accounts.google.com/o/oauth2/v2/auth",
     "https://oauth2.googleapis.com/token", "https://mail.google.com/", "oauthbearer"},
    {"microsoft", "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
     "https://login.microsoftonline.com/common/oauth2/v2.0/token",
     "https://outlook.office.com/SMTP.Send offline_access", "xoauth2"},
};

std::string Chosen(const std::string& Own, std::string_view Provided) {
    return Own.empty() ? std::string(Provided) : Own;
}

} // namespace

// The pointers lead into Settings itself, so they can be used for reading and writing, but only
// while that object lives.
std::array<std::pair<const char*, std::string*>, 6> OAuthKeys(TOAuthSettings& Settings) {
    return {{{"oauthprovider", &Settings.Provider},
             {"oauthclientid", &Settings.ClientId},
             {"oauthclientsecret", &Settings.ClientSecret},
             {"oauthauthorizeurl", &Settings.AuthorizeUrl},
             {"oauthtokenurl", &Settings.TokenUrl},
             {"oauthscope", &Settings.Scope}}};
}

const TOAuthProvider* OAuthProviderNamed(std::string_view Name) {
    const auto* found =
        std::find_if(std::begin(Providers), std::end(Providers),
                     [Name](const TOAuthProvider& p) { return SameText(p.Name, Name); });
    return found == std::end(Providers) ? nullptr : found;
}

TOAuthEndpoints OAuthEndpoints(const TOAuthSettings& Settings) {
    // Stands in when no provider is named: its fields are empty, so whatever the account leaves
    // out stays empty and the checks below find it.
    const TOAuthProvider none{};
    const TOAuthProvider* provider = &none;
    if (!Settings.Provider.empty()) {
        provider = OAuthProviderNamed(Settings.Provider);
        if (!provider)
            throw EOAuthError("Unknown OAuth2 provider '" + Settings.Provider +
                                  "': oauthprovider must be google or microsoft, or be left "
                                  "out with oauthauthorizeurl and oauthtokenurl set",
                              ekInput);
    }
    // With provider google and only a token URL of its own, an account gets that token URL and
    // Google's authorize URL and scope.
    TOAuthEndpoints endpoints{Chosen(Settings.AuthorizeUrl, provider->AuthorizeUrl),
                              Chosen(Settings.TokenUrl, provider->TokenUrl),
                              Chosen(Settings.Scope, provider->Scope), Settings.ClientId,
                              Settings.ClientSecret};
    if (endpoints.ClientId.empty())
        throw EOAuthError("No OAuth2 client ID is set (oauthclientid): register Tarvo as a "
                          "desktop client with the provider, as the README says, and enter its ID "
                          "in the settings",
                          ekInput);
    // An empty scope passes: only the client ID and the two URLs are required.
    if (endpoints.AuthorizeUrl.empty() || endpoints.TokenUrl.empty())
        throw EOAuthError("The OAuth2 settings need oauthauthorizeurl and oauthtokenurl", ekInput);
    return endpoints;
}

std::string_view OAuthMechanism(const TOAuthSettings& Settings) {
    // An unknown name is no error here, unlike in OAuthEndpoints; it gets the default mechanism.
    const TOAuthProvider* provider = OAuthProviderNamed(Settings.Provider);
    return provider ? provider->Mechanism : "oauthbearer";
}

void UseTokenLogin(TmsSMTPClient& Client, const TOAuthSettings& Settings) {
    Client.SetPasswordIsToken(true);
    // A method chosen by the user stays, and so does auto when the provider is not in the table.
    // The dereference needs AuthMethodOfName to know each mechanism the table names, so a new
    // table entry must use a name it accepts.
    if (Client.AuthMethod() == amAuto && OAuthProviderNamed(Settings.Provider))
        Client.SetAuthMethod(*AuthMethodOfName(OAuthMechanism(Settings)));
}

} // namespace tarvo

// The OAuth2 sign-in (RFC 6749's authorization-code flow with PKCE, RFC 7636, and a loopback
// redirect in the desktop's browser, RFC 8252) and the refresh of an access token. The flow
// runs in a module of its own (libtarvo-oauth.so, over QtNetworkAuth), loaded the first time an
// account signs in or refreshes, so a run without an OAuth2 account never loads it.
#pragma once

#include "mail/core/errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tarvo {

// Where and as whom the flow asks: the provider's endpoints and scope, the client registered
// with it (the secret only where the provider gives one to desktop clients).
struct TOAuthEndpoints {
    std::string AuthorizeUrl;
    std::string TokenUrl;
    std::string Scope;
    std::string ClientId;
    std::string ClientSecret;
};

struct TOAuthTokens {
    std::string AccessToken;
    std::string RefreshToken; // empty when the server sent none (a refresh may keep the old one)
    int64_t ExpiresIn = 0;    // seconds from now; 0 when the server did not say
};

// Why the flow ended without a token. The provider's own word (RFC 6749 5.2, 4.1.2.1:
// "invalid_grant", "access_denied") is in Code; kind ekCanceled for a cancel, ekTimedOut when
// the browser never came back, ekNetwork when the server could not be reached.
class EOAuthError : public EmsError {
public:
    EOAuthError(std::string Message, TmsErrorKind Kind, std::string Code = {})
        : EmsError(std::move(Message), Kind), FCode(std::move(Code)) {}
    const std::string& Code() const noexcept { return FCode; }
    // The provider no longer honours the sign-in: only a new one helps.
    bool SignInRevoked() const noexcept { return FCode == "invalid_grant"; }

private:
    std::string FCode;
};

// Opens the authorization URL in a browser (the desktop's, xdg-open, a test's script).
using TOAuthOpener = std::function<void(const std::string& Url)>;

class TOAuthFlow {
public:
    virtual ~TOAuthFlow() = default;
    // Listens on 127.0.0.1 for the redirect, opens the URL with Open and waits for the browser
    // to come back, at most TimeoutSeconds, then trades the code for the tokens.
    virtual TOAuthTokens SignIn(const TOAuthEndpoints& Endpoints, const TOAuthOpener& Open,
                                int TimeoutSeconds) = 0;
    // A new access token for RefreshToken.
    virtual TOAuthTokens Refresh(const TOAuthEndpoints& Endpoints, const std::string& RefreshToken,
                                 int TimeoutSeconds) = 0;
    // Ends a running SignIn or Refresh with ekCanceled; called from the event queue (a Cancel
    // button, a stop signal) while the flow waits.
    virtual void Cancel() = 0;
};

// A new flow from the module; EOAuthError when the module cannot be loaded.
std::unique_ptr<TOAuthFlow> NewOAuthFlow();

extern "C" {
using TCreateOAuthFlow = TOAuthFlow* (*)();
}
inline constexpr const char* OAuthFlowEntry = "TarvoCreateOAuthFlow";
inline constexpr const char* OAuthModuleName = "libtarvo-oauth.so";

} // namespace tarvo

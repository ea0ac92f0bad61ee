// An OAuth2 authorization server of the tests' own on 127.0.0.1: the authorization endpoint
// answers a browser with a redirect to the client's loopback (with a code, or with
// error=access_denied when consent is denied), the token endpoint trades a code for tokens
// only with the PKCE verifier of its S256 challenge, and refreshes until the refresh token is
// revoked. It runs on a thread of its own, so both a flow in the test's process and a
// tarvo-cli child reach it; each wait is bounded and the server stops with the object.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {

class OAuthServer {
public:
    // ClientSecret: the secret the token endpoint requires; empty for none.
    explicit OAuthServer(std::string ClientId = "tarvo-test", std::string ClientSecret = "");
    ~OAuthServer();
    OAuthServer(const OAuthServer&) = delete;
    OAuthServer& operator=(const OAuthServer&) = delete;

    std::string AuthorizeUrl() const;
    std::string TokenUrl() const;

    void DenyConsent() { FDenyConsent = true; }
    // Refresh tokens issued so far are refused from now on (invalid_grant).
    void Revoke() { FRevoked = true; }
    // The lifetime given with each access token, in seconds.
    void SetExpiresIn(int Seconds) { FExpiresIn = Seconds; }

    int CodesTraded() const { return FCodesTraded; }
    int Refreshes() const { return FRefreshes; }
    // The access token handed out last ("access-1", "access-2", ...); empty for none.
    std::string LastAccessToken() const;
    // What a client did against the protocol (a wrong verifier, a redirect that is no
    // loopback, a missing parameter); empty when all was well.
    std::vector<std::string> Failures() const;

private:
    struct Grant {
        std::string Code;
        std::string Challenge;
        std::string RedirectUri;
    };
    void Run();
    void Serve(int Connection);
    std::string Authorize(const std::string& Query);
    std::string Token(const std::string& Body);
    std::string Tokens(bool WithRefreshToken);
    void Fail(const std::string& Problem);

    std::string FClientId;
    std::string FClientSecret;
    int FListener = -1;
    uint16_t FPort = 0;
    int FStopPipe[2] = {-1, -1};
    std::atomic<bool> FDenyConsent = false;
    std::atomic<bool> FRevoked = false;
    std::atomic<int> FExpiresIn = 3600;
    std::atomic<int> FCodesTraded = 0;
    std::atomic<int> FRefreshes = 0;
    mutable std::mutex FMutex;
    std::vector<Grant> FGrants;
    std::vector<std::string> FFailures;
    int FIssued = 0;
    std::string FLastAccessToken;
    std::thread FThread;
};

// The "browser" of the tests: tests/support/oauth_browser.sh, which fetches the authorization
// URL and follows its redirect to the loopback, as a desktop's browser would after consent.
std::string BrowserScript();

} // namespace tarvo::test

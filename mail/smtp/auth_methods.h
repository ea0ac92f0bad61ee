// How the SMTP client logs in (RFC 4954 AUTH): the methods a user may name, and the mechanisms
// tried for one, strongest first, among those the server offers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

enum TmsAuthMethod : uint8_t {
    amAuto, // the strongest mechanism both sides have
    amPlain,
    amLogin,
    amCramMD5,
    amScramSHA1,
    amScramSHA256,
    amGSSAPI,
    amXOAuth2,
    amOAuthBearer,
};

// The method's name as settings and command lines spell it: "auto", "scram-sha-256".
std::string_view AuthMethodName(TmsAuthMethod Method);
// The method of a name, in any case; none for a name that is no method.
std::optional<TmsAuthMethod> AuthMethodOfName(std::string_view Name);
// Every name, "auto, plain, ...", for an error that lists them.
std::string AuthMethodNames();

// What the choice of a mechanism depends on besides the method.
struct TmsAuthSituation {
    // The server offers this mechanism (its AUTH line names it).
    std::function<bool(std::string_view)> Offered;
    // PLAIN, LOGIN and the bearer tokens may go: the session is encrypted, or the user allows
    // plain text to a loopback host.
    bool SecretMayGo = false;
    // The TLS session gives channel binding data, for the -PLUS mechanisms.
    bool ChannelBinding = false;
    // The secret is an OAuth2 access token, not a password.
    bool Token = false;
};

// The mechanisms to try in order, each offered and allowed. For amAuto: SCRAM-SHA-256-PLUS,
// SCRAM-SHA-256, SCRAM-SHA-1-PLUS, SCRAM-SHA-1, GSSAPI, CRAM-MD5, PLAIN, LOGIN for a password
// (a password never goes as a token), OAUTHBEARER, XOAUTH2 for a token. A named method gives
// its own mechanism, with its -PLUS form first where it has one.
std::vector<std::string> AuthMechanisms(TmsAuthMethod Method, const TmsAuthSituation& Situation);

// The mechanism is one of the SASL module's (everything but LOGIN, PLAIN and the tokens).
bool IsModuleMechanism(std::string_view Mechanism);

} // namespace tarvo

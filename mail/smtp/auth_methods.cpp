/*
 * Turns the login method a user chose into the ordered list of SASL mechanisms worth trying in a
 * session. One table links methods and their spelled names in both directions. Candidates ranks
 * the mechanisms of a method, and AuthMechanisms drops those the situation rules out without
 * changing that order, so a caller can try the result from the front.
 */
#include "mail/smtp/auth_methods.h"

#include "platform/strutils.h"

#include <array>
#include <utility>

namespace tarvo {

namespace {

// A new method needs a row here and a larger count; a count above the number of rows would leave
// an amAuto entry with an empty name at the end.
constexpr std::array<std::pair<TmsAuthMethod, std::string_view>, 9> MethodNames{{
    {amAuto, "auto"},
    {amPlain, "plain"},
    {amLogin, "login"},
    {amCramMD5, "cram-md5"},
    {amScramSHA1, "scram-sha-1"},
    {amScramSHA256, "scram-sha-256"},
    {amGSSAPI, "gssapi"},
    {amXOAuth2, "xoauth2"},
    {amOAuthBearer, "oauthbearer"},
}};

// The mechanisms a method may use, strongest first; the -PLUS ones need channel binding.
std::vector<std::string_view> Candidates(TmsAuthMethod Method, bool Token) {
    switch (Method) {
    case amAuto:
        // Token matters for amAuto alone: a named method keeps its mechanism whatever the secret
        // is.
        if (Token)
            return {"OAUTHBEARER", "XOAUTH2"};
        return {"SCRAM-SHA-256-PLUS",
                "SCRAM-SHA-256",
                "SCRAM-SHA-1-PLUS",
                "SCRAM-SHA-1",
                "GSSAPI",
                "CRAM-MD5",
                "PLAIN",
                "LOGIN"};
    case amPlain:
        return {"PLAIN"};
    case amLogin:
        return {"LOGIN"};
    case amCramMD5:
        return {"CRAM-MD5"};
    case amScramSHA1:
        return {"SCRAM-SHA-1-PLUS", "SCRAM-SHA-1"};
    case amScramSHA256:
        return {"SCRAM-SHA-256-PLUS", "SCRAM-SHA-256"};
    case amGSSAPI:
        return {"GSSAPI"};
    case amXOAuth2:
        return {"XOAUTH2"};
    case amOAuthBearer:
        return {"OAUTHBEARER"};
    }
    return {};
}

// These hand the secret itself to the server.
bool SendsTheSecret(std::string_view Mechanism) {
    return Mechanism == "PLAIN" || Mechanism == "LOGIN" || Mechanism == "XOAUTH2" ||
           Mechanism == "OAUTHBEARER";
}

} // namespace

std::string_view AuthMethodName(TmsAuthMethod Method) {
    for (const auto& [method, name] : MethodNames) {
        if (method == Method)
            return name;
    }
    return "auto";
}

std::optional<TmsAuthMethod> AuthMethodOfName(std::string_view Name) {
    for (const auto& [method, name] : MethodNames) {
        if (SameText(name, Name))
            return method;
    }
    return std::nullopt;
}

std::string AuthMethodNames() {
    std::string names;
    for (const auto& [method, name] : MethodNames)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::vector<std::string> AuthMechanisms(TmsAuthMethod Method, const TmsAuthSituation& Situation) {
    std::vector<std::string> mechanisms;
    for (const std::string_view mechanism : Candidates(Method, Situation.Token)) {
        if (mechanism.ends_with("-PLUS") && !Situation.ChannelBinding)
            continue;
        if (SendsTheSecret(mechanism) && !Situation.SecretMayGo)
            continue;
        // Offered must be set, since calling an empty std::function throws. Without channel
        // binding, amScramSHA256 yields just SCRAM-SHA-256, if offered.
        if (Situation.Offered(mechanism))
            mechanisms.emplace_back(mechanism);
    }
    return mechanisms;
}

bool IsModuleMechanism(std::string_view Mechanism) {
    // Decided by elimination, so an unknown or lower-case name counts as the module's too.
    return !SendsTheSecret(Mechanism);
}

} // namespace tarvo

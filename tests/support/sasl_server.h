// GNU SASL's server side, for the scripted peer: one login of the user "user" with the password
// "secret" (for GSSAPI, user@TARVO.TEST of the test realm: kerberos_realm.h), bound to the TLS
// session's channel binding when the mechanism is a -PLUS one.
#pragma once

#include "mail/net/tls.h"

#include <string>
#include <string_view>

struct Gsasl;
struct Gsasl_session;

namespace tarvo::test {

class TSaslServer {
public:
    // std::runtime_error when the library has no server side for Mechanism.
    TSaslServer(const std::string& Mechanism, const TmsChannelBinding& Binding);
    ~TSaslServer();
    TSaslServer(const TSaslServer&) = delete;
    TSaslServer& operator=(const TSaslServer&) = delete;

    struct TStep {
        std::string Challenge; // what the server sends next (before Base64)
        bool Accepted = false; // the login succeeded; Challenge is the last word
    };
    // The server's reply to the client's Response. std::runtime_error, with the library's
    // reason, when the login fails.
    TStep Step(std::string_view Response);

private:
    Gsasl* FContext = nullptr;
    Gsasl_session* FSession = nullptr;
};

} // namespace tarvo::test

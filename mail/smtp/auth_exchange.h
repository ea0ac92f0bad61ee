// One login exchange of a SASL mechanism (RFC 4422) as AUTH carries it (RFC 4954): the client's
// side, in bytes before their Base64. The client's own mechanisms (PLAIN, LOGIN, XOAUTH2,
// OAUTHBEARER) are made here; the others come from the SASL module (sasl_engine.h).
#pragma once

#include "mail/core/secret.h"
#include "mail/net/tls.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

class TmsAuthExchange {
public:
    virtual ~TmsAuthExchange() = default;
    // The initial response sent with AUTH; none when the mechanism waits for a challenge.
    // EmsError with cause ecAuthCannotBegin when this client cannot use the mechanism now
    // (GSSAPI without a ticket).
    virtual std::optional<std::string> Begin() = 0;
    // The answer to a challenge. EmsError when the server's challenge is not to be answered
    // (a SCRAM server signature that does not match, cause ecServerSignature).
    virtual std::string Answer(std::string_view Challenge) = 0;
    // The mechanism has checked the server as far as it can: a 235 before that is no login.
    virtual bool Complete() const { return true; }
};

// Who logs in, and to what.
struct TmsAuthLogin {
    std::string Mechanism;
    std::string User;
    const std::string* Secret = nullptr; // the password or the access token; not owned
    std::string Host;                    // the server's name, as its certificate bears it
    uint16_t Port = 0;
    TmsChannelBinding Binding; // empty without TLS
};

// PLAIN, LOGIN, XOAUTH2 or OAUTHBEARER; nullptr for another mechanism.
std::unique_ptr<TmsAuthExchange> OwnExchange(const TmsAuthLogin& Login);

// The initial responses of the token mechanisms: XOAUTH2's, and OAUTHBEARER's (RFC 7628 3.1).
std::string XOAuth2Response(std::string_view User, std::string_view Token);
std::string OAuthBearerResponse(std::string_view User, std::string_view Host, uint16_t Port,
                                std::string_view Token);

} // namespace tarvo

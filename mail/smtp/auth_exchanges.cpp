// The mechanisms the client carries itself, so the common logins need no module: PLAIN
// (RFC 4616), LOGIN (the older form that asks for the user and the password), XOAUTH2 and
// OAUTHBEARER (RFC 7628), whose bearer token stands in for the password.
#include "mail/smtp/auth_exchange.h"

namespace tarvo {

namespace {

// No authorization identity, the user, the password (RFC 4616 §2).
class TPlainExchange : public TmsAuthExchange {
public:
    explicit TPlainExchange(const TmsAuthLogin& Login) : FLogin(Login) {}
    std::optional<std::string> Begin() override {
        return std::string(1, '\0') + FLogin.User + '\0' + *FLogin.Secret;
    }
    std::string Answer(std::string_view) override { return {}; }

private:
    const TmsAuthLogin& FLogin;
};

// The server asks for the user, then for the password; what it asks in words is not read.
class TLoginExchange : public TmsAuthExchange {
public:
    explicit TLoginExchange(const TmsAuthLogin& Login) : FLogin(Login) {}
    std::optional<std::string> Begin() override { return std::nullopt; }
    std::string Answer(std::string_view) override {
        return FAnswers++ == 0 ? FLogin.User : *FLogin.Secret;
    }

private:
    const TmsAuthLogin& FLogin;
    int FAnswers = 0;
};

// A refused token comes back as a 334 with the server's error document; the client answers
// so the server can end the exchange with its 535 (RFC 7628 3.2.3): XOAUTH2 with an empty
// line, OAUTHBEARER with a lone %x01.
class TTokenExchange : public TmsAuthExchange {
public:
    TTokenExchange(std::string Initial, std::string Dismissal)
        : FInitial(std::move(Initial)), FDismissal(std::move(Dismissal)) {}
    ~TTokenExchange() override { WipeText(FInitial); }
    TTokenExchange(const TTokenExchange&) = delete;
    TTokenExchange& operator=(const TTokenExchange&) = delete;
    std::optional<std::string> Begin() override { return FInitial; }
    std::string Answer(std::string_view) override { return FDismissal; }

private:
    std::string FInitial;
    std::string FDismissal;
};

// A saslname of RFC 5801 §4: "," and "=" written as =2C and =3D.
std::string SaslName(std::string_view Name) {
    std::string text;
    for (const char c : Name) {
        if (c == ',')
            text += "=2C";
        else if (c == '=')
            text += "=3D";
        else
            text += c;
    }
    return text;
}

} // namespace

std::string XOAuth2Response(std::string_view User, std::string_view Token) {
    return "user=" + std::string(User) + "\x01" + "auth=Bearer " + std::string(Token) + "\x01\x01";
}

std::string OAuthBearerResponse(std::string_view User, std::string_view Host, uint16_t Port,
                                std::string_view Token) {
    return "n,a=" + SaslName(User) + ",\x01" + "host=" + std::string(Host) + "\x01" +
           "port=" + std::to_string(Port) + "\x01" + "auth=Bearer " + std::string(Token) +
           "\x01\x01";
}

std::unique_ptr<TmsAuthExchange> OwnExchange(const TmsAuthLogin& Login) {
    if (Login.Mechanism == "PLAIN")
        return std::make_unique<TPlainExchange>(Login);
    if (Login.Mechanism == "LOGIN")
        return std::make_unique<TLoginExchange>(Login);
    if (Login.Mechanism == "XOAUTH2")
        return std::make_unique<TTokenExchange>(XOAuth2Response(Login.User, *Login.Secret), "");
    if (Login.Mechanism == "OAUTHBEARER")
        return std::make_unique<TTokenExchange>(
            OAuthBearerResponse(Login.User, Login.Host, Login.Port, *Login.Secret), "\x01");
    return nullptr;
}

} // namespace tarvo

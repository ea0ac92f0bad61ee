// The extended session of the SMTP client: EHLO and its extensions, STARTTLS, AUTH with the
// mechanism chosen. The credentials never reach Log, OnSendLine or an error: their lines show
// as "****". RFC 5321 §4.1.1.1 (EHLO), RFC 3207 (STARTTLS), RFC 4954 (AUTH).
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/core/secret.h"
#include "mail/smtp/auth_exchange.h"
#include "mail/smtp/client.h"
#include "mail/smtp/sasl_engine.h"
#include "platform/strutils.h"

#include <arpa/inet.h>

namespace tarvo {

namespace {

// Ehlo fills FExtensions with the lines the server announces, and Offers and Extension search that
// list for later decisions. Secure needs the list filled: it first upgrades the connection where
// STARTTLS is set, which replaces the list, and then logs in if there is a user name. Authenticate
// walks the candidate mechanisms, BeginExchange prepares one, and RunExchange holds the dialogue
// with the server, taking each answer from AnswerChallenge. Refuse ends the session and throws.
constexpr std::string_view Masked = "****";

// The keyword of an extension line and then its parameters; the old "AUTH=PLAIN LOGIN" form
// separates the keyword with "=".
std::vector<std::string_view> ExtensionWords(std::string_view Line) {
    // The words are views into Line, so its text must outlive them.
    std::vector<std::string_view> words;
    while (!Line.empty()) {
        // "=" separates only the keyword: "AUTH=PLAIN LOGIN" gives AUTH, PLAIN and LOGIN, while a
        // "=" in a later word stays part of it.
        const std::size_t end = Line.find_first_of(words.empty() ? " =" : " ");
        // A separator at the front, as between doubled blanks, adds no empty word.
        if (end != 0)
            words.push_back(Line.substr(0, end));
        // npos + 1 would wrap to 0 and the loop would never end, so the last word takes the whole
        // rest.
        Line.remove_prefix(end == std::string_view::npos ? Line.size() : end + 1);
    }
    return words;
}

} // namespace

// Judged from the text alone, without a name lookup: another name that resolves to this machine
// does not count.
bool IsLoopbackHost(std::string_view Host) {
    if (SameText(Host, "localhost") || HostWithoutBrackets(Host) == "::1")
        return true;
    const std::string text(Host);
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

void TmsSMTPClient::Secure() {
    if (FSecurity == secStartTLS) {
        FStage = ssStartTLS;
        UpgradeToTLS();
    }
    // After the upgrade, so that the login runs encrypted and chooses from the mechanisms of the
    // second EHLO.
    if (!FUserName.empty()) {
        FStage = ssAuth;
        Authenticate();
    }
}

// The reply's first line greets; each further line names one extension.
bool TmsSMTPClient::Ehlo() {
    FExtensions.Clear();
    const int code = Command("EHLO " + HelloName());
    // These codes mean that EHLO itself is not taken, which the caller may handle; other failures
    // throw.
    if (code == 500 || code == 502 || code == 504)
        return false;
    if (code != 250)
        RaiseServerError();
    const TStringList& reply = LastReplyLines();
    // Cuts the code and its separator: "250-SIZE 1000" is kept as "SIZE 1000". The min keeps
    // substr from throwing on a line shorter than four characters.
    for (int i = 1; i < reply.Count(); ++i)
        FExtensions.Add(reply[i].substr(std::min<std::size_t>(4, reply[i].size())));
    return true;
}

// Never a fall-back to plain text: without STARTTLS the session ends here. What the server
// said before the handshake is forgotten, so EHLO asks again (RFC 3207 §4.2).
void TmsSMTPClient::UpgradeToTLS() {
    if (!Offers("STARTTLS"))
        Refuse("Server does not offer STARTTLS", ekSecurity, ecNoStartTLS);
    if (Command("STARTTLS") != 220)
        RaiseServerError();
    StartTLS(PeerName(), FCAFile);
    if (!Ehlo())
        RaiseServerError();
}

// An unencrypted login needs both the option and a loopback host, judged by ConnectHost where one
// is set, otherwise by Host.
bool TmsSMTPClient::SecretMayGo() const {
    const std::string& host = ConnectHost().empty() ? Host() : ConnectHost();
    return Encrypted() || (FAllowPlainTextAuth && IsLoopbackHost(host));
}

TmsAuthSituation TmsSMTPClient::AuthSituation() const {
    TmsAuthSituation situation;
    // The lambda holds this client and reads FExtensions when called, so the situation must not
    // outlive the client.
    situation.Offered = [this](std::string_view Mechanism) { return Offers("AUTH", Mechanism); };
    situation.SecretMayGo = SecretMayGo();
    situation.ChannelBinding = !ChannelBinding().Data.empty();
    situation.Token = FPasswordIsToken;
    return situation;
}

void TmsSMTPClient::Authenticate() {
    TmsAuthLogin login;
    login.User = FUserName;
    // A pointer, not a copy: FPassword must stay unchanged while the login is in use.
    login.Secret = &FPassword.Text();
    login.Host = PeerName();
    login.Port = Port();
    login.Binding = ChannelBinding();
    const std::vector<std::string> mechanisms = AuthMechanisms(FAuthMethod, AuthSituation());
    // With amAuto an empty list passes through the loop to the general refusal at the end.
    if (mechanisms.empty() && FAuthMethod != amAuto)
        Refuse("Server does not offer " + UpperCase(std::string(AuthMethodName(FAuthMethod))) +
                   " authentication",
               ekProtocol, ecAuthMethodNotOffered);
    std::exception_ptr skipped;
    for (const std::string& mechanism : mechanisms) {
        login.Mechanism = mechanism;
        std::unique_ptr<TmsAuthExchange> exchange;
        std::optional<std::string> first;
        if (BeginExchange(login, exchange, first, skipped)) {
            // Only one mechanism gets as far as the server: if its login is refused, RunExchange
            // throws and no other is tried.
            RunExchange(mechanism, *exchange, first);
            return;
        }
    }
    if (skipped) {
        Quit();
        std::rethrow_exception(skipped);
    }
    Refuse(FPasswordIsToken
               ? "Server does not offer OAUTHBEARER or XOAUTH2 authentication"
               : "Server does not offer an authentication mechanism the client can use",
           ekProtocol, ecNoAuthMechanism);
}

bool TmsSMTPClient::BeginExchange(const TmsAuthLogin& Login,
                                  std::unique_ptr<TmsAuthExchange>& Exchange,
                                  std::optional<std::string>& First, std::exception_ptr& Skipped) {
    try {
        Exchange = OwnExchange(Login);
        if (!Exchange)
            Exchange = SaslEngine().Start(Login);
        First = Exchange->Begin();
        return true;
    } catch (const EmsError& error) {
        const TmsErrorCause cause = error.Facts().Cause;
        // Just these two causes let the next mechanism have its turn; any other EmsError ends the
        // session.
        if (cause != ecSaslUnavailable && cause != ecAuthCannotBegin) {
            Quit();
            throw;
        }
        // Each skip overwrites the one before, so the last failure is what Authenticate rethrows.
        Skipped = std::current_exception();
        return false;
    }
}

// RFC 4954 §4: an empty initial response is sent as "=", each answer as a line of Base64, and
// a bounded number of rounds, since a mechanism's exchange is short.
void TmsSMTPClient::RunExchange(const std::string& Mechanism, TmsAuthExchange& Exchange,
                                const std::optional<std::string>& First) {
    constexpr int MaxRounds = 8;
    const std::string command = "AUTH " + Mechanism;
    // No First and an empty First differ: without one the bare command goes out and the server's
    // 334 asks for the data. A First of "abc" is sent as "YWJj" after the mechanism and shown as
    // "****".
    if (First) {
        const TSecretText encoded(First->empty() ? "=" : EncodeBase64(*First));
        const TSecretText line(command + " " + encoded.Text());
        SendLineShown(line.Text(), command + " " + std::string(Masked));
    } else {
        SendLine(command);
    }
    for (int round = 0; round < MaxRounds; ++round) {
        const int code = ReadReply();
        if (code == 235) {
            // A 235 alone is not enough: the exchange must also be satisfied with what the server
            // has sent.
            if (!Exchange.Complete())
                Refuse("The server accepted the login without proving that it knows the password",
                       ekSecurity, ecServerSignature);
            return;
        }
        if (code != 334)
            RaiseServerError();
        const TSecretText answer(AnswerChallenge(Exchange));
        const TSecretText encoded(EncodeBase64(answer.Text()));
        SendLineShown(encoded.Text(), answer.Text().empty() ? "" : std::string(Masked));
    }
    SendLine("*");
    ReadReply();
    Refuse("The server's login exchange does not end", ekProtocol, ecGeneral);
}

std::string TmsSMTPClient::AnswerChallenge(TmsAuthExchange& Exchange) {
    const std::string_view reply = LastReply();
    try {
        std::string challenge;
        // Skips the code and blank: "334 YWJj" yields the challenge "abc", and a bare "334" an
        // empty one.
        DecodeBase64(reply.substr(std::min<std::size_t>(4, reply.size())), challenge);
        return Exchange.Answer(challenge);
    } catch (const Exception&) {
        // The server learns nothing more; the session ends whatever it answers.
        try {
            SendLine("*");
            ReadReply();
            Quit();
        } catch (const std::exception&) {
            DropConnection();
        }
        // The inner handler has finished by now, so this rethrows the failure to decode or answer,
        // not one from the clean-up.
        throw;
    }
}

// An empty Parameter asks for the keyword alone. Otherwise the search goes on past a line without
// the parameter, since a server may announce AUTH on two lines.
bool TmsSMTPClient::Offers(std::string_view Keyword, std::string_view Parameter) const {
    for (int i = 0; i < FExtensions.Count(); ++i) {
        const std::vector<std::string_view> words = ExtensionWords(FExtensions[i]);
        if (words.empty() || !SameText(words[0], Keyword))
            continue;
        if (Parameter.empty())
            return true;
        for (std::size_t w = 1; w < words.size(); ++w) {
            if (SameText(words[w], Parameter))
                return true;
        }
    }
    return false;
}

// Gives the first matching line whole, keyword included, as a view into FExtensions that the next
// Ehlo invalidates.
std::optional<std::string_view> TmsSMTPClient::Extension(std::string_view Keyword) const {
    for (int i = 0; i < FExtensions.Count(); ++i) {
        const std::vector<std::string_view> words = ExtensionWords(FExtensions[i]);
        if (!words.empty() && SameText(words[0], Keyword))
            return FExtensions[i];
    }
    return std::nullopt;
}

// Never returns normally, so callers carry on after it as if their condition had been met.
void TmsSMTPClient::Refuse(const std::string& Message, TmsErrorKind Kind, TmsErrorCause Cause) {
    Quit();
    throw EmsError(Message, Kind, Cause);
}

} // namespace tarvo

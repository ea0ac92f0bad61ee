// The extended session of the SMTP client: EHLO and its extensions, STARTTLS, AUTH PLAIN and
// LOGIN. The credentials never reach Log, OnSendLine or an error: their lines show as "****".
// RFC 5321 §4.1.1.1 (EHLO), RFC 3207 (STARTTLS), RFC 4954 (AUTH), RFC 4616 (PLAIN).
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/core/secret.h"
#include "mail/smtp/client.h"
#include "platform/strutils.h"

#include <arpa/inet.h>

namespace tarvo {

namespace {

constexpr std::string_view Masked = "****";

// The keyword of an extension line and then its parameters; the old "AUTH=PLAIN LOGIN" form
// separates the keyword with "=".
std::vector<std::string_view> ExtensionWords(std::string_view Line) {
    std::vector<std::string_view> words;
    while (!Line.empty()) {
        const std::size_t end = Line.find_first_of(words.empty() ? " =" : " ");
        if (end != 0)
            words.push_back(Line.substr(0, end));
        Line.remove_prefix(end == std::string_view::npos ? Line.size() : end + 1);
    }
    return words;
}

} // namespace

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
    if (!FUserName.empty()) {
        FStage = ssAuth;
        Authenticate();
    }
}

// The reply's first line greets; each further line names one extension.
bool TmsSMTPClient::Ehlo() {
    FExtensions.Clear();
    const int code = Command("EHLO " + HelloName());
    if (code == 500 || code == 502 || code == 504)
        return false;
    if (code != 250)
        RaiseServerError();
    const TStringList& reply = LastReplyLines();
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

void TmsSMTPClient::Authenticate() {
    if (Offers("AUTH", "PLAIN"))
        AuthPlain();
    else if (Offers("AUTH", "LOGIN"))
        AuthLogin();
    else
        Refuse("Server does not offer PLAIN or LOGIN authentication", ekProtocol,
               ecNoAuthMechanism);
}

// One line with the initial response (RFC 4954 §4): no authorization identity, the user, the
// password (RFC 4616 §2).
void TmsSMTPClient::AuthPlain() {
    const TSecretText fields(std::string(1, '\0') + FUserName + '\0' + FPassword.Text());
    const TSecretText encoded(EncodeBase64(fields.Text()));
    const TSecretText line("AUTH PLAIN " + encoded.Text());
    SendLineShown(line.Text(), "AUTH PLAIN " + std::string(Masked));
    if (ReadReply() != 235)
        RaiseServerError();
}

void TmsSMTPClient::AuthLogin() {
    if (Command("AUTH LOGIN") != 334)
        RaiseServerError();
    SendLineShown(EncodeBase64(FUserName), std::string(Masked));
    if (ReadReply() != 334)
        RaiseServerError();
    const TSecretText line(EncodeBase64(FPassword.Text()));
    SendLineShown(line.Text(), std::string(Masked));
    if (ReadReply() != 235)
        RaiseServerError();
}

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

std::optional<std::string_view> TmsSMTPClient::Extension(std::string_view Keyword) const {
    for (int i = 0; i < FExtensions.Count(); ++i) {
        const std::vector<std::string_view> words = ExtensionWords(FExtensions[i]);
        if (!words.empty() && SameText(words[0], Keyword))
            return FExtensions[i];
    }
    return std::nullopt;
}

void TmsSMTPClient::Refuse(const std::string& Message, TmsErrorKind Kind, TmsErrorCause Cause) {
    Quit();
    throw EmsError(Message, Kind, Cause);
}

} // namespace tarvo

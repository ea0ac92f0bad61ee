/*
 * Turns the stored settings into a configured SMTP client. One table maps security modes to text
 * and back, and the mode also decides which port is proposed while an account is edited.
 * ApplySmtpSettings parses the security and login texts before its first call on the client, so an
 * unknown text raises an error with the client still as it was.
 */
#include "app/settings/smtp_settings.h"

#include "mail/core/errors.h"
#include "platform/strutils.h"

#include <array>
#include <utility>

namespace tarvo {

namespace {

constexpr std::array<std::pair<TmsSecurity, const char*>, 3> Modes{
    {{secNone, "none"}, {secStartTLS, "starttls"}, {secImplicitTLS, "tls"}}};

} // namespace

std::optional<TmsSecurity> SecurityFromText(std::string_view Text) {
    const std::string_view text = TrimView(Text);
    if (text.empty())
        return secNone;
    for (const auto& [mode, name] : Modes)
        if (SameText(text, name))
            return mode;
    return std::nullopt;
}

std::string SecurityText(TmsSecurity Security) {
    for (const auto& [mode, name] : Modes)
        if (mode == Security)
            return name;
    // Reached only by a value that the table does not hold.
    return "none";
}

uint16_t ProposedPort(TmsSecurity Security) {
    switch (Security) {
    case secStartTLS:
        return 587;
    case secImplicitTLS:
        return 465;
    case secNone:
        break;
    }
    return 25;
}

std::string PortAfterSecurityChange(std::string_view PortText, std::optional<TmsSecurity> Previous,
                                    TmsSecurity Next) {
    const std::string_view typed = TrimView(PortText);
    // The text gives way only when it is empty or equals Previous's proposal. From secNone to
    // secStartTLS "25" becomes "587", while "2525" stays; with no Previous, whatever was typed
    // stays.
    const bool ownPort =
        !typed.empty() && !(Previous && TryStrToInt(typed) == ProposedPort(*Previous));
    return ownPort ? std::string(PortText) : std::to_string(ProposedPort(Next));
}

void ApplySmtpSettings(TmsSMTPClient& Client, const TAppSettings& Settings) {
    const std::optional<TmsSecurity> security = SecurityFromText(Settings.Security);
    if (!security)
        throw EmsError("Unknown security mode \"" + Settings.Security +
                       "\": use none, starttls or tls");
    const std::optional<TmsAuthMethod> method = AuthMethodOfName(Settings.Auth);
    if (!method)
        throw EmsError("Unknown login method \"" + Settings.Auth + "\": use " + AuthMethodNames());
    Client.SetHost(Settings.SmtpHost);
    Client.SetPort(Settings.SmtpPort);
    Client.SetSecurity(*security);
    Client.SetUserName(Settings.UserName);
    Client.SetAuthMethod(*method);
    Client.SetCAFile(Settings.CAFile);
    // Last, so none of the setters above can overwrite what the token login puts on the client.
    if (Settings.OAuth.Used())
        UseTokenLogin(Client, Settings.OAuth);
}

// Port and security mode are left out, so changing them still finds the same password; changing
// the user name or host does not.
std::string PasswordAccount(const TAppSettings& Settings) {
    return Settings.UserName + "@" + Settings.SmtpHost;
}

} // namespace tarvo

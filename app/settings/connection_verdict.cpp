#include "app/settings/connection_verdict.h"

#include "app/settings/smtp_settings.h"

namespace tarvo {

namespace {

// The settings as they bear on the advice.
struct TTried {
    TmsSecurity Security;
    uint16_t Port;
    std::string Host;
    const TAppSettings& Settings;
};

TTried Tried(const TAppSettings& settings) {
    return {SecurityFromText(settings.Security).value_or(secNone), settings.SmtpPort,
            settings.SmtpHost, settings};
}

std::string Address(const TTried& t) {
    return t.Host + ":" + std::to_string(t.Port);
}

std::string StepName(TmsSmtpStage stage, const TTried& t) {
    switch (stage) {
    case ssConnect:
        return "connecting to " + Address(t) + (t.Security == secImplicitTLS ? " (TLS)" : "");
    case ssGreeting:
        return "the server's greeting";
    case ssHello:
        return "EHLO";
    case ssStartTLS:
        return "STARTTLS";
    case ssAuth:
        return "the login (AUTH)";
    case ssMail:
        return "sending";
    case ssQuit:
        return "QUIT";
    case ssDone:
        break;
    }
    return "the end of the session";
}

// The usual ports of submission, without the one just tried.
std::string OtherPorts(const TTried& t) {
    const bool onStartTLS = t.Security == secStartTLS && t.Port == 587;
    const bool onTLS = t.Security == secImplicitTLS && t.Port == 465;
    if (onStartTLS)
        return "try port 465 with TLS";
    if (onTLS)
        return "try port 587 with STARTTLS";
    return "try port 587 with STARTTLS or 465 with TLS";
}

std::string CertificateAdvice(TmsErrorCause cause, const TTried& t) {
    if (cause == ecCertificateExpired)
        return "The server's certificate has expired: its administrator must renew it.";
    if (cause == ecCertificateNameMismatch)
        return "The certificate is not made out to \"" + t.Host +
               "\": enter the server name exactly as the provider gives it.";
    if (!t.Settings.CAFile.empty())
        return "The CA file \"" + t.Settings.CAFile +
               "\" does not vouch for this certificate: check that it holds the certificate "
               "of the CA that signed the server's.";
    return "The certificate is not signed by a known authority. For a self-hosted server, name "
           "its CA certificate in the CA file setting.";
}

// No answer, or TLS that went wrong, while the session was being opened: most often the
// security mode does not fit the port.
std::string WrongModeAdvice(TmsSmtpStage stage, bool timedOut, const TTried& t) {
    if (t.Security == secImplicitTLS)
        return "The server on port " + std::to_string(t.Port) +
               " may not speak TLS from the first byte: try STARTTLS on port 587, or None on "
               "port 25.";
    if (t.Port == 465)
        return "Port 465 expects TLS from the first byte: choose TLS.";
    if (stage == ssConnect && timedOut)
        return "No answer from " + Address(t) +
               ": the host may be down or the network may drop this port; " + OtherPorts(t) + ".";
    return "The server connected but sent no greeting. If it expects TLS from the first byte "
           "(usually on port 465), choose TLS.";
}

std::string ServerRefusalAdvice(TmsSmtpStage stage, const TTried& t) {
    switch (stage) {
    case ssAuth:
        return "Check the user name and the password.";
    case ssGreeting:
        return "The server does not take a session from here now; " + OtherPorts(t) +
               ", or ask the provider.";
    case ssStartTLS:
        return "The server would not start TLS: try TLS on port 465.";
    case ssHello:
        return "Check the server name and the security mode.";
    case ssQuit:
        return "Everything before QUIT worked: mail can most likely be sent.";
    default:
        return {};
    }
}

// What to do when the login method chosen could not be carried out.
std::string LoginMethodAdvice(TmsErrorCause cause) {
    switch (cause) {
    case ecAuthMethodNotOffered:
        return "The server does not offer the login method the settings name: choose auto, or a "
               "method it offers.";
    case ecServerSignature:
        return "The server could not prove that it knows the password, so it may not be the "
               "server it claims to be: check the server name, and send nothing through it "
               "until its administrator has explained this.";
    case ecSaslUnavailable:
        return "This login method needs Tarvo's SASL module, which could not be loaded: "
               "reinstall Tarvo, or choose auto.";
    case ecAuthCannotBegin:
        return "This login method cannot be used here now (GSSAPI needs a Kerberos ticket: run "
               "kinit); or choose auto.";
    default:
        return {};
    }
}

std::string ClientErrorAdvice(const TCheckOutcome& o, const TTried& t) {
    if (std::string advice = LoginMethodAdvice(o.Cause); !advice.empty())
        return advice;
    const bool tlsFailed = o.Cause == ecTlsHandshake;
    if (o.Cause == ecNoStartTLS)
        return "This server or port does not offer STARTTLS: choose TLS on port 465, or None "
               "only on a network you trust.";
    if (tlsFailed && o.Stage == ssStartTLS)
        return "The encrypted session after STARTTLS could not be set up: try TLS on port 465.";
    if (tlsFailed)
        return WrongModeAdvice(o.Stage, false, t);
    if (o.Cause == ecNoHost)
        return "Enter the SMTP server.";
    if (o.Stage == ssAuth && t.Security == secNone)
        return "The password is only sent over an encrypted connection: choose STARTTLS or TLS.";
    if (o.Stage == ssAuth)
        return "The server offers no login Tarvo can use; if it needs none, leave the user name "
               "empty.";
    return {};
}

std::string Advice(const TCheckOutcome& o, const TTried& t) {
    switch (o.Failure) {
    case ekNone:
        return "Mail can be sent with these settings.";
    case ekSecurity:
        if (o.Cause == ecCertificateExpired || o.Cause == ecCertificateNameMismatch ||
            o.Cause == ecCertificateUntrusted)
            return CertificateAdvice(o.Cause, t);
        return ClientErrorAdvice(o, t);
    case ekTimedOut:
        if (o.Stage == ssConnect || o.Stage == ssGreeting)
            return WrongModeAdvice(o.Stage, true, t);
        return "The server stopped answering; try again later.";
    case ekNetwork:
        if (o.Cause == ecHostNotFound)
            return "No server of that name was found: check the server name.";
        if (o.Stage == ssConnect)
            return "Check the server name and the port; the network may block port " +
                   std::to_string(t.Port) + ": " + OtherPorts(t) + ".";
        return "The connection broke off; try again.";
    case ekRefused:
        return ServerRefusalAdvice(o.Stage, t);
    case ekInput:
    case ekProtocol:
        return ClientErrorAdvice(o, t);
    case ekCanceled:
    case ekUnconfirmed:
        break;
    }
    return {};
}

} // namespace

TCheckOutcome CheckOutcome(const std::exception& Error, TmsSmtpStage Stage) {
    const TmsErrorFacts facts = ErrorFacts(Error);
    // The verdict's step names the host and port already.
    return {Stage, facts.Kind, facts.Cause == ecConnect ? facts.Detail : ErrorText(facts),
            facts.Cause};
}

TCheckOutcome RunConnectionCheck(TmsSMTPClient& Client) {
    try {
        Client.CheckConnection();
    } catch (const std::exception& error) {
        return CheckOutcome(error, Client.Stage());
    }
    return {Client.Stage(), ekNone, {}, ecGeneral};
}

std::string TConnectionVerdict::Summary() const {
    return Passed ? "Connection works." : "Failed at " + Step + ": " + Problem;
}

TConnectionVerdict ConnectionVerdict(const TCheckOutcome& Outcome, const TAppSettings& Settings) {
    const TTried tried = Tried(Settings);
    TConnectionVerdict verdict;
    verdict.Passed = Outcome.Failure == ekNone;
    if (!verdict.Passed) {
        verdict.Step = StepName(Outcome.Stage, tried);
        verdict.Problem = Outcome.Failure == ekCanceled ? "canceled" : Outcome.Message;
    }
    verdict.Advice = Advice(Outcome, tried);
    return verdict;
}

} // namespace tarvo

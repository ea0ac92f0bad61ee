/*
 * Turns the way a trial session ended into a step, a problem and a piece of advice for the user.
 * RunConnectionCheck runs the session and reduces success or an exception to a TCheckOutcome;
 * ConnectionVerdict then joins that with the settings tried. Advice chooses first by the kind of
 * failure, then by cause and stage, and hands the details to a helper for each group. An empty
 * string from a helper means that it has nothing to suggest.
 */
#include "app/settings/connection_verdict.h"

#include "app/desktop_services/error_text.h"
#include "app/settings/smtp_settings.h"

namespace tarvo {

namespace {

// The settings as they bear on the advice.
struct TTried {
    TmsSecurity Security;
    uint16_t Port;
    std::string Host;
    // A reference, not a copy: a TTried must not outlive the settings it was made from.
    // ConnectionVerdict keeps it as a local for that reason.
    const TAppSettings& Settings;
};

// An unknown security mode counts as none here, as it does in the window's own line about the
// server.
TTried Tried(const TAppSettings& settings) {
    return {SecurityFromText(settings.Security).value_or(secNone), settings.SmtpPort,
            settings.SmtpHost, settings};
}

QString Address(const TTried& t) {
    return QStringLiteral("%1:%2").arg(QString::fromStdString(t.Host)).arg(t.Port);
}

QString Port(const TTried& t) {
    return QString::number(t.Port);
}

// Names the stage the session had reached. ssDone leaves the switch for the closing text, which
// also serves any value outside the enumeration.
QString StepName(TmsSmtpStage stage, const TTried& t) {
    switch (stage) {
    case ssConnect:
        return t.Security == secImplicitTLS
                   ? TConnectionVerdict::tr("connecting to %1 (TLS)").arg(Address(t))
                   : TConnectionVerdict::tr("connecting to %1").arg(Address(t));
    case ssGreeting:
        return TConnectionVerdict::tr("the server's greeting");
    case ssHello:
        return QStringLiteral("EHLO");
    case ssStartTLS:
        return QStringLiteral("STARTTLS");
    case ssAuth:
        return TConnectionVerdict::tr("the login (AUTH)");
    case ssMail:
        return TConnectionVerdict::tr("sending");
    case ssQuit:
        return QStringLiteral("QUIT");
    case ssDone:
        break;
    }
    return TConnectionVerdict::tr("the end of the session");
}

// The usual ports of submission, without the one just tried.
QString OtherPorts(const TTried& t) {
    // Mode and port must both match for a pair to count as tried. STARTTLS on 587 leads to 465
    // with TLS alone, while STARTTLS on port 2525 gets both usual pairs, since neither has been
    // ruled out.
    const bool onStartTLS = t.Security == secStartTLS && t.Port == 587;
    const bool onTLS = t.Security == secImplicitTLS && t.Port == 465;
    if (onStartTLS)
        return TConnectionVerdict::tr("try port 465 with TLS");
    if (onTLS)
        return TConnectionVerdict::tr("try port 587 with STARTTLS");
    return TConnectionVerdict::tr("try port 587 with STARTTLS or 465 with TLS");
}

// Expiry and a wrong name are answered first, because another CA file would cure neither. What is
// left, as Advice calls this, is an untrusted signer, and there the answer depends on whether a CA
// file is already set.
QString CertificateAdvice(TmsErrorCause cause, const TTried& t) {
    if (cause == ecCertificateExpired)
        return TConnectionVerdict::tr(
            "The server's certificate has expired: its administrator must renew it.");
    if (cause == ecCertificateNameMismatch)
        return TConnectionVerdict::tr(
                   "The certificate is not made out to \"%1\": enter the server name exactly as "
                   "the provider gives it.")
            .arg(QString::fromStdString(t.Host));
    if (!t.Settings.CAFile.empty())
        return TConnectionVerdict::tr(
                   "The CA file \"%1\" does not vouch for this certificate: check that it "
                   "holds the certificate of the CA that signed the server's.")
            .arg(QString::fromStdString(t.Settings.CAFile));
    return TConnectionVerdict::tr(
        "The certificate is not signed by a known authority. For a self-hosted server, "
        "name its CA certificate in the CA file setting.");
}

// No answer, or TLS that went wrong, while the session was being opened: most often the
// security mode does not fit the port.
QString WrongModeAdvice(TmsSmtpStage stage, bool timedOut, const TTried& t) {
    // The order matters: with TLS chosen, this answer is given even on port 465, so the next test
    // sees only the modes that begin in plain text. None or STARTTLS on 465 is then told to choose
    // TLS.
    if (t.Security == secImplicitTLS)
        return TConnectionVerdict::tr(
                   "The server on port %1 may not speak TLS from the first byte: try STARTTLS "
                   "on port 587, or None on port 25.")
            .arg(Port(t));
    if (t.Port == 465)
        return TConnectionVerdict::tr("Port 465 expects TLS from the first byte: choose TLS.");
    // Only a time-out while connecting is put down to the host or the network. A time-out at the
    // greeting goes on to the last answer, since a server waiting for TLS and a client waiting for
    // a greeting would both stay silent.
    if (stage == ssConnect && timedOut)
        return TConnectionVerdict::tr(
                   "No answer from %1: the host may be down or the network may drop this port; "
                   "%2.")
            .arg(Address(t), OtherPorts(t));
    return TConnectionVerdict::tr(
        "The server connected but sent no greeting. If it expects TLS from the first byte "
        "(usually on port 465), choose TLS.");
}

// For a server that answered and said no, so the stage alone tells what it objected to. A refusal
// at QUIT comes after all the other steps have succeeded, hence the reassuring text.
QString ServerRefusalAdvice(TmsSmtpStage stage, const TTried& t) {
    switch (stage) {
    case ssAuth:
        return TConnectionVerdict::tr("Check the user name and the password.");
    case ssGreeting:
        return TConnectionVerdict::tr(
                   "The server does not take a session from here now; %1, or ask the provider.")
            .arg(OtherPorts(t));
    case ssStartTLS:
        return TConnectionVerdict::tr("The server would not start TLS: try TLS on port 465.");
    case ssHello:
        return TConnectionVerdict::tr("Check the server name and the security mode.");
    case ssQuit:
        return TConnectionVerdict::tr(
            "Everything before QUIT worked: mail can most likely be sent.");
    default:
        return {};
    }
}

// What to do when the login method chosen could not be carried out.
QString LoginMethodAdvice(TmsErrorCause cause) {
    // These causes name their own remedy whatever the stage. Any other cause gives an empty
    // string, which ClientErrorAdvice takes as the sign to go on with its own tests.
    switch (cause) {
    case ecAuthMethodNotOffered:
        return TConnectionVerdict::tr("The server does not offer the login method the settings "
                                      "name: choose auto, or a method it offers.");
    case ecServerSignature:
        return TConnectionVerdict::tr(
            "The server could not prove that it knows the password, so it may not be the server "
            "it claims to be: check the server name, and send nothing through it until its "
            "administrator has explained this.");
    case ecSaslUnavailable:
        return TConnectionVerdict::tr("This login method needs Tarvo's SASL module, which could "
                                      "not be loaded: reinstall Tarvo, or choose auto.");
    case ecAuthCannotBegin:
        return TConnectionVerdict::tr("This login method cannot be used here now (GSSAPI needs "
                                      "a Kerberos ticket: run kinit); or choose auto.");
    default:
        return {};
    }
}

// Goes from the particular to the general: causes with one clear remedy first, then guesses from
// the stage. Moving the tests for ssAuth up would hide the more exact answers above them.
QString ClientErrorAdvice(const TCheckOutcome& o, const TTried& t) {
    if (QString advice = LoginMethodAdvice(o.Cause); !advice.isEmpty())
        return advice;
    const bool tlsFailed = o.Cause == ecTlsHandshake;
    if (o.Cause == ecNoStartTLS)
        return TConnectionVerdict::tr(
            "This server or port does not offer STARTTLS: choose TLS on port 465, or None "
            "only on a network you trust.");
    // Tested before the general handshake case, because here the server has already spoken plain
    // text and agreed to STARTTLS, so advice about a wrong mode for the port would mislead.
    if (tlsFailed && o.Stage == ssStartTLS)
        return TConnectionVerdict::tr(
            "The encrypted session after STARTTLS could not be set up: try TLS on port "
            "465.");
    if (tlsFailed)
        return WrongModeAdvice(o.Stage, false, t);
    if (o.Cause == ecNoHost)
        return TConnectionVerdict::tr("Enter the SMTP server.");
    // At the login stage without encryption the missing encryption is taken as the reason. With
    // STARTTLS or TLS chosen, the next test blames the login methods on offer instead.
    if (o.Stage == ssAuth && t.Security == secNone)
        return TConnectionVerdict::tr(
            "The password is only sent over an encrypted connection: choose STARTTLS or "
            "TLS.");
    if (o.Stage == ssAuth)
        return TConnectionVerdict::tr(
            "The server offers no login Tarvo can use; if it needs none, leave the user "
            "name empty.");
    return {};
}

QString Advice(const TCheckOutcome& o, const TTried& t) {
    switch (o.Failure) {
    case ekNone:
        return TConnectionVerdict::tr("Mail can be sent with these settings.");
    case ekSecurity:
        // The three certificate causes are separated here; other security failures, such as a
        // missing STARTTLS, share their answers with input and protocol errors.
        if (o.Cause == ecCertificateExpired || o.Cause == ecCertificateNameMismatch ||
            o.Cause == ecCertificateUntrusted)
            return CertificateAdvice(o.Cause, t);
        return ClientErrorAdvice(o, t);
    case ekTimedOut:
        // Silence this early suggests a mode that does not fit the port. Later on the two sides
        // have already talked, so the server itself is taken to have stalled.
        if (o.Stage == ssConnect || o.Stage == ssGreeting)
            return WrongModeAdvice(o.Stage, true, t);
        return TConnectionVerdict::tr("The server stopped answering; try again later.");
    case ekNetwork:
        // Tested before the stage, so that a mistyped name is not answered with advice about
        // ports.
        if (o.Cause == ecHostNotFound)
            return TConnectionVerdict::tr(
                "No server of that name was found: check the server name.");
        if (o.Stage == ssConnect)
            return TConnectionVerdict::tr(
                       "Check the server name and the port; the network may block port %1: %2.")
                .arg(Port(t), OtherPorts(t));
        return TConnectionVerdict::tr("The connection broke off; try again.");
    case ekRefused:
        return ServerRefusalAdvice(o.Stage, t);
    case ekInput:
    case ekProtocol:
        return ClientErrorAdvice(o, t);
    // A session the user cancelled needs no advice, and an unconfirmed one gets none either.
    case ekCanceled:
    case ekUnconfirmed:
        break;
    }
    return {};
}

} // namespace

// Takes the stage separately from the exception, since the stage is known to the client. The
// message is fixed as text here, while the kind and the cause are kept for choosing the advice.
TCheckOutcome CheckOutcome(const std::exception& Error, TmsSmtpStage Stage) {
    const TmsErrorFacts facts = ErrorFacts(Error);
    // The verdict's step names the host and port already.
    return {Stage, facts.Kind,
            facts.Cause == ecConnect ? TErrorText::SystemReason(facts) : TErrorText::Of(facts),
            facts.Cause};
}

// Turns any std::exception from the session into an outcome, so the window needs no error path of
// its own. The stage is read after the throw and so tells where the session stopped; on success
// ekNone is what marks the pass.
TCheckOutcome RunConnectionCheck(TmsSMTPClient& Client) {
    try {
        Client.CheckConnection();
    } catch (const std::exception& error) {
        return CheckOutcome(error, Client.Stage());
    }
    return {Client.Stage(), ekNone, {}, ecGeneral};
}

QString TConnectionVerdict::Summary() const {
    // Both texts go into one call of arg, which replaces the two markers together; a "%1" or "%2"
    // inside a server's message is therefore left as it is.
    return Passed ? tr("The connection works.") : tr("Failed at %1: %2").arg(Step, Problem);
}

// Step and Problem stay empty after a pass, but Advice is asked in either case, as success has a
// text of its own. For example, STARTTLS on port 587 that times out while connecting gives the
// step "connecting to HOST:587" and the advice that nothing answered, ending in "try port 465 with
// TLS".
TConnectionVerdict ConnectionVerdict(const TCheckOutcome& Outcome, const TAppSettings& Settings) {
    const TTried tried = Tried(Settings);
    TConnectionVerdict verdict;
    verdict.Passed = Outcome.Failure == ekNone;
    if (!verdict.Passed) {
        verdict.Step = StepName(Outcome.Stage, tried);
        // A cancelled session gets a plain word in place of the error text, since the user caused
        // it.
        verdict.Problem =
            Outcome.Failure == ekCanceled ? TConnectionVerdict::tr("canceled") : Outcome.Message;
    }
    verdict.Advice = Advice(Outcome, tried);
    return verdict;
}

} // namespace tarvo

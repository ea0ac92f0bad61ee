// The verdict of Test connection: the step that failed and what to try, from the stage, the
// error's kind and cause, and the settings tried.
#include "app/settings/connection_verdict.h"
#include "apptest.h"
#include "mail/core/errors.h"

#include <QTest>

using namespace tarvo;
using namespace tarvo::test;

// Lets the settings travel as a column of the test table, which stores its values by metatype. The
// macro has to stand outside every namespace, hence the qualified name.
Q_DECLARE_METATYPE(tarvo::TAppSettings)

namespace {

// Starts from the defaults and changes just what a verdict may look at. The host is fixed, so the
// expected steps can spell out "mail.example:" and the port, and a user name is set, so the
// settings ask for a login.
TAppSettings Tried(const char* Security, int32_t Port, const char* CAFile = "") {
    TAppSettings s = DefaultAppSettings();
    s.SmtpHost = "mail.example";
    s.SmtpPort = Port;
    s.Security = Security;
    s.UserName = "ann";
    s.CAFile = CAFile;
    return s;
}

} // namespace

class TestVerdict : public QObject {
    Q_OBJECT

private slots:
    // A row is one outcome plus the settings tried, followed by the expected step and advice.
    // Values must be streamed in the order of the columns; the cause comes last, away from the
    // stage and kind it belongs with. Neighbouring rows often differ in one input, which shows
    // what decides the advice.
    void verdicts_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<TAppSettings>("settings");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("advice"); // a part of the advice
        QTest::addColumn<int>("cause");
        // The certificate rows share this start of the message and differ in what follows and in
        // their cause.
        const QString cert = QStringLiteral("Certificate check failed: ");

        QTest::newRow("passed") << int(ssDone) << int(ekNone) << "" << Tried("starttls", 587) << ""
                                << "Mail can be sent" << int(ecGeneral);
        // Plain text on port 25 leaves both usual alternatives open, so the advice names both.
        QTest::newRow("refused on 25")
            << int(ssConnect) << int(ekNetwork) << "Connection refused" << Tried("none", 25)
            << "connecting to mail.example:25"
            << "try port 587 with STARTTLS or 465 with TLS" << int(ecConnect);
        // The settings already use 587 with STARTTLS, so repeating that would be no help: only 465
        // is left to suggest.
        QTest::newRow("refused on 587 with STARTTLS")
            << int(ssConnect) << int(ekNetwork) << "Connection refused" << Tried("starttls", 587)
            << "connecting to mail.example:587"
            << "try port 465 with TLS." << int(ecConnect);
        // Stage, kind and settings equal those of the row above; the cause alone turns "try
        // another port" into "no such name".
        QTest::newRow("host not found")
            << int(ssConnect) << int(ekNetwork) << "Host not found: mail.example"
            << Tried("starttls", 587) << "connecting to mail.example:587"
            << "No server of that name was found" << int(ecHostNotFound);
        // A timeout gets another explanation than a refusal: silence suggests that something on
        // the way drops the packets.
        QTest::newRow("no answer on 25")
            << int(ssConnect) << int(ekTimedOut) << "Operation timed out" << Tried("none", 25)
            << "connecting to mail.example:25"
            << "the network may drop this port" << int(ecGeneral);
        // With "tls" the handshake belongs to the connect stage, so its failure is reported there
        // and the step's name gains "(TLS)".
        QTest::newRow("TLS against a plain server")
            << int(ssConnect) << int(ekSecurity) << "TLS handshake failed: wrong version number"
            << Tried("tls", 587) << "connecting to mail.example:587 (TLS)"
            << "try STARTTLS on port 587" << int(ecTlsHandshake);
        // Same stage, kind and cause as "no answer on 25", yet other advice, because the security
        // setting is "tls". The advice names 587 although 25 was tried.
        QTest::newRow("TLS handshake unanswered")
            << int(ssConnect) << int(ekTimedOut) << "Operation timed out" << Tried("tls", 25)
            << "connecting to mail.example:25 (TLS)"
            << "try STARTTLS on port 587" << int(ecGeneral);
        // The connection stood but no greeting came: on 465 the server waits for a TLS handshake
        // while the client waits for text, until the time runs out.
        QTest::newRow("plain text to port 465")
            << int(ssGreeting) << int(ekTimedOut) << "Operation timed out" << Tried("none", 465)
            << "the server's greeting"
            << "Port 465 expects TLS from the first byte: choose TLS" << int(ecGeneral);
        // STARTTLS also begins in plain text, so it runs into the same silence on 465 as no
        // encryption does.
        QTest::newRow("STARTTLS to port 465")
            << int(ssGreeting) << int(ekTimedOut) << "Operation timed out" << Tried("starttls", 465)
            << "the server's greeting"
            << "choose TLS" << int(ecGeneral);
        // Only the port differs from the row above; without 465 there is no reason to suspect TLS,
        // so the advice just reports the missing greeting.
        QTest::newRow("no greeting elsewhere")
            << int(ssGreeting) << int(ekTimedOut) << "Operation timed out"
            << Tried("starttls", 2525) << "the server's greeting"
            << "sent no greeting" << int(ecGeneral);
        // Here the server did answer, with a 554, so the advice speaks of a refusal and not of
        // silence.
        QTest::newRow("session refused")
            << int(ssGreeting) << int(ekRefused) << "554 go away" << Tried("none", 25)
            << "the server's greeting"
            << "does not take a session from here" << int(ecServerReply);
        QTest::newRow("no STARTTLS")
            << int(ssStartTLS) << int(ekSecurity) << "Server does not offer STARTTLS"
            << Tried("starttls", 25) << "STARTTLS"
            << "choose TLS on port 465" << int(ecNoStartTLS);
        // Two failures of the STARTTLS step, a missing offer and a broken handshake, both lead to
        // TLS on 465.
        QTest::newRow("handshake after STARTTLS")
            << int(ssStartTLS) << int(ekSecurity) << "TLS handshake failed: bad record"
            << Tried("starttls", 587) << "STARTTLS"
            << "try TLS on port 465" << int(ecTlsHandshake);
        QTest::newRow("expired") << int(ssStartTLS) << int(ekSecurity)
                                 << cert + "certificate has expired" << Tried("starttls", 587)
                                 << "STARTTLS"
                                 << "has expired: its administrator must renew it"
                                 << int(ecCertificateExpired);
        // Under "tls" a bad certificate fails the connect stage, while under "starttls" the same
        // check fails the STARTTLS stage, as in the row above.
        QTest::newRow("unknown issuer")
            << int(ssConnect) << int(ekSecurity) << cert + "unable to get local issuer certificate"
            << Tried("tls", 465) << "connecting to mail.example:465 (TLS)"
            << "name its CA certificate in the CA file setting" << int(ecCertificateUntrusted);
        // The same outcome as the row before; only the CA file is set. The advice then quotes that
        // file instead of asking for one.
        QTest::newRow("unknown issuer with a CA file")
            << int(ssConnect) << int(ekSecurity) << cert + "unable to get local issuer certificate"
            << Tried("tls", 465, "/ca.pem") << "connecting to mail.example:465 (TLS)"
            << "The CA file \"/ca.pem\" does not vouch" << int(ecCertificateUntrusted);
        // The message does not say which name was expected, so the advice takes the host from the
        // settings.
        QTest::newRow("hostname mismatch")
            << int(ssStartTLS) << int(ekSecurity) << cert + "hostname mismatch"
            << Tried("starttls", 587) << "STARTTLS"
            << "not made out to \"mail.example\"" << int(ecCertificateNameMismatch);
        QTest::newRow("login refused")
            << int(ssAuth) << int(ekRefused) << "535 5.7.8 Authentication failed"
            << Tried("tls", 465) << "the login (AUTH)"
            << "Check the user name and the password" << int(ecServerReply);
        // The client itself declined to send the login, so the kind is ekInput and not ekRefused.
        // The two later ekInput rows at this stage, on the SASL module and the Kerberos ticket,
        // are told apart from it by their cause.
        QTest::newRow("login in plain text")
            << int(ssAuth) << int(ekInput) << "Authentication needs an encrypted connection"
            << Tried("none", 25) << "the login (AUTH)"
            << "choose STARTTLS or TLS" << int(ecAuthUnencrypted);
        QTest::newRow("no login offered")
            << int(ssAuth) << int(ekProtocol)
            << "Server does not offer an authentication mechanism the client can use"
            << Tried("starttls", 587) << "the login (AUTH)"
            << "leave the user name empty" << int(ecNoAuthMechanism);
        // Stage and kind match the row above. There no method was usable, so the login itself may
        // be dropped; here one chosen method is missing, so another choice may do.
        QTest::newRow("login method not offered")
            << int(ssAuth) << int(ekProtocol)
            << "Server does not offer SCRAM-SHA-256 authentication" << Tried("none", 25)
            << "the login (AUTH)"
            << "choose auto, or a method it offers" << int(ecAuthMethodNotOffered);
        QTest::newRow("wrong SCRAM signature")
            << int(ssAuth) << int(ekSecurity)
            << "The server's SCRAM-SHA-256 signature is wrong: it does not know the password, so "
               "it may not be the server it claims to be"
            << Tried("starttls", 587) << "the login (AUTH)"
            << "send nothing through it" << int(ecServerSignature);
        QTest::newRow("no SASL module")
            << int(ssAuth) << int(ekInput) << "This login method is not available: Cannot load"
            << Tried("starttls", 587) << "the login (AUTH)"
            << "needs Tarvo's SASL module" << int(ecSaslUnavailable);
        QTest::newRow("no Kerberos ticket")
            << int(ssAuth) << int(ekInput) << "The GSSAPI login cannot begin" << Tried("tls", 465)
            << "the login (AUTH)"
            << "run kinit" << int(ecAuthCannotBegin);
        // The settings still hold a host, so the step names it, but the advice follows the cause
        // ecNoHost.
        QTest::newRow("no server named")
            << int(ssConnect) << int(ekInput) << "Host property must be assigned"
            << Tried("none", 25) << "connecting to mail.example:25"
            << "Enter the SMTP server" << int(ecNoHost);
    }
    void verdicts() {
        QFETCH(int, stage);
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(TAppSettings, settings);
        QFETCH(QString, step);
        QFETCH(QString, advice);
        QFETCH(int, cause);
        // The enums were stored as int in the table and are cast back here, in the order stage,
        // kind, message, cause.
        const TCheckOutcome outcome{static_cast<TmsSmtpStage>(stage),
                                    static_cast<TmsErrorKind>(failure), message,
                                    static_cast<TmsErrorCause>(cause)};
        const TConnectionVerdict verdict = ConnectionVerdict(outcome, settings);
        // The failure kind alone decides whether the check passed.
        QCOMPARE(verdict.Passed, failure == ekNone);
        QCOMPARE(verdict.Step, step);
        // A part of the advice is enough, so the rest of its wording can change without breaking
        // the rows; on a mismatch the full text is printed.
        QVERIFY2(verdict.Advice.contains(advice), qPrintable(verdict.Advice));
        // For "refused on 25" this gives "Failed at connecting to mail.example:25: Connection
        // refused". A pass has a fixed sentence and uses neither step nor message.
        const QString summary =
            verdict.Passed ? QStringLiteral("The connection works.")
                           : QStringLiteral("Failed at ") + step + QStringLiteral(": ") + message;
        QCOMPARE(verdict.Summary(), summary);
    }

    // Every session greets with EHLO; a cancel is no failure to give advice on.
    void heloAndCancel() {
        TAppSettings plain = Tried("none", 25);
        // No user name means that no login is asked for, so these two cases rest on the stage and
        // the kind alone.
        plain.UserName.clear();
        const TConnectionVerdict helo = ConnectionVerdict(
            {ssHello, ekRefused, QStringLiteral("500 what"), ecServerReply}, plain);
        QCOMPARE(helo.Step, QStringLiteral("EHLO"));
        const TConnectionVerdict canceled = ConnectionVerdict(
            {ssGreeting, ekCanceled, QStringLiteral("Canceled"), ecGeneral}, plain);
        // The message passed in was "Canceled", but the summary ends in a lower-case "canceled": a
        // cancel gets its own wording.
        QCOMPARE(canceled.Summary(), QStringLiteral("Failed at the server's greeting: canceled"));
        // QString() equals any empty string, so this asks for no advice at all.
        QCOMPARE(canceled.Advice, QString());
    }
};

TARVO_APP_TEST(TestVerdict)
#include "test_verdict.moc"

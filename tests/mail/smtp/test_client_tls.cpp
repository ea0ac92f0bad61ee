// The secure session end to end: STARTTLS, TLS from the first byte and AUTH against a real
// SMTP server on 127.0.0.1 with certificates of a test authority, the certificate checks,
// the failing steps as Stage reports them, and the time-out and Cancel inside a handshake.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/smtp/client.h"
#include "support/capture_server.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"
#include "support/tls_certificates.h"

#include <QTimer>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace tarvo;
using test::TSmtpSession;

namespace {

// Each table row is named, in the test's name and when a check fails.
template <class TRow> std::string RowName(const ::testing::TestParamInfo<TRow>& Info) {
    return Info.param.Name;
}

// ---- The server side

enum TCertificate : uint8_t { ctNone, ctValid, ctOtherName, ctExpired, ctInternational };

struct TServer {
    TCertificate Certificate = ctValid;
    std::string Security = "starttls"; // or "tls": TLS from the first byte
    std::string Mechanisms{};          // offered AUTH mechanisms; empty: no AUTH
    bool AuthPlainText = false;        // AUTH offered without TLS
};

// One authority for the whole run; its certificates are made once each.
struct TCertificates {
    test::TTestAuthority Authority;
    test::TTestAuthority::TIssued Valid = Authority.Issue("localhost");
    test::TTestAuthority::TIssued OtherName = Authority.Issue("other.test");
    test::TTestAuthority::TIssued Expired = Authority.Issue("localhost", true);
    test::TTestAuthority::TIssued International = Authority.Issue("xn--bcher-kva.test");
};

TCertificates& Certificates() {
    static TCertificates certificates;
    return certificates;
}

std::vector<std::string> ServerOptions(const TServer& Server) {
    std::vector<std::string> options;
    const TCertificates& c = Certificates();
    if (Server.Certificate != ctNone) {
        const auto& issued = Server.Certificate == ctValid           ? c.Valid
                             : Server.Certificate == ctOtherName     ? c.OtherName
                             : Server.Certificate == ctInternational ? c.International
                                                                     : c.Expired;
        options = test::TTestAuthority::ServerOptions(issued, Server.Security);
    }
    if (!Server.Mechanisms.empty()) {
        for (const char* option : {"--user", "user", "--password", "secret", "--mechanisms"})
            options.emplace_back(option);
        options.push_back(Server.Mechanisms);
    }
    if (Server.AuthPlainText)
        options.emplace_back("--auth-plain-text");
    return options;
}

// ---- The client side

struct TClient {
    TmsSecurity Security = secStartTLS;
    std::string User = "user";
    std::string Password = "secret";
    bool TrustAuthority = true;
    bool AllowPlainTextAuth = false;
    std::string Host = "localhost";
    std::string CAFile{};      // instead of the authority's
    std::string ConnectHost{}; // where the connection goes instead of Host
};

// A session whose sent lines (as the client reports them) are kept, with the transcript on.
class TSecureSession : public TSmtpSession {
public:
    explicit TSecureSession(const TClient& Setting) {
        Client.SetSecurity(Setting.Security);
        Client.SetUserName(Setting.User);
        Client.SetPassword(Setting.Password);
        if (Setting.TrustAuthority)
            Client.SetCAFile(Certificates().Authority.CAFile());
        if (!Setting.CAFile.empty())
            Client.SetCAFile(Setting.CAFile);
        Client.SetAllowPlainTextAuth(Setting.AllowPlainTextAuth);
        Client.SetHost(Setting.Host);
        Client.SetConnectHost(Setting.ConnectHost);
        Client.SetLogLines(true);
        Client.OnSendLine = [this](TComponent*, const std::string& Line) { Sent.push_back(Line); };
    }
    std::vector<std::string> Sent;
};

// Neither the password nor any Base64 form of it reaches the transcript.
void ExpectNoSecret(TSecureSession& Session) {
    const std::string log = Session.Client.Log().Text();
    for (const std::string& secret : {std::string("secret"), EncodeBase64("secret"),
                                      EncodeBase64(std::string("\0user\0secret", 12))}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
}

std::vector<std::string> Concat(std::vector<std::string> First,
                                const std::vector<std::string>& Second) {
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

// What the fixed message's transaction sends, after the session is set up.
const std::vector<std::string> Transaction = {"MAIL FROM:<me@here.test>",
                                              "RCPT TO:<to@there.test>",
                                              "RCPT TO:<cc@there.test>",
                                              "RCPT TO:<bcc@there.test>",
                                              "DATA",
                                              ".",
                                              "QUIT"};

// ---- Sessions that deliver

struct TDelivery {
    const char* Name;
    TServer Server;
    TClient Client;
    std::vector<std::string> Opening{}; // the lines sent before MAIL FROM
    std::string AuthLog{};              // what the server saw of AUTH
};

const std::vector<std::string> StartTls = {"EHLO client.test", "STARTTLS", "EHLO client.test"};

const TDelivery Deliveries[] = {
    {"StartTlsThenAuthPlain",
     {ctValid, "starttls", "PLAIN,LOGIN"},
     {},
     Concat(StartTls, {"AUTH PLAIN ****"}),
     "PLAIN user secret ok\n"},
    {"ImplicitTlsThenAuthPlain",
     {ctValid, "tls", "PLAIN,LOGIN"},
     {secImplicitTLS},
     {"EHLO client.test", "AUTH PLAIN ****"},
     "PLAIN user secret ok\n"},
    {"AuthLoginWhenOnlyLoginIsOffered",
     {ctValid, "starttls", "LOGIN"},
     {},
     Concat(StartTls, {"AUTH LOGIN", "****", "****"}),
     "LOGIN user secret ok\n"},
    {"StartTlsWithoutAuth", {ctValid, "starttls"}, {secStartTLS, ""}, StartTls, ""},
    // The certificate names the server in A-labels; the user typed its U-labels.
    {"InternationalHostMatchesItsALabelCertificate",
     {ctInternational, "starttls"},
     {secStartTLS, "", "", true, false,
      "b\xC3\xBC"
      "cher.test",
      "", "127.0.0.1"},
     StartTls,
     ""},
    {"PlainTextAuthToALoopbackHostWhenAllowed",
     {ctNone, "starttls", "PLAIN", true},
     {secNone, "user", "secret", false, true, "127.0.0.1"},
     {"EHLO client.test", "AUTH PLAIN ****"},
     "PLAIN user secret ok\n"},
};

void PrintTo(const TDelivery& Row, std::ostream* Out) {
    *Out << Row.Name;
}

class SecureDelivery : public ::testing::TestWithParam<TDelivery> {};

// The message arrives whole; the client said exactly these lines, the credentials masked.
TEST_P(SecureDelivery, DeliversTheMessage) {
    const TDelivery& row = GetParam();
    test::TCaptureServer server(ServerOptions(row.Server));
    TSecureSession session(row.Client);
    session.Client.SetPort(server.Port());

    EXPECT_EQ(session.Send(), "");
    EXPECT_EQ(session.Client.Stage(), ssDone);
    EXPECT_EQ(session.Sent, Concat(row.Opening, Transaction));
    ExpectNoSecret(session);
    EXPECT_EQ(server.AuthLog(), row.AuthLog);
    const auto messages = server.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Data, session.Message.Text);
    EXPECT_EQ(messages[0].Envelope,
              "MAIL FROM:<me@here.test>\nRCPT TO:<to@there.test>\nRCPT TO:<cc@there.test>\n"
              "RCPT TO:<bcc@there.test>\n");
}

INSTANTIATE_TEST_SUITE_P(Smtp, SecureDelivery, ::testing::ValuesIn(Deliveries), RowName<TDelivery>);

// After STARTTLS the extensions are those the server offers on the encrypted channel.
TEST(SecureSmtp, ExtensionsComeFromTheEhloAfterStartTls) {
    test::TCaptureServer server(ServerOptions({ctValid, "starttls", "PLAIN,LOGIN"}));
    TSecureSession session(TClient{});
    session.Client.SetPort(server.Port());
    EXPECT_EQ(session.CheckConnection(), "");
    const std::string extensions = session.Client.Extensions().Text();
    EXPECT_NE(extensions.find("AUTH LOGIN PLAIN"), std::string::npos) << extensions;
    EXPECT_EQ(extensions.find("STARTTLS"), std::string::npos) << extensions;
}

// ---- CheckConnection: which step fails, and how

enum TPeer : uint8_t { pkCapture, pkScript, pkNone };

struct TCheck {
    const char* Name;
    TPeer Peer;
    TServer Server{};     // pkCapture
    std::string Script{}; // pkScript: the dialogue, byte for byte
    TClient Client{};
    std::string Outcome{}; // "" when CheckConnection returned
    TmsSmtpStage Stage = ssDone;
    bool Quits = false;       // the client ended with QUIT
    std::string Extensions{}; // pkScript rows: the extension lines, "|"-separated
};

const std::string Greeting = "S: 220 peer ready\nC: EHLO client.test\n";
const std::string Bye = "C: QUIT\nS: 221 bye\n";
// Plain-text AUTH to the scripted peer on 127.0.0.1.
const TClient PlainAuth{secNone, "user", "secret", false, true, "127.0.0.1"};
const std::string CertificateFailed = "EmsCertificateError: Certificate check failed: ";

const TCheck Checks[] = {
    {"ConnectionRefused",
     pkNone,
     {},
     "",
     {},
     "EmsConnectError: Cannot connect to localhost port {port}: Connection refused",
     ssConnect},
    {"GreetingRefused",
     pkScript,
     {},
     "S: 554 go away\n",
     {},
     "EmsServerError: 554 go away",
     ssGreeting},
    {"EhloRefused",
     pkScript,
     {},
     Greeting + "S: 554 not you\n" + Bye,
     {},
     "EmsServerError: 554 not you",
     ssHello,
     true},
    // HELO then, which offers no STARTTLS: never a fall-back to plain text.
    {"EhloUnknown",
     pkScript,
     {},
     Greeting + "S: 502 no EHLO\nC: HELO client.test\nS: 250 hi\n" + Bye,
     {},
     "EmsError: Server does not offer STARTTLS",
     ssStartTLS,
     true},
    {"StartTlsRefused",
     pkScript,
     {},
     Greeting + "S: 250-peer\nS: 250 STARTTLS\nC: STARTTLS\nS: 454 not now\n" + Bye,
     {},
     "EmsServerError: 454 not now",
     ssStartTLS,
     true,
     "STARTTLS"},
    {"ServerWithoutStartTls",
     pkCapture,
     {ctNone},
     "",
     {},
     "EmsError: Server does not offer STARTTLS",
     ssStartTLS,
     true},
    {"UntrustedCertificate",
     pkCapture,
     {},
     "",
     {secStartTLS, "", "", false},
     CertificateFailed + "unable to get local issuer certificate",
     ssStartTLS},
    {"HostNameMismatch",
     pkCapture,
     {ctOtherName},
     "",
     {secStartTLS, ""},
     CertificateFailed + "hostname mismatch",
     ssStartTLS},
    {"ExpiredCertificate",
     pkCapture,
     {ctExpired},
     "",
     {secStartTLS, ""},
     CertificateFailed + "certificate has expired",
     ssStartTLS},
    {"MissingCAFile",
     pkCapture,
     {},
     "",
     {.CAFile = "/nonexistent/ca.pem"},
     "EmsError: Cannot load CA file /nonexistent/ca.pem: No such file or directory",
     ssStartTLS},
    {"ImplicitTlsUntrusted",
     pkCapture,
     {ctValid, "tls"},
     "",
     {secImplicitTLS, "", "", false},
     CertificateFailed + "unable to get local issuer certificate",
     ssConnect},
    {"ImplicitTlsToAPlainServer",
     pkCapture,
     {ctNone},
     "",
     {secImplicitTLS, ""},
     "EmsError: TLS handshake failed: wrong version number",
     ssConnect},
    {"WrongPassword",
     pkCapture,
     {ctValid, "starttls", "PLAIN,LOGIN"},
     "",
     {secStartTLS, "user", "wrong"},
     "EmsServerError: 535 5.7.8 Authentication credentials invalid",
     ssAuth,
     true},
    {"NoAuthOffered",
     pkCapture,
     {},
     "",
     {},
     "EmsError: Server does not offer an authentication mechanism the client can use",
     ssAuth,
     true},
    {"OnlyTokenMechanismsOffered",
     pkScript,
     {},
     Greeting + "S: 250-peer\nS: 250 AUTH OAUTHBEARER XOAUTH2\n" + Bye,
     PlainAuth,
     "EmsError: Server does not offer an authentication mechanism the client can use",
     ssAuth,
     true,
     "AUTH OAUTHBEARER XOAUTH2"},
    {"PlainTextAuthNotAllowed",
     pkNone,
     {},
     "",
     {secNone},
     "EmsError: Authentication needs an encrypted connection",
     ssAuth},
    {"PlainTextAuthToARemoteHost",
     pkNone,
     {},
     "",
     {secNone, "user", "secret", false, true, "192.0.2.1"},
     "EmsError: Authentication needs an encrypted connection",
     ssAuth},
    {"QuitRefused",
     pkScript,
     {},
     Greeting +
         "S: 250-peer\nS: 250 AUTH PLAIN\nC: AUTH PLAIN AHVzZXIAc2VjcmV0\nS: 235 ok\n"
         "C: QUIT\nS: 500 no\n" +
         Bye,
     PlainAuth,
     "EmsServerError: 500 no",
     ssQuit,
     true,
     "AUTH PLAIN"},
    // PLAIN goes first when both are offered: one line with the initial response.
    {"PlainIsPreferred",
     pkScript,
     {},
     Greeting +
         "S: 250-peer\nS: 250-SIZE 1000\nS: 250 AUTH LOGIN PLAIN\n"
         "C: AUTH PLAIN AHVzZXIAc2VjcmV0\nS: 235 ok\n" +
         Bye,
     PlainAuth,
     "",
     ssDone,
     true,
     "SIZE 1000|AUTH LOGIN PLAIN"},
    // The old "AUTH=" form still names the mechanisms.
    {"LoginFromTheOldAuthLine",
     pkScript,
     {},
     Greeting +
         "S: 250-peer\nS: 250 AUTH=LOGIN\nC: AUTH LOGIN\nS: 334 VXNlcm5hbWU6\n"
         "C: dXNlcg==\nS: 334 UGFzc3dvcmQ6\nC: c2VjcmV0\nS: 235 ok\n" +
         Bye,
     PlainAuth,
     "",
     ssDone,
     true,
     "AUTH=LOGIN"},
};

void PrintTo(const TCheck& Row, std::ostream* Out) {
    *Out << Row.Name;
}

class SecureCheck : public ::testing::TestWithParam<TCheck> {};

std::string Joined(const TStringList& Lines) {
    std::string text;
    for (int i = 0; i < Lines.Count(); ++i) {
        text += i == 0 ? "" : "|";
        text += Lines[i];
    }
    return text;
}

TEST_P(SecureCheck, EndsAtTheFailingStep) {
    const TCheck& row = GetParam();
    std::optional<test::TCaptureServer> server;
    std::optional<test::ScriptedPeer> peer;
    TSecureSession session(row.Client);
    if (row.Peer == pkCapture) {
        server.emplace(ServerOptions(row.Server));
        session.Client.SetPort(server->Port());
    } else if (row.Peer == pkScript) {
        peer.emplace(row.Script);
        session.Client.SetPort(peer->Port());
    } else {
        session.Client.SetPort(test::UnusedPort());
    }

    EXPECT_EQ(session.CheckConnection(),
              test::WithPort(row.Outcome, static_cast<uint16_t>(session.Client.Port())));
    EXPECT_EQ(session.Client.Stage(), row.Stage);
    EXPECT_EQ(!session.Sent.empty() && session.Sent.back() == "QUIT", row.Quits)
        << session.Client.Log().Text();
    // A check that fails before connecting never connects.
    if (row.Stage == ssAuth && row.Client.Security == secNone && row.Peer == pkNone) {
        EXPECT_EQ(session.Events(), "");
    }
    ExpectNoSecret(session);
    session.Client.Disconnect();
    if (peer) {
        EXPECT_EQ(Joined(session.Client.Extensions()), row.Extensions);
        EXPECT_TRUE(peer->WaitFinished());
        EXPECT_TRUE(peer->Failures().empty()) << peer->Transcript();
        EXPECT_EQ(peer->Received(), test::ClientBytes(row.Script)) << peer->Transcript();
    }
}

INSTANTIATE_TEST_SUITE_P(Smtp, SecureCheck, ::testing::ValuesIn(Checks), RowName<TCheck>);

// ---- Waits inside the handshake

struct THandshakeWait {
    const char* Name;
    TmsSecurity Security;
    std::string Script; // up to the handshake, then a peer that takes bytes and says nothing
    bool Cancel;        // else the time-out ends it
    std::string Outcome;
    TmsSmtpStage Stage;
};

const std::string StartTlsAccepted =
    Greeting + "S: 250-peer\nS: 250 STARTTLS\nC: STARTTLS\nS: 220 go ahead\n";

const THandshakeWait HandshakeWaits[] = {
    {"ImplicitTlsTimesOut", secImplicitTLS, "", false, "EmsTimedOutError: Operation timed out",
     ssConnect},
    {"ImplicitTlsIsCanceled", secImplicitTLS, "", true,
     "EmsCanceledError: Operation has been canceled", ssConnect},
    {"StartTlsTimesOut", secStartTLS, StartTlsAccepted, false,
     "EmsTimedOutError: Operation timed out", ssStartTLS},
    {"StartTlsIsCanceled", secStartTLS, StartTlsAccepted, true,
     "EmsCanceledError: Operation has been canceled", ssStartTLS},
};

void PrintTo(const THandshakeWait& Row, std::ostream* Out) {
    *Out << Row.Name;
}

class HandshakeWait : public ::testing::TestWithParam<THandshakeWait> {};

double Seconds(std::chrono::steady_clock::duration Duration) {
    return std::chrono::duration<double>(Duration).count();
}

// The wait sleeps until the socket or the event that ends it wakes it: over the whole wait
// the process uses a small part of one processor. The time-out's second passes (or Cancel
// comes) 300 ms after the start, inside the handshake.
TEST_P(HandshakeWait, EndsTheHandshake) {
    const THandshakeWait& row = GetParam();
    test::ScriptedPeer peer(row.Script + "H: 4000\n");
    TSecureSession session({row.Security, ""});
    session.Aim(peer);
    session.Clock.Drive(session.Client);
    session.Client.SetTimeOut(1);
    if (row.Cancel)
        QTimer::singleShot(300, [&session] { session.Client.Cancel(); });
    else
        session.Clock.AdvanceLater(1, 300);

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processor = std::clock();
    EXPECT_EQ(session.CheckConnection(), row.Outcome);
    const double used = static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC;
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(session.Client.Stage(), row.Stage);
    EXPECT_LT(used, 0.5 * elapsed) << "used " << used << " s of " << elapsed << " s";
    EXPECT_EQ(session.Client.SocketHandle() == InvalidSocket, row.Cancel);

    session.Client.Disconnect();
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Smtp, HandshakeWait, ::testing::ValuesIn(HandshakeWaits),
                         RowName<THandshakeWait>);

// ---- Loopback hosts

TEST(SecureSmtp, LoopbackHosts) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.255.3.4", "::1", "[::1]"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"", "128.0.0.1", "192.0.2.1", "localhost.example", "127.0.0", "::2",
                             "mail.example", "[127.0.0.1]"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

} // namespace

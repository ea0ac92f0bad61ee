// The SASL module's mechanisms end to end, against GNU SASL's server side in the scripted peer:
// SCRAM with and without channel binding (TLS 1.3 and 1.2), CRAM-MD5, a server whose SCRAM
// signature is wrong, a binding that does not match, a wrong password.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/smtp/client.h"
#include "support/kerberos_realm.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"
#include "support/tempdir.h"
#include "support/tls_certificates.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

using namespace tarvo;

namespace {

// One authority for the whole run, and the peer's certificate.
struct TCertificates {
    test::TTestAuthority Authority;
    test::TTestAuthority::TIssued Localhost = Authority.Issue("localhost");
};

TCertificates& Certificates() {
    static TCertificates certificates;
    return certificates;
}

const std::string Greeting = "S: 220 peer ready\nC: EHLO client.test\n";
const std::string Bye = "C: QUIT\nS: 221 bye\n";

// STARTTLS with this TLS version, then EHLO again, offering Mechanisms. The certificate's files
// are named once the test runs (WithCertificate), as the authority is made only then.
std::string OverTls(const std::string& Version, const std::string& Mechanisms) {
    return Greeting + "S: 250-peer\nS: 250 STARTTLS\nC: STARTTLS\nS: 220 go ahead\nE: " + Version +
           " {certificate} {key}\nC: EHLO client.test\nS: 250-peer\nS: 250 AUTH " + Mechanisms +
           "\n";
}

std::string WithCertificate(std::string Script) {
    for (const auto& [placeholder, file] :
         {std::pair<std::string, std::string>{"{certificate}",
                                              Certificates().Localhost.Certificate},
          {"{key}", Certificates().Localhost.Key}}) {
        if (const std::size_t at = Script.find(placeholder); at != std::string::npos)
            Script.replace(at, placeholder.size(), file);
    }
    return Script;
}

std::string InPlainText(const std::string& Mechanisms) {
    return Greeting + "S: 250-peer\nS: 250 AUTH " + Mechanisms + "\n";
}

struct TLogin {
    const char* Name;
    std::string Script;
    TmsSecurity Security = secNone;
    TmsAuthMethod Method = amAuto;
    std::string Password = "secret";
    std::string Outcome{}; // "" for success
    TmsErrorKind Kind = ekNone;
    TmsErrorCause Cause = ecGeneral;
};

// The GS2 header the client's first SCRAM message begins with (RFC 5802 7): the binding it
// used, else "n": without -PLUS the binding is not given to the library, which refuses to
// go on with one.
struct TGs2 {
    const char* Name;
    std::string Header;
};

const TLogin Logins[] = {
    {"ScramSha256", InPlainText("PLAIN SCRAM-SHA-256 SCRAM-SHA-1") + "Z: SCRAM-SHA-256\n" + Bye},
    {"ScramSha1", InPlainText("PLAIN SCRAM-SHA-1 CRAM-MD5") + "Z: SCRAM-SHA-1\n" + Bye},
    {"CramMd5", InPlainText("LOGIN PLAIN CRAM-MD5") + "Z: CRAM-MD5\n" + Bye},
    // Without a Kerberos ticket GSSAPI cannot begin: auto passes it over before sending it.
    {"GssapiWithoutATicket", InPlainText("GSSAPI CRAM-MD5 PLAIN") + "Z: CRAM-MD5\n" + Bye},
    {"NamedGssapiWithoutATicket", InPlainText("GSSAPI CRAM-MD5") + Bye, secNone, amGSSAPI, "secret",
     "EmsError: The GSSAPI login cannot begin: The GSSAPI login failed: ", ekInput,
     ecAuthCannotBegin},
    // Named, a challenge-response method may go without TLS: the password never does.
    {"NamedScramWithoutTls", InPlainText("SCRAM-SHA-1 PLAIN") + "Z: SCRAM-SHA-1\n" + Bye, secNone,
     amScramSHA1},
    {"Sha256PlusOverTls13",
     OverTls("1.3", "PLAIN SCRAM-SHA-256 SCRAM-SHA-256-PLUS") + "Z: SCRAM-SHA-256-PLUS\n" + Bye,
     secStartTLS},
    {"Sha256PlusOverTls12",
     OverTls("1.2", "SCRAM-SHA-256-PLUS SCRAM-SHA-256") + "Z: SCRAM-SHA-256-PLUS\n" + Bye,
     secStartTLS},
    {"Sha1PlusOverTls13", OverTls("1.3", "SCRAM-SHA-1-PLUS PLAIN") + "Z: SCRAM-SHA-1-PLUS\n" + Bye,
     secStartTLS},
    // Without -PLUS offered, SCRAM still goes before PLAIN over TLS.
    {"ScramOverTlsWithoutPlus", OverTls("1.3", "PLAIN SCRAM-SHA-256") + "Z: SCRAM-SHA-256\n" + Bye,
     secStartTLS},
    // The server's own binding data differ: the client's proof of the session fails.
    {"BindingOfAnotherSession",
     OverTls("1.3", "SCRAM-SHA-256-PLUS") + "Z: SCRAM-SHA-256-PLUS wrong-binding\n" + Bye,
     secStartTLS, amAuto, "secret", "EmsServerError: 535 5.7.8 Authentication failed", ekRefused,
     ecServerReply},
    // Cancelled, and no weaker mechanism is tried after it: the session ends.
    {"WrongServerSignature",
     InPlainText("SCRAM-SHA-256 PLAIN LOGIN") + "Z: SCRAM-SHA-256 bad-signature\nC: *\n" +
         "S: 501 5.7.0 cancelled\n" + Bye,
     secNone, amAuto, "secret",
     "EmsError: The server's SCRAM-SHA-256 signature is wrong: it does not know the password, "
     "so it may not be the server it claims to be",
     ekSecurity, ecServerSignature},
    // A 235 before the server's signature proves nothing: the session ends there too.
    {"SuccessWithoutASignature",
     InPlainText("SCRAM-SHA-1 PLAIN") + "Z: SCRAM-SHA-1 early-success\n" + Bye, secNone, amAuto,
     "secret", "EmsError: The server accepted the login without proving that it knows the password",
     ekSecurity, ecServerSignature},
    {"WrongPassword", InPlainText("SCRAM-SHA-256 PLAIN") + "Z: SCRAM-SHA-256\n" + Bye, secNone,
     amAuto, "wrong", "EmsServerError: 535 5.7.8 Authentication failed", ekRefused, ecServerReply},
};

class SaslLogin : public ::testing::TestWithParam<TLogin> {};

TEST_P(SaslLogin, EndsAsTheServerSideSays) {
    const TLogin& row = GetParam();
    // No row has a Kerberos ticket.
    const test::ScopedEnv noTicket("KRB5CCNAME", "FILE:/nonexistent/tarvo-test-ccache");
    test::ScriptedPeer peer(WithCertificate(row.Script));
    test::TSmtpSession session;
    session.Aim(peer);
    session.Client.SetHost(row.Security == secNone ? "127.0.0.1" : "localhost");
    session.Client.SetSecurity(row.Security);
    session.Client.SetCAFile(Certificates().Authority.CAFile());
    session.Client.SetUserName("user");
    session.Client.SetPassword(row.Password);
    session.Client.SetAllowPlainTextAuth(row.Method == amAuto);
    session.Client.SetAuthMethod(row.Method);
    // The library's own reason ends some texts.
    const std::string outcome = session.CheckConnection();
    EXPECT_TRUE(outcome.starts_with(row.Outcome)) << outcome;
    const std::optional<TmsErrorFacts>& facts = session.Facts;
    ASSERT_EQ(facts.has_value(), !row.Outcome.empty()) << peer.Transcript();
    if (facts) {
        EXPECT_EQ(facts->Kind, row.Kind);
        EXPECT_EQ(facts->Cause, row.Cause);
        EXPECT_EQ(facts->Step, ssAuth);
    }
    ASSERT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    EXPECT_EQ(peer.Transcript().find("C: AUTH PLAIN"), std::string::npos) << peer.Transcript();
    EXPECT_EQ(peer.Transcript().find("secret"), std::string::npos) << peer.Transcript();
}

// With a ticket of the test realm, auto logs in with GSSAPI before CRAM-MD5 and PLAIN.
TEST(SaslLogin, GssapiWithAKerberosTicket) {
    if (!test::TKerberosRealm::Available())
        GTEST_SKIP() << "no KDC here (scripts/ensure-deps test installs one)";
    const test::TKerberosRealm realm;
    test::ScriptedPeer peer(InPlainText("PLAIN CRAM-MD5 GSSAPI") + "Z: GSSAPI\n" + Bye);
    test::TSmtpSession session;
    session.Aim(peer);
    session.Client.SetHost("localhost");
    session.Client.SetUserName("user");
    session.Client.SetPassword("secret");
    session.Client.SetAllowPlainTextAuth(true);
    EXPECT_EQ(session.CheckConnection(), "");
    ASSERT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    EXPECT_NE(peer.Transcript().find("S: 235 "), std::string::npos) << peer.Transcript();
}

std::string FirstScramMessage(const std::string& Transcript) {
    const std::string prefix = "C: AUTH SCRAM-";
    const std::size_t at = Transcript.find(prefix);
    if (at == std::string::npos)
        return {};
    const std::size_t start = Transcript.find(' ', at + prefix.size()) + 1;
    return DecodeBase64(Transcript.substr(start, Transcript.find('\n', start) - start));
}

TEST(SaslLogin, TheClientNamesTheBindingItUses) {
    const TGs2 rows[] = {
        {"TLS 1.3", "p=tls-exporter,,n=user,r="},
        {"TLS 1.2", "p=tls-unique,,n=user,r="},
        {"no -PLUS offered", "n,,n=user,r="},
        {"no TLS", "n,,n=user,r="},
    };
    const std::string scripts[] = {
        OverTls("1.3", "SCRAM-SHA-256-PLUS") + "Z: SCRAM-SHA-256-PLUS\n" + Bye,
        OverTls("1.2", "SCRAM-SHA-256-PLUS") + "Z: SCRAM-SHA-256-PLUS\n" + Bye,
        OverTls("1.3", "SCRAM-SHA-256") + "Z: SCRAM-SHA-256\n" + Bye,
        InPlainText("SCRAM-SHA-256") + "Z: SCRAM-SHA-256\n" + Bye,
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        test::ScriptedPeer peer(WithCertificate(scripts[i]));
        test::TSmtpSession session;
        session.Aim(peer);
        session.Client.SetHost(i == 3 ? "127.0.0.1" : "localhost");
        session.Client.SetSecurity(i == 3 ? secNone : secStartTLS);
        session.Client.SetCAFile(Certificates().Authority.CAFile());
        session.Client.SetUserName("user");
        session.Client.SetPassword("secret");
        session.Client.SetAuthMethod(amScramSHA256);
        EXPECT_EQ(session.CheckConnection(), "") << rows[i].Name;
        ASSERT_TRUE(peer.WaitFinished());
        EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
        EXPECT_TRUE(FirstScramMessage(peer.Transcript()).starts_with(rows[i].Header))
            << rows[i].Name << ": " << FirstScramMessage(peer.Transcript());
    }
}

INSTANTIATE_TEST_SUITE_P(Smtp, SaslLogin, ::testing::ValuesIn(Logins),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

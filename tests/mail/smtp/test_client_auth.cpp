// Logging in: which mechanism each method picks among those offered, the token mechanisms'
// strings byte for byte, and their exchanges with a scripted peer, a refused token included.
#include "mail/codec/codings.h"
#include "mail/core/errors.h"
#include "mail/smtp/auth_exchange.h"
#include "mail/smtp/auth_methods.h"
#include "mail/smtp/client.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// ---- The choice

struct TChoice {
    const char* Name;
    TmsAuthMethod Method;
    // A set keeps its own sorted order, so the order in which a row lists the offers has no
    // influence on the result.
    std::set<std::string> Offered;
    std::string Expected; // the mechanisms tried, in order, "|"-separated
    // False removes PLAIN and LOGIN from the automatic choice, and leaves nothing to try when
    // PLAIN is named.
    bool SecretMayGo = true;
    // False rules out the -PLUS variants even when the server offers them.
    bool ChannelBinding = true;
    // True narrows the automatic choice to OAUTHBEARER and XOAUTH2; false keeps both out of it. A
    // method named outright is tried without this flag, as NamedXOAuth2 shows.
    bool Token = false;
};

const std::set<std::string> Everything = {
    "SCRAM-SHA-256-PLUS", "SCRAM-SHA-256", "SCRAM-SHA-1-PLUS", "SCRAM-SHA-1", "GSSAPI",
    "OAUTHBEARER",        "XOAUTH2",       "CRAM-MD5",         "PLAIN",       "LOGIN"};

// Rows give the flags by position and leave out trailing defaults. In PlusNeedsABinding the
// binding is false, so of three offers both -PLUS names drop out and only SCRAM-SHA-1 remains. An
// empty Expected means that no offered mechanism may be used.
const TChoice Choices[] = {
    {"AutoTriesTheStrongestFirst", amAuto, Everything,
     "SCRAM-SHA-256-PLUS|SCRAM-SHA-256|SCRAM-SHA-1-PLUS|SCRAM-SHA-1|GSSAPI|CRAM-MD5|PLAIN|LOGIN"},
    {"PlusNeedsABinding",
     amAuto,
     {"SCRAM-SHA-256-PLUS", "SCRAM-SHA-1-PLUS", "SCRAM-SHA-1"},
     "SCRAM-SHA-1",
     true,
     false},
    {"Sha1PlusBeforeSha1",
     amAuto,
     {"SCRAM-SHA-1", "SCRAM-SHA-1-PLUS", "PLAIN"},
     "SCRAM-SHA-1-PLUS|SCRAM-SHA-1|PLAIN"},
    {"CramBeforePlain", amAuto, {"LOGIN", "PLAIN", "CRAM-MD5"}, "CRAM-MD5|PLAIN|LOGIN"},
    {"APasswordNeverGoesAsAToken", amAuto, {"XOAUTH2", "OAUTHBEARER", "LOGIN"}, "LOGIN"},
    {"OnlyTokensOfferedToAPassword", amAuto, {"XOAUTH2", "OAUTHBEARER"}, ""},
    {"ATokenGoesOnlyAsAToken", amAuto, Everything, "OAUTHBEARER|XOAUTH2", true, true, true},
    {"ATokenToAServerWithoutThem", amAuto, {"PLAIN", "SCRAM-SHA-256"}, "", true, true, true},
    {"NoSecretInPlainText", amAuto, Everything,
     "SCRAM-SHA-256-PLUS|SCRAM-SHA-256|SCRAM-SHA-1-PLUS|SCRAM-SHA-1|GSSAPI|CRAM-MD5", false},
    {"NamedScramTakesPlusFirst", amScramSHA256, Everything, "SCRAM-SHA-256-PLUS|SCRAM-SHA-256"},
    {"NamedScramWithoutBinding", amScramSHA1, Everything, "SCRAM-SHA-1", true, false},
    {"NamedPlain", amPlain, Everything, "PLAIN"},
    {"NamedLogin", amLogin, Everything, "LOGIN"},
    {"NamedCram", amCramMD5, Everything, "CRAM-MD5"},
    {"NamedGssapi", amGSSAPI, Everything, "GSSAPI"},
    {"NamedXOAuth2", amXOAuth2, Everything, "XOAUTH2"},
    {"NamedOAuthBearer", amOAuthBearer, Everything, "OAUTHBEARER"},
    {"NamedButNotOffered", amScramSHA256, {"PLAIN", "SCRAM-SHA-1"}, ""},
    {"NamedPlainWithoutTls", amPlain, Everything, "", false},
};

class AuthChoice : public ::testing::TestWithParam<TChoice> {};

TEST_P(AuthChoice, TriesTheMechanismsInOrder) {
    const TChoice& row = GetParam();
    TmsAuthSituation situation;
    // AuthMechanisms learns about the server only through this callback, so a row needs no
    // connection.
    situation.Offered = [&](std::string_view Mechanism) {
        return row.Offered.contains(std::string(Mechanism));
    };
    situation.SecretMayGo = row.SecretMayGo;
    situation.ChannelBinding = row.ChannelBinding;
    situation.Token = row.Token;
    std::string tried;
    // The separator goes before each name but the first, so an empty list gives "" and matches the
    // rows that expect nothing.
    for (const std::string& mechanism : AuthMechanisms(row.Method, situation))
        tried += (tried.empty() ? "" : "|") + mechanism;
    EXPECT_EQ(tried, row.Expected);
}

// The row names become parts of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Smtp, AuthChoice, ::testing::ValuesIn(Choices),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(AuthMethod, NamesReadBackInAnyCaseAndOthersAreNone) {
    for (const TmsAuthMethod method : {amAuto, amPlain, amLogin, amCramMD5, amScramSHA1,
                                       amScramSHA256, amGSSAPI, amXOAuth2, amOAuthBearer}) {
        EXPECT_EQ(AuthMethodOfName(AuthMethodName(method)), method) << AuthMethodName(method);
        EXPECT_EQ(AuthMethodOfName(UpperCase(std::string(AuthMethodName(method)))), method);
    }
    // The -PLUS form is no method of its own: naming scram-sha-256 already tries it first. The
    // trailing blank in the last name shows that input is not trimmed.
    for (const char* name : {"", "scram", "scram-sha-256-plus", "md5", "plain "})
        EXPECT_EQ(AuthMethodOfName(name), std::nullopt) << name;
    EXPECT_EQ(AuthMethodNames(), "auto, plain, login, cram-md5, scram-sha-1, scram-sha-256, "
                                 "gssapi, xoauth2, oauthbearer");
}

// ---- The token strings: the published examples of both mechanisms

TEST(TokenMechanisms, InitialResponsesAreTheDefinedBytes) {
    // In the expected texts below, the literal is split between \x01 and "auth" because a hex
    // escape takes every hex digit that follows, and "a" is one. In the last case "," becomes =2C
    // and "=" becomes =3D, so a,b=c is sent as a=2Cb=3Dc; a bare comma would end the name early.
    EXPECT_EQ(EncodeBase64(XOAuth2Response("someuser@example.com",
                                           "ya29.vF9dft4qmTc2Nvb3RlckBhdHRhdmlzdGEuY29tCg")),
              "dXNlcj1zb21ldXNlckBleGFtcGxlLmNvbQFhdXRoPUJlYXJlciB5YTI5LnZGOWRmdDRxbVRjMk52YjNSbGNr"
              "QmhkSFJoZG1semRHRXVZMjl0Q2cBAQ==");
    // RFC 7628 4.1.
    EXPECT_EQ(OAuthBearerResponse("user@example.com", "server.example.com", 143,
                                  "vF9dft4qmTc2Nvb3RlckBhbHRhdmlzdGEuY29tCg=="),
              "n,a=user@example.com,\x01host=server.example.com\x01port=143\x01"
              "auth=Bearer vF9dft4qmTc2Nvb3RlckBhbHRhdmlzdGEuY29tCg==\x01\x01");
    // A user name with "," or "=" is a saslname (RFC 5801 4).
    EXPECT_EQ(OAuthBearerResponse("a,b=c", "h", 1, "t"), "n,a=a=2Cb=3Dc,\x01host=h\x01port=1\x01"
                                                         "auth=Bearer t\x01\x01");
}

// ---- Exchanges with a scripted peer

struct TExchange {
    const char* Name;
    TmsAuthMethod Method;
    // Passed to SetPasswordIsToken. Rows that name a token mechanism leave it false, and the
    // password still goes out as the token.
    bool Token;
    // The script from the greeting on, given the peer's port.
    std::function<std::string(uint16_t)> Script;
    std::string Outcome; // "" for success
    // Compared only when the outcome is an error; a successful row must report no facts at all.
    TmsErrorFacts Facts{};
};

// Stops after the client's EHLO, so each row supplies the reply with the mechanisms it offers.
const std::string Greeting = "S: 220 peer ready\nC: EHLO client.test\n";
const std::string Bye = "C: QUIT\nS: 221 bye\n";
const std::string XOAuth2Line =
    "C: AUTH XOAUTH2 " + EncodeBase64(XOAuth2Response("me@example.org", "tok")) + "\n";
const std::string InvalidToken =
    "S: 334 eyJzdGF0dXMiOiJpbnZhbGlkX3Rva2VuIiwic2NvcGUiOiJtYWlsIn0=\n";
// RefusalFacts holds the same 535 and 5.7.8 and has to change along with this line.
const std::string Refused = "S: 535 5.7.8 Username and Password not accepted\n";

// The response contains host and port, so the line can be built only once the peer's port is
// known. The host must equal the one the test sets on the client.
std::string OAuthBearerLine(uint16_t Port) {
    return "C: AUTH OAUTHBEARER " +
           EncodeBase64(OAuthBearerResponse("me@example.org", "127.0.0.1", Port, "tok")) + "\n";
}

TmsErrorFacts RefusalFacts() {
    TmsErrorFacts facts;
    facts.Kind = ekRefused;
    facts.Cause = ecServerReply;
    facts.ReplyCode = 535;
    facts.EnhancedStatus = "5.7.8";
    return facts;
}

// Leaves ReplyCode and EnhancedStatus at their defaults. The test compares those too, so such a
// row also requires that no server reply is reported as the cause.
TmsErrorFacts Facts(TmsErrorKind Kind, TmsErrorCause Cause) {
    TmsErrorFacts facts;
    facts.Kind = Kind;
    facts.Cause = Cause;
    return facts;
}

const TExchange Exchanges[] = {
    {"XOAuth2Accepted", amXOAuth2, false,
     [](uint16_t) {
         return Greeting + "S: 250-peer\nS: 250 AUTH PLAIN XOAUTH2\n" + XOAuth2Line +
                "S: 235 2.7.0 Accepted\n" + Bye;
     },
     ""},
    // The server's error document is answered with an empty line, then its 535 read.
    {"XOAuth2Refused", amXOAuth2, false,
     [](uint16_t) {
         return Greeting + "S: 250-peer\nS: 250 AUTH XOAUTH2\n" + XOAuth2Line + InvalidToken +
                "C: \n" + Refused + Bye;
     },
     "EmsServerError: 535 5.7.8 Username and Password not accepted", RefusalFacts()},
    {"OAuthBearerAccepted", amAuto, true,
     [](uint16_t Port) {
         // XOAUTH2 is listed first, yet OAUTHBEARER is expected: the client's preference decides,
         // not the server's order.
         return Greeting + "S: 250-peer\nS: 250 AUTH XOAUTH2 OAUTHBEARER PLAIN\n" +
                OAuthBearerLine(Port) + "S: 235 2.7.0 Accepted\n" + Bye;
     },
     ""},
    // ... and with a lone %x01.
    {"OAuthBearerRefused", amOAuthBearer, false,
     [](uint16_t Port) {
         return Greeting + "S: 250-peer\nS: 250 AUTH OAUTHBEARER\n" + OAuthBearerLine(Port) +
                InvalidToken + "C: AQ==\n" + Refused + Bye;
     },
     "EmsServerError: 535 5.7.8 Username and Password not accepted", RefusalFacts()},
    {"TokenToAServerWithoutTokens", amAuto, true,
     [](uint16_t) { return Greeting + "S: 250-peer\nS: 250 AUTH PLAIN LOGIN\n" + Bye; },
     "EmsError: Server does not offer OAUTHBEARER or XOAUTH2 authentication",
     Facts(ekProtocol, ecNoAuthMechanism)},
    {"NamedMethodNotOffered", amXOAuth2, false,
     [](uint16_t) { return Greeting + "S: 250-peer\nS: 250 AUTH PLAIN OAUTHBEARER\n" + Bye; },
     "EmsError: Server does not offer XOAUTH2 authentication",
     Facts(ekProtocol, ecAuthMethodNotOffered)},
    // A server that keeps challenging is cancelled after a few rounds, never followed.
    {"ChallengesWithoutEnd", amXOAuth2, false,
     [](uint16_t) {
         std::string script = Greeting + "S: 250-peer\nS: 250 AUTH XOAUTH2\n" + XOAuth2Line;
         // Eight challenges each get an empty answer. After the eighth the client sends "*"
         // without waiting for a ninth, and the error reported is its own, not the server's 501.
         for (int i = 0; i < 8; ++i)
             script += "S: 334 \nC: \n";
         return script + "C: *\nS: 501 cancelled\n" + Bye;
     },
     "EmsError: The server's login exchange does not end", Facts(ekProtocol, ecGeneral)},
};

class TokenExchange : public ::testing::TestWithParam<TExchange> {};

TEST_P(TokenExchange, FollowsTheMechanism) {
    const TExchange& row = GetParam();
    std::string script;
    // Keeps the finished script as well as handing it to the peer, because the port is known only
    // here and the last check needs the same text.
    test::ScriptedPeer peer([&](uint16_t Port) { return script = row.Script(Port); });
    test::TSmtpSession session;
    session.Aim(peer);
    // This name goes into the OAUTHBEARER response, so it must match the one in OAuthBearerLine.
    session.Client.SetHost("127.0.0.1");
    session.Client.SetUserName("me@example.org");
    session.Client.SetPassword("tok");
    // The scripts contain no STARTTLS, so the login travels over an unencrypted connection and has
    // to be allowed explicitly.
    session.Client.SetAllowPlainTextAuth(true);
    session.Client.SetAuthMethod(row.Method);
    session.Client.SetPasswordIsToken(row.Token);
    // Needed for the log check below, which would prove nothing if the lines were not logged.
    session.Client.SetLogLines(true);
    EXPECT_EQ(session.CheckConnection(), row.Outcome);
    const std::optional<TmsErrorFacts>& facts = session.Facts;
    EXPECT_EQ(facts.has_value(), !row.Outcome.empty());
    if (facts) {
        EXPECT_EQ(facts->Kind, row.Facts.Kind);
        EXPECT_EQ(facts->Cause, row.Facts.Cause);
        EXPECT_EQ(facts->ReplyCode, row.Facts.ReplyCode);
        EXPECT_EQ(facts->EnhancedStatus, row.Facts.EnhancedStatus);
        // Holds for every failing row, including those where no AUTH command is sent because the
        // server offers nothing suitable.
        EXPECT_EQ(facts->Step, ssAuth);
    }
    // The encoded response contains the token, so it must not appear in the log.
    EXPECT_EQ(
        session.Client.Log().Text().find(EncodeBase64(XOAuth2Response("me@example.org", "tok"))),
        std::string::npos);
    // Stops the test if the peer is still running, since its failures and received bytes are
    // complete only at the end.
    ASSERT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Transcript();
    // Compares all the client's bytes with the script, so an extra, missing or reordered line
    // fails the row even if the outcome was right.
    EXPECT_EQ(peer.Received(), test::ClientBytes(script)) << peer.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Smtp, TokenExchange, ::testing::ValuesIn(Exchanges),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

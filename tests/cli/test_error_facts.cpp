// Every kind of failure of a send, raised for real against a scripted peer: the facts its error
// carries, the exit statuses of send and sendmail and the verdict of Test connection read from
// them, and texts that show no socket error number.
#include "app/settings/app_settings.h"
#include "app/settings/connection_verdict.h"
#include "exit_status.h"
#include "mail/core/errors.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

using namespace tarvo;
using namespace tarvo::cli;
using namespace tarvo::test;

namespace {

// Runs each row of a table as one real send that has to fail, then checks what is derived from the
// exception it throws. A row pairs a peer script and an optional session change with the expected
// results. The test catches the exception, reads its facts, then feeds the same exception to both
// exit status functions and to the connection verdict, so they are checked against one failure.
// These script pieces come before the table because its initializers concatenate them. This one
// stops after EHLO, so each row chooses the extensions the server offers.
const std::string Greeting = "S: 220 peer.test ESMTP\nC: EHLO client.test\n";
// Ends at RCPT TO without its reply: the row supplies that, such as 550 to refuse the recipient or
// 250 to go on to DATA.
const std::string Envelope = "C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<to@there.test>\n";
// Rows ending with this also require the client to take its leave properly after the failure.
const std::string Quit = "C: QUIT\nS: 221 bye\n";

// The rows fill this by position, so a new or moved field means changing every row.
struct TFailure {
    std::string Name;
    std::string Script;
    std::function<void(TSmtpSession&)> SetUp; // may be null
    TmsErrorKind Kind;
    TmsErrorCause Cause;
    TmsSmtpStage Step;
    // 0 when the failure is not a server's reply, as with a timeout or a message the client itself
    // holds back.
    int ReplyCode;
    std::string EnhancedStatus;
    // Empty when no system error lies behind the failure.
    std::string SystemError; // errno's name
    int ExitStatus;
    int SendmailStatus;
    std::string Text;        // "{port}" for the peer's
    std::string VerdictStep; // the same
};

void Refused(TSmtpSession& Session) {
    Session.Client.SetPort(UnusedPort());
}

// The .invalid top-level domain is reserved and never resolves.
void Unknown(TSmtpSession& Session) {
    Session.Client.SetHost("nosuchhost.invalid");
}

// One SMTP refusal gives the same send status but different sendmail ones: 450 is esRefused with
// exTempFail, 550 is esRefused with exUnavailable. In LargerThanSize the client stops after the
// EHLO reply, so the script has no MAIL FROM and the reply code stays 0.
const TFailure Failures[] = {
    {"Refused", "", Refused, ekNetwork, ecConnect, ssConnect, 0, "", "ECONNREFUSED", esNetworkError,
     exTempFail, "Cannot connect to 127.0.0.1 port {port}: Connection refused",
     "connecting to 127.0.0.1:{port}"},
    {"HostNotFound", "", Unknown, ekNetwork, ecHostNotFound, ssConnect, 0, "", "", esNetworkError,
     exNoHost, "Host not found: nosuchhost.invalid", "connecting to nosuchhost.invalid:{port}"},
    {"TimedOut", "W: 2000\n", [](TSmtpSession& s) { s.Client.SetTimeOut(1); }, ekTimedOut,
     ecGeneral, ssGreeting, 0, "", "", esNetworkError, exTempFail, "Operation timed out",
     "the server's greeting"},
    {"TlsToAPlainServer", "S: 220 plain\nH: 3000\n",
     [](TSmtpSession& s) { s.Client.SetSecurity(secImplicitTLS); }, ekSecurity, ecTlsHandshake,
     ssConnect, 0, "", "", esNetworkError, exUnavailable,
     "TLS handshake failed: wrong version number", "connecting to 127.0.0.1:{port} (TLS)"},
    {"BusyWithEnhancedStatus", "S: 421 4.3.2 busy\nX\n", nullptr, ekRefused, ecServerReply,
     ssGreeting, 421, "4.3.2", "", esRefused, exTempFail, "421 4.3.2 busy",
     "the server's greeting"},
    {"RefusedWithoutEnhancedStatus", "S: 554 no service here\nX\n", nullptr, ekRefused,
     ecServerReply, ssGreeting, 554, "", "", esRefused, exUnavailable, "554 no service here",
     "the server's greeting"},
    {"RecipientRefused",
     Greeting + "S: 250-peer.test\nS: 250 ENHANCEDSTATUSCODES\n" + Envelope +
         "S: 550 5.1.1 no such user\n" + Quit,
     nullptr, ekRefused, ecServerReply, ssMail, 550, "5.1.1", "", esRefused, exUnavailable,
     "550 5.1.1 no such user", "sending"},
    {"RecipientDeferred",
     Greeting + "S: 250 peer.test\n" + Envelope + "S: 450 mailbox busy\n" + Quit, nullptr,
     ekRefused, ecServerReply, ssMail, 450, "", "", esRefused, exTempFail, "450 mailbox busy",
     "sending"},
    {"LoginRefused",
     Greeting +
         "S: 250-peer.test\nS: 250 AUTH PLAIN\nC: AUTH PLAIN AGFubgBzZWNyZXQ=\n"
         "S: 535 5.7.8 bad credentials\n" +
         Quit,
     [](TSmtpSession& s) {
         // AUTH PLAIN sends the name and password in base64, so changing either means changing the
         // argument in the script above.
         s.Client.SetUserName("ann");
         s.Client.SetPassword("secret");
         s.Client.SetAllowPlainTextAuth(true);
     },
     ekRefused, ecServerReply, ssAuth, 535, "5.7.8", "", esRefused, exNoPerm,
     "535 5.7.8 bad credentials", "the login (AUTH)"},
    {"TooLargeForTheServer",
     Greeting + "S: 250 peer.test\nC: MAIL FROM:<me@here.test>\nS: 552 5.3.4 too big\n" + Quit,
     nullptr, ekRefused, ecServerReply, ssMail, 552, "5.3.4", "", esRefused, exDataErr,
     "552 5.3.4 too big", "sending"},
    {"LargerThanSize", Greeting + "S: 250-peer.test\nS: 250 SIZE 10\n" + Quit, nullptr, ekRefused,
     ecMessageTooLarge, ssMail, 0, "", "", esRefused, exDataErr,
     "The message is 0.000 MB, larger than the 0.000 MB the server accepts", "sending"},
    {"EightBitWithout8BitMime", Greeting + "S: 250 peer.test\n" + Quit,
     [](TSmtpSession& s) { s.Message.Text = "Subject: hi\r\n\r\nCaf\xc3\xa9\r\n"; }, ekRefused,
     ecEightBitRefused, ssMail, 0, "", "", esRefused, exDataErr,
     "The message holds 8-bit bytes, but the server does not take 8-bit data (no 8BITMIME)",
     "sending"},
    {"Unconfirmed",
     Greeting + "S: 250 peer.test\n" + Envelope + "S: 250 ok\nC: DATA\nS: 354 go\nL: .\nX\n",
     nullptr, ekUnconfirmed, ecGeneral, ssMail, 0, "", "", esUnconfirmed, exTempFail,
     "The server did not confirm the message; it may have been delivered.", "sending"},
};

// A socket error number in brackets, as the socket layer's texts once began.
bool ShowsASocketNumber(const std::string& Text) {
    // Looks at every bracket, since a harmless one may come before a number.
    for (std::size_t open = Text.find('['); open != std::string::npos;
         open = Text.find('[', open + 1)) {
        const std::string_view rest = std::string_view(Text).substr(open + 1);
        // The length test comes first, as it guards rest[5] and the five characters read below.
        // "[11001] x" matches: five digits starting with 11, then the bracket. "[::1]" does not.
        if (rest.size() >= 6 && rest[5] == ']' &&
            (rest.starts_with("10") || rest.starts_with("11")) &&
            std::all_of(rest.begin(), rest.begin() + 5,
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

class ErrorFactsOfAFailure : public ::testing::TestWithParam<TFailure> {};

} // namespace

// Rows without a script reach no peer.
TEST_P(ErrorFactsOfAFailure, ReachTheStatusesAndTheVerdict) {
    const TFailure& row = GetParam();
    // Declared outside the block below so that the peer outlives the session talking to it.
    std::unique_ptr<ScriptedPeer> peer;
    if (!row.Script.empty())
        peer = std::make_unique<ScriptedPeer>(row.Script, 5000);
    {
        TSmtpSession session;
        session.Client.SetHost("127.0.0.1");
        if (peer)
            session.Aim(*peer);
        // The same address as in the envelope's RCPT TO, which the script expects.
        session.Client.RecipientList().Add("to@there.test");
        // Runs last, so a row can replace the host or port set above; calling an empty
        // std::function would throw.
        if (row.SetUp)
            row.SetUp(session);
        // Read after SetUp, because the Refused row changes the port that the expected texts must
        // show.
        const uint16_t port = session.Client.Port();
        try {
            session.Client.Send();
            ADD_FAILURE() << "the send went through";
        } catch (const std::exception& error) {
            const TmsErrorFacts facts = ErrorFacts(error);
            EXPECT_EQ(facts.Kind, row.Kind);
            EXPECT_EQ(facts.Cause, row.Cause);
            EXPECT_EQ(facts.Step, row.Step);
            EXPECT_EQ(facts.ReplyCode, row.ReplyCode);
            EXPECT_EQ(facts.EnhancedStatus, row.EnhancedStatus);
            // Compared by name because the numbers differ by platform: ECONNREFUSED is 111 on
            // Linux and 10061 on Windows.
            EXPECT_EQ(SystemErrorName(facts.SystemError), row.SystemError);
            EXPECT_EQ(ErrorText(facts), WithPort(row.Text, port));
            EXPECT_EQ(error.what(), ErrorText(facts)) << "the text is made from the facts";
            EXPECT_FALSE(ShowsASocketNumber(error.what())) << error.what();
            EXPECT_EQ(ExitStatusFor(error), row.ExitStatus);
            EXPECT_EQ(SendmailStatusFor(error), row.SendmailStatus);

            // Describes the session's own server to the verdict, whose step names the host, the
            // port and, for implicit TLS, "(TLS)".
            TAppSettings settings = DefaultAppSettings();
            settings.SmtpHost = session.Client.Host();
            settings.SmtpPort = port;
            settings.Security = session.Client.Security() == secImplicitTLS ? "tls" : "none";
            const TConnectionVerdict verdict =
                ConnectionVerdict(CheckOutcome(error, session.Client.Stage()), settings);
            EXPECT_FALSE(verdict.Passed);
            EXPECT_EQ(verdict.Step.toStdString(), WithPort(row.VerdictStep, port));
            const std::string summary = verdict.Summary().toStdString();
            EXPECT_FALSE(ShowsASocketNumber(summary)) << summary;
        }
    }
    // The client has closed: the peer ends its script.
    if (peer) {
        // Waits first, so that the failures read next cover the whole script.
        EXPECT_TRUE(peer->WaitFinished());
        // Comparing with an empty vector, rather than testing for emptiness, prints the mismatches
        // when it fails.
        EXPECT_EQ(peer->Failures(), std::vector<std::string>());
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Send, ErrorFactsOfAFailure, ::testing::ValuesIn(Failures),
                         [](const auto& Row) { return Row.param.Name; });

#include "mail/core/errors.h"
#include "mail/message/message.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"
#include "support/expect.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace tarvo;
using test::TSmtpSession;

namespace {

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += item + "\n";
    return text;
}

// ---- Pieces of the dialogues, as the peer plays them

const std::string Greeting = "S: 220 peer ready\n";
const std::string Opened = Greeting + "C: EHLO client.test\nS: 250 peer\n";
const std::string MailFrom = "C: MAIL FROM:<me@here.test>\nS: 250 sender ok\n";

std::string Rcpt(const std::string& Address, const std::string& Reply = "250 ok") {
    return "C: RCPT TO:<" + Address + ">\nS: " + Reply + "\n";
}

const std::string Recipients =
    Rcpt("to@there.test") + Rcpt("cc@there.test") + Rcpt("bcc@there.test");
const std::string Envelope = MailFrom + Recipients;
const std::string DataStart = "C: DATA\nS: 354 go ahead\n";
// The fixed message's text, and the peer's acceptance.
const std::string Data = DataStart + "C: Subject: hi\nC: \nC: Hello\nC: .\nS: 250 queued\n";
const std::string Quit = "C: QUIT\nS: 221 bye\n";

// ---- The events, as the session records them

const std::string Connected = "connecting, connected, connected";
const std::string Prepared = Connected + ", preparing, sending";
// The fixed message is 22 bytes.
const std::string Sent = "progress 100 22 -1, sent, disconnected";

struct TDialogue {
    const char* Name;
    std::string Script;
    std::function<void(TSmtpSession&)> Setup;
    std::string Outcome; // empty: Send returns
    std::string Events;
    int Rejected = 0;
};

void WithoutRecipients(TSmtpSession& s) {
    s.Message.Recipients().Clear();
    s.Message.CC().Clear();
    s.Message.BCC().Clear();
}

// The longest mailbox: a local part of 64 octets and 254 in all.
const std::string LongAddress = std::string(64, 'a') + "@" + std::string(63, 'b') + "." +
                                std::string(63, 'c') + "." + std::string(61, 'd');

const TDialogue Dialogues[] = {
    {"Delivered", Opened + Envelope + Data + Quit, nullptr, "", Prepared + ", " + Sent},
    {"MultiLineGreeting",
     "S: 220-peer\nS: 220-still greeting\nS: 220 ready\nC: EHLO client.test\nS: 250 peer\n" +
         Envelope + Data + Quit,
     nullptr, "", Prepared + ", " + Sent},
    {"GreetingRefused", "S: 554 no service here\n", nullptr, "EmsServerError: 554 no service here",
     Connected},
    // A server that does not know EHLO gets HELO (RFC 5321 4.1.1.1); one that refuses EHLO
    // for another reason gets QUIT.
    {"EhloUnknownHeloAccepted",
     Greeting + "C: EHLO client.test\nS: 500 what\nC: HELO client.test\nS: 250 peer\n" + Envelope +
         Data + Quit,
     nullptr, "", Prepared + ", " + Sent},
    {"HeloRefusedBareHeloAccepted",
     Greeting +
         "C: EHLO client.test\nS: 502 no\nC: HELO client.test\nS: 501 bad name\nC: HELO\nS: 250 "
         "hi anyway\n" +
         Envelope + Data + Quit,
     nullptr, "", Prepared + ", " + Sent},
    {"BareHeloRefused",
     Greeting +
         "C: EHLO client.test\nS: 504 no\nC: HELO client.test\nS: 501 bad name\nC: HELO\nS: 500 "
         "no\n" +
         Quit,
     nullptr, "EmsServerError: 500 no", Connected + ", disconnected"},
    {"EhloRefused", Greeting + "C: EHLO client.test\nS: 554 not you\n" + Quit, nullptr,
     "EmsServerError: 554 not you", Connected + ", disconnected"},
    {"MailFromRefused", Opened + "C: MAIL FROM:<me@here.test>\nS: 550 not you\n" + Quit, nullptr,
     "EmsServerError: 550 not you", Prepared + ", disconnected"},
    {"RecipientRefusedWithoutHandler",
     Opened + MailFrom + Rcpt("to@there.test") + Rcpt("cc@there.test", "550 no such user") + Quit,
     nullptr, "EmsServerError: 550 no such user", Prepared + ", disconnected", 1},
    {"RecipientRefusedNotProceeding",
     Opened + MailFrom + Rcpt("to@there.test") + Rcpt("cc@there.test", "550 no such user") + Quit,
     [](TSmtpSession& s) { s.HandleRejections(false); }, "EmsServerError: 550 no such user",
     Prepared + ", rejected <cc@there.test> 550 no such user, disconnected", 1},
    {"RecipientRefusedProceeding",
     Opened + MailFrom + Rcpt("to@there.test") + Rcpt("cc@there.test", "550 no such user") +
         Rcpt("bcc@there.test") + Data + Quit,
     [](TSmtpSession& s) { s.HandleRejections(true); }, "",
     Prepared + ", rejected <cc@there.test> 550 no such user, " + Sent, 1},
    {"AllRefusedProceeding",
     Opened + MailFrom + Rcpt("to@there.test", "550 no") +
         Rcpt("cc@there.test", "553-policy\nS: 553 denied") + Rcpt("bcc@there.test", "450 later") +
         Quit,
     [](TSmtpSession& s) { s.HandleRejections(true); }, "",
     Prepared + ", rejected <to@there.test> 550 no, rejected <cc@there.test> 553 denied, rejected "
                "<bcc@there.test> 450 later, disconnected",
     3},
    {"NoRecipients", Opened + MailFrom + Quit, WithoutRecipients, "", Prepared + ", disconnected"},
    {"DataRefused", Opened + Envelope + "C: DATA\nS: 554 no data today\n" + Quit, nullptr,
     "EmsServerError: 554 no data today", Prepared + ", disconnected"},
    {"EndOfDataRefused",
     Opened + Envelope + DataStart + "C: Subject: hi\nC: \nC: Hello\nC: .\nS: 552 too big\n" + Quit,
     nullptr, "EmsServerError: 552 too big", Prepared + ", progress 100 22 -1, disconnected"},
    {"VerifyOnly", Opened + Envelope + "C: RSET\nS: 250 flushed\n" + Quit,
     [](TSmtpSession& s) { s.Client.SetVerifyOnly(true); }, "", Prepared + ", sent, disconnected"},
    {"VerifyOnlyRsetRefused", Opened + Envelope + "C: RSET\nS: 300 odd\n" + Quit,
     [](TSmtpSession& s) { s.Client.SetVerifyOnly(true); }, "EmsServerError: 300 odd",
     Prepared + ", disconnected"},
    // Once the message is accepted, a failing QUIT is only a warning (see below).
    {"QuitRefusedAfterAcceptance", Opened + Envelope + Data + "C: QUIT\nS: 500 what\n", nullptr, "",
     Prepared + ", " + Sent},
    // Before it, an error of the QUIT that ends the session replaces the first.
    {"QuitAfterARefusalRefused",
     Opened + "C: MAIL FROM:<me@here.test>\nS: 550 not you\nC: QUIT\nS: 500 what\n", nullptr,
     "EmsServerError: 500 what", Prepared},
    {"MailFromAndRecipientListOverrideTheMessage",
     Opened + "C: MAIL FROM:<bounce@here.test>\nS: 250 ok\n" + Rcpt("x@list.test") +
         Rcpt("x@list.test") + Data + Quit,
     [](TSmtpSession& s) {
         s.Client.SetMailFrom("bounce@here.test");
         s.Client.RecipientList().Add("x@list.test");
         s.Client.RecipientList().Add("x@list.test");
     },
     "", Prepared + ", " + Sent},
    {"LongestAddressesAreNotCut",
     Opened + "C: MAIL FROM:<" + LongAddress + ">\nS: 250 ok\n" + Rcpt(LongAddress) + Data + Quit,
     [](TSmtpSession& s) {
         s.Client.SetMailFrom(LongAddress);
         s.Client.RecipientList().Add(LongAddress);
     },
     "", Prepared + ", " + Sent},
    {"MessageStreamWhileMessageSet",
     Opened + Envelope + DataStart + "C: Subject: raw\nC: \nC: Raw\nC: .\nS: 250 queued\n" + Quit,
     [](TSmtpSession& s) {
         s.Raw.WriteString("Subject: raw\r\n\r\nRaw\r\n");
         s.Client.SetMessageStream(&s.Raw);
     },
     "", Prepared + ", progress 100 21 -1, sent, disconnected"},
    {"WithoutMessage",
     Opened + "C: MAIL FROM:<bounce@here.test>\nS: 250 ok\n" + Rcpt("x@list.test") + DataStart +
         "C: Subject: raw\nC: \nC: Raw\nC: .\nS: 250 queued\n" + Quit,
     [](TSmtpSession& s) {
         s.Raw.WriteString("Subject: raw\r\n\r\nRaw\r\n");
         s.Client.SetMailMessage(nullptr);
         s.Client.SetMailFrom("bounce@here.test");
         s.Client.RecipientList().Add("x@list.test");
         s.Client.SetMessageStream(&s.Raw);
     },
     "", Connected + ", sending, progress 100 21 -1, sent, disconnected"},
    {"VerifyOnlyWithoutMessage",
     Opened + "C: MAIL FROM:<bounce@here.test>\nS: 250 ok\n" + Rcpt("x@list.test") +
         "C: RSET\nS: 250 flushed\n" + Quit,
     [](TSmtpSession& s) {
         s.Client.SetMailMessage(nullptr);
         s.Client.SetVerifyOnly(true);
         s.Client.SetMailFrom("bounce@here.test");
         s.Client.RecipientList().Add("x@list.test");
     },
     "", Connected + ", sending, sent, disconnected"},
    // Transparency: every line that begins with a dot gets one more; a text without a final
    // line end gets one before the end-of-data line.
    {"DotsAreDoubled",
     Opened + Envelope + DataStart + "C: ..\nC: ...x\nC: a.b\nC: ..\nC: z.\nC: .\nS: 250 ok\n" +
         Quit,
     [](TSmtpSession& s) { s.Message.Text = ".\r\n..x\r\na.b\r\n.\r\nz."; }, "",
     Prepared + ", progress 100 18 -1, sent, disconnected"},
    {"CompositionFails", Opened,
     [](TSmtpSession& s) { s.Message.Failure = "Paragraph is too large"; },
     "EMessageError: Paragraph is too large", Connected + ", preparing"},
    // The second passes once the envelope goes out, to a server that says nothing more.
    {"TimedOut", Opened + "C: MAIL FROM:<me@here.test>\n",
     [](TSmtpSession& s) {
         s.Clock.Drive(s.Client);
         s.Client.SetTimeOut(1);
         s.Actions["sending"] = [&s] { s.Clock.AdvanceLater(1); };
     },
     "EmsTimedOutError: Operation timed out", Prepared},
    // A server whose reply never ends: cut off at its bounds, in lines or in one line's bytes.
    {"EndlessEhloReply", Greeting + "C: EHLO client.test\nT: 100000000 0 250-x\n", nullptr,
     "EmsError: The server's reply is too long (more than 1,000 lines)", Connected},
    {"EndlessEhloLine", Greeting + "C: EHLO client.test\nF: 1000000000 x\n", nullptr,
     "EmsError: Reply line too long", Connected},
    {"EndlessReplyToMailFrom", Opened + "C: MAIL FROM:<me@here.test>\nT: 100000000 0 250-ok\n",
     nullptr, "EmsError: The server's reply is too long (more than 1,000 lines)", Prepared},
    // Each line inside the time-out (two seconds of three), the reply as a whole beyond it.
    {"TricklingEhloReply", Greeting + "C: EHLO client.test\nT: 100 20 250-x\n",
     [](TSmtpSession& s) {
         s.Clock.Drive(s.Client);
         s.Client.SetTimeOut(3);
         s.Client.OnReceiveLine = [&s](TComponent*, const std::string&) { s.Clock.Advance(2); };
     },
     "EmsTimedOutError: Operation timed out", Connected},
    {"CanceledFromAnEventHandler", Opened,
     [](TSmtpSession& s) { s.Actions["sending"] = [&s] { s.Client.Cancel(); }; },
     "EmsCanceledError: Operation has been canceled", Prepared + ", disconnected"},
    // The envelope is read and checked once, when the send starts: a list changed under an
    // event handler, even into an address that is no mailbox, changes nothing of this send.
    {"EnvelopeKeptFromTheStart", Opened + Envelope + Data + Quit,
     [](TSmtpSession& s) {
         s.Actions["preparing"] = [&s] { s.Message.BCC().Add("late@there.test", ""); };
         s.Actions["sending"] = [&s] { s.Message.CC().Add("x@y.test>\r\nRSET", ""); };
     },
     "", Prepared + ", " + Sent},
};

// The rows of both tables show by their names, in failures and in the tests' names.
void PrintTo(const TDialogue& row, std::ostream* out) {
    *out << row.Name;
}
const auto RowName = [](const auto& row) { return std::string(row.param.Name); };

class SmtpDialogue : public ::testing::TestWithParam<TDialogue> {};

} // namespace

// Each row: the peer's script, the client's set-up, the outcome, the events. The peer checks
// every line the client sends; what it received must be exactly the script's client lines,
// so a QUIT where none belongs (or a missing one) fails the row. The temporary file was held
// open while sending but never stood in the folder, and is closed after.
TEST_P(SmtpDialogue, RunsAsScripted) {
    const TDialogue& row = GetParam();
    TSmtpSession session;
    test::ScriptedPeer peer(row.Script);
    session.Aim(peer);
    if (row.Setup)
        row.Setup(session);

    EXPECT_EQ(session.Send(), row.Outcome);
    EXPECT_EQ(session.Events(), row.Events);
    EXPECT_EQ(session.Client.RejectedCount(), row.Rejected);
    EXPECT_EQ(session.TempFiles(), std::vector<std::string>{});
    EXPECT_EQ(session.HiddenTempFiles(), 0);
    if (session.TempFilesWhenSending >= 0) {
        EXPECT_EQ(session.TempFilesWhenSending, 0);
        EXPECT_EQ(session.HiddenTempFilesWhenSending, 1);
    }

    session.Client.Disconnect(); // what a failure left open
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_EQ(Joined(peer.Failures()), "") << peer.Transcript();
    EXPECT_EQ(peer.Received(), test::ClientBytes(row.Script)) << peer.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Smtp, SmtpDialogue, ::testing::ValuesIn(Dialogues), RowName);

// ---- Refusals before any connection

namespace {

struct TEarlyRefusal {
    const char* Name;
    std::function<void(TSmtpSession&)> Setup;
    std::string Outcome;
    std::string Events = "";
};

const TEarlyRefusal EarlyRefusals[] = {
    {"HostEmpty", [](TSmtpSession& s) { s.Client.SetHost(""); },
     "EmsError: Host property must be assigned"},
    {"CrLfInMailFrom", [](TSmtpSession& s) { s.Client.SetMailFrom("a@b\r\nRCPT TO:<x@y>"); },
     "EInvalidAddress: Invalid address \"a@b\r\nRCPT TO:<x@y>\""},
    {"LineFeedInSenderAddress",
     [](TSmtpSession& s) { s.Message.Sender().SetAddress("me@here.test\nRSET"); },
     "EInvalidAddress: Invalid address \"me@here.test\nRSET\""},
    {"ZeroByteInBccAddress",
     [](TSmtpSession& s) { s.Message.BCC().Add(std::string("b@x\0y", 5), ""); },
     "EInvalidAddress: Invalid address \"" + std::string("b@x\0y", 5) + "\""},
    {"CarriageReturnInRecipientList",
     [](TSmtpSession& s) { s.Client.RecipientList().Add("ok@x.test\rDATA"); },
     "EInvalidAddress: Invalid address \"ok@x.test\rDATA\""},
    {"RecipientListNotAnAddress",
     [](TSmtpSession& s) { s.Client.RecipientList().Add("not an address"); },
     "EInvalidAddress: Invalid address \"not an address\""},
    {"SenderWithParameters", [](TSmtpSession& s) { s.Client.SetMailFrom("a@example.org> AUTH=<"); },
     "EInvalidAddress: Invalid address \"a@example.org> AUTH=<\""},
    {"AddressOneOctetTooLong", [](TSmtpSession& s) { s.Message.CC().Add(LongAddress + "d", ""); },
     "EInvalidAddress: Invalid address \"" + LongAddress + "d\""},
    {"LineBreakInHeloName", [](TSmtpSession& s) { s.Client.SetHeloName("me\r\nMAIL FROM:<x>"); },
     "EmsError: Invalid HELO name \"me\r\nMAIL FROM:<x>\""},
    {"HeloNameNoDomain", [](TSmtpSession& s) { s.Client.SetHeloName("my laptop"); },
     "EmsError: Invalid HELO name \"my laptop\""},
    {"NoMessageNoMailFrom",
     [](TSmtpSession& s) {
         s.Client.SetMailMessage(nullptr);
         s.Client.RecipientList().Add("x@list.test");
     },
     "EmsError: MailFrom must be assigned when there is no MailMessage"},
    {"NoMessageNoRecipientList",
     [](TSmtpSession& s) {
         s.Client.SetMailMessage(nullptr);
         s.Client.SetMailFrom("me@here.test");
     },
     "EmsError: RecipientList must have entries when there is no MailMessage"},
    {"NoMessageNoMessageStream",
     [](TSmtpSession& s) {
         s.Client.SetMailMessage(nullptr);
         s.Client.SetMailFrom("me@here.test");
         s.Client.RecipientList().Add("x@list.test");
     },
     "EmsError: MessageStream must be assigned when there is no MailMessage"},
    {"ConnectionRefused", nullptr,
     "EmsConnectError: Cannot connect to 127.0.0.1 port {port}: Connection refused", "connecting"},
};

void PrintTo(const TEarlyRefusal& row, std::ostream* out) {
    *out << row.Name;
}

class SmtpEarlyRefusal : public ::testing::TestWithParam<TEarlyRefusal> {};

} // namespace

// The port has no listener: a check that let the send through would end in the refused
// connection instead, and OnConnecting would have fired.
TEST_P(SmtpEarlyRefusal, FailsBeforeConnecting) {
    const TEarlyRefusal& row = GetParam();
    TSmtpSession session;
    const uint16_t port = test::UnusedPort();
    session.Client.SetHost("127.0.0.1");
    session.Client.SetPort(port);
    if (row.Setup)
        row.Setup(session);
    EXPECT_EQ(session.Send(), test::WithPort(row.Outcome, port));
    EXPECT_EQ(session.Events(), row.Events);
    EXPECT_EQ(session.TempFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Smtp, SmtpEarlyRefusal, ::testing::ValuesIn(EarlyRefusals), RowName);

// ---- The rest of the client

TEST(SmtpClient, HeloCarriesTheFullNameOrTheLocalAddressWhenNoNameIsSet) {
    TSmtpSession session;
    const std::string name = test::ClientHelloName();
    ASSERT_FALSE(name.empty());
    const std::string script =
        Greeting + "C: EHLO " + name + "\nS: 250 peer\n" + Envelope + Data + Quit;
    test::ScriptedPeer peer(script);
    session.Aim(peer);
    session.Client.SetHeloName("");
    EXPECT_EQ(session.Send(), "");
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_EQ(Joined(peer.Failures()), "") << peer.Transcript();
}

TEST(SmtpClient, ReplyCodeReadsTheFirstThreeCharactersAsADecimalNumber) {
    TmsSMTPClient client;
    const std::pair<std::string, int> cases[] = {
        {"220-first line", 220},
        {"250 ok - fine", 250},
        {"354", 354},
        {"", -1},
        {"2", 2},
        {"25x", -1},
        {"abc", -1},
        {"-12 x", -12},
        {"+25", 25},
        {" 25", -1},
        {"$FA", -1},
    };
    for (const auto& [line, code] : cases)
        EXPECT_EQ(client.ReplyCode(line), code) << "line: \"" << line << "\"";
}

TEST(SmtpClient, RecipientCountComesFromTheListOrTheMessage) {
    TmsSMTPClient client;
    TmsMessage message;
    EXPECT_EQ(client.RecipientCount(), 0);
    message.Recipients().Add("a@x", "");
    message.Recipients().Add("b@x", "");
    message.CC().Add("c@x", "");
    message.BCC().Add("d@x", "");
    client.SetMailMessage(&message);
    EXPECT_EQ(client.RecipientCount(), 4);
    client.RecipientList().Add("e@x");
    EXPECT_EQ(client.RecipientCount(), 1);
}

TEST(SmtpClient, Defaults) {
    TmsSMTPClient client;
    EXPECT_EQ(client.Port(), 25);
    EXPECT_EQ(client.TimeOut(), 60);
    EXPECT_EQ(client.Version(), "2.0");
    EXPECT_EQ(client.MailMessage(), nullptr);
    EXPECT_EQ(client.MessageStream(), nullptr);
    EXPECT_EQ(client.RecipientList().Count(), 0);
    EXPECT_FALSE(client.VerifyOnly());
    EXPECT_EQ(client.ClassName(), "TmsSMTPClient");
}

TEST(SmtpClient, ConnectChecksTheHostFirst) {
    TmsWinsockScope winsock;
    TmsSMTPClient client;
    bool connecting = false;
    client.OnConnecting = [&](TComponent*) { connecting = true; };
    test::ExpectError<EmsError>([&] { client.Connect(); }, "Host property must be assigned");
    EXPECT_FALSE(connecting);
}

TEST(SmtpClient, MailMessageIsClearedWhenTheMessageGoes) {
    // A message of the same owner: the owner tells its components.
    TComponent form;
    auto* client = new TmsSMTPClient(&form);
    auto* owned = new TmsMessage(&form);
    client->SetMailMessage(owned);
    delete owned;
    EXPECT_EQ(client->MailMessage(), nullptr);

    // A message of another owner tells the client itself.
    auto stranger = std::make_unique<TmsMessage>();
    client->SetMailMessage(stranger.get());
    stranger.reset();
    EXPECT_EQ(client->MailMessage(), nullptr);

    // A message the client no longer refers to changes nothing when it goes.
    TmsMessage kept;
    auto replaced = std::make_unique<TmsMessage>();
    client->SetMailMessage(replaced.get());
    client->SetMailMessage(&kept);
    replaced.reset();
    EXPECT_EQ(client->MailMessage(), &kept);
    delete client; // before kept, which it refers to
}

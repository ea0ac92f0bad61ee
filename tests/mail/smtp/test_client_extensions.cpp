// What the client does with the extensions EHLO offers, with ready texts the server must get
// byte for byte, and with the ways a send can end after its text went out.
#include "mail/core/errors.h"
#include "mail/message/message.h"
#include "mail/smtp/client.h"
#include "platform/streams.h"
#include "support/parsed.h"
#include "support/scripted_peer.h"
#include "support/smtp_session.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tarvo;
using test::TSmtpSession;

namespace {

const std::string Greeting = "S: 220 peer ready\nC: EHLO client.test\n";
const std::string Plain = Greeting + "S: 250 peer\n";
const std::string Quit = "C: QUIT\nS: 221 bye\n";
const std::string Envelope = "C: MAIL FROM:<me@here.test>\nS: 250 ok\n"
                             "C: RCPT TO:<to@there.test>\nS: 250 ok\n"
                             "C: RCPT TO:<cc@there.test>\nS: 250 ok\n"
                             "C: RCPT TO:<bcc@there.test>\nS: 250 ok\n";
// The fixed message's text after DATA.
const std::string FixedText = "C: Subject: hi\nC: \nC: Hello\nC: .\n";

// An EHLO reply that offers Extensions, one a line.
std::string Offering(std::initializer_list<const char*> Extensions) {
    std::string reply = Greeting + "S: 250-peer\n";
    std::size_t left = Extensions.size();
    for (const char* extension : Extensions)
        reply += std::string("S: 250") + (--left > 0 ? "-" : " ") + extension + "\n";
    return reply;
}

struct TRun {
    std::string Outcome; // "" when Send returned, else the class and message
    std::string Events;
    std::string Received; // every byte the peer got
    std::string Warning;
};

// The ready text Raw to x@list.test, or the fixed message when Raw is empty.
TRun Exchange(const std::string& Script,
              const std::function<void(TSmtpSession&)>& Setup = nullptr) {
    TSmtpSession session;
    test::ScriptedPeer peer(Script, 3000);
    session.Aim(peer);
    session.Client.SetTimeOut(2);
    session.Client.OnDataSent = [&](TComponent*) {
        session.Client.OnTransferProgress(&session.Client, -1, -1, -1); // marks the moment
    };
    if (Setup)
        Setup(session);
    TRun run{session.Send(), session.Events(), "", session.Client.Warning()};
    session.Client.DropConnection();
    EXPECT_TRUE(peer.WaitFinished());
    EXPECT_TRUE(peer.Failures().empty()) << peer.Failures().front() << "\n" << peer.Transcript();
    run.Received = peer.Received();
    return run;
}

void ReadyFrom(TSmtpSession& Session, TStream& Text) {
    Session.Client.SetMailMessage(nullptr);
    Session.Client.SetMailFrom("me@here.test");
    Session.Client.RecipientList().Add("x@list.test");
    Session.Client.SetMessageStream(&Text);
}

void Ready(TSmtpSession& Session, const std::string& Text) {
    Session.Raw.WriteString(Text);
    ReadyFrom(Session, Session.Raw);
}

const std::string ReadyEnvelope = "C: MAIL FROM:<me@here.test>\nS: 250 ok\n"
                                  "C: RCPT TO:<x@list.test>\nS: 250 ok\n";

} // namespace

// ---- SIZE, 8BITMIME, SMTPUTF8

TEST(SmtpExtensions, SizeIsDeclaredAndItsLimitKeptBeforeMail) {
    const TRun declared =
        Exchange(Offering({"SIZE 1000"}) + "C: MAIL FROM:<me@here.test> SIZE=22\nS: 250 ok\n" +
                 Envelope.substr(Envelope.find("C: RCPT")) + "C: DATA\nS: 354 go\n" + FixedText +
                 "S: 250 queued\n" + Quit);
    EXPECT_EQ(declared.Outcome, "");

    const TRun tooLarge = Exchange(Offering({"SIZE 1000"}) + Quit, [](TSmtpSession& s) {
        s.Message.Text = "Subject: big\r\n\r\n" + std::string(2000, 'x') + "\r\n";
    });
    EXPECT_EQ(tooLarge.Outcome,
              "EmsError: The message is 0.002 MB, larger than the 0.001 MB the server accepts");
    EXPECT_EQ(tooLarge.Received.find("MAIL"), std::string::npos);
}

// A ready text from a pipe is read once the server has said its SIZE, and no further than
// that: a writer that would go on for megabytes is stopped after the limit and a buffer's
// worth. A text within the limit goes whole.
TEST(SmtpExtensions, APipesTextIsReadNoFurtherThanTheServersSize) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const int small = 16384;
    ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    std::atomic<int64_t> written{0};
    std::thread writer([&] {
        const std::string block(65536, 'x');
        for (int i = 0; i < 64; ++i) { // 4 MiB at most
            const ssize_t n = ::send(ends[1], block.data(), block.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            written += n;
        }
        ::close(ends[1]);
    });
    TDeferredInputStream endless(ends[0], "the pipe", -1);
    const TRun tooLarge =
        Exchange(Offering({"SIZE 100000"}) + Quit, [&](TSmtpSession& s) { ReadyFrom(s, endless); });
    ::close(ends[0]); // the writer's next send fails
    writer.join();
    EXPECT_EQ(tooLarge.Outcome,
              "EmsError: The message is larger than the 0.100 MB the server accepts");
    EXPECT_EQ(tooLarge.Received.find("MAIL"), std::string::npos);
    EXPECT_LT(written.load(), int64_t{1} << 20);

    const std::string text = "Subject: s\r\n\r\nbody\r\n";
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(pipeEnds[1]);
    TDeferredInputStream within(pipeEnds[0], "the pipe", -1);
    const TRun sent = Exchange(Offering({"SIZE 1000"}) +
                                   "C: MAIL FROM:<me@here.test> SIZE=20\nS: 250 ok\n"
                                   "C: RCPT TO:<x@list.test>\nS: 250 ok\nC: DATA\nS: 354 go\n"
                                   "L: .\nS: 250 queued\n" +
                                   Quit,
                               [&](TSmtpSession& s) { ReadyFrom(s, within); });
    ::close(pipeEnds[0]);
    EXPECT_EQ(sent.Outcome, "");
    EXPECT_NE(sent.Received.find("DATA\r\n" + text + ".\r\n"), std::string::npos);
}

TEST(SmtpExtensions, EightBitTextNeedsEightBitMime) {
    const std::string text = "Subject: caf\xc3\xa9\r\n\r\n\xff\r\n";
    const TRun declared = Exchange(Offering({"8BITMIME"}) +
                                       "C: MAIL FROM:<me@here.test> BODY=8BITMIME\nS: 250 ok\n"
                                       "C: RCPT TO:<x@list.test>\nS: 250 ok\nC: DATA\nS: 354 go\n"
                                       "L: .\nS: 250 queued\n" +
                                       Quit,
                                   [&](TSmtpSession& s) { Ready(s, text); });
    EXPECT_EQ(declared.Outcome, "");
    EXPECT_NE(declared.Received.find("DATA\r\n" + text + ".\r\n"), std::string::npos);

    const TRun refused = Exchange(Plain + Quit, [&](TSmtpSession& s) { Ready(s, text); });
    EXPECT_EQ(refused.Outcome, "EmsError: The message holds 8-bit bytes, but the server does not "
                               "take 8-bit data (no 8BITMIME)");
    EXPECT_EQ(refused.Received.find("MAIL"), std::string::npos);
}

// Without 8BITMIME a MIME text goes with its 8-bit parts re-encoded, as a relay would send it.
TEST(SmtpExtensions, EightBitMimeTextGoesConvertedWithout8BitMime) {
    const std::string text =
        "MIME-Version: 1.0\r\nSubject: s\r\nContent-Type: text/plain; "
        "charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\ncaf\xc3\xa9\r\n";
    const TRun sent = Exchange(Plain +
                                   "C: MAIL FROM:<me@here.test>\nS: 250 ok\n"
                                   "C: RCPT TO:<x@list.test>\nS: 250 ok\nC: DATA\nS: 354 go\n"
                                   "L: .\nS: 250 queued\n" +
                                   Quit,
                               [&](TSmtpSession& s) { Ready(s, text); });
    EXPECT_EQ(sent.Outcome, "");
    EXPECT_NE(sent.Received.find("DATA\r\nMIME-Version: 1.0\r\nSubject: s\r\nContent-Type: "
                                 "text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
                                 "quoted-printable\r\n\r\ncaf=C3=A9\r\n.\r\n"),
              std::string::npos)
        << sent.Received;
}

TEST(SmtpExtensions, NonAsciiAddressesNeedSmtpUtf8) {
    const auto toJosé = [](TSmtpSession& s) {
        Ready(s, "Subject: x\r\n\r\nbody\r\n");
        s.Client.RecipientList().Clear();
        s.Client.RecipientList().Add("jos\xc3\xa9@x.test");
    };
    const TRun offered =
        Exchange(Offering({"SMTPUTF8"}) +
                     "C: MAIL FROM:<me@here.test> SMTPUTF8\nS: 250 ok\n"
                     "C: RCPT TO:<jos\\xc3\\xa9@x.test>\nS: 250 ok\nC: DATA\nS: 354 go\n"
                     "L: .\nS: 250 queued\n" +
                     Quit,
                 toJosé);
    EXPECT_EQ(offered.Outcome, "");
    const TRun refused = Exchange(Plain + Quit, toJosé);
    EXPECT_EQ(refused.Outcome, "EmsError: The server does not take addresses beyond plain ASCII "
                               "(no SMTPUTF8): jos\xc3\xa9@x.test");
}

TEST(SmtpExtensions, NulIsRefusedBeforeMail) {
    const TRun run =
        Exchange(Plain + Quit, [](TSmtpSession& s) { Ready(s, std::string("a\0b\r\n", 5)); });
    EXPECT_EQ(run.Outcome, "EmsError: The message holds a NUL byte, which SMTP cannot carry");
}

// ---- No smuggling: what the server gets of a ready text, byte for byte

TEST(SmtpData, LoneCrAndLfCannotEndTheDataEarly) {
    const std::string text = "Subject: x\r\n\r\nline1\r.\r\nMAIL FROM:<evil@x.test>\n.\nend";
    const TRun run =
        Exchange(Plain + ReadyEnvelope + "C: DATA\nS: 354 go\nL: .\nS: 250 queued\n" + Quit,
                 [&](TSmtpSession& s) { Ready(s, text); });
    EXPECT_EQ(run.Outcome, "");
    const std::string data = run.Received.substr(run.Received.find("DATA\r\n") + 6);
    EXPECT_EQ(data, "Subject: x\r\n\r\nline1\r\n..\r\nMAIL FROM:<evil@x.test>\r\n..\r\nend\r\n"
                    ".\r\nQUIT\r\n");
}

// ---- PIPELINING: MAIL, the recipients and DATA in one write; the peer answers only after the
// DATA line, so a client that waited for each reply would never get one.

TEST(SmtpPipelining, EnvelopeAndDataGoInOneWrite) {
    const std::string batch = "C: MAIL FROM:<me@here.test>\nC: RCPT TO:<to@there.test>\n"
                              "C: RCPT TO:<cc@there.test>\nC: RCPT TO:<bcc@there.test>\nC: DATA\n";
    const TRun delivered =
        Exchange(Offering({"PIPELINING", "SIZE"}) + "C: MAIL FROM:<me@here.test> SIZE=22\n" +
                     batch.substr(batch.find("C: RCPT")) +
                     "S: 250 ok\nS: 250 ok\nS: 550 no such user\nS: 250 ok\n"
                     "S: 354 go\n" +
                     FixedText + "S: 250 queued\n" + Quit,
                 [](TSmtpSession& s) { s.HandleRejections(true); });
    EXPECT_EQ(delivered.Outcome, "");
    EXPECT_NE(delivered.Events.find("rejected <cc@there.test> 550 no such user"), std::string::npos)
        << delivered.Events;

    // Nobody left: the 354 is answered with a lone "." and nothing of the message.
    const TRun nobody = Exchange(Offering({"PIPELINING"}) + batch +
                                     "S: 250 ok\nS: 550 a\nS: 550 b\nS: 550 c\nS: 354 go\nC: .\n"
                                     "S: 554 no valid recipients\n" +
                                     Quit,
                                 [](TSmtpSession& s) { s.HandleRejections(true); });
    EXPECT_EQ(nobody.Outcome, "");
    EXPECT_EQ(nobody.Received.find("Subject"), std::string::npos);

    // A refusal nobody lets go: every reply is read and the refusal raised. The DATA is not
    // ended, which would give the two recipients taken an empty message: the client closes
    // inside it, and the server drops the transaction.
    const TRun refused =
        Exchange(Offering({"PIPELINING"}) + batch +
                 "S: 250 ok\nS: 250 ok\nS: 550 no such user\nS: 250 ok\nS: 354 go\n");
    EXPECT_EQ(refused.Outcome, "EmsServerError: 550 no such user");
    EXPECT_EQ(refused.Received.find("Subject"), std::string::npos);
    EXPECT_EQ(refused.Received.find("\r\n.\r\n"), std::string::npos) << refused.Received;
}

// ---- ENHANCEDSTATUSCODES: the refusal whole

TEST(SmtpExtensions, EnhancedStatusCodesShowTheWholeReply) {
    const TRun run =
        Exchange(Offering({"ENHANCEDSTATUSCODES"}) +
                 "C: MAIL FROM:<me@here.test>\nS: 550-5.7.1 Sender rejected\nS: 550 5.7.1 See "
                 "https://help.example/550\n" +
                 Quit);
    EXPECT_EQ(run.Outcome,
              "EmsServerError: 550-5.7.1 Sender rejected\n550 5.7.1 See https://help.example/550");
}

// ---- Outcomes that tell the truth

TEST(SmtpOutcome, TheWaysASendEndsAfterItsText) {
    const std::string sent = Plain + Envelope + "C: DATA\nS: 354 go\n" + FixedText;
    const std::string unconfirmed =
        "EmsUnconfirmedError: The server did not confirm the message; it may have been delivered.";
    const struct {
        const char* Name;
        std::string Script;
        std::string Outcome;
        std::string OrOutcome = {};       // where the peer's close races the client's next command
        bool TimeOutAfterTheText = false; // the time-out passes once the text is out
    } cases[] = {
        {"closed after the final dot", sent + "X\n", unconfirmed},
        {"reset after the final dot", sent + "R\n", unconfirmed},
        {"silent after the final dot", sent + "W: 2500\n", unconfirmed, {}, true},
        {"4xx after the whole body", sent + "S: 451 4.3.0 try later\n" + Quit,
         "EmsServerError: 451 4.3.0 try later"},
        {"closed after the greeting", "S: 220 peer ready\nX\n",
         "EmsError: Connection closed by the server", "EWinsockError: Connection reset by peer"},
        {"changed code inside a reply", Greeting + "S: 250-peer\nS: 251 other\nW: 2500\n",
         "EmsError: Invalid reply from the server"},
    };
    for (const auto& c : cases) {
        const TRun run = Exchange(c.Script, [&c](TSmtpSession& s) {
            if (!c.TimeOutAfterTheText)
                return;
            s.Clock.Drive(s.Client);
            s.Client.OnDataSent = [&s](TComponent*) { s.Clock.AdvanceLater(2); };
        });
        if (c.OrOutcome.empty() || run.Outcome != c.OrOutcome) {
            EXPECT_EQ(run.Outcome, c.Outcome) << c.Name;
        }
    }
}

TEST(SmtpOutcome, CancelAfterTheFinalDotIsUnconfirmed) {
    const TRun run = Exchange(
        Plain + Envelope + "C: DATA\nS: 354 go\n" + FixedText + "W: 2500\n",
        [](TSmtpSession& s) { s.Client.OnDataSent = [&s](TComponent*) { s.Client.Cancel(); }; });
    EXPECT_EQ(run.Outcome, "EmsUnconfirmedError: The server did not confirm the message; it may "
                           "have been delivered.");
}

// The waiting word comes once the last byte is out, before the server's verdict.
TEST(SmtpOutcome, DataSentComesBetweenTheLastChunkAndTheVerdict) {
    const TRun run =
        Exchange(Plain + Envelope + "C: DATA\nS: 354 go\n" + FixedText + "S: 250 queued\n" + Quit);
    EXPECT_NE(run.Events.find("progress 100 22 -1, progress -1 -1 -1, sent"), std::string::npos)
        << run.Events;
}

// A QUIT refused or unanswered once the message is accepted: the send succeeded.
TEST(SmtpOutcome, QuitAfterAcceptanceFailsOnlyWithAWarning) {
    const std::string accepted =
        Plain + Envelope + "C: DATA\nS: 354 go\n" + FixedText + "S: 250 queued\nC: QUIT\n";
    for (const auto& [end, why] : {std::pair<std::string, std::string>{"S: 500 what\n", "500 what"},
                                   {"X\n", "Connection closed by the server"}}) {
        const TRun run = Exchange(accepted + end);
        EXPECT_EQ(run.Outcome, "") << why;
        EXPECT_EQ(run.Warning,
                  "The server accepted the message, but did not end the session cleanly: " + why);
    }
}

// The deadline bounds the whole send, however often the server says a word in time: two
// seconds pass with each reply, inside the time-out; the second is past the deadline.
TEST(SmtpOutcome, DeadlineBoundsTheWholeSend) {
    const TRun run =
        Exchange("S: 220 peer ready\nC: EHLO client.test\nS: 250 peer\n", [](TSmtpSession& s) {
            s.Clock.Drive(s.Client);
            s.Client.SetTimeOut(5);
            s.Client.SetDeadline(3);
            s.Client.OnReceiveLine = [&s](TComponent*, const std::string&) { s.Clock.Advance(2); };
        });
    EXPECT_EQ(run.Outcome, "EmsTimedOutError: Operation timed out");
}

// A composed UU-mode message with accented text goes 8bit to a server that offers 8BITMIME,
// its UU text as written; one that does not gets nothing, and the refusal says why and points
// to MIME mode. A header line that cannot be folded ends the send before MAIL.
TEST(SmtpExtensions, ComposedTextFitsTheServer) {
    const std::string envelope = "C: RCPT TO:<x@y.test>\nS: 250 ok\nC: DATA\nS: 354 go\nL: .\n"
                                 "S: 250 queued\n" +
                                 Quit;
    for (const bool offered : {true, false}) {
        TmsMessage message;
        message.Sender().SetAddress("me@here.test");
        message.Recipients().Add("x@y.test", "");
        message.SetEncoding(meUU);
        message.SetCharSet(csUTF8);
        message.SetBody({"Gr\u00fc\u00dfe"});
        const std::string script = offered ? Offering({"8BITMIME"}) +
                                                 "C: MAIL FROM:<me@here.test> BODY=8BITMIME\n" +
                                                 "S: 250 ok\n" + envelope
                                           : Plain + Quit;
        const TRun run =
            Exchange(script, [&](TSmtpSession& s) { s.Client.SetMailMessage(&message); });
        if (!offered) {
            EXPECT_EQ(run.Outcome, "EmsError: The message holds 8-bit bytes, but the server does "
                                   "not take 8-bit data (no 8BITMIME): UU mode sends text that is "
                                   "not plain ASCII as it stands; send it in MIME mode instead");
            continue;
        }
        EXPECT_EQ(run.Outcome, "");
        EXPECT_NE(run.Received.find("Content-Transfer-Encoding: 8bit\r\n"), std::string::npos)
            << run.Received;
        EXPECT_NE(run.Received.find("\r\nGr\u00fc\u00dfe\r\n"), std::string::npos);
    }

    TmsMessage unfoldable;
    unfoldable.Sender().SetAddress("me@here.test");
    unfoldable.Recipients().Add("x@y.test", "");
    unfoldable.Headers().Add("X-Long: " + std::string(1200, 'a'));
    const TRun run =
        Exchange(Plain, [&](TSmtpSession& s) { s.Client.SetMailMessage(&unfoldable); });
    EXPECT_EQ(run.Outcome,
              "EMessageError: Header field X-Long cannot be folded within 998 characters");
    EXPECT_EQ(run.Received.find("MAIL"), std::string::npos);
}

// ---- CHUNKING: the message as one BDAT chunk (RFC 3030), its line ends made CR LF, no dot
// stuffed; with PIPELINING, QUIT goes with the end of the data. The peer answers a group only
// once it has read all of it, so a client that waited between would never get a reply.

namespace {

const std::string ChunkText = "Subject: x\r\n\r\n.dot\r\nlone\nlf\rcr\r\nend";
// ChunkText as it must arrive: 39 bytes.
const std::string ChunkBytes = "Subject: x\r\n\r\n.dot\r\nlone\r\nlf\r\ncr\r\nend\r\n";
const std::string ChunkLines = "C: Subject: x\nC: \nC: .dot\nC: lone\nC: lf\nC: cr\nC: end\n";
const std::string MailAndRcpt = "C: MAIL FROM:<me@here.test>\nC: RCPT TO:<x@list.test>\n";

TRun Chunked(const std::string& Script,
             std::initializer_list<const char*> Offered = {"PIPELINING", "CHUNKING"}) {
    return Exchange(Offering(Offered) + Script, [](TSmtpSession& s) { Ready(s, ChunkText); });
}

} // namespace

TEST(SmtpChunking, TheEnvelopeTheChunkAndQuitGoInOneGroup) {
    ASSERT_EQ(ChunkBytes.size(), 39u);
    const TRun run = Chunked(MailAndRcpt + "C: BDAT 39 LAST\n" + ChunkLines +
                             "C: QUIT\nS: 250 ok\nS: 250 ok\nS: 250 queued\nS: 221 bye\n");
    EXPECT_EQ(run.Outcome, "");
    EXPECT_NE(run.Received.find("BDAT 39 LAST\r\n" + ChunkBytes + "QUIT\r\n"), std::string::npos)
        << run.Received;
    EXPECT_EQ(run.Warning, "");
}

TEST(SmtpChunking, EveryStepOfTheGroupCanFail) {
    const std::string group = MailAndRcpt + "C: BDAT 39 LAST\n" + ChunkLines + "C: QUIT\n";
    struct TCase {
        const char* Name;
        std::string Replies;
        std::string Outcome;
    };
    const std::vector<TCase> cases = {
        {"sender refused", "S: 550 no sender\nS: 503 no\nS: 503 no\nS: 221 bye\n",
         "EmsServerError: 550 no sender"},
        {"recipient refused", "S: 250 ok\nS: 550 no such user\nS: 554 no recipients\nS: 221 bye\n",
         "EmsServerError: 550 no such user"},
        {"chunk refused", "S: 250 ok\nS: 250 ok\nS: 554 content refused\nS: 221 bye\n",
         "EmsServerError: 554 content refused"},
        {"closed before the replies", "X\n",
         "EmsUnconfirmedError: The server did not confirm "
         "the message; it may have been delivered."},
        {"closed after the envelope's replies", "S: 250 ok\nS: 250 ok\nX\n",
         "EmsUnconfirmedError: The server did not confirm the message; it may have been "
         "delivered."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Chunked(group + c.Replies).Outcome, c.Outcome);
    }
}

TEST(SmtpChunking, RecipientsThatMayBeRefusedAreHeardBeforeTheChunkGoes) {
    // Several recipients and no handler for a refusal: the envelope's replies first.
    const std::string envelope = "C: MAIL FROM:<me@here.test>\nC: RCPT TO:<a@list.test>\n"
                                 "C: RCPT TO:<b@list.test>\n";
    const auto twoRecipients = [](TSmtpSession& s) {
        Ready(s, ChunkText);
        s.Client.RecipientList().Clear();
        s.Client.RecipientList().Add("a@list.test");
        s.Client.RecipientList().Add("b@list.test");
    };
    const TRun refused = Exchange(Offering({"PIPELINING", "CHUNKING"}) + envelope +
                                      "S: 250 ok\nS: 250 ok\nS: 550 no such user\n" + Quit,
                                  twoRecipients);
    EXPECT_EQ(refused.Outcome, "EmsServerError: 550 no such user");
    EXPECT_EQ(refused.Received.find("BDAT"), std::string::npos);

    const TRun taken = Exchange(Offering({"PIPELINING", "CHUNKING"}) + envelope +
                                    "S: 250 ok\nS: 250 ok\nS: 250 ok\nC: BDAT 39 LAST\n" +
                                    ChunkLines + "C: QUIT\nS: 250 queued\nS: 221 bye\n",
                                twoRecipients);
    EXPECT_EQ(taken.Outcome, "");

    // Without PIPELINING: one command at a time, then the chunk, then QUIT on its own.
    const TRun plain = Chunked("C: MAIL FROM:<me@here.test>\nS: 250 ok\nC: RCPT TO:<x@list.test>\n"
                               "S: 250 ok\nC: BDAT 39 LAST\n" +
                                   ChunkLines + "S: 250 queued\n" + Quit,
                               {"CHUNKING"});
    EXPECT_EQ(plain.Outcome, "");
}

TEST(SmtpPipelining, QuitGoesWithTheEndOfTheData) {
    const TRun run = Exchange(Offering({"PIPELINING"}) + MailAndRcpt +
                                  "C: DATA\nS: 250 ok\nS: 250 ok\n"
                                  "S: 354 go\nC: Subject: x\nC: \nC: ..dot\nC: lone\nC: lf\n"
                                  "C: cr\nC: end\nC: .\nC: QUIT\nS: 250 queued\nS: 221 bye\n",
                              [](TSmtpSession& s) { Ready(s, ChunkText); });
    EXPECT_EQ(run.Outcome, "");
    EXPECT_NE(run.Received.find("end\r\n.\r\nQUIT\r\n"), std::string::npos) << run.Received;
}

TEST(SmtpChunking, ALargeMessageGoesAfterDataAsItIsRead) {
    const std::string line(998, 'x');
    std::string text = "Subject: large\r\n\r\n";
    while (text.size() <= static_cast<std::size_t>(ChunkedMessageLimit))
        text += line + "\r\n";
    const TRun run =
        Exchange(Offering({"PIPELINING", "CHUNKING"}) + MailAndRcpt +
                     "C: DATA\nS: 250 ok\nS: 250 ok\nS: 354 go\nL: .\nC: QUIT\nS: 250 queued\n"
                     "S: 221 bye\n",
                 [&](TSmtpSession& s) { Ready(s, text); });
    EXPECT_EQ(run.Outcome, "");
    EXPECT_EQ(run.Received.find("BDAT"), std::string::npos);
}

// ---- BINARYMIME (RFC 3030): a message composed for the session goes with its parts as their
// bytes, in BDAT chunks only, where the server offers it beside CHUNKING.

namespace {

// Every byte value, and the lines a 7-bit coding or the dot-stuffing would change.
const std::string RawBytes = test::AllBytes() + "\r\n.\r\nlone\nlf\rcr\r\n";

// A multipart message of 8-bit text and an attachment of Bytes, from me@here.test to
// x@list.test.
struct TBinaryMessage {
    explicit TBinaryMessage(const std::string& Bytes) {
        Message.Sender().SetAddress("me@here.test");
        Message.Recipients().Add("x@list.test", "");
        Message.SetSubject("parts");
        Message.SetCharSet(csUTF8);
        Message.Body().SetText("K\xC3\xA4ytt\xC3\xA4j\xC3\xA4\r\n");
        auto item = std::make_unique<TmsAttItem>();
        item->SetFileName("data.bin");
        item->Stream().WriteString(Bytes);
        item->Stream().SetPosition(0);
        Message.Attachments().AddItem(std::move(item));
        Message.SetContentType("multipart/mixed");
    }
    // The size the message composes to for a session with (or without) BINARYMIME.
    int64_t ComposedSize(bool Binary) {
        Message.SetBinaryTransport(Binary);
        TMemoryStream text;
        Message.SaveToStream(text);
        Message.SetBinaryTransport(false);
        return text.Size();
    }
    TmsMessage Message;
};

// The chunks' bytes of a BDAT session, the commands taken out.
std::string ChunkPayload(const std::string& Received) {
    std::string payload;
    for (std::size_t at = Received.find("BDAT "); at != std::string::npos;) {
        const std::size_t end = Received.find("\r\n", at);
        const std::size_t size = std::stoul(Received.substr(at + 5, end - at - 5));
        payload += Received.substr(end + 2, size);
        at = Received.find("BDAT ", end + 2 + size);
        if (at != end + 2 + size)
            break;
    }
    return payload;
}

} // namespace

TEST(SmtpBinaryMime, PartsGoAsTheirBytesWhereTheServerTakesThem) {
    TBinaryMessage binary(RawBytes);
    const std::string size = std::to_string(binary.ComposedSize(true));
    const TRun run = Exchange(Offering({"PIPELINING", "CHUNKING", "BINARYMIME"}) +
                                  "C: MAIL FROM:<me@here.test> BODY=BINARYMIME\n"
                                  "C: RCPT TO:<x@list.test>\nC: BDAT " +
                                  size + " LAST\nN: " + size +
                                  "\nC: QUIT\nS: 250 ok\nS: 250 ok\nS: 250 queued\nS: 221 bye\n",
                              [&](TSmtpSession& s) { s.Client.SetMailMessage(&binary.Message); });
    EXPECT_EQ(run.Outcome, "");
    const std::string payload = ChunkPayload(run.Received);
    EXPECT_NE(
        payload.find("Content-Transfer-Encoding: 8bit\r\n\r\nK\xC3\xA4ytt\xC3\xA4j\xC3\xA4\r\n"),
        std::string::npos)
        << payload;
    EXPECT_NE(payload.find("Content-Transfer-Encoding: binary\r\n"), std::string::npos);
    EXPECT_NE(payload.find("\r\n\r\n" + RawBytes + "\r\n--=_"), std::string::npos) << payload;
    EXPECT_FALSE(binary.Message.BinaryTransport()); // composed so for that session only
}

// Without CHUNKING, or without BINARYMIME, the parts are coded as ever and no BODY is named.
TEST(SmtpBinaryMime, WithoutEitherExtensionThePartsAreCoded) {
    TBinaryMessage binary(RawBytes);
    const std::string size = std::to_string(binary.ComposedSize(false));
    const struct {
        const char* Name;
        std::string Script;
    } cases[] = {
        {"no BINARYMIME", Offering({"PIPELINING", "CHUNKING"}) + MailAndRcpt + "C: BDAT " + size +
                              " LAST\nN: " + size +
                              "\nC: QUIT\nS: 250 ok\nS: 250 ok\nS: 250 queued\nS: 221 bye\n"},
        {"no CHUNKING", Offering({"PIPELINING", "BINARYMIME"}) + MailAndRcpt +
                            "C: DATA\nS: 250 ok\nS: 250 ok\nS: 354 go\nL: .\nC: QUIT\n"
                            "S: 250 queued\nS: 221 bye\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run =
            Exchange(c.Script, [&](TSmtpSession& s) { s.Client.SetMailMessage(&binary.Message); });
        EXPECT_EQ(run.Outcome, "");
        EXPECT_EQ(run.Received.find("Encoding: binary"), std::string::npos);
        EXPECT_NE(run.Received.find("Content-Transfer-Encoding: Base64\r\n"), std::string::npos);
    }
}

// A binary message beyond one chunk goes in chunks of ChunkedMessageLimit, pipelined; the
// refusal of one fails the send, though the last chunk's reply is read.
TEST(SmtpBinaryMime, ALargeMessageGoesInSeveralChunks) {
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(2 * ChunkedMessageLimit + 1000))
        bytes += RawBytes;
    TBinaryMessage binary(bytes);
    const int64_t size = binary.ComposedSize(true);
    const std::string whole = std::to_string(ChunkedMessageLimit);
    const std::string rest = std::to_string(size - 2 * ChunkedMessageLimit);
    const std::string group =
        "C: MAIL FROM:<me@here.test> BODY=BINARYMIME\nC: RCPT TO:<x@list.test>\n"
        "S: 250 ok\nS: 250 ok\nC: BDAT " +
        whole + "\nN: " + whole + "\nC: BDAT " + whole + "\nN: " + whole + "\nC: BDAT " + rest +
        " LAST\nN: " + rest + "\nC: QUIT\n";
    const auto setup = [&](TSmtpSession& s) { s.Client.SetMailMessage(&binary.Message); };
    const std::string offered = Offering({"PIPELINING", "CHUNKING", "BINARYMIME"});
    const TRun sent =
        Exchange(offered + group + "S: 250 ok\nS: 250 ok\nS: 250 queued\nS: 221 bye\n", setup);
    EXPECT_EQ(sent.Outcome, "");
    EXPECT_NE(ChunkPayload(sent.Received).find("\r\n\r\n" + bytes + "\r\n--=_"), std::string::npos);

    const TRun refused =
        Exchange(offered + group + "S: 250 ok\nS: 552 too much\nS: 503 no\nS: 221 bye\n", setup);
    EXPECT_EQ(refused.Outcome, "EmsServerError: 552 too much");
}

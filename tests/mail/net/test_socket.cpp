/*
 * Runs a client socket against a scripted peer and checks its events, the lines it reads, the
 * bytes it sends and the errors it raises. The fixture records the connection events in one list,
 * which tests clear when only later events matter. Most tests start a peer, call Open, work the
 * client and call Finish, which closes the connection before it looks at what the peer recorded.
 * Tests of time-outs pass the client's waits to a test clock, so that seconds go by without being
 * waited for; tests of real waiting measure the steady clock instead.
 */
#include "mail/core/errors.h"
#include "mail/net/socket.h"
#include "platform/streams.h"
#include "platform/strutils.h"
#include "support/expect.h"
#include "support/scripted_peer.h"
#include "support/test_clock.h"

#include <QTimer>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>

using namespace tarvo;
using std::chrono::steady_clock;

namespace {

// The client with reply codes read from the line's first three digits, as a protocol client
// has them; with ThreeDigitCodes off it keeps the base class's code 1.
class TTestSocket : public TmsClientSocket {
public:
    bool ThreeDigitCodes = true;

    // Takes at most three characters, so a short or empty line does not throw. Text that is no
    // number gives -1: "25-x" is cut to "25-", which does not convert.
    int ReplyCode(const std::string& Line) override {
        if (!ThreeDigitCodes)
            return TmsClientSocket::ReplyCode(Line);
        return TryStrToInt(Line.substr(0, 3)).value_or(-1);
    }
};

// Ends each item with a line feed, so an empty list gives "" while a list holding one empty string
// gives a line feed. A failed comparison then prints readable text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += item + "\n";
    return text;
}

// Adds user and system time over all threads of the process. The total counts from the start of
// the process, so only the difference of two calls says anything about a wait.
double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The steady clock does not jump when the system time is set, so the bounds checked against it
// hold.
double SecondsSince(steady_clock::time_point start) {
    return std::chrono::duration<double>(steady_clock::now() - start).count();
}

// Each test gets a fresh fixture, so no events, settings or connection pass from one test to the
// next.
class SocketTest : public ::testing::Test {
protected:
    SocketTest() {
        client.OnConnecting = [this](TComponent* Sender) { Event("connecting", Sender); };
        client.OnConnected = [this](TComponent* Sender) { Event("connected", Sender); };
        client.OnDisconnected = [this](TComponent* Sender) { Event("disconnected", Sender); };
    }

    // Also checks that the handler was given this fixture's client as its sender, so it cannot
    // serve for a second socket.
    void Event(const std::string& name, TComponent* Sender) {
        EXPECT_EQ(Sender, &client) << name;
        events.push_back(name);
    }

    // May be called again with another peer, since host and port are set each time. A failed
    // connect throws out of the test; tests that expect one use ConnectError.
    void Open(const test::ScriptedPeer& peer) {
        client.SetHost(peer.Host());
        client.SetPort(peer.Port());
        client.Connect();
    }

    // Closes the client and checks that the peer saw its whole script.
    void Finish(test::ScriptedPeer& peer) {
        // The close comes first because a peer holding its connection open, as with "H: 5000",
        // ends early only when the client goes. Waiting before it would sit out the hold.
        client.Disconnect();
        EXPECT_TRUE(peer.WaitFinished());
        EXPECT_EQ(Joined(peer.Failures()), "");
    }

    // Catches EWinsockError alone, so an error of another type escapes and fails the test. The
    // text for success matches no expected message, so an unexpected connection shows up in the
    // comparison.
    std::string ConnectError() {
        try {
            client.Connect();
        } catch (const EWinsockError& error) {
            return error.Message();
        }
        return "(connected)";
    }

    // Members are destroyed in reverse order, so the library scope and the clock, both declared
    // before the client, outlive it. The clock must, because a driven client keeps referring to
    // it.
    TmsWinsockScope winsock;
    test::TTestClock clock; // for the tests that drive the time: Drive(client)
    TTestSocket client;
    std::vector<std::string> events;
};

} // namespace

// ---- connecting

TEST_F(SocketTest, ConnectFiresConnectingOnceAndConnectedTwice) {
    test::ScriptedPeer peer("S: 220 ready\n");
    Open(peer);
    // A single FdConnect notification fires "connected" once, yet a whole Connect fires it twice,
    // so a handler must bear a second call for the same connection.
    EXPECT_EQ(events, (std::vector<std::string>{"connecting", "connected", "connected"}));
    EXPECT_TRUE(client.Connected());
    EXPECT_NE(client.SocketHandle(), InvalidSocket);
    EXPECT_EQ(client.ReadLine(), "220 ready");
    Finish(peer);
    EXPECT_EQ(events.back(), "disconnected");
    EXPECT_EQ(client.SocketHandle(), InvalidSocket);
}

TEST_F(SocketTest, RefusedConnection) {
    // Nobody listens on this port, so the system refuses the connection at once. The number varies
    // from run to run, which is why the expected message is filled in by WithPort.
    const uint16_t port = test::UnusedPort();
    client.SetHost("127.0.0.1");
    client.SetPort(port);
    EXPECT_EQ(ConnectError(),
              test::WithPort("Cannot connect to 127.0.0.1 port {port}: Connection refused", port));
    // The error is kept as the Winsock number for a refused connection, not as the errno of the
    // system the test runs on.
    EXPECT_EQ(client.AsyncError(), 10061);
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(events, std::vector<std::string>{"connecting"});
}

TEST_F(SocketTest, HostThatDoesNotResolve) {
    // The top-level domain "invalid" is reserved and never resolves, so the lookup fails on every
    // network.
    client.SetHost("nosuchhost.invalid");
    client.SetPort(25);
    EXPECT_EQ(ConnectError(), "Host not found: nosuchhost.invalid");
    EXPECT_EQ(events, std::vector<std::string>{"connecting"});
    // The failure leaves Connect by an exception, and the counter's timer has to be stopped on
    // that path too.
    EXPECT_FALSE(client.Counter().Timer().Enabled()) << "a tick left running";
}

TEST_F(SocketTest, ConnectHostIsUsedInsteadOfHost) {
    test::ScriptedPeer peer("S: 220 here\n");
    // Host cannot be resolved, so a connection can only come about through ConnectHost.
    client.SetHost("nosuchhost.invalid");
    client.SetConnectHost(peer.Host());
    client.SetPort(peer.Port());
    client.Connect();
    EXPECT_EQ(client.ReadLine(), "220 here");
    Finish(peer);
}

TEST_F(SocketTest, WithoutTheLibraryConnectSaysWinsockNotLoaded) {
    // This inner scope takes the place of the fixture's one until the test ends, and its library
    // name cannot be loaded. The "connecting" event still fires, so it comes before the library is
    // looked at.
    TmsWinsockScope missing(std::make_unique<TmsWinsock>(257, "no-such-library"));
    client.SetHost("127.0.0.1");
    EXPECT_EQ(ConnectError(), "Winsock not loaded");
    EXPECT_EQ(events, std::vector<std::string>{"connecting"});
}

TEST_F(SocketTest, ASocketLeftOpenIsClosedByTheNextConnect) {
    // The first peer would hold its connection for 5 seconds, but only 3 are allowed below.
    // Finishing in time therefore means that the client closed it, not that the script ran out.
    test::ScriptedPeer first("H: 5000\n"), second("S: 220 second\n");
    Open(first);
    Open(second);
    EXPECT_TRUE(first.WaitFinished(3000)) << "the first connection was left open";
    EXPECT_EQ(client.ReadLine(), "220 second");
    Finish(second);
}

TEST_F(SocketTest, DestroyingAConnectedSocketClosesIt) {
    test::ScriptedPeer peer("H: 5000\n");
    {
        // A socket of its own, because the fixture's client lives until after the test body.
        // Disconnect is not called, so only the destructor at the closing brace can end the peer's
        // hold early.
        TmsClientSocket other;
        other.SetHost(peer.Host());
        other.SetPort(peer.Port());
        other.Connect();
    }
    EXPECT_TRUE(peer.WaitFinished(3000)) << "the connection was left open";
}

// ---- notifications

TEST_F(SocketTest, WndProcDispatchesNotifications) {
    // LParam carries the event in its low 16 bits and an error number in the high 16. With an
    // error the number is stored and no event fires: (10061 << 16) | FdConnect gives AsyncError
    // 10061 and leaves the client unconnected. An empty Event means that no handler may run, as
    // for the unknown event 64 and for a message other than SocketMessage.
    struct Case {
        uint32_t Msg;
        uint32_t LParam;
        const char* Event;
        uint16_t AsyncError;
    };
    const Case cases[] = {
        {SocketMessage, FdRead, "read", 0},
        {SocketMessage, FdWrite, "write", 0},
        {SocketMessage, FdOob, "oob", 0},
        {SocketMessage, FdConnect, "connected", 0},
        {SocketMessage, FdClose, "disconnected", 0},
        {SocketMessage, (10061u << 16) | FdConnect, "", 10061},
        {SocketMessage, (10054u << 16) | FdClose, "", 10054},
        {SocketMessage, 64, "", 0},
        {SocketMessage + 1, FdConnect, "", 0},
    };
    client.OnReadReady = [this](TComponent* Sender) { Event("read", Sender); };
    client.OnWriteReady = [this](TComponent* Sender) { Event("write", Sender); };
    client.OnOutOfBand = [this](TComponent* Sender) { Event("oob", Sender); };
    for (const Case& c : cases) {
        events.clear();
        // Without the reset, the error or the connected or closed state of one case would still be
        // there in the next.
        client.ResetState();
        TMessage message;
        message.Msg = c.Msg;
        message.LParam = static_cast<intptr_t>(c.LParam);
        // The 99 shows that the handler writes Result itself: it must be 0 afterwards even for a
        // message that is not the socket's.
        message.Result = 99;
        // The message goes straight to the window procedure, so these cases need neither a peer
        // nor a connection.
        client.WindowHandle().Perform(message);
        EXPECT_EQ(message.Result, 0) << c.LParam;
        EXPECT_EQ(Joined(events), c.Event[0] ? std::string(c.Event) + "\n" : "") << c.LParam;
        EXPECT_EQ(client.AsyncError(), c.AsyncError) << c.LParam;
        EXPECT_EQ(client.Connected(), std::string(c.Event) == "connected");
        EXPECT_EQ(client.Closed(), std::string(c.Event) == "disconnected");
    }
    client.Counter().Stop();
}

// Also when the urgent byte is there before the first read: a read past it would make the
// system forget it before its notification came.
TEST_F(SocketTest, DataAndUrgentDataAreNotified) {
    // With no pause the read usually starts before the urgent byte has come; 50 ms gives the byte
    // time to arrive first, still well before the text that follows the 200 ms wait.
    for (const int pauseMs : {0, 50}) {
        test::ScriptedPeer peer("O: !\nW: 200\nS: after\n");
        int reads = 0, urgent = 0;
        client.OnReadReady = [&](TComponent*) { ++reads; };
        client.OnOutOfBand = [&](TComponent*) { ++urgent; };
        Open(peer);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        EXPECT_EQ(client.ReadLine(), "after");
        // The number of read notifications depends on how the bytes arrive, so only a minimum is
        // checked. The urgent byte must be reported exactly once and must not turn up in the line.
        EXPECT_GE(reads, 1);
        EXPECT_EQ(urgent, 1) << pauseMs;
        Finish(peer);
    }
}

// ---- reading

TEST_F(SocketTest, ReadLineTakesOneLineAtATime) {
    struct Case {
        std::string Script;
        std::vector<std::string> Lines;
    };
    const std::string longest(2046, 'x'); // 2048 bytes with its CR LF
    // The double backslashes reach the peer as escapes, which it turns into bytes. When the peer
    // closes in mid-line, ReadLine returns what has come and then an empty line, without an error;
    // ReadReply treats the same close as a failure. The string with a NUL needs its length of 7,
    // or it would end after "250 a".
    const Case cases[] = {
        {"B: 220 ready\\r\\n", {"220 ready"}},
        {"B: bare\\n", {"bare"}},
        {"B: \\r\\n", {""}},
        {"B: a\\rb\\n", {"ab"}},      // a CR in the middle goes
        {"B: a\\rb\\r\\n", {"ab\r"}}, // only the first CR goes
        {"B: one\\r\\ntwo\\r\\n", {"one", "two"}},
        {"B: 250 a\\0b\\r\\nnext\\r\\n", {std::string("250 a\0b", 7), "next"}},
        {"P: 30 hi\\r\\n", {"hi"}},
        {"B: 250 part\nX", {"250 part", ""}}, // the peer closes in mid-line
        {"B: " + longest + "\\r\\n", {longest}},
    };
    for (const Case& c : cases) {
        test::ScriptedPeer peer(c.Script);
        Open(peer);
        for (const std::string& line : c.Lines)
            EXPECT_EQ(client.ReadLine(), line) << c.Script.substr(0, 40);
        Finish(peer);
    }
}

TEST_F(SocketTest, OverlongLineEndsTheRead) {
    // The first script sends a megabyte with no line end, so the limit must act before one is
    // seen. The second is one byte over: 2047 characters and CR LF make 2049, where 2048 still
    // pass.
    for (const std::string& script :
         {std::string("F: 1048576 x\n"), "B: " + std::string(2047, 'y') + "\\r\\n"}) {
        test::ScriptedPeer peer(script);
        Open(peer);
        try {
            client.ReadLine();
            ADD_FAILURE() << "no error for " << script.substr(0, 20);
        } catch (const EmsError& error) {
            EXPECT_EQ(error.Message(), "Reply line too long");
        }
        // Finish would be wrong here: the client leaves while the peer may still be sending, so
        // the script need not reach its end.
        client.Disconnect();
    }
}

// Lines that arrive in one piece are received at once and handed out one by one; the socket
// is asked again only once none is left.
TEST_F(SocketTest, LinesThatArriveTogetherNeedNoWait) {
    test::ScriptedPeer peer("B: one\\r\\ntwo\\r\\nthr\nW: 100\nB: ee\\r\\n\n");
    Open(peer);
    // Nothing is received until a read asks for it. The first ReadLine takes in "one", "two" and
    // "thr" together, so "two" is then ready without a wait, while "three" needs the piece sent
    // 100 ms later.
    EXPECT_FALSE(client.LineAvailable());
    EXPECT_EQ(client.ReadLine(), "one");
    EXPECT_TRUE(client.LineAvailable());
    EXPECT_EQ(client.ReadLine(), "two");
    EXPECT_FALSE(client.LineAvailable()) << "half a line is no line";
    EXPECT_EQ(client.ReadLine(), "three");
    EXPECT_FALSE(client.LineAvailable());
    Finish(peer);
}

// What came after the last line read belongs to the TLS session that follows: plain text sent
// behind the go-ahead breaks the handshake, and never comes back as a line read after it.
TEST_F(SocketTest, BytesAfterTheLastLineGoToTheTlsSession) {
    test::ScriptedPeer peer("B: 220 go ahead\\r\\n250 injected\\r\\n\nH: 3000\n");
    Open(peer);
    // The bound of 2 seconds below lies under both this time-out and the peer's hold of 3 seconds,
    // so a handshake that waited for either would fail the test.
    client.SetTimeOut(5);
    EXPECT_EQ(client.ReadLine(), "220 go ahead");
    const auto start = steady_clock::now();
    try {
        client.StartTLS("localhost", "");
        ADD_FAILURE() << "the handshake took the plain text";
    } catch (const EmsError& error) {
        // Searching back from position 0 tests for a prefix. The text after it comes from the TLS
        // side and is left open.
        EXPECT_EQ(error.Message().rfind("TLS handshake failed: ", 0), 0u) << error.Message();
    }
    EXPECT_LT(SecondsSince(start), 2.0) << "the handshake waited instead of reading the bytes";
    client.Disconnect();
    EXPECT_TRUE(peer.WaitFinished());
}

TEST_F(SocketTest, ReadReplyReadsAWholeReply) {
    struct Case {
        std::string Script;
        int Code;
        std::string LastReply;
    };
    // A hyphen in the fourth place means that more lines follow; one further on, as in "250 ok -
    // fine", does not. A line of just three digits ends the reply as well. "25-x" has an x in that
    // place, so it ends the reply at once, with the code -1.
    const Case cases[] = {
        {"S: 250-first\nS: 250-second\nS: 250 last\n", 250, "250 last"},
        {"S: 250 ok - fine\n", 250, "250 ok - fine"},
        {"S: 250-a\nS: 250-b\nS: 250\n", 250, "250"},
        {"S: 25-x\n", -1, "25-x"},
        {"S: 220-\nS: 220 \n", 220, "220 "},
    };
    for (const Case& c : cases) {
        // The extra line shows where the reading stopped: it must still be there for the next
        // ReadLine.
        test::ScriptedPeer peer(c.Script + "S: 221 after\n");
        Open(peer);
        EXPECT_EQ(client.ReadReply(), c.Code) << c.Script;
        EXPECT_EQ(client.LastReply(), c.LastReply) << c.Script;
        EXPECT_EQ(client.ReadLine(), "221 after") << "the reply took more than its lines";
        Finish(peer);
    }
}

// Small writes go out at once: no command waits for the ACK of the one before.
TEST_F(SocketTest, ConnectedSocketTurnsNagleOff) {
    test::ScriptedPeer peer("S: 220 hi\n");
    Open(peer);
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    // Asserted, because after a failed call the option's value would say nothing. Any value but 0
    // counts as on.
    ASSERT_EQ(::getsockopt(client.SocketHandle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
    EXPECT_EQ(client.ReadLine(), "220 hi");
    Finish(peer);
}

// A reply that breaks off, or changes its code inside, is an error at once, not a wait for
// the time-out.
TEST_F(SocketTest, BrokenRepliesFailAtOnce) {
    const struct {
        std::string Script;
        std::string Error;
    } cases[] = {
        {"S: 250-first\nS: 250-second\nX\n", "Connection closed by the server"},
        {"X\n", "Connection closed by the server"},
        {"B: 250 no line end\nX\n", "Connection closed by the server"},
        {"S: 250-first\nS: 251 other\nW: 3000\n", "Invalid reply from the server"},
    };
    for (const auto& c : cases) {
        test::ScriptedPeer peer(c.Script);
        Open(peer);
        test::ExpectError<EmsError>([&] { client.ReadReply(); }, c.Error);
        // The failed reply need not have closed the socket. The second Disconnect, inside Finish,
        // does nothing once there is no socket.
        client.Disconnect();
        Finish(peer);
    }
}

// A reply that never ends is cut off at its bounds, however fast its lines come: its lines,
// its bytes, and its time, which a trickle of lines each inside the time-out does not stretch.
TEST_F(SocketTest, AReplyThatNeverEndsIsCutOff) {
    const std::string longLine = "250-" + std::string(2000, 'x'); // 2,006 bytes with CR LF
    // The byte bound counts line ends: 522 lines of 2,006 bytes make 1,047,132, and one more
    // passes the 1,048,576 of 1 MiB. Counting only the 2,004 characters would let 523 lines in.
    // LinesHeld is what LastReplyLines still has after the error.
    const struct {
        std::string Script;
        int SecondsPerLine; // the time that passes before each line comes
        std::string Error;
        int LinesHeld;
    } cases[] = {
        {"T: 100000000 0 250-x\n", 0, "The server's reply is too long (more than 1,000 lines)",
         1000},
        {"T: 100000000 0 " + longLine + "\n", 0, "The server's reply is too long (more than 1 MiB)",
         522},
        // Two seconds a line against a time-out of three: the second line is past the reply's
        // time.
        {"T: 100 20 250-x\n", 2, "Operation timed out", 1},
    };
    clock.Drive(client);
    client.SetTimeOut(3);
    for (const auto& c : cases) {
        test::ScriptedPeer peer(c.Script);
        Open(peer);
        // The clock moves as each line is received, so the time a reply takes does not depend on
        // the machine. In the last case the second line brings it to 4 seconds against a limit of
        // 3, and only the first line is kept.
        client.OnReceiveLine = [&](TComponent*, const std::string&) {
            clock.Advance(c.SecondsPerLine);
        };
        try {
            client.ReadReply();
            ADD_FAILURE() << "the reply ended: " << c.Error;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.Error);
            EXPECT_EQ(ErrorKind(error), c.SecondsPerLine > 0 ? ekTimedOut : ekProtocol) << c.Error;
        }
        EXPECT_EQ(client.LastReplyLines().Count(), c.LinesHeld) << c.Error;
        // Each gap of 2 seconds is shorter than the time-out, so the counter for a single wait
        // must not be what ended the reply.
        EXPECT_FALSE(client.Counter().TimedOut()) << "the counter ran out, not the reply's time";
        client.Disconnect();
        EXPECT_TRUE(peer.WaitFinished());
        EXPECT_EQ(Joined(peer.Failures()), "");
    }
}

// The bounds are generous: a reply right at them is read whole, and the next one afresh.
TEST_F(SocketTest, AReplyAtItsBoundsIsReadWhole) {
    // 999 lines and the last one make exactly 1,000, the most a reply may have. The count of 2 for
    // the second reply shows that the lines of the first were dropped.
    test::ScriptedPeer peer("T: 999 0 250-x\nS: 250 last\nS: 221-a\nS: 221 b\n");
    Open(peer);
    EXPECT_EQ(client.ReadReply(), 250);
    EXPECT_EQ(client.LastReplyLines().Count(), 1000);
    EXPECT_EQ(client.ReadReply(), 221);
    EXPECT_EQ(client.LastReplyLines().Count(), 2);
    Finish(peer);
}

TEST_F(SocketTest, BaseReplyCodeIsOne) {
    client.ThreeDigitCodes = false;
    // With the base class every line has the code 1, so going from 250 to 251 is no change of code
    // here, though it is an error with three-digit codes. The hyphen still decides where the reply
    // ends.
    test::ScriptedPeer peer("S: 250-a\nS: 251 b\nS: 221 after\n");
    Open(peer);
    EXPECT_EQ(client.ReadReply(), 1);
    EXPECT_EQ(client.LastReply(), "251 b");
    EXPECT_EQ(client.ReadLine(), "221 after");
    Finish(peer);
}

// ---- sending

TEST_F(SocketTest, SendLineAddsCrLfAndLogs) {
    test::ScriptedPeer peer("S: 220 hi\nC: HELO host\nC: \nC: QUIT\n");
    std::vector<std::string> sent, received;
    client.OnSendLine = [&](TComponent*, const std::string& Line) { sent.push_back(Line); };
    client.OnReceiveLine = [&](TComponent*, const std::string& Line) { received.push_back(Line); };
    // Logging is off by default. The log holds both directions in the order they happened, while
    // the two handlers see one direction each; all get the text without CR LF.
    client.SetLogLines(true);
    Open(peer);
    client.ReadLine();
    client.SendLine("HELO host");
    client.SendLine("");
    client.SendLine("QUIT");
    Finish(peer);
    EXPECT_EQ(peer.Received(), "HELO host\r\n\r\nQUIT\r\n");
    EXPECT_EQ(peer.Transcript(), "S: 220 hi\nC: HELO host\nC: \nC: QUIT\n");
    EXPECT_EQ(client.Log().Lines(), (std::vector<std::string>{"220 hi", "HELO host", "", "QUIT"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"HELO host", "", "QUIT"}));
    EXPECT_EQ(received, std::vector<std::string>{"220 hi"});
}

TEST_F(SocketTest, SendStreamReportsProgressPerChunk) {
    struct Progress {
        int Perc;
        int64_t ByteCount;
        bool operator==(const Progress&) const = default;
    };
    struct Case {
        int64_t Size;
        int32_t StartPos;
        std::vector<Progress> Events;
    };
    // Data goes out in chunks of 32768 bytes, and only a read shorter than that ends the sending,
    // so a size that is a whole number of chunks gets one more event. ByteCount includes the start
    // position: from 1000, one full chunk gives 33768, and the empty read repeats it. Halves round
    // to the even number. An empty stream reports 100 percent once.
    const Case cases[] = {
        // eight chunks: 12.5 rounds to 12, 37.5 to 38; the empty read repeats 100
        {8 * 32768,
         0,
         {{12, 32768},
          {25, 65536},
          {38, 98304},
          {50, 131072},
          {62, 163840},
          {75, 196608},
          {88, 229376},
          {100, 262144},
          {100, 262144}}},
        {32768 + 1000, 0, {{97, 32768}, {100, 33768}}},
        {32768 + 1000, 1000, {{100, 33768}, {100, 33768}}},
        {10, 0, {{100, 10}}},
        {0, 0, {{100, 0}}},
    };
    for (const Case& c : cases) {
        std::string data(static_cast<std::size_t>(c.Size), '\0');
        // i * 7 alone repeats every 256 bytes, which would make all chunks alike. Adding i / 251
        // shifts the pattern from chunk to chunk, so a repeated or swapped chunk is noticed.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7 + i / 251);
        TMemoryStream stream;
        stream.WriteString(data);
        std::vector<Progress> progress;
        client.OnTransferProgress = [&](TComponent* Sender, int Perc, int64_t ByteCount,
                                        int LineCount) {
            EXPECT_EQ(Sender, &client);
            EXPECT_EQ(LineCount, -1);
            progress.push_back({Perc, ByteCount});
        };
        test::ScriptedPeer peer("H: 5000\n");
        Open(peer);
        client.SendStream(stream, c.StartPos);
        Finish(peer);
        EXPECT_TRUE(progress == c.Events) << c.Size << " from " << c.StartPos;
        // Compared inside EXPECT_TRUE so that a mismatch does not print up to 256 KiB of binary
        // data. Finish comes before this, so the peer has taken in everything by now.
        EXPECT_TRUE(peer.Received() == data.substr(static_cast<std::size_t>(c.StartPos))) << c.Size;
    }
}

// ---- time-outs, cancel and failures

TEST_F(SocketTest, SilentPeerTimesOutAndTheSocketStaysOpen) {
    test::ScriptedPeer peer("W: 10000\n");
    Open(peer);
    clock.Drive(client);
    client.SetTimeOut(1);
    // ReadLine blocks, so the second has to be set up beforehand and pass while it waits.
    clock.AdvanceLater(1);
    EXPECT_THROW(client.ReadLine(), EmsTimedOutError);
    // A time-out leaves the connection to the caller: the socket stays open and can still send,
    // while the counter's timer is stopped.
    EXPECT_NE(client.SocketHandle(), InvalidSocket);
    EXPECT_FALSE(client.Counter().Timer().Enabled());
    client.SendLine("still here");
}

TEST_F(SocketTest, PeerThatDoesNotReadTimesOutASend) {
    test::ScriptedPeer peer("W: 10000\n");
    Open(peer);
    clock.Drive(client);
    client.SetTimeOut(1);
    clock.AdvanceLater(1, 50); // once the socket's buffers are full
    TMemoryStream stream;
    // Far more than the socket's buffers take, so the send has to wait for a peer that never
    // reads.
    stream.SetSize(64 * 1024 * 1024);
    EXPECT_THROW(client.SendStream(stream, 0), EmsTimedOutError);
}

TEST_F(SocketTest, ADripInsideTheTimeOutDoesNotTimeOut) {
    test::ScriptedPeer peer("P: 20 abcdefghij\\n\n");
    Open(peer);
    clock.Drive(client);
    client.SetTimeOut(3);
    // Each byte comes two seconds after the one before.
    client.OnReadReady = [this](TComponent*) { clock.Advance(2); };
    // Ten letters and the line feed are 11 bytes. If each arrives alone the clock gains 22
    // seconds, but none of the gaps reaches the limit of 3, so each arrival must start the count
    // afresh.
    EXPECT_EQ(client.ReadLine(), "abcdefghij");
    EXPECT_GT(clock.Elapsed(), 3); // longer than the time-out as a whole
    Finish(peer);
}

TEST_F(SocketTest, CancelFromAHandlerInsideTheWait) {
    test::ScriptedPeer peer("W: 10000\n");
    Open(peer);
    events.clear();
    // The timer fires from the Qt event loop, so Cancel can only run if ReadLine keeps that loop
    // going while it waits.
    QTimer::singleShot(150, [this] { client.Cancel(); });
    try {
        client.ReadLine();
        ADD_FAILURE() << "ReadLine returned";
    } catch (const EmsCanceledError& error) {
        EXPECT_EQ(error.Message(), "Operation has been canceled");
        // The socket is already closed and its event fired when the exception reaches the caller.
        EXPECT_EQ(events, std::vector<std::string>{"disconnected"});
    }
    EXPECT_TRUE(client.Canceled());
    EXPECT_EQ(client.SocketHandle(), InvalidSocket);

    // Until the next Connect every wait ends at its first pass.
    const auto start = steady_clock::now();
    EXPECT_THROW(client.SendLine("QUIT"), EmsCanceledError);
    // The bound is below the counter's tick of one second, so a wait that noticed the cancel only
    // at a tick would fail.
    EXPECT_LT(SecondsSince(start), 0.9);
}

TEST_F(SocketTest, ResetByPeer) {
    // The reset waits for the client's line: a reset that overtook the greeting would purge it.
    test::ScriptedPeer peer("S: 220 hi\nC: NOOP\nR\n");
    Open(peer);
    EXPECT_EQ(client.ReadLine(), "220 hi");
    client.SendLine("NOOP");
    try {
        client.ReadLine();
        ADD_FAILURE() << "no error after the reset";
    } catch (const EWinsockError& error) {
        EXPECT_EQ(error.Message(), "Connection reset by peer");
    }
}

TEST_F(SocketTest, WritingToAPeerThatHasGoneRaisesInsteadOfKillingTheProcess) {
    // A null new action makes sigaction only report the current one. The default action for
    // SIGPIPE ends the process, so a write that raised the signal would stop the whole test run.
    struct sigaction pipeAction {};
    ::sigaction(SIGPIPE, nullptr, &pipeAction);
    ASSERT_EQ(pipeAction.sa_handler, SIG_DFL) << "SIGPIPE must stay fatal for this test to tell";

    test::ScriptedPeer peer("X\n");
    Open(peer);
    EXPECT_EQ(client.ReadLine(), ""); // the close has arrived
    std::string error;
    // The first write after the peer's close can still succeed, since the system accepts the bytes
    // before the reset comes back. Up to 200 tries with 5 ms between them give it about a second.
    for (int attempt = 0; attempt < 200 && error.empty(); ++attempt) {
        try {
            client.SendLine("NOOP");
        } catch (const EWinsockError& e) {
            error = e.Message();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(error, "Connection reset by peer");
}

TEST_F(SocketTest, WaitingForASilentPeerSleeps) {
    test::ScriptedPeer peer("W: 500\nS: 250 late\n");
    Open(peer);
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = steady_clock::now();
    EXPECT_EQ(client.ReadLine(), "250 late");
    const double wall = SecondsSince(start);
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    // Slightly less than the peer's 500 ms, as some of them may pass before the measuring starts.
    // For a wait of half a second the CPU limit is 10 ms, which a loop that polls without sleeping
    // would far exceed.
    EXPECT_GT(wall, 0.45);
    EXPECT_LT(cpu, 0.02 * wall) << cpu << " s of CPU in " << wall << " s";
    Finish(peer);
}

TEST_F(SocketTest, PollDelaySleepsAfterEachPassAndOnceMore) {
    test::ScriptedPeer peer("S: 250 ok\n");
    Open(peer);
    client.SetPollDelay(25);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the line is there already
    const auto start = steady_clock::now();
    EXPECT_EQ(client.ReadLine(), "250 ok");
    // Two sleeps of 25 ms. The line has already arrived, so none of this time is spent waiting for
    // data.
    EXPECT_GE(SecondsSince(start), 0.050); // one pass, then the sleep after the loop
    Finish(peer);
}

// ---- properties

TEST_F(SocketTest, PropertiesAndDefaults) {
    EXPECT_EQ(client.Version(), "2.0");
    // The setter accepts a value and ignores it, so the version stays as it was.
    client.SetVersion("9.9");
    EXPECT_EQ(client.Version(), "2.0");
    EXPECT_EQ(client.TimeOut(), 60);
    EXPECT_EQ(client.PollDelay(), -1);
    EXPECT_EQ(&client.Clock(), &SystemWaitClock());
    EXPECT_EQ(client.Counter().Timer().Interval(), 1000u);
    clock.Drive(client); // a driven clock gives the counter its ticks itself
    EXPECT_EQ(&client.Clock(), &clock);
    EXPECT_EQ(client.Counter().Timer().Interval(), 0u);
    // A null clock means the system clock again, and the counter's timer gets back the interval
    // that the driven clock had set to 0.
    client.SetClock(nullptr);
    EXPECT_EQ(&client.Clock(), &SystemWaitClock());
    EXPECT_EQ(client.Counter().Timer().Interval(), 1000u);
    EXPECT_EQ(client.SocketHandle(), InvalidSocket);
    EXPECT_FALSE(client.VerifyOnly());
    EXPECT_FALSE(client.LogLines());
    // Longer names are cut to 255 characters without an error.
    client.SetHost(std::string(300, 'h'));
    EXPECT_EQ(client.Host().size(), 255u);
    client.SetConnectHost(std::string(300, 'c'));
    EXPECT_EQ(client.ConnectHost().size(), 255u);
    events.clear();
    client.Disconnect(); // no socket: nothing happens
    EXPECT_TRUE(events.empty());
}

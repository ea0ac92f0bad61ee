// The scripted peer itself: a client that leaves the script is reported, never waited on.
#include "mail/net/socket.h"
#include "support/scripted_peer.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvo;

namespace {

// Every test gets a client of its own, not connected until Open is called, so a test can also
// leave a peer waiting with no client at all.
class ScriptedPeerTest : public ::testing::Test {
protected:
    // Points the one client at a peer and connects. It can be called again on the same client once
    // the peer has hung up, as AcceptsASecondClient does.
    void Open(const test::ScriptedPeer& peer) {
        client.SetHost(peer.Host());
        client.SetPort(peer.Port());
        client.Connect();
    }

    // Declared before the client so that it is built first and destroyed last: the client's socket
    // lives wholly inside this scope.
    TmsWinsockScope winsock;
    TmsClientSocket client;
};

} // namespace

TEST_F(ScriptedPeerTest, RecordsADialogueInTheScriptsShape) {
    // The doubled backslash reaches the script as the two characters \t. The peer sends a real tab
    // for them, while the transcript keeps the escaped form. The W step pauses and leaves no line
    // in the transcript.
    test::ScriptedPeer peer("S: 220 ready\nC: HELO host\nW: 50\nS: 250 hello\\tthere\nX\n");
    Open(peer);
    EXPECT_EQ(client.ReadLine(), "220 ready");
    client.SendLine("HELO host");
    EXPECT_EQ(client.ReadLine(), "250 hello\tthere");
    // After X the connection is closed, and ReadLine shows that as an empty string.
    EXPECT_EQ(client.ReadLine(), "");
    EXPECT_TRUE(peer.WaitFinished(2000));
    EXPECT_TRUE(peer.Failures().empty());
    EXPECT_EQ(peer.Transcript(), "S: 220 ready\nC: HELO host\nS: 250 hello\\tthere\nX\n");
}

TEST_F(ScriptedPeerTest, WrongLineIsReportedAndEndsTheScript) {
    test::ScriptedPeer peer("S: 220 ready\nC: HELO host\nS: 250 never sent\n");
    Open(peer);
    client.ReadLine();
    // The last byte is a raw 0x01. The failure and the transcript both show it as the text \x01,
    // so they stay printable.
    client.SendLine("EHLO other\x01");
    EXPECT_TRUE(peer.WaitFinished(2000));
    EXPECT_EQ(peer.Failures(),
              std::vector<std::string>{"expected C: HELO host, got C: EHLO other\\x01"});
    // The transcript holds the line that came, not the one the script wanted.
    EXPECT_EQ(peer.Transcript(), "S: 220 ready\nC: EHLO other\\x01\n");
    EXPECT_EQ(client.ReadLine(), ""); // the peer hung up instead of going on
}

TEST_F(ScriptedPeerTest, SilentOrMissingClientIsReportedWithinTheReadLimit) {
    {
        // The second argument is the read limit in milliseconds. It is far below the 2000 ms of
        // WaitFinished, so a finished script means the peer gave up by itself.
        test::ScriptedPeer peer("C: HELO host\n", 200);
        Open(peer);
        EXPECT_TRUE(peer.WaitFinished(2000));
        EXPECT_EQ(peer.Failures(),
                  std::vector<std::string>{
                      "expected C: HELO host, but the client sent nothing for 200 ms"});
    }
    {
        // The same limit bounds the wait for a connection; Open is left out on purpose.
        test::ScriptedPeer peer("S: 220 ready\n", 200);
        EXPECT_TRUE(peer.WaitFinished(2000));
        EXPECT_EQ(peer.Failures(), std::vector<std::string>{"no client connected within 200 ms"});
    }
}

TEST_F(ScriptedPeerTest, ClientThatClosesEarlyOrSaysTooMuchIsReported) {
    {
        test::ScriptedPeer peer("C: QUIT\n");
        Open(peer);
        client.Disconnect();
        EXPECT_TRUE(peer.WaitFinished(2000));
        EXPECT_EQ(peer.Failures(), std::vector<std::string>{
                                       "expected C: QUIT, but the client closed the connection"});
    }
    {
        test::ScriptedPeer peer("C: QUIT\n");
        Open(peer);
        client.SendLine("QUIT");
        // This line comes when the script has no step left to take it. The report keeps the CR LF
        // that SendLine added, in escaped form.
        client.SendLine("extra");
        client.Disconnect();
        EXPECT_TRUE(peer.WaitFinished(2000));
        EXPECT_EQ(peer.Failures(),
                  std::vector<std::string>{"the client sent more than the script: extra\\r\\n"});
    }
}

TEST_F(ScriptedPeerTest, TakesAMessageUpToItsEndLine) {
    // L takes lines until one equals its argument. Each is recorded as a C line, the empty one and
    // the end line included.
    test::ScriptedPeer peer("L: .\nS: 250 queued\n");
    Open(peer);
    client.SendLine("Subject: x");
    client.SendLine("");
    client.SendLine(".");
    EXPECT_EQ(client.ReadLine(), "250 queued");
    client.Disconnect();
    EXPECT_TRUE(peer.WaitFinished(2000));
    EXPECT_TRUE(peer.Failures().empty());
    EXPECT_EQ(peer.Transcript(), "C: Subject: x\nC: \nC: .\nS: 250 queued\n");
}

TEST_F(ScriptedPeerTest, AcceptsASecondClient) {
    test::ScriptedPeer peer("S: one\nX\nA\nS: two\n");
    Open(peer);
    EXPECT_EQ(client.ReadLine(), "one");
    Open(peer);
    EXPECT_EQ(client.ReadLine(), "two");
    client.Disconnect();
    EXPECT_TRUE(peer.WaitFinished(2000));
    EXPECT_TRUE(peer.Failures().empty());
}

TEST_F(ScriptedPeerTest, RepeatsALine) {
    // The first number is the count: 3 and 2 give the five lines read below. The transcript keeps
    // each T step once, not a line for every repeat.
    test::ScriptedPeer peer("T: 3 20 250-x\nT: 2 0 250 y\n");
    Open(peer);
    for (const char* line : {"250-x", "250-x", "250-x", "250 y", "250 y"})
        EXPECT_EQ(client.ReadLine(), line);
    client.Disconnect();
    EXPECT_TRUE(peer.WaitFinished(2000));
    EXPECT_TRUE(peer.Failures().empty());
    EXPECT_EQ(peer.Transcript(), "T: 3 20 250-x\nT: 2 0 250 y\n");
}

// A flood goes on while the client reads; the client's close ends it and the script, quietly.
TEST_F(ScriptedPeerTest, AFloodEndsQuietlyWhenTheClientCloses) {
    // The client reads nothing and closes at once. Unlike a close while a C step waits, this is no
    // failure, and the S step after the flood is never reached.
    for (const std::string flood : {"T: 100000000 0 250-x", "F: 1000000000 x"}) {
        test::ScriptedPeer peer(flood + "\nS: never sent\n");
        Open(peer);
        client.Disconnect();
        EXPECT_TRUE(peer.WaitFinished(5000)) << flood;
        EXPECT_TRUE(peer.Failures().empty()) << flood;
        EXPECT_EQ(peer.Transcript(), flood + "\n");
    }
}

TEST(ScriptedPeerScript, UnknownCommandsAreRefused) {
    // Each script breaks one rule, such as a missing colon, a word for a number or a bad hex
    // escape. The constructor throws, so no client is needed.
    for (const char* script :
         {"Q: what\n", "S 220\n", "W: soon\n", "F: 10 ab\n", "X: now\n", "B: \\xZZ\n", "T: 5 x\n"})
        EXPECT_THROW(test::ScriptedPeer peer(script), std::invalid_argument) << script;
}

// A scripted TCP peer for the socket and SMTP tests: it listens on 127.0.0.1 (port 0, so the
// system picks a free one), accepts one client on its own thread and plays a short script,
// recording what it saw in the script's own shape, so a transcript can become a test.
//
// Script, one command per line (blank lines are skipped). Texts may use the escapes \r \n \t
// \0 \\ and \xHH.
//   S: text       send text followed by CR LF
//   C: text       expect exactly this line from the client (its CR LF removed)
//   L: text       take client lines up to and including this one (a message after DATA)
//   N: count      take exactly count bytes from the client, whatever they are (a BDAT chunk)
//   D             take a "BDAT size [LAST]" line and the size bytes that follow it
//   B: text       send the bytes of text, no line end added
//   P: ms text    send the bytes of text one at a time, ms milliseconds apart
//   F: count c    send count copies of the byte c, no line end, while the client reads
//   T: count ms text  send text followed by CR LF count times, ms milliseconds apart (0: in
//                 large writes)
// F: and T: are floods: one ends without a failure, and ends the script, once the client has
// closed.
//   O: c          send the byte c as urgent (out-of-band) data
//   W: ms         stay silent for ms milliseconds, or until the client closes
//   H: ms         take whatever the client sends until it closes, at most ms milliseconds
//   X             close the connection
//   R             reset the connection (SO_LINGER 0, then close)
//   A             accept the next client (after X or R)
//   E: version certificate key   the TLS handshake as the server (version 1.2 or 1.3, the
//                 PEM files of its certificate and key); every byte after it goes through TLS
//   Z: mechanism [option]   a login as GNU SASL's server side takes it (user "user", password
//                 "secret"): the client's AUTH line, each 334 and its answer, then 235, or 535
//                 when the login fails. Options: bad-signature spoils the server's last SCRAM
//                 message and ends the step once it is sent; early-success answers 235 in place
//                 of that message; wrong-binding checks the client against channel binding
//                 data not the session's.
// Every wait is bounded: a client line that does not come within the read limit, a client
// that does not connect, one that closes early or sends the wrong line, ends the script with
// a failure instead of hanging. When the script has run out, the peer waits (bounded) for the
// client to close; bytes sent then are reported as unexpected.
//
// The transcript holds "S: ..." for each line sent, "C: ..." for each client line taken, and
// "X" / "R" for the peer's close or reset, one per line, each ended by LF.
#pragma once

#include "mail/net/tls.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

namespace tarvo::test {

class ScriptedPeer {
public:
    // Parses the script (std::invalid_argument for an unknown command) and starts listening.
    // ReadLimitMs bounds each wait for the client: to connect, to send a line, to close.
    // ListenAddress is a numeric loopback address; std::runtime_error when the machine cannot
    // listen there (no IPv6 loopback, say).
    explicit ScriptedPeer(const std::string& Script, int ReadLimitMs = 5000,
                          const std::string& ListenAddress = "127.0.0.1");
    // A script that names the port the peer listens on, made once that is known.
    explicit ScriptedPeer(const std::function<std::string(uint16_t Port)>& Script,
                          int ReadLimitMs = 5000);
    // Stops the script at once wherever it waits, and closes everything.
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    const std::string& Host() const { return FHost; }
    uint16_t Port() const { return FPort; }

    // Waits at most TimeoutMs for the script (and the wait for the client's close) to end.
    bool WaitFinished(int TimeoutMs = 10000);
    bool Finished() const;

    std::string Transcript() const;
    // What went wrong, one text per problem; empty when the client followed the script.
    std::vector<std::string> Failures() const;
    // Every byte the client sent, in order.
    std::string Received() const;

private:
    struct Step {
        char Command;
        std::string Text;
        int Number = 0;
        int Interval = 0; // T: milliseconds between lines
    };
    static std::vector<Step> Parse(const std::string& Script);
    // Binds and listens at FHost, sets FPort; std::runtime_error when it cannot.
    void Listen();

    void Run();
    bool Play(const Step& step);
    bool Accept();
    // Takes Count bytes of the client's, whatever they are.
    bool TakeBytes(std::size_t Count);
    bool ReadLine(std::string& Line);
    bool ReadSome(int TimeoutMs);
    // Quiet: a client that has closed ends the sending without a failure.
    bool SendBytes(const std::string& Bytes, bool Quiet = false);
    bool SendRepeated(const Step& step);
    bool StartTls(const Step& step);
    bool PlaySasl(const Step& step);
    // A line sent and recorded as "S: ...".
    bool SendLine(const std::string& Line);
    // The channel binding of the TLS session as the server sees it; empty without one.
    TmsChannelBinding Binding() const;
    // Waits for the socket as a TLS call that returned Result asks; false when it failed.
    bool WaitForTls(int Result);
    bool Sleep(int Milliseconds);
    // Waits for the descriptor or the stop request; false on stop or time-out.
    bool WaitFor(int Descriptor, short Events, int TimeoutMs);
    void DrainUntilClosed(int TimeoutMs, bool Unexpected);
    void CloseConnection(bool Reset);
    void Record(const std::string& Line);
    void Fail(const std::string& Problem);
    bool Stopping() const;

    std::vector<Step> FSteps;
    int FReadLimitMs;
    std::string FHost;
    uint16_t FPort = 0;
    int FListener = -1;
    int FConnection = -1;
    ssl_ctx_st* FTlsContext = nullptr;
    ssl_st* FTls = nullptr; // once E: has run
    int FStopPipe[2] = {-1, -1};
    std::string FPending;    // bytes received and not yet taken as lines
    std::string FWhyNoBytes; // why the last ReadSome came back empty

    mutable std::mutex FMutex;
    std::condition_variable FFinishedChanged;
    bool FFinished = false;
    std::vector<std::string> FTranscript;
    std::vector<std::string> FFailures;
    std::string FReceived;

    std::thread FThread;
};

// The message text the peer took after DATA, with the dots of the transfer still doubled;
// empty when no whole message came.
std::string SentText(const ScriptedPeer& Peer);

// A port on 127.0.0.1 where nothing listens (a connection there is refused).
uint16_t UnusedPort();

// The name a client with no HELO name of its own greets a peer at a loopback address with:
// this host's fully qualified name, else the literal of that address.
std::string ClientHelloName(const std::string& Literal = "[127.0.0.1]");

// Text with "{port}" replaced by Port: an expected message that names a port chosen at run time.
std::string WithPort(std::string Text, uint16_t Port);

} // namespace tarvo::test

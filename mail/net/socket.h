// The socket components: a TCP client connection whose operations look blocking to the caller
// (connect, send a line or a stream, read a line or a reply) while every wait pumps the event
// queue, so the interface stays alive, a time-out runs and Cancel works from an event handler.
//
// TmsSocketBase holds the hidden window, the time-out counter, the clock and the socket; TmsSocket
// adds the waits, line and stream transfer, Cancel and the events; TmsClientSocket adds the host,
// Connect and the reply reader.
#pragma once

#include "mail/net/line_buffer.h"
#include "mail/net/socket_binding.h"
#include "mail/net/timer_and_streams.h"
#include "mail/net/tls.h"
#include "mail/net/wait_clock.h"
#include "platform/component.h"
#include "platform/stringlist.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class TBackgroundTask;

class TStream;

// Progress of a transfer: Perc of the whole, ByteCount bytes so far, LineCount -1 when lines
// are not counted.
using TmsProgressEvent =
    std::function<void(TComponent* Sender, int Perc, int64_t ByteCount, int LineCount)>;
// A recipient the server refused; the handler sets Proceed to go on with the others.
using TmsAddressRejectEvent = std::function<void(TComponent* Sender, const std::string& TheAddress,
                                                 const std::string& ServerReply, bool& Proceed)>;
// A line sent or received, without its line end.
using TmsLineEvent = std::function<void(TComponent* Sender, const std::string& Line)>;

// A socket address of either family, as the resolver gives it and connect takes it.
struct TmsSocketAddress {
    alignas(8) std::array<unsigned char, sizeof(TSockAddrIn6)> Bytes{};
    int Length = 0;

    const TSockAddr* Address() const { return reinterpret_cast<const TSockAddr*>(Bytes.data()); }
    int Family() const { return Address()->sa_family; }
};
using TmsSocketAddresses = std::vector<TmsSocketAddress>;

// Looks a host name up: its addresses for Port, in the order they should be tried. Runs on a
// thread of its own while the interface waits, so it may block, but it must not touch the
// component nor anything the caller may destroy meanwhile. Raises EWinsockError when the name
// does not resolve.
using TmsResolver = std::function<TmsSocketAddresses(const std::string& Host, uint16_t Port)>;

// getaddrinfo through the binding, IPv6 and IPv4, in the order it gives (RFC 6724).
TmsResolver SystemResolver(TmsWinsock& Winsock);
// The address of a numeric host (dotted IPv4, or IPv6 with or without brackets), found without
// a lookup; empty for a name.
TmsSocketAddresses NumericAddresses(TmsWinsock& Winsock, std::string_view Host, uint16_t Port);
// Host without the brackets around an IPv6 literal ("[::1]" is "::1").
std::string_view HostWithoutBrackets(std::string_view Host);
// The numeric text of an address: "192.0.2.1", "2001:db8::1".
std::string AddressText(TmsWinsock& Winsock, const TmsSocketAddress& Address);

// A connection that could not be made. The message names the place, "Cannot connect to
// <host> port <port>: <reason>", or "Host not found: <host>" for a name without an address;
// Reason is the socket layer's own text, for a caller that names the place itself.
class EmsConnectError : public EWinsockError {
public:
    EmsConnectError(const std::string& Host, uint16_t Port, std::string Reason);
    // The failure of the lookup or of the connect, with its code and errno.
    EmsConnectError(const std::string& Host, uint16_t Port, const EWinsockError& Failure);
    const std::string& Reason() const { return Facts().Detail; }
};

// The Perc of a progress event: 100 * Position / Size, rounded to the nearest integer.
int TransferPercent(int64_t Position, int64_t Size);

class TmsSocketBase : public TComponent {
public:
    explicit TmsSocketBase(TComponent* AOwner = nullptr);
    // Closes a socket still open (without events).
    ~TmsSocketBase() override;
    std::string ClassName() const override { return "TmsSocketBase"; }

    // Always "2.0"; a stored value is accepted and ignored.
    std::string Version() const;
    void SetVersion(const std::string& /*Value*/) {}

    TSocketWindow& WindowHandle() { return FWindowHandle; }
    // Milliseconds slept after each pass of a wait; -1 (the default) sleeps only while there
    // is nothing to do.
    int PollDelay() const { return FPollDelay; }
    void SetPollDelay(int Value) { FPollDelay = Value; }
    TmsTimeCounter& Counter() { return FCounter; }
    const TmsTimeCounter& Counter() const { return FCounter; }
    // The clock the waits go by: the system's unless set (null sets it back). Its tick
    // interval becomes the counter's. It must outlive every wait that goes by it.
    TmsWaitClock& Clock() const { return *FClock; }
    void SetClock(TmsWaitClock* Value);
    TSocket SocketHandle() const { return FSocketHandle; }
    int LastResult() const { return FLastResult; }
    uint16_t AsyncError() const { return FAsyncError; }

    [[noreturn]] void RaiseSocketError(uint16_t Code) const;
    // Registers the socket's notifications with WindowHandle; makes the socket non-blocking.
    void AsyncSelect();

protected:
    // Handles one message of the hidden window.
    virtual void WndProc(TMessage& Message) = 0;

    TSocket FSocketHandle = InvalidSocket;
    int FLastResult = 0;
    uint16_t FAsyncError = 0;

private:
    TSocketWindow FWindowHandle;
    TmsTimeCounter FCounter;
    TmsWaitClock* FClock = &SystemWaitClock();
    int FPollDelay = -1;
};

class TmsSocket : public TmsSocketBase {
public:
    explicit TmsSocket(TComponent* AOwner = nullptr);
    ~TmsSocket() override;
    std::string ClassName() const override { return "TmsSocket"; }

    // Seconds without progress after which a wait gives up; 60 by default.
    int32_t TimeOut() const { return Counter().TimeOut(); }
    void SetTimeOut(int32_t Value) { Counter().SetTimeOut(Value); }
    // From now on, every wait gives up (EmsTimedOutError) once Seconds have passed, progress or
    // not; 0 or less sets no such bound.
    void SetDeadlineIn(int32_t Seconds);

    // With LogLines set, every line sent and received is appended to Log.
    bool LogLines() const { return FLogLines; }
    void SetLogLines(bool Value) { FLogLines = Value; }
    TStringList& Log() { return FLog; }

    TNotifyEvent OnConnected;
    TNotifyEvent OnDisconnected;
    TmsProgressEvent OnTransferProgress;
    TmsLineEvent OnSendLine;
    TmsLineEvent OnReceiveLine;
    // ---- the outer surface (mail/surface/socket_events.cpp): no program listens to these
    TNotifyEvent OnReadReady;
    TNotifyEvent OnWriteReady;
    TNotifyEvent OnOutOfBand;

    bool Canceled() const { return FCanceled; }
    bool Connected() const { return FConnected; }
    bool Closed() const { return FClosed; }

    // Sends exactly Count bytes.
    void SendBuffer(const void* Buffer, int Count);
    // Sends Line and CR LF.
    void SendLine(const std::string& Line);
    // Sends each line and CR LF, all in one write.
    void SendLines(const std::vector<std::string>& Lines);
    // Sends Stream from StartPos to its end in chunks of ChunkSize bytes, with a progress
    // event after each.
    void SendStream(TStream& Stream, int32_t StartPos);
    // The next line, up to LF, without CR and LF; what was received when the peer closed
    // first. EmsError "Reply line too long" when MaxLineLength bytes bring no LF. Bytes are
    // received as they come, many lines at a time; what follows the line is kept for the
    // next ReadLine, and for the TLS session when StartTLS follows.
    std::string ReadLine();
    // The last ReadLine ended with its LF; false when the peer closed before it.
    bool LineEnded() const { return FLineEnded; }
    // The next ReadLine ends without waiting: a whole line has been received and not read yet
    // (or too long a one).
    bool LineAvailable() const { return !FCanceled && FReceived.LineReady(); }
    // Runs a TLS handshake on the connected socket, checking the peer's certificate against
    // the system's CA store (and CAFile when not empty) and PeerName; from then on every line
    // and stream goes through TLS. Waits as the other operations do.
    void StartTLS(const std::string& PeerName, const std::string& CAFile);
    // A TLS session carries the connection.
    bool Encrypted() const { return FTls != nullptr; }
    // The channel binding of the TLS session; empty without one.
    TmsChannelBinding ChannelBinding() const;
    // Ends TLS (without waiting for the peer), closes the socket and fires OnDisconnected;
    // nothing when there is no socket.
    void Disconnect();
    // Disconnect, whose errors no longer matter.
    void DropConnection();
    // Aborts the operation in progress; the running wait raises EmsCanceledError.
    void Cancel();
    // Clears the per-connection state.
    virtual void ResetState();

    static constexpr int ChunkSize = 32768;
    // The longest line ReadLine takes, its LF included.
    static constexpr int MaxLineLength = 2048;
    // The most ReadLine asks the socket for at once.
    static constexpr int ReceiveSize = 16384;

protected:
    void WndProc(TMessage& Message) override;
    // SendLine that logs and reports Shown in place of Line (which may hold a secret).
    void SendLineShown(const std::string& Line, const std::string& Shown);
    // Logs and reports a line that went out.
    void LineSent(const std::string& Shown);
    bool DeadlinePassed() const;
    // A bounded wait ran out: the time-out, the deadline or the reply's own deadline.
    bool OutOfTime() const { return Counter().TimedOut() || DeadlinePassed(); }
    // From now on, until EndReplyDeadline, every wait also gives up once TimeOut seconds
    // (at least one) have passed: the time one reply may take, however its lines trickle in.
    void StartReplyDeadline();
    void EndReplyDeadline() { FReplyDeadlineAt = std::chrono::steady_clock::time_point::max(); }
    // Waits in the event loop until Work has ended; EmsTimedOutError when the time-out or the
    // deadline comes first, EmsCanceledError after Cancel. Work is then left to end by itself.
    void AwaitBackground(const TBackgroundTask& Work);

    bool FCanceled = false;
    bool FConnected = false;
    bool FClosed = false;

private:
    // What one try of a wait achieved.
    enum TTryResult : uint8_t { trBlocked, trMoved, trDone };

    // OnReadReady, OnWriteReady or OnOutOfBand for a notification of that event.
    void NotifyReadiness(uint16_t Event);
    template <class TTry> void Wait(TTry&& Try, bool SleepAfterLoop = false);
    TTryResult TryFailed();
    void Pump(TTryResult Result);
    void Delay() const;
    // send and recv on the socket, or through the TLS session when there is one.
    int Transmit(const char* Buffer, int Count);
    int Receive(char* Buffer, int Count);
    // One try of ReadLine's wait: receives into FReceived until a line is ready.
    TTryResult ReceiveLine();
    // The line ReadLine returns, taken from FReceived, logged and reported.
    std::string TakeLine();
    uint16_t TransferError();

    bool FLogLines = false;
    TStringList FLog;
    std::unique_ptr<TmsTlsSession> FTls;
    TmsLineBuffer FReceived{MaxLineLength};
    bool FLineEnded = false;
    std::chrono::steady_clock::time_point FDeadlineAt =
        std::chrono::steady_clock::time_point::max();
    std::chrono::steady_clock::time_point FReplyDeadlineAt =
        std::chrono::steady_clock::time_point::max();
};

class TmsClientSocket : public TmsSocket {
public:
    explicit TmsClientSocket(TComponent* AOwner = nullptr);
    std::string ClassName() const override { return "TmsClientSocket"; }

    // A host name, a dotted IPv4 address or an IPv6 address (brackets allowed), at most 255
    // bytes.
    const std::string& Host() const { return FHost; }
    void SetHost(const std::string& Value);
    uint16_t Port() const { return FPort; }
    void SetPort(uint16_t Value) { FPort = Value; }
    // When not empty, Connect goes here instead of Host.
    const std::string& ConnectHost() const { return FConnectHost; }
    void SetConnectHost(const std::string& Value);
    bool VerifyOnly() const { return FVerifyOnly; }
    void SetVerifyOnly(bool Value) { FVerifyOnly = Value; }
    const std::string& LastReply() const { return FLastReply; }
    // Every line of the last reply.
    const TStringList& LastReplyLines() const { return FLastReplyLines; }
    // Looks host names up for Connect; empty (the default) means the system's resolver.
    const TmsResolver& Resolver() const { return FResolver; }
    void SetResolver(TmsResolver Value) { FResolver = std::move(Value); }
    // The numeric address the last Connect reached; empty until one succeeds.
    const std::string& PeerAddress() const { return FPeerAddress; }
    // Where the last Connect went: "smtp.example.org (192.0.2.1) port 587", or "192.0.2.1
    // port 587" when the host was that address; empty until one succeeds.
    std::string ConnectedTo() const;

    TNotifyEvent OnConnecting;

    // How long an attempt to connect runs alone before the next address is tried beside it.
    static constexpr int AttemptDelayMs = 250;
    // The most one reply may hold: lines, and bytes (each line with its CR LF). Far above
    // what servers send (an EHLO reply is a few dozen lines), low enough that a server whose
    // reply never ends cannot fill the memory.
    static constexpr int MaxReplyLines = 1000;
    static constexpr int64_t MaxReplyBytes = 1024 * 1024;

    // The code of a reply line; 1 here.
    virtual int ReplyCode(const std::string& Line);
    // Resolves the host off the interface thread, then tries its addresses in order, each
    // next one when the one before fails or has not connected within AttemptDelayMs; the
    // first to connect wins and the others are closed. Every wait pumps events and honours
    // the time-out and Cancel.
    virtual void Connect();

    // Line := ReadLine; returns ReplyCode(Line).
    int ReadReplyLine(std::string& Line);
    // Reads a whole reply, lines beginning "<code>-" up to the one beginning "<code> ", into
    // LastReply (the last line) and LastReplyLines; returns the first line's code. EmsError
    // "Invalid reply from the server" for a line of another code inside, "Connection closed by
    // the server" when the reply breaks off, "The server's reply is too long (...)" past
    // MaxReplyLines lines or MaxReplyBytes bytes; EmsTimedOutError when the whole reply has
    // not come within TimeOut seconds, however its lines trickle in.
    int ReadReply();
    // ReadReply that also adds each line of the reply to Lines.
    int ReadReply(TStringList& Lines);

protected:
    std::string FLastReply;
    TStringList FLastReplyLines;

private:
    // ReadReply within the reply's own deadline.
    int ReadReplyInto(TStringList* Lines);
    int ReadReplyLines(TStringList* Lines);
    // The host Connect goes to: ConnectHost, else Host.
    const std::string& Target() const { return FConnectHost.empty() ? FHost : FConnectHost; }
    // The addresses of Target: at once for a numeric one, else from the resolver, waited for.
    TmsSocketAddresses Resolve(TmsWinsock& Winsock);
    // Races the addresses; the connected socket, or an error.
    TSocket ConnectToAny(TmsWinsock& Winsock, const TmsSocketAddresses& Addresses);
    // EmsConnectError for Target and Port.
    [[noreturn]] void RaiseConnectError(const EWinsockError& Failure) const;

    std::string FHost;
    uint16_t FPort = 0;
    std::string FConnectHost;
    bool FVerifyOnly = false;
    TmsResolver FResolver;
    std::string FPeerAddress;
};

} // namespace tarvo

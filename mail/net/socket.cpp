#include "mail/net/socket.h"

#include "mail/core/errors.h"
#include "mail/core/secret.h"
#include "mail/core/version.h"
#include "mail/net/tls.h"
#include "platform/eventqueue.h"
#include "platform/pump.h"
#include "platform/streams.h"
#include "platform/strutils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace tarvo {

namespace {
// Halts the counter however the scope ends, so no tick is left running after an error.
class THaltOnExit {
public:
    explicit THaltOnExit(TmsTimeCounter& Counter) : FCounter(Counter) {}
    ~THaltOnExit() { FCounter.Stop(); }
    THaltOnExit(const THaltOnExit&) = delete;
    THaltOnExit& operator=(const THaltOnExit&) = delete;

private:
    TmsTimeCounter& FCounter;
};

constexpr int32_t AllSocketEvents = FdRead | FdWrite | FdOob | FdConnect | FdClose;
} // namespace

// Halves go to the even neighbour. An empty stream is all sent.
int TransferPercent(int64_t Position, int64_t Size) {
    if (Size <= 0)
        return 100;
    return static_cast<int>(
        std::nearbyint(100.0 * static_cast<double>(Position) / static_cast<double>(Size)));
}

// ---- TmsSocketBase

TmsSocketBase::TmsSocketBase(TComponent* AOwner)
    : TComponent(AOwner), FWindowHandle([this](TMessage& Message) { WndProc(Message); }) {}

// An open socket would stay open for the rest of the process.
TmsSocketBase::~TmsSocketBase() {
    if (FSocketHandle == InvalidSocket || MsWinsock == nullptr)
        return;
    try {
        MsWinsock->closesocket(FSocketHandle);
    } catch (const Exception&) {
        // A binding without its library has no socket to close.
    }
}

std::string TmsSocketBase::Version() const {
    return msVersion;
}

void TmsSocketBase::SetClock(TmsWaitClock* Value) {
    FClock = Value != nullptr ? Value : &SystemWaitClock();
    FCounter.Timer().SetInterval(FClock->TickInterval());
}

void TmsSocketBase::RaiseSocketError(uint16_t Code) const {
    Winsock().RaiseWinsockError(Code);
}

void TmsSocketBase::AsyncSelect() {
    TmsWinsock& winsock = Winsock();
    if (winsock.WSAAsyncSelect(FSocketHandle, &FWindowHandle, SocketMessage, AllSocketEvents) ==
        SocketError)
        RaiseSocketError(static_cast<uint16_t>(winsock.WSAGetLastError()));
}

// ---- TmsSocket: notifications

TmsSocket::TmsSocket(TComponent* AOwner) : TmsSocketBase(AOwner) {}

TmsSocket::~TmsSocket() = default;

void TmsSocket::WndProc(TMessage& Message) {
    if (Message.Msg != SocketMessage) {
        DefWindowProc(Message);
        return;
    }
    FAsyncError = TmsWinsock::SelectError(Message.LParam);
    if (FAsyncError == 0) {
        const uint16_t event = TmsWinsock::SelectEvent(Message.LParam);
        switch (event) {
        case FdConnect:
            FConnected = true;
            if (OnConnected)
                OnConnected(this);
            break;
        case FdClose:
            FClosed = true;
            if (OnDisconnected)
                OnDisconnected(this);
            break;
        default:
            NotifyReadiness(event);
            break;
        }
    }
    Message.Result = 0;
}

// ---- TmsSocket: the wait

// Tries the non-blocking step until it is done, the counter runs out (no progress for TimeOut
// seconds) or Cancel is called. Between tries the event queue is pumped: a try that could not
// move anything sleeps in the event loop until the socket is ready or the tick comes; one that
// moved bytes pumps through the gate, so a fast transfer keeps the interface alive without
// paying for a pump per chunk.
template <class TTry> void TmsSocket::Wait(TTry&& Try, bool SleepAfterLoop) {
    {
        const THaltOnExit halt(Counter());
        Counter().Start();
        TTryResult result;
        do {
            result = Try();
            Pump(result);
            Delay();
        } while (result != trDone && !OutOfTime() && !FCanceled);
    }
    if (SleepAfterLoop)
        Delay();
    if (OutOfTime())
        throw EmsTimedOutError();
    if (FCanceled)
        throw EmsCanceledError();
}

// A call that would block is no error; after Cancel or a time-out the error of the closed or
// abandoned socket is not reported, the loop ends by its condition.
TmsSocket::TTryResult TmsSocket::TryFailed() {
    const uint16_t code = TransferError();
    if (code != WsaEWouldBlock && !FCanceled && !OutOfTime())
        RaiseSocketError(code);
    return trBlocked;
}

void TmsSocket::Pump(TTryResult Result) {
    if (Result == trBlocked && !FCanceled && !OutOfTime())
        WaitForEvents();
    else
        ProcessMessagesGated();
}

void TmsSocket::SetDeadlineIn(int32_t Seconds) {
    FDeadlineAt = Seconds > 0 ? Clock().Now() + std::chrono::seconds(Seconds)
                              : std::chrono::steady_clock::time_point::max();
}

// Checked at least once a tick: the counter's tick wakes every wait (a driven clock's ticks
// come through the event queue too).
bool TmsSocket::DeadlinePassed() const {
    return Clock().Now() >= std::min(FDeadlineAt, FReplyDeadlineAt);
}

// A time-out of 0 or less still gives the reply the first second, as the counter does.
void TmsSocket::StartReplyDeadline() {
    FReplyDeadlineAt = Clock().Now() + std::chrono::seconds(std::max(TimeOut(), 1));
}

void TmsSocket::Delay() const {
    if (PollDelay() >= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(PollDelay()));
}

// ---- TmsSocket: the transport

int TmsSocket::Transmit(const char* Buffer, int Count) {
    if (FTls)
        return FTls->Write(Buffer, Count);
    return Winsock().send(FSocketHandle, Buffer, Count, 0);
}

// The end of a TLS stream is the peer's close, even while the socket itself stays open.
int TmsSocket::Receive(char* Buffer, int Count) {
    if (!FTls)
        return Winsock().recv(FSocketHandle, Buffer, Count, 0);
    const int result = FTls->Read(Buffer, Count);
    if (result == 0)
        FClosed = true;
    return result;
}

uint16_t TmsSocket::TransferError() {
    if (FTls)
        return FTls->LastError();
    return static_cast<uint16_t>(Winsock().WSAGetLastError());
}

// ---- TmsSocket: operations

void TmsSocket::SendBuffer(const void* Buffer, int Count) {
    const char* bytes = static_cast<const char*>(Buffer);
    int sent = 0;
    Wait([&] {
        FLastResult = Transmit(bytes + sent, Count - sent);
        if (FLastResult == SocketError)
            return TryFailed();
        Counter().Reset();
        sent += FLastResult;
        if (sent == Count)
            return trDone;
        return FLastResult > 0 ? trMoved : trBlocked;
    });
}

void TmsSocket::SendLine(const std::string& Line) {
    SendLineShown(Line, Line);
}

void TmsSocket::SendLineShown(const std::string& Line, const std::string& Shown) {
    // A line shown otherwise than it is holds a secret: its copy is wiped once it is out.
    std::string bytes = Line + "\r\n";
    const auto wipe = [&] {
        if (Shown != Line)
            WipeText(bytes);
    };
    try {
        SendBuffer(bytes.data(), static_cast<int>(bytes.size()));
    } catch (...) {
        wipe();
        throw;
    }
    wipe();
    LineSent(Shown);
}

void TmsSocket::SendLines(const std::vector<std::string>& Lines) {
    std::string bytes;
    for (const std::string& line : Lines)
        bytes += line + "\r\n";
    SendBuffer(bytes.data(), static_cast<int>(bytes.size()));
    for (const std::string& line : Lines)
        LineSent(line);
}

void TmsSocket::LineSent(const std::string& Shown) {
    if (FLogLines)
        FLog.Add(Shown);
    if (OnSendLine)
        OnSendLine(this, Shown);
}

void TmsSocket::SendStream(TStream& Stream, int32_t StartPos) {
    Stream.Seek(StartPos, soBeginning);
    std::vector<char> buffer(ChunkSize);
    int64_t count = 0;
    do {
        count = Stream.Read(buffer.data(), ChunkSize);
        SendBuffer(buffer.data(), static_cast<int>(count));
        if (OnTransferProgress) {
            const int64_t position = Stream.Position();
            OnTransferProgress(this, TransferPercent(position, Stream.Size()), position, -1);
        }
    } while (count == ChunkSize);
}

// A line already received needs no wait; a wait after Cancel ends at its first pass.
std::string TmsSocket::ReadLine() {
    if (LineAvailable())
        ProcessMessagesGated();
    else
        Wait([this] { return ReceiveLine(); }, true);
    return TakeLine();
}

TmsSocket::TTryResult TmsSocket::ReceiveLine() {
    if (FReceived.LineReady())
        return trDone;
    const std::span<char> space = FReceived.Space(ReceiveSize);
    FLastResult = Receive(space.data(), static_cast<int>(space.size()));
    if (FLastResult == SocketError)
        return TryFailed();
    Counter().Reset();
    if (FLastResult == 0)
        return FClosed ? trDone : trBlocked;
    FReceived.Commit(static_cast<std::size_t>(FLastResult));
    return FReceived.LineReady() ? trDone : trMoved;
}

// When the peer closed before an LF, the line is what came before the close.
std::string TmsSocket::TakeLine() {
    if (FReceived.Overlong()) {
        FReceived.DropOverlong();
        throw EmsError("Reply line too long", ekProtocol);
    }
    std::optional<std::string> whole = FReceived.TakeLine();
    FLineEnded = whole.has_value();
    std::string line = whole ? std::move(*whole) : FReceived.TakeRest();
    const std::size_t cr = line.find('\r');
    if (cr != std::string::npos)
        line.erase(cr, 1);
    if (FLogLines)
        FLog.Add(line);
    if (OnReceiveLine)
        OnReceiveLine(this, line);
    return line;
}

// A descriptor is released even when close reports an error, so the handle is dropped either
// way: closing it again later could close some other file that got the same number.
void TmsSocket::Disconnect() {
    if (FSocketHandle == InvalidSocket)
        return;
    FReceived.Clear();
    if (FTls) {
        FTls->Shutdown();
        FTls.reset();
    }
    TmsWinsock& winsock = Winsock();
    FLastResult = winsock.closesocket(FSocketHandle);
    if (FLastResult == SocketError) {
        FSocketHandle = InvalidSocket;
        RaiseSocketError(static_cast<uint16_t>(winsock.WSAGetLastError()));
    }
    if (OnDisconnected)
        OnDisconnected(this);
    FSocketHandle = InvalidSocket;
}

void TmsSocket::DropConnection() {
    try {
        Disconnect();
    } catch (const Exception&) {
        // The descriptor is released all the same.
    }
}

void TmsSocket::Cancel() {
    Counter().Stop();
    FCanceled = true;
    Disconnect();
}

// The session waits like a read: for the peer's records, or for room to send ours. What was
// received after the last line read is the session's: the peer's first records, or bytes
// that break the handshake as they would have from the socket.
void TmsSocket::StartTLS(const std::string& PeerName, const std::string& CAFile) {
    FTls = StartTlsSession(FSocketHandle, PeerName, CAFile, FReceived.TakeRest());
    Wait([&] { return FTls->Handshake() ? trDone : trBlocked; });
}

TmsChannelBinding TmsSocket::ChannelBinding() const {
    return FTls ? FTls->ChannelBinding() : TmsChannelBinding{};
}

void TmsSocket::ResetState() {
    FTls.reset();
    FReceived.Clear();
    FConnected = false;
    FClosed = false;
    FCanceled = false;
    FAsyncError = 0;
    Counter().Reset();
}

// ---- TmsClientSocket

TmsClientSocket::TmsClientSocket(TComponent* AOwner) : TmsSocket(AOwner) {}

void TmsClientSocket::SetHost(const std::string& Value) {
    FHost = ShortString(Value);
}

void TmsClientSocket::SetConnectHost(const std::string& Value) {
    FConnectHost = ShortString(Value);
}

int TmsClientSocket::ReplyCode(const std::string& /*Line*/) {
    return 1;
}

void TmsClientSocket::Connect() {
    ResetState();
    FPeerAddress.clear();
    // The state reset starts the counter; it runs until the connection is made.
    const THaltOnExit halt(Counter());
    if (OnConnecting)
        OnConnecting(this);
    TmsWinsock& winsock = Winsock();
    // A socket left open by an earlier failure is dropped without events.
    if (FSocketHandle != InvalidSocket) {
        winsock.closesocket(FSocketHandle);
        FSocketHandle = InvalidSocket;
    }
    FSocketHandle = ConnectToAny(winsock, Resolve(winsock));
    // Commands are single small writes that must go out at once, not wait for the peer's
    // acknowledgement; a socket that refuses the option still works, only slower.
    const int noDelay = 1;
    winsock.setsockopt(FSocketHandle, IpProtoTcp, TcpNoDelay,
                       reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    AsyncSelect();
    // The winning attempt's connect notification, as this socket's own window takes it.
    TMessage connected;
    connected.Msg = SocketMessage;
    connected.WParam = static_cast<uintptr_t>(FSocketHandle);
    connected.LParam = FdConnect;
    WindowHandle().Perform(connected);
    if (FCanceled)
        throw EmsCanceledError();
    if (OnConnected)
        OnConnected(this);
}

int TmsClientSocket::ReadReplyLine(std::string& Line) {
    Line = ReadLine();
    return ReplyCode(Line);
}

// A reply's lines begin with its code and a hyphen, up to the one that begins with the code
// and a blank, or is the code alone (RFC 5321 4.2.1).
int TmsClientSocket::ReadReply() {
    return ReadReplyInto(nullptr);
}

int TmsClientSocket::ReadReply(TStringList& Lines) {
    return ReadReplyInto(&Lines);
}

namespace {
// A reply that has grown past its bounds is no reply a server sends, but one that never ends.
void CheckReplySize(int Lines, int64_t Bytes) {
    if (Lines > TmsClientSocket::MaxReplyLines)
        throw EmsError("The server's reply is too long (more than 1,000 lines)", ekProtocol);
    if (Bytes > TmsClientSocket::MaxReplyBytes)
        throw EmsError("The server's reply is too long (more than 1 MiB)", ekProtocol);
}
} // namespace

int TmsClientSocket::ReadReplyInto(TStringList* Lines) {
    StartReplyDeadline();
    try {
        const int code = ReadReplyLines(Lines);
        EndReplyDeadline();
        return code;
    } catch (...) {
        EndReplyDeadline();
        throw;
    }
}

int TmsClientSocket::ReadReplyLines(TStringList* Lines) {
    FLastReplyLines.Clear();
    int64_t bytes = 0;
    const auto readLine = [&] {
        const int code = ReadReplyLine(FLastReply);
        if (!LineEnded())
            throw EmsError("Connection closed by the server", ekNetwork);
        // Lines already received need no wait, so the wait's own check never sees them.
        if (DeadlinePassed())
            throw EmsTimedOutError();
        bytes += static_cast<int64_t>(FLastReply.size()) + 2;
        CheckReplySize(FLastReplyLines.Count() + 1, bytes);
        FLastReplyLines.Add(FLastReply);
        if (Lines != nullptr)
            Lines->Add(FLastReply);
        return code;
    };
    const int first = readLine();
    const auto goesOn = [this] { return FLastReply.size() > 3 && FLastReply[3] == '-'; };
    if (first <= 0 || !goesOn())
        return first;
    do {
        if (readLine() != first)
            throw EmsError("Invalid reply from the server", ekProtocol);
    } while (goesOn());
    return first;
}

} // namespace tarvo

// Connect's way to a server: the host's addresses, found without freezing the interface and
// taken in the resolver's order (RFC 6724), and a race of connection attempts over them
// (Happy Eyeballs, RFC 8305 §5: the next attempt after 250 ms or at a failure).
#include "mail/core/errors.h"
#include "mail/message/address_lists.h"
#include "mail/net/socket.h"
#include "platform/background.h"
#include "platform/eventqueue.h"

#include <cstring>
#include <netdb.h>

namespace tarvo {

namespace {

constexpr uint16_t HostNotFound = 11001;
constexpr uint16_t NoAddressRecord = 11004;

// getaddrinfo and freeaddrinfo as the binding finds them; plain function pointers, so a lookup
// left running on its own thread needs nothing of the binding's object.
struct TResolverProcs {
    TGetAddrInfoProc Lookup;
    TFreeAddrInfoProc Release;
};

TResolverProcs ResolverProcs(TmsWinsock& Winsock) {
    return {reinterpret_cast<TGetAddrInfoProc>(Winsock.GetProc("getaddrinfo")),
            reinterpret_cast<TFreeAddrInfoProc>(Winsock.GetProc("freeaddrinfo"))};
}

struct TLookup {
    TmsSocketAddresses Addresses;
    int Code = 0;
};

TLookup LookUp(const TResolverProcs& Procs, const std::string& Host, uint16_t Port, int Flags) {
    TLookup result;
    // A zero byte would cut the name and look up some other host.
    if (Host.find('\0') != std::string::npos) {
        result.Code = HostNotFound;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AfUnspec;
    hints.ai_socktype = SockStream;
    hints.ai_flags = Flags | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    result.Code = Procs.Lookup(Host.c_str(), std::to_string(Port).c_str(), &hints, &found);
    for (const addrinfo* item = found; item != nullptr; item = item->ai_next) {
        TmsSocketAddress address;
        if ((item->ai_family != AfInet && item->ai_family != AfInet6) ||
            item->ai_addrlen > address.Bytes.size())
            continue;
        std::memcpy(address.Bytes.data(), item->ai_addr, item->ai_addrlen);
        address.Length = static_cast<int>(item->ai_addrlen);
        result.Addresses.push_back(address);
    }
    Procs.Release(found);
    return result;
}

// One attempt to connect to one address: a socket of the address's family whose connect
// notification goes to a window of its own. Closed with the attempt unless released.
class TConnectAttempt {
public:
    TConnectAttempt(TmsWinsock& Winsock, const TmsSocketAddress& Address)
        : FWinsock(Winsock), FWindow([this](TMessage& Message) { Notified(Message); }),
          FAddress(Address) {
        FSocket = Winsock.socket(Address.Family(), SockStream, 0);
        if (FSocket == InvalidSocket ||
            Winsock.WSAAsyncSelect(FSocket, &FWindow, SocketMessage, FdConnect) == SocketError ||
            Winsock.connect(FSocket, Address.Address(), Address.Length) == SocketError) {
            const auto code = static_cast<uint16_t>(Winsock.WSAGetLastError());
            if (code != WsaEWouldBlock)
                Finish(code);
        }
    }
    ~TConnectAttempt() {
        if (FSocket != InvalidSocket)
            FWinsock.closesocket(FSocket);
    }
    TConnectAttempt(const TConnectAttempt&) = delete;
    TConnectAttempt& operator=(const TConnectAttempt&) = delete;

    bool Finished() const { return FFinished; }
    // The connect's error; 0 when it connected.
    uint16_t Error() const { return FError; }
    const TmsSocketAddress& Address() const { return FAddress; }

    // The connected socket, no longer the attempt's and no longer notifying its window.
    TSocket Release() {
        FWinsock.WSAAsyncSelect(FSocket, &FWindow, SocketMessage, 0);
        const TSocket socket = FSocket;
        FSocket = InvalidSocket;
        return socket;
    }

private:
    void Notified(TMessage& Message) {
        if (Message.Msg == SocketMessage && TmsWinsock::SelectEvent(Message.LParam) == FdConnect)
            Finish(TmsWinsock::SelectError(Message.LParam));
        Message.Result = 0;
    }
    void Finish(uint16_t Error) {
        FFinished = true;
        FError = Error;
    }

    TmsWinsock& FWinsock;
    TSocketWindow FWindow;
    TmsSocketAddress FAddress;
    TSocket FSocket = InvalidSocket;
    bool FFinished = false;
    uint16_t FError = 0;
};

TmsErrorFacts ConnectFacts(const std::string& Host, uint16_t Port, TmsErrorFacts Facts,
                           uint16_t Code) {
    Facts.Cause = Code == HostNotFound || Code == NoAddressRecord ? ecHostNotFound : ecConnect;
    Facts.Host = Host;
    Facts.Port = Port;
    return Facts;
}

} // namespace

EmsConnectError::EmsConnectError(const std::string& Host, uint16_t Port, std::string Reason)
    : EWinsockError(ConnectFacts(Host, Port, MakeFacts(ekNetwork, std::move(Reason)), 0), 0) {}

EmsConnectError::EmsConnectError(const std::string& Host, uint16_t Port,
                                 const EWinsockError& Failure)
    : EWinsockError(ConnectFacts(Host, Port, Failure.Facts(), Failure.Code()), Failure.Code()) {}

std::string_view HostWithoutBrackets(std::string_view Host) {
    if (Host.size() >= 2 && Host.front() == '[' && Host.back() == ']')
        return Host.substr(1, Host.size() - 2);
    return Host;
}

TmsResolver SystemResolver(TmsWinsock& Winsock) {
    return [procs = ResolverProcs(Winsock)](const std::string& Host, uint16_t Port) {
        TLookup found = LookUp(procs, Host, Port, 0);
        if (found.Code == 0 && found.Addresses.empty())
            found.Code = NoAddressRecord;
        if (found.Code != 0)
            throw EWinsockError(static_cast<uint16_t>(found.Code));
        return std::move(found.Addresses);
    };
}

TmsSocketAddresses NumericAddresses(TmsWinsock& Winsock, std::string_view Host, uint16_t Port) {
    const std::string host(HostWithoutBrackets(Host));
    if (host.empty())
        return {};
    return LookUp(ResolverProcs(Winsock), host, Port, AI_NUMERICHOST).Addresses;
}

std::string AddressText(TmsWinsock& Winsock, const TmsSocketAddress& Address) {
    const void* raw = nullptr;
    if (Address.Family() == AfInet6)
        raw = reinterpret_cast<const TSockAddrIn6*>(Address.Address())->sin6_addr;
    else
        raw = &reinterpret_cast<const TSockAddrIn*>(Address.Address())->sin_addr;
    std::array<char, 64> text{};
    const char* written =
        Winsock.inet_ntop(Address.Family(), raw, text.data(), static_cast<int>(text.size()));
    return written == nullptr ? std::string() : std::string(written);
}

// ---- TmsClientSocket: the way to the server

std::string TmsClientSocket::ConnectedTo() const {
    if (FPeerAddress.empty())
        return {};
    const std::string port = " port " + std::to_string(FPort);
    if (HostWithoutBrackets(Target()) == FPeerAddress)
        return FPeerAddress + port;
    return Target() + " (" + FPeerAddress + ")" + port;
}

void TmsClientSocket::RaiseConnectError(const EWinsockError& Failure) const {
    throw EmsConnectError(Target(), FPort, Failure);
}

void TmsSocket::AwaitBackground(const TBackgroundTask& Work) {
    Counter().Start();
    while (!Work.Done() && !OutOfTime() && !FCanceled)
        WaitForEvents();
    if (OutOfTime())
        throw EmsTimedOutError();
    if (FCanceled)
        throw EmsCanceledError();
}

// The lookup runs on a thread of its own and owns what it reads and writes, so a canceled or
// timed-out one is simply left to end by itself; the wait in between is the event loop's.
TmsSocketAddresses TmsClientSocket::Resolve(TmsWinsock& Winsock) {
    const uint16_t port = FPort;
    TmsSocketAddresses numeric = NumericAddresses(Winsock, Target(), port);
    if (!numeric.empty())
        return numeric;
    auto found = std::make_shared<TmsSocketAddresses>();
    TBackgroundTask lookup([found, resolver = FResolver ? FResolver : SystemResolver(Winsock),
                            host = ASCIIHostName(Target()),
                            port] { *found = resolver(host, port); });
    AwaitBackground(lookup);
    try {
        lookup.RethrowError();
    } catch (const EWinsockError& error) {
        RaiseConnectError(error);
    }
    return std::move(*found);
}

// Each next attempt starts when the one started last fails, or AttemptDelayMs after it
// started; those still running when one connects are closed with the race.
TSocket TmsClientSocket::ConnectToAny(TmsWinsock& Winsock, const TmsSocketAddresses& Addresses) {
    if (Addresses.empty())
        RaiseConnectError(EWinsockError(NoAddressRecord));
    std::vector<std::unique_ptr<TConnectAttempt>> running;
    std::size_t next = 0;
    uint16_t lastError = 0;
    bool delayOver = false;
    TTickTimer delay;
    delay.OnTick = [&delayOver] { delayOver = true; };
    const auto startNext = [&] {
        running.push_back(std::make_unique<TConnectAttempt>(Winsock, Addresses[next++]));
        delayOver = false;
        delay.Start(AttemptDelayMs);
    };
    Counter().Start();
    startNext();
    for (;;) {
        bool latestFailed = false;
        for (auto attempt = running.begin(); attempt != running.end();) {
            if (!(*attempt)->Finished()) {
                ++attempt;
                continue;
            }
            if ((*attempt)->Error() == 0) {
                FPeerAddress = AddressText(Winsock, (*attempt)->Address());
                return (*attempt)->Release();
            }
            lastError = (*attempt)->Error();
            latestFailed = latestFailed || attempt->get() == running.back().get();
            attempt = running.erase(attempt);
        }
        if (OutOfTime())
            throw EmsTimedOutError();
        if (FCanceled)
            throw EmsCanceledError();
        if (next < Addresses.size() && (delayOver || latestFailed || running.empty())) {
            startNext();
            continue;
        }
        if (running.empty()) {
            FAsyncError = lastError;
            RaiseConnectError(EWinsockError(lastError));
        }
        WaitForEvents();
    }
}

} // namespace tarvo

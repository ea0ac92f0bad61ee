// The socket binding: the socket functions are found by name in the socket library at every
// call, socket error codes become readable EWinsockError exceptions, and three address helpers
// are kept for the kit's callers (mail/surface/). One binding, MsWinsock, serves the process.
//
// The library behind it speaks the POSIX socket interface; errno and resolver codes are mapped
// onto the classic socket error numbers (10035 "would block", 10061 "refused", 11001 "host not
// found", ...), so every message of the error table keeps its meaning. The numbers are this
// interface's: errors carry them as Code, and the errno they stand for as a fact, but no text
// shows them.
#pragma once

#include "mail/core/errors.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct addrinfo;

namespace tarvo {

// ---- types and numbers of the socket interface

using TSocket = int;
inline constexpr TSocket InvalidSocket = -1;
inline constexpr int SocketError = -1;

inline constexpr int AfUnspec = 0;
inline constexpr int AfInet = 2;
inline constexpr int AfInet6 = 10;
inline constexpr int SockStream = 1;
inline constexpr int MsgPeek = 2;
inline constexpr int IpProtoTcp = 6;
inline constexpr int TcpNoDelay = 1;

// The error of a call that would block (and of a connect that is under way).
inline constexpr uint16_t WsaEWouldBlock = 10035;

// Notification events, combined into a mask for WSAAsyncSelect.
inline constexpr uint16_t FdRead = 1;
inline constexpr uint16_t FdWrite = 2;
inline constexpr uint16_t FdOob = 4;
inline constexpr uint16_t FdConnect = 16;
inline constexpr uint16_t FdClose = 32;

// The message that carries socket notifications to a socket window: the window-message base
// 1024 plus 1122.
inline constexpr uint32_t SocketMessage = 2146;

// A socket address of any family, as connect takes it; the family's own form is cast to it.
struct TSockAddr {
    uint16_t sa_family;
    char sa_data[14];
};

struct TInAddr {
    uint32_t S_addr; // network byte order
};

// An IPv4 socket address, 16 bytes.
struct TSockAddrIn {
    uint16_t sin_family;
    uint16_t sin_port; // network byte order
    TInAddr sin_addr;
    char sin_zero[8];
};

// An IPv6 socket address, 28 bytes.
struct TSockAddrIn6 {
    uint16_t sin6_family;
    uint16_t sin6_port; // network byte order
    uint32_t sin6_flowinfo;
    uint8_t sin6_addr[16];
    uint32_t sin6_scope_id;
};

// The resolver's list of addresses, as getaddrinfo fills it.
using TAddrInfo = ::addrinfo;

struct THostEnt {
    char* h_name;
    char** h_aliases;
    int16_t h_addrtype;
    int16_t h_length;
    char** h_addr_list; // null-terminated list of h_length-byte addresses
};

// Filled by WSAStartup; nothing here reads it.
struct TWSAData {
    uint16_t wVersion;
    uint16_t wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
};

// ---- socket windows

// A message as a window receives it.
struct TMessage {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// The default handling of a message no one handles.
inline void DefWindowProc(TMessage& Message) {
    Message.Result = 0;
}

// The hidden window of a socket component. WSAAsyncSelect points a socket's notifications at
// it; each arrives through the event queue as a SocketMessage whose LParam holds the event in
// its low 16 bits and the error in its high 16 bits.
class TSocketWindow {
public:
    using TWndMethod = std::function<void(TMessage& Message)>;

    explicit TSocketWindow(TWndMethod WndProc);
    // Cancels the notifications still pointed at the window.
    ~TSocketWindow();
    TSocketWindow(const TSocketWindow&) = delete;
    TSocketWindow& operator=(const TSocketWindow&) = delete;

    void Perform(TMessage& Message) const { FWndProc(Message); }

    // The socket whose notifications the window receives; kept by the socket library.
    class TSelection;
    TSelection& Selection() { return *FSelection; }

private:
    TWndMethod FWndProc;
    std::unique_ptr<TSelection> FSelection;
};

// ---- the binding

// A failed socket call. Code is the socket error number, kept for the callers of this
// interface; the facts hold the errno it stands for, and the text never shows the number.
class EWinsockError : public Exception, public TmsErrorRecord {
public:
    // The binding's own failures ("Winsock not loaded"); Code is 0.
    explicit EWinsockError(std::string Message);
    // The table's message for Code.
    explicit EWinsockError(uint16_t Code);
    uint16_t Code() const noexcept { return FCode; }

protected:
    EWinsockError(TmsErrorFacts Facts, uint16_t Code);

private:
    uint16_t FCode = 0;
};

// A function of the socket library, to be cast to its real type.
using TFarProc = void (*)();

// getaddrinfo and freeaddrinfo as the library exports them: the result is 0 or a socket error
// number. Any thread may call them.
using TGetAddrInfoProc = int (*)(const char* nodename, const char* servname, const TAddrInfo* hints,
                                 TAddrInfo** res);
using TFreeAddrInfoProc = void (*)(TAddrInfo* ai);

// The library the binding loads unless told otherwise.
inline constexpr std::string_view DefaultSocketLibrary = "posix-sockets";

class TmsWinsock {
public:
    // Loads the library and starts it with Version (low byte: major). A library that cannot be
    // loaded is no error yet: the first bound call raises "Winsock not loaded". A refused
    // version raises EWinsockError "Invalid winsock version".
    explicit TmsWinsock(uint16_t Version, std::string_view LibraryName = DefaultSocketLibrary);
    ~TmsWinsock();
    TmsWinsock(const TmsWinsock&) = delete;
    TmsWinsock& operator=(const TmsWinsock&) = delete;

    bool IsLoaded() const { return FHandle > 0; }

    // The library's function of that name, looked up at every call. Raises "Winsock not
    // loaded" or "Function <Name> not found".
    TFarProc GetProc(std::string_view Name) const;

    // Raises EWinsockError for Code.
    [[noreturn]] void RaiseWinsockError(uint16_t Code) const;

    // The parts of a notification's LParam.
    static uint16_t SelectEvent(intptr_t LParam) { return static_cast<uint16_t>(LParam & 0xFFFF); }
    static uint16_t SelectError(intptr_t LParam) {
        return static_cast<uint16_t>((static_cast<uint32_t>(LParam) >> 16) & 0xFFFF);
    }

    // The bound functions, named and typed as the library exports them. (htons is written in
    // parentheses because the C library may define it as a macro.)
    TSocket socket(int af, int type, int protocol);
    int connect(TSocket s, const TSockAddr* name, int namelen);
    int send(TSocket s, const char* buf, int len, int flags);
    int recv(TSocket s, char* buf, int len, int flags);
    int closesocket(TSocket s);
    int WSAAsyncSelect(TSocket s, TSocketWindow* hWnd, uint32_t wMsg, int32_t lEvent);
    int WSAGetLastError();
    uint16_t(htons)(uint16_t hostshort);
    uint32_t inet_addr(const char* cp);
    char* inet_ntoa(TInAddr in);
    THostEnt* gethostbyname(const char* name);
    int gethostname(char* name, int namelen);
    int setsockopt(TSocket s, int level, int optname, const char* optval, int optlen);
    // The resolver of both families: 0, or the socket error number of the failure.
    int getaddrinfo(const char* nodename, const char* servname, const TAddrInfo* hints,
                    TAddrInfo** res);
    void freeaddrinfo(TAddrInfo* ai);
    // The numeric text of an address of family af, or null.
    const char* inet_ntop(int af, const void* src, char* dst, int size);
    int WSAStartup(uint16_t wVersionRequired, TWSAData* lpWSAData);
    int WSACleanup();

    // ---- the outer surface (mail/surface/winsock_address_helpers.cpp): no component uses these
    std::string GetLocalHostName();
    // The dotted IPv4 address of a host name, or Name itself when it already is one.
    std::string ResolveHost(const std::string& Name);
    // The address of a dotted text in network byte order; the all-ones address is refused.
    uint32_t InetAddr(const std::string& Dotted);

private:
    template <class F> F Proc(std::string_view Name) const;

    int FHandle = 0;
};

// The message of the error table for Code; for a number outside it, the system's text of the
// errno it stands for, else "Unknown network error".
std::string WinsockErrorMessage(uint16_t Code);

// The process's binding: null until a TmsWinsockScope creates it.
extern TmsWinsock* MsWinsock;

// The binding MsWinsock points at, or EWinsockError "Winsock not loaded" when there is none.
TmsWinsock& Winsock();

// Holds the process's binding for a scope (the program's main, a test): MsWinsock points at it
// until the scope ends, then back at what it pointed at before.
class TmsWinsockScope {
public:
    // Creates the binding with the requested version (257: version 1.1).
    explicit TmsWinsockScope(uint16_t Version = 257);
    // Installs a binding made elsewhere (for instance one whose library is missing).
    explicit TmsWinsockScope(std::unique_ptr<TmsWinsock> Binding);
    ~TmsWinsockScope();
    TmsWinsockScope(const TmsWinsockScope&) = delete;
    TmsWinsockScope& operator=(const TmsWinsockScope&) = delete;

private:
    std::unique_ptr<TmsWinsock> FBinding;
    TmsWinsock* FPrevious;
};

// ---- who this host is, as the SMTP greeting and the default sender name it

// This host's fully qualified name: the resolver's canonical name for the host name, when it
// holds a dot; empty when there is none.
std::string FullyQualifiedHostName();
// The local address of a connected socket as an address literal ("[192.0.2.7]",
// "[IPv6:2001:db8::1]"); "[127.0.0.1]" when the socket has none.
std::string LocalAddressLiteral(TSocket Socket);

} // namespace tarvo

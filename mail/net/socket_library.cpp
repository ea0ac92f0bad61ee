// The socket library: the classic socket functions, each a thin layer over its POSIX
// counterpart that keeps the classic contract (error numbers through WSAGetLastError,
// notifications to a window, host entries from gethostbyname).
#include "mail/net/socket_library.h"

#include "platform/eventqueue.h"
#include "platform/strutils.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace tarvo {

// Options and families pass through to the system unchanged.
static_assert(AfInet == AF_INET && AfInet6 == AF_INET6 && AfUnspec == AF_UNSPEC);
static_assert(IpProtoTcp == IPPROTO_TCP && TcpNoDelay == TCP_NODELAY);

namespace {
// The error of the thread's last failed call, as WSAGetLastError reports it.
thread_local int LastError = 0;

int Fail(uint16_t Code) {
    LastError = Code;
    return SocketError;
}

int FailErrno(int Errno) {
    return Fail(socketlib::ErrorFromErrno(Errno));
}

uint32_t MakeSelectReply(uint16_t Event, uint16_t Error) {
    return static_cast<uint32_t>(Event) | (static_cast<uint32_t>(Error) << 16);
}
} // namespace

// ---- notifications

// One socket's notifications to one window. Like the classic library, each notification is
// re-enabled only by the call that consumes it: FD_READ by the next recv, FD_WRITE by a send
// that would block. So a watcher direction is armed only while a notification is due.
class TSocketWindow::TSelection {
public:
    explicit TSelection(TSocketWindow& Window) : FWindow(Window) {
        FWatcher.OnReadable = [this] { Readable(); };
        FWatcher.OnWritable = [this] { Writable(); };
        FWatcher.OnUrgent = [this] { Urgent(); };
    }
    ~TSelection() { Deselect(); }

    void Select(TSocket S, uint32_t Msg, int32_t Events);
    void Deselect();

    void ConnectStarted() {
        FConnecting = true;
        FWatcher.SetWriteArmed(true);
    }
    // A recv re-enables FD_READ, or FD_OOB when it took the urgent data.
    void Received(int Flags) {
        if (!FConnected)
            return;
        if ((Flags & MSG_OOB) != 0) {
            ArmUrgent((FEvents & FdOob) != 0);
            return;
        }
        if (!FCloseReported && (FEvents & (FdRead | FdClose)) != 0)
            FWatcher.SetReadArmed(true);
    }
    void SendBlocked() {
        if (FConnected && (FEvents & FdWrite) != 0)
            FWatcher.SetWriteArmed(true);
    }
    // The error a notification took from the socket (a reset seen by its peek); every later
    // recv and send on the socket fails with it, as a reset socket does.
    uint16_t PendingError() const { return FError; }
    // A read now would reach urgent data whose notification has not come yet. A read past the
    // urgent byte makes the system forget it, so such a read waits for the notification.
    bool UrgentNotYetNotified() const { return FUrgentArmed && ::sockatmark(FSocket) == 1; }

private:
    void Readable();
    void Writable();
    void Urgent();
    void Connected();
    void ArmUrgent(bool Armed) {
        FUrgentArmed = Armed;
        FWatcher.SetUrgentArmed(Armed);
    }
    // Sends the notification when its event was asked for; false when the handler closed or
    // re-selected the socket meanwhile.
    bool Post(uint16_t Event, uint16_t Error);

    TSocketWindow& FWindow;
    TSocketWatcher FWatcher;
    TSocket FSocket = InvalidSocket;
    uint32_t FMsg = 0;
    int32_t FEvents = 0;
    bool FConnecting = false;
    bool FConnected = false;
    bool FCloseReported = false;
    bool FUrgentArmed = false;
    uint16_t FError = 0;
};

namespace {
// The selection each socket's notifications go to; closesocket, recv and send find it here.
std::unordered_map<TSocket, TSocketWindow::TSelection*>& Selections() {
    static std::unordered_map<TSocket, TSocketWindow::TSelection*> selections;
    return selections;
}

TSocketWindow::TSelection* SelectionOf(TSocket S) {
    const auto found = Selections().find(S);
    return found == Selections().end() ? nullptr : found->second;
}

bool IsConnected(TSocket S) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    return ::getpeername(S, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}
} // namespace

void TSocketWindow::TSelection::Select(TSocket S, uint32_t Msg, int32_t Events) {
    Deselect();
    if (TSelection* previous = SelectionOf(S))
        previous->Deselect();
    if (Events == 0)
        return;
    FSocket = S;
    FMsg = Msg;
    FEvents = Events;
    Selections()[S] = this;
    FWatcher.SetDescriptor(S);
    FUrgentArmed = false;
    if (IsConnected(S)) {
        Connected();
        FWatcher.SetWriteArmed((FEvents & FdWrite) != 0); // FD_WRITE at once
    }
}

void TSocketWindow::TSelection::Deselect() {
    if (FSocket == InvalidSocket)
        return;
    Selections().erase(FSocket);
    FWatcher.SetDescriptor(-1);
    FSocket = InvalidSocket;
    FConnecting = FConnected = FCloseReported = FUrgentArmed = false;
    FError = 0;
}

// From now on the socket reports data, urgent data and its close.
void TSocketWindow::TSelection::Connected() {
    FConnected = true;
    Received(0);
    Received(MSG_OOB);
}

bool TSocketWindow::TSelection::Post(uint16_t Event, uint16_t Error) {
    const TSocket socket = FSocket;
    if ((FEvents & Event) != 0) {
        TMessage message;
        message.Msg = FMsg;
        message.WParam = static_cast<uintptr_t>(socket);
        message.LParam = static_cast<intptr_t>(MakeSelectReply(Event, Error));
        // The notification runs inside the event loop: what its handler lets escape is
        // reported there, as for any other event.
        try {
            FWindow.Perform(message);
        } catch (const std::exception& error) {
            ReportException(error);
        }
    }
    return FSocket == socket;
}

void TSocketWindow::TSelection::Writable() {
    FWatcher.SetWriteArmed(false);
    if (!FConnecting) {
        Post(FdWrite, 0);
        return;
    }
    // The end of a connect: its outcome is the socket's pending error.
    FConnecting = false;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(FSocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        Post(FdConnect, socketlib::ErrorFromErrno(error));
        return;
    }
    Connected();
    if (Post(FdConnect, 0))
        Post(FdWrite, 0);
}

void TSocketWindow::TSelection::Urgent() {
    ArmUrgent(false);
    Post(FdOob, 0);
}

// A readable socket holds data, the peer's close (a peek of 0 bytes) or an error.
void TSocketWindow::TSelection::Readable() {
    FWatcher.SetReadArmed(false);
    char byte = 0;
    const ssize_t n = ::recv(FSocket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        Post(FdRead, 0);
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        FWatcher.SetReadArmed(true);
        return;
    }
    FCloseReported = true;
    FError = n == 0 ? 0 : socketlib::ErrorFromErrno(errno);
    Post(FdClose, FError);
}

TSocketWindow::TSocketWindow(TWndMethod WndProc)
    : FWndProc(std::move(WndProc)), FSelection(std::make_unique<TSelection>(*this)) {}

TSocketWindow::~TSocketWindow() = default;

namespace {

// ---- the exported functions

TSocket Socket(int af, int type, int protocol) {
    const int s = ::socket(af, type | SOCK_CLOEXEC, protocol);
    if (s < 0)
        return FailErrno(errno);
    return s;
}

// The address in the system's own form: an IPv4 or an IPv6 socket address.
bool SystemAddress(const TSockAddr* name, int namelen, sockaddr_storage& address,
                   socklen_t& length) {
    if (name == nullptr)
        return false;
    if (name->sa_family == AfInet && namelen >= static_cast<int>(sizeof(TSockAddrIn))) {
        const auto* in = reinterpret_cast<const TSockAddrIn*>(name);
        auto& out = reinterpret_cast<sockaddr_in&>(address);
        out.sin_family = AF_INET;
        out.sin_port = in->sin_port;
        out.sin_addr.s_addr = in->sin_addr.S_addr;
        length = sizeof out;
        return true;
    }
    if (name->sa_family == AfInet6 && namelen >= static_cast<int>(sizeof(TSockAddrIn6))) {
        const auto* in = reinterpret_cast<const TSockAddrIn6*>(name);
        auto& out = reinterpret_cast<sockaddr_in6&>(address);
        out.sin6_family = AF_INET6;
        out.sin6_port = in->sin6_port;
        out.sin6_flowinfo = in->sin6_flowinfo;
        std::memcpy(&out.sin6_addr, in->sin6_addr, sizeof out.sin6_addr);
        out.sin6_scope_id = in->sin6_scope_id;
        length = sizeof out;
        return true;
    }
    return false;
}

int Connect(TSocket s, const TSockAddr* name, int namelen) {
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!SystemAddress(name, namelen, address, length))
        return Fail(name == nullptr || name->sa_family == AfInet || name->sa_family == AfInet6
                        ? 10014
                        : 10047);
    const int result = ::connect(s, reinterpret_cast<const sockaddr*>(&address), length);
    if (result != 0 && errno != EINPROGRESS)
        return FailErrno(errno);
    if (TSocketWindow::TSelection* selection = SelectionOf(s))
        selection->ConnectStarted();
    return result == 0 ? 0 : Fail(WsaEWouldBlock);
}

int Send(TSocket s, const char* buf, int len, int flags) {
    TSocketWindow::TSelection* selection = SelectionOf(s);
    if (selection != nullptr && selection->PendingError() != 0)
        return Fail(selection->PendingError());
    // A peer that has gone must give an error here, not a signal that ends the process.
    const ssize_t n =
        ::send(s, buf, static_cast<std::size_t>(std::max(len, 0)), flags | MSG_NOSIGNAL);
    if (n >= 0)
        return static_cast<int>(n);
    const int error = errno;
    if (selection != nullptr && error == EAGAIN)
        selection->SendBlocked();
    return FailErrno(error);
}

int Recv(TSocket s, char* buf, int len, int flags) {
    TSocketWindow::TSelection* selection = SelectionOf(s);
    if (selection != nullptr && selection->PendingError() != 0)
        return Fail(selection->PendingError());
    if (selection != nullptr && (flags & MSG_OOB) == 0 && selection->UrgentNotYetNotified())
        return Fail(WsaEWouldBlock);
    const ssize_t n = ::recv(s, buf, static_cast<std::size_t>(std::max(len, 0)), flags);
    const int error = errno;
    if (selection != nullptr)
        selection->Received(flags);
    if (n < 0)
        return FailErrno(error);
    return static_cast<int>(n);
}

int CloseSocket(TSocket s) {
    if (TSocketWindow::TSelection* selection = SelectionOf(s))
        selection->Deselect();
    if (::close(s) != 0)
        return FailErrno(errno);
    return 0;
}

int AsyncSelect(TSocket s, TSocketWindow* hWnd, uint32_t wMsg, int32_t lEvent) {
    const int flags = ::fcntl(s, F_GETFL);
    if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0)
        return FailErrno(errno);
    if (hWnd == nullptr)
        return Fail(10022);
    hWnd->Selection().Select(s, wMsg, lEvent);
    return 0;
}

int GetLastError() {
    return LastError;
}

uint16_t Htons(uint16_t hostshort) {
    return htons(hostshort);
}

uint32_t InetAddr(const char* cp) {
    const in_addr_t address = ::inet_addr(cp);
    if (address == INADDR_NONE)
        LastError = 10022;
    return address;
}

char* InetNtoa(TInAddr in) {
    in_addr address{};
    address.s_addr = in.S_addr;
    return ::inet_ntoa(address);
}

// Names under the reserved "invalid" domain never resolve; the answer needs no resolver.
bool IsReservedInvalid(std::string_view name) {
    if (!name.empty() && name.back() == '.')
        name.remove_suffix(1);
    constexpr std::string_view domain = "invalid";
    if (name.size() < domain.size() || !SameText(name.substr(name.size() - domain.size()), domain))
        return false;
    return name.size() == domain.size() || name[name.size() - domain.size() - 1] == '.';
}

// The host entry of the thread's last gethostbyname, as the classic function keeps it.
struct THostEntryStore {
    std::string Name;
    std::vector<uint32_t> Addresses;
    std::vector<char*> AddressList;
    std::array<char*, 1> Aliases{nullptr};
    THostEnt Entry{};
};

THostEnt* GetHostByName(const char* name) {
    if (name == nullptr || IsReservedInvalid(name)) {
        Fail(11001);
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int code = ::getaddrinfo(name, nullptr, &hints, &found);
    if (code != 0) {
        Fail(socketlib::ErrorFromResolver(code, errno));
        return nullptr;
    }
    thread_local THostEntryStore store;
    store.Name = name;
    store.Addresses.clear();
    for (const addrinfo* item = found; item != nullptr; item = item->ai_next)
        store.Addresses.push_back(
            reinterpret_cast<const sockaddr_in*>(item->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    store.AddressList.clear();
    for (uint32_t& address : store.Addresses)
        store.AddressList.push_back(reinterpret_cast<char*>(&address));
    store.AddressList.push_back(nullptr);
    store.Entry =
        THostEnt{store.Name.data(), store.Aliases.data(), AfInet, 4, store.AddressList.data()};
    return &store.Entry;
}

int SetSockOpt(TSocket s, int level, int optname, const char* optval, int optlen) {
    if (optlen < 0)
        return Fail(10014);
    if (::setsockopt(s, level, optname, optval, static_cast<socklen_t>(optlen)) != 0)
        return FailErrno(errno);
    return 0;
}

// Called from worker threads too: it keeps no state but the thread's own last error.
int GetAddrInfo(const char* nodename, const char* servname, const addrinfo* hints, addrinfo** res) {
    const auto failed = [](uint16_t Code) {
        Fail(Code);
        return static_cast<int>(Code);
    };
    if (res == nullptr)
        return failed(10014);
    *res = nullptr;
    if (nodename != nullptr && IsReservedInvalid(nodename))
        return failed(11001);
    const int code = ::getaddrinfo(nodename, servname, hints, res);
    return code == 0 ? 0 : failed(socketlib::ErrorFromResolver(code, errno));
}

void FreeAddrInfo(addrinfo* ai) {
    if (ai != nullptr)
        ::freeaddrinfo(ai);
}

const char* InetNtop(int af, const void* src, char* dst, int size) {
    const int family = af == AfInet6 ? AF_INET6 : af == AfInet ? AF_INET : -1;
    if (family < 0 || src == nullptr || dst == nullptr || size <= 0) {
        Fail(family < 0 ? 10047 : 10014);
        return nullptr;
    }
    const char* text = ::inet_ntop(family, src, dst, static_cast<socklen_t>(size));
    if (text == nullptr)
        FailErrno(errno);
    return text;
}

int GetHostName(char* name, int namelen) {
    if (name == nullptr || namelen <= 0)
        return Fail(10014);
    if (::gethostname(name, static_cast<std::size_t>(namelen)) != 0)
        return FailErrno(errno);
    name[namelen - 1] = '\0';
    return 0;
}

int Startup(uint16_t wVersionRequired, TWSAData* lpWSAData) {
    constexpr uint16_t highest = 0x0202;
    if ((wVersionRequired & 0xFF) == 0)
        return 10092;
    if (lpWSAData != nullptr) {
        *lpWSAData = TWSAData{};
        lpWSAData->wVersion = std::min(wVersionRequired, highest);
        lpWSAData->wHighVersion = highest;
        std::strcpy(lpWSAData->szDescription, "POSIX sockets");
        std::strcpy(lpWSAData->szSystemStatus, "Running");
    }
    return 0;
}

int Cleanup() {
    return 0;
}

struct TExport {
    std::string_view Name;
    TFarProc Proc;
};

template <class F> TFarProc Export(F Function) {
    return reinterpret_cast<TFarProc>(Function);
}

const std::array<TExport, 18> Exports{{
    {"socket", Export<socketlib::TSocketProc>(&Socket)},
    {"connect", Export<socketlib::TConnectProc>(&Connect)},
    {"send", Export<socketlib::TSendProc>(&Send)},
    {"recv", Export<socketlib::TRecvProc>(&Recv)},
    {"closesocket", Export<socketlib::TCloseSocketProc>(&CloseSocket)},
    {"WSAAsyncSelect", Export<socketlib::TAsyncSelectProc>(&AsyncSelect)},
    {"WSAGetLastError", Export<socketlib::TGetLastErrorProc>(&GetLastError)},
    {"htons", Export<socketlib::THtonsProc>(&Htons)},
    {"inet_addr", Export<socketlib::TInetAddrProc>(&InetAddr)},
    {"inet_ntoa", Export<socketlib::TInetNtoaProc>(&InetNtoa)},
    {"gethostbyname", Export<socketlib::TGetHostByNameProc>(&GetHostByName)},
    {"gethostname", Export<socketlib::TGetHostNameProc>(&GetHostName)},
    {"setsockopt", Export<socketlib::TSetSockOptProc>(&SetSockOpt)},
    {"getaddrinfo", Export<TGetAddrInfoProc>(&GetAddrInfo)},
    {"freeaddrinfo", Export<TFreeAddrInfoProc>(&FreeAddrInfo)},
    {"inet_ntop", Export<socketlib::TInetNtopProc>(&InetNtop)},
    {"WSAStartup", Export<socketlib::TStartupProc>(&Startup)},
    {"WSACleanup", Export<socketlib::TCleanupProc>(&Cleanup)},
}};

constexpr int LibraryHandle = 1;

} // namespace

// ---- library access and error numbers

namespace socketlib {

int Load(std::string_view Name) {
    return Name == DefaultSocketLibrary ? LibraryHandle : 0;
}

void Free(int /*Handle*/) {}

TFarProc Find(int Handle, std::string_view Name) {
    if (Handle != LibraryHandle)
        return nullptr;
    const auto found = std::find_if(Exports.begin(), Exports.end(),
                                    [Name](const TExport& item) { return item.Name == Name; });
    return found == Exports.end() ? nullptr : found->Proc;
}

namespace {

struct TErrnoCode {
    int Errno;
    uint16_t Code;
};

// errno values and their socket error numbers; where several share a number, the first is the
// one that number stands for.
constexpr TErrnoCode ErrnoCodes[] = {
    {EINTR, 10004},           {EBADF, 10009},
    {EACCES, 10013},          {EPERM, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},
    {EMFILE, 10024},          {ENFILE, 10024},
    {EAGAIN, WsaEWouldBlock}, {EINPROGRESS, WsaEWouldBlock},
    {EALREADY, 10037},        {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},      {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},   {ENETDOWN, 10050},
    {ENETUNREACH, 10051},     {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {ECONNRESET, 10054},
    {EPIPE, 10054}, // a send to a peer that has reset the connection
    {ENOBUFS, 10055},         {ENOMEM, 10055},
    {EISCONN, 10056},         {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},       {ECONNREFUSED, 10061},
    {ELOOP, 10062},           {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065},
    {ENOTEMPTY, 10066},       {EUSERS, 10068},
    {EDQUOT, 10069},          {ESTALE, 10070},
    {EREMOTE, 10071},
};

} // namespace

uint16_t ErrorFromErrno(int Errno) {
    static_assert(EWOULDBLOCK == EAGAIN && EOPNOTSUPP == ENOTSUP);
    for (const TErrnoCode& item : ErrnoCodes) {
        if (item.Errno == Errno)
            return item.Code;
    }
    return static_cast<uint16_t>(Errno);
}

int ErrnoFromError(uint16_t Code) {
    for (const TErrnoCode& item : ErrnoCodes) {
        if (item.Code == Code)
            return item.Errno;
    }
    return Code < 10000 ? Code : 0;
}

uint16_t ErrorFromResolver(int Code, int Errno) {
    switch (Code) {
    case EAI_NONAME:
        return 11001;
    case EAI_AGAIN:
        return 11002;
    case EAI_FAIL:
        return 11003;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return 11004;
    case EAI_MEMORY:
        return 10055;
    case EAI_FAMILY:
        return 10047;
    case EAI_SOCKTYPE:
        return 10044;
    case EAI_SERVICE:
    case EAI_BADFLAGS:
        return 10022;
    case EAI_SYSTEM:
        return ErrorFromErrno(Errno);
    default:
        return 11003;
    }
}

} // namespace socketlib

} // namespace tarvo

#include "mail/net/socket_binding.h"

#include "mail/net/socket_library.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarvo {

TmsWinsock* MsWinsock = nullptr;

namespace {

struct TErrorText {
    uint16_t Code;
    const char* Text;
};

const std::array<TErrorText, 52> ErrorTexts{{
    {10000, "No Error"},
    {10004, "Interrupted function call"},
    {10009, "Bad file number"},
    {10013, "Permission denied."},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Resource temporarily not available"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Bad protocol option"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Cannot assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Network dropped connection or reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references, can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No Route to Host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc Quota Exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network subsystem is unavailable"},
    {10092, "WINSOCK DLL Version out of range"},
    {10093, "Successful WSAStartup() not yet performed"},
    {10094, "Graceful shutdown in progress"},
    {11001, "Host not found"},
    {11002, "Non-Authoritative Host not found"},
    {11003, "Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"},
    {11004, "Valid name, no data record of requested type"},
}};

} // namespace

std::string WinsockErrorMessage(uint16_t Code) {
    const auto found = std::find_if(ErrorTexts.begin(), ErrorTexts.end(),
                                    [Code](const TErrorText& item) { return item.Code == Code; });
    if (found != ErrorTexts.end())
        return found->Text;
    const int errnoValue = socketlib::ErrnoFromError(Code);
    return errnoValue != 0 ? std::strerror(errnoValue) : "Unknown network error";
}

namespace {

TmsErrorFacts SocketFacts(uint16_t Code) {
    TmsErrorFacts facts = MakeFacts(ekNetwork, WinsockErrorMessage(Code));
    facts.SystemError = socketlib::ErrnoFromError(Code);
    return facts;
}

} // namespace

EWinsockError::EWinsockError(std::string Message)
    : EWinsockError(MakeFacts(ekNetwork, std::move(Message)), 0) {}

EWinsockError::EWinsockError(uint16_t Code) : EWinsockError(SocketFacts(Code), Code) {}

EWinsockError::EWinsockError(TmsErrorFacts Facts, uint16_t Code)
    : Exception(ErrorText(Facts)), TmsErrorRecord(std::move(Facts)), FCode(Code) {}

// ---- life

TmsWinsock::TmsWinsock(uint16_t Version, std::string_view LibraryName)
    : FHandle(socketlib::Load(LibraryName)) {
    if (!IsLoaded())
        return;
    TWSAData data{};
    if (WSAStartup(Version, &data) != 0) {
        socketlib::Free(FHandle);
        FHandle = 0;
        throw EWinsockError("Invalid winsock version");
    }
}

TmsWinsock::~TmsWinsock() {
    if (!IsLoaded())
        return;
    WSACleanup();
    socketlib::Free(FHandle);
    FHandle = 0;
}

// ---- queries and helpers

TFarProc TmsWinsock::GetProc(std::string_view Name) const {
    if (!IsLoaded())
        throw EWinsockError("Winsock not loaded");
    const TFarProc proc = socketlib::Find(FHandle, Name);
    if (proc == nullptr)
        throw EWinsockError("Function " + std::string(Name) + " not found");
    return proc;
}

template <class F> F TmsWinsock::Proc(std::string_view Name) const {
    return reinterpret_cast<F>(GetProc(Name));
}

void TmsWinsock::RaiseWinsockError(uint16_t Code) const {
    throw EWinsockError(Code);
}

// ---- the bound functions

TSocket TmsWinsock::socket(int af, int type, int protocol) {
    return Proc<socketlib::TSocketProc>("socket")(af, type, protocol);
}

int TmsWinsock::connect(TSocket s, const TSockAddr* name, int namelen) {
    return Proc<socketlib::TConnectProc>("connect")(s, name, namelen);
}

int TmsWinsock::send(TSocket s, const char* buf, int len, int flags) {
    return Proc<socketlib::TSendProc>("send")(s, buf, len, flags);
}

int TmsWinsock::recv(TSocket s, char* buf, int len, int flags) {
    return Proc<socketlib::TRecvProc>("recv")(s, buf, len, flags);
}

int TmsWinsock::closesocket(TSocket s) {
    return Proc<socketlib::TCloseSocketProc>("closesocket")(s);
}

int TmsWinsock::WSAAsyncSelect(TSocket s, TSocketWindow* hWnd, uint32_t wMsg, int32_t lEvent) {
    return Proc<socketlib::TAsyncSelectProc>("WSAAsyncSelect")(s, hWnd, wMsg, lEvent);
}

int TmsWinsock::WSAGetLastError() {
    return Proc<socketlib::TGetLastErrorProc>("WSAGetLastError")();
}

uint16_t(TmsWinsock::htons)(uint16_t hostshort) {
    return Proc<socketlib::THtonsProc>("htons")(hostshort);
}

uint32_t TmsWinsock::inet_addr(const char* cp) {
    return Proc<socketlib::TInetAddrProc>("inet_addr")(cp);
}

char* TmsWinsock::inet_ntoa(TInAddr in) {
    return Proc<socketlib::TInetNtoaProc>("inet_ntoa")(in);
}

THostEnt* TmsWinsock::gethostbyname(const char* name) {
    return Proc<socketlib::TGetHostByNameProc>("gethostbyname")(name);
}

int TmsWinsock::gethostname(char* name, int namelen) {
    return Proc<socketlib::TGetHostNameProc>("gethostname")(name, namelen);
}

int TmsWinsock::setsockopt(TSocket s, int level, int optname, const char* optval, int optlen) {
    return Proc<socketlib::TSetSockOptProc>("setsockopt")(s, level, optname, optval, optlen);
}

int TmsWinsock::getaddrinfo(const char* nodename, const char* servname, const TAddrInfo* hints,
                            TAddrInfo** res) {
    return Proc<TGetAddrInfoProc>("getaddrinfo")(nodename, servname, hints, res);
}

void TmsWinsock::freeaddrinfo(TAddrInfo* ai) {
    Proc<TFreeAddrInfoProc>("freeaddrinfo")(ai);
}

const char* TmsWinsock::inet_ntop(int af, const void* src, char* dst, int size) {
    return Proc<socketlib::TInetNtopProc>("inet_ntop")(af, src, dst, size);
}

int TmsWinsock::WSAStartup(uint16_t wVersionRequired, TWSAData* lpWSAData) {
    return Proc<socketlib::TStartupProc>("WSAStartup")(wVersionRequired, lpWSAData);
}

int TmsWinsock::WSACleanup() {
    return Proc<socketlib::TCleanupProc>("WSACleanup")();
}

// ---- the process's binding

TmsWinsock& Winsock() {
    if (MsWinsock == nullptr)
        throw EWinsockError("Winsock not loaded");
    return *MsWinsock;
}

TmsWinsockScope::TmsWinsockScope(uint16_t Version)
    : TmsWinsockScope(std::make_unique<TmsWinsock>(Version)) {}

TmsWinsockScope::TmsWinsockScope(std::unique_ptr<TmsWinsock> Binding)
    : FBinding(std::move(Binding)), FPrevious(MsWinsock) {
    MsWinsock = FBinding.get();
}

TmsWinsockScope::~TmsWinsockScope() {
    MsWinsock = FPrevious;
}

} // namespace tarvo

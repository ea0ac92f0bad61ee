#include "mail/net/socket_binding.h"
#include "mail/net/socket_library.h"

#include <array>
#include <cerrno>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace tarvo;

namespace {

template <class F> std::string WinsockErrorOf(F&& call) {
    try {
        call();
    } catch (const EWinsockError& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

} // namespace

// The numbers are the interface's, not the user's: no text shows one.
TEST(WinsockErrors, NoMessageShowsItsNumber) {
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const std::string message = WinsockErrorMessage(static_cast<uint16_t>(code));
        EXPECT_FALSE(message.empty()) << code;
        EXPECT_EQ(message.find('['), std::string::npos) << message;
        if (code >= 10000) {
            EXPECT_EQ(message.find(std::to_string(code)), std::string::npos) << message;
        }
    }
}

// The error keeps the number for the interface's callers, and the errno it stands for.
TEST(WinsockErrors, RaiseGivesTheTextTheNumberAndTheErrno) {
    const struct {
        uint16_t Code;
        const char* Text;
        int Errno;
        const char* Name;
    } cases[] = {
        {10061, "Connection refused", ECONNREFUSED, "ECONNREFUSED"},
        {10000, "No Error", 0, ""},
        {10013, "Permission denied.", EACCES, "EACCES"},
        {10035, "Resource temporarily not available", EAGAIN, "EAGAIN"},
        {10054, "Connection reset by peer", ECONNRESET, "ECONNRESET"},
        {10060, "Connection timed out", ETIMEDOUT, "ETIMEDOUT"},
        {10092, "WINSOCK DLL Version out of range", 0, ""},
        {11001, "Host not found", 0, ""},
        {11003, "Non-Recoverable errors: FORMERR, REFUSED, NOTIMP", 0, ""},
        {11004, "Valid name, no data record of requested type", 0, ""},
        {EIO, "Input/output error", EIO, "EIO"}, // an errno the table has no number for
        {0, "Unknown network error", 0, ""},
        {10001, "Unknown network error", 0, ""},
        {65535, "Unknown network error", 0, ""},
    };
    TmsWinsock winsock(257);
    for (const auto& c : cases) {
        try {
            winsock.RaiseWinsockError(c.Code);
            ADD_FAILURE() << "nothing raised for " << c.Code;
        } catch (const EWinsockError& error) {
            EXPECT_EQ(error.Message(), c.Text) << c.Code;
            EXPECT_EQ(error.Code(), c.Code);
            EXPECT_EQ(error.Facts().Kind, ekNetwork);
            EXPECT_EQ(error.Facts().SystemError, c.Errno) << c.Code;
            EXPECT_EQ(SystemErrorName(error.Facts().SystemError), c.Name) << c.Code;
        }
    }
}

TEST(WinsockErrors, SystemCodesMapOntoSocketNumbers) {
    const std::pair<int, uint16_t> errnos[] = {
        {EWOULDBLOCK, 10035},  {EAGAIN, 10035},     {EINPROGRESS, 10035}, {ECONNREFUSED, 10061},
        {ECONNRESET, 10054},   {EPIPE, 10054},      {ETIMEDOUT, 10060},   {EHOSTUNREACH, 10065},
        {ENETUNREACH, 10051},  {EADDRINUSE, 10048}, {EBADF, 10009},       {ENOTSOCK, 10038},
        {EINVAL, 10022},       {EMFILE, 10024},     {ENOTCONN, 10057},    {EALREADY, 10037},
        {ECONNABORTED, 10053}, {ENOENT, ENOENT},
    };
    for (const auto& [errnoValue, code] : errnos)
        EXPECT_EQ(socketlib::ErrorFromErrno(errnoValue), code) << errnoValue;

    const std::pair<int, uint16_t> resolver[] = {
        {EAI_NONAME, 11001}, {EAI_AGAIN, 11002},  {EAI_FAIL, 11003},
        {EAI_NODATA, 11004}, {EAI_MEMORY, 10055}, {EAI_FAMILY, 10047},
    };
    for (const auto& [eai, code] : resolver)
        EXPECT_EQ(socketlib::ErrorFromResolver(eai, 0), code) << eai;
    EXPECT_EQ(socketlib::ErrorFromResolver(EAI_SYSTEM, ECONNREFUSED), 10061);

    // Back again: a number shared by several errno values stands for the first.
    const std::pair<uint16_t, int> back[] = {
        {10061, ECONNREFUSED}, {10054, ECONNRESET}, {10035, EAGAIN},
        {10013, EACCES},       {11001, 0},          {ENOENT, ENOENT}};
    for (const auto& [code, errnoValue] : back)
        EXPECT_EQ(socketlib::ErrnoFromError(code), errnoValue) << code;
}

TEST(WinsockErrors, EveryMappedSystemCodeHasAMessage) {
    for (int errnoValue = 1; errnoValue < 200; ++errnoValue) {
        const uint16_t code = socketlib::ErrorFromErrno(errnoValue);
        if (code != errnoValue) {
            EXPECT_NE(WinsockErrorMessage(code), "Unknown network error")
                << errnoValue << " -> " << code;
        }
    }
}

TEST(WinsockBinding, StartsWithVersionOneOrTwoOnly) {
    EXPECT_TRUE(TmsWinsock(257).IsLoaded());
    EXPECT_TRUE(TmsWinsock(0x0202).IsLoaded());
    EXPECT_EQ(WinsockErrorOf([] { TmsWinsock winsock(0x0100); }), "Invalid winsock version");
}

TEST(WinsockBinding, FindsEachFunctionByName) {
    TmsWinsock winsock(257);
    for (const char* name :
         {"socket", "connect", "send", "recv", "closesocket", "WSAAsyncSelect", "WSAGetLastError",
          "htons", "inet_addr", "inet_ntoa", "gethostbyname", "gethostname", "setsockopt",
          "getaddrinfo", "freeaddrinfo", "inet_ntop", "WSAStartup", "WSACleanup"})
        EXPECT_NE(winsock.GetProc(name), nullptr) << name;
    EXPECT_EQ(WinsockErrorOf([&] { winsock.GetProc("WSAConnect"); }),
              "Function WSAConnect not found");
    EXPECT_EQ(WinsockErrorOf([&] { winsock.GetProc("Socket"); }), "Function Socket not found");
}

TEST(WinsockBinding, WithoutItsLibraryEveryCallSaysSo) {
    TmsWinsock winsock(257, "no-such-library");
    EXPECT_FALSE(winsock.IsLoaded());
    EXPECT_EQ(WinsockErrorOf([&] { winsock.GetProc("socket"); }), "Winsock not loaded");
    EXPECT_EQ(WinsockErrorOf([&] { winsock.socket(AfInet, SockStream, 0); }), "Winsock not loaded");
    EXPECT_EQ(WinsockErrorOf([&] { winsock.GetLocalHostName(); }), "Winsock not loaded");
    EXPECT_EQ(WinsockErrorOf([&] { winsock.ResolveHost("127.0.0.1"); }), "Winsock not loaded");
}

TEST(WinsockBinding, ScopeSetsAndRestoresTheProcessBinding) {
    EXPECT_EQ(MsWinsock, nullptr);
    EXPECT_EQ(WinsockErrorOf([] { Winsock(); }), "Winsock not loaded");
    {
        TmsWinsockScope outer;
        TmsWinsock* const first = MsWinsock;
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->IsLoaded());
        {
            TmsWinsockScope inner(std::make_unique<TmsWinsock>(257, "no-such-library"));
            EXPECT_FALSE(Winsock().IsLoaded());
        }
        EXPECT_EQ(MsWinsock, first);
    }
    EXPECT_EQ(MsWinsock, nullptr);
}

TEST(WinsockHelpers, ResolveHostKeepsADottedAddressAsItIs) {
    TmsWinsock winsock(257);
    // "1" is a valid dotted form (0.0.0.1): returned as written, not looked up and reformatted.
    for (const char* dotted : {"127.0.0.1", "192.0.2.7", "1", "0x7f.1"})
        EXPECT_EQ(winsock.ResolveHost(dotted), dotted);
}

TEST(WinsockHelpers, ResolveHostLooksUpNames) {
    TmsWinsock winsock(257);
    EXPECT_EQ(winsock.ResolveHost("localhost"), "127.0.0.1");
    for (const std::string& name :
         {std::string("nosuchhost.invalid"), std::string("mail.example.INVALID."),
          std::string("invalid"), std::string("localhost\0.example", 18)})
        EXPECT_EQ(WinsockErrorOf([&] { winsock.ResolveHost(name); }), "Host not found") << name;
}

TEST(WinsockHelpers, InetAddrRefusesTheAllOnesAddress) {
    TmsWinsock winsock(257);
    EXPECT_EQ(winsock.InetAddr("127.0.0.1"), htonl(0x7F000001));
    EXPECT_EQ(winsock.InetAddr("10.1.2.3"), htonl(0x0A010203));
    for (const char* bad : {"255.255.255.255", "mail.example.com", "1.2.3.4.5", ""})
        EXPECT_EQ(WinsockErrorOf([&] { winsock.InetAddr(bad); }), "Invalid argument") << bad;
}

TEST(WinsockHelpers, LocalHostNameIsTheSystemOne) {
    TmsWinsock winsock(257);
    std::array<char, 256> expected{};
    ASSERT_EQ(::gethostname(expected.data(), expected.size()), 0);
    EXPECT_EQ(winsock.GetLocalHostName(), expected.data());
}

TEST(WinsockHelpers, NotificationParameterSplitsIntoEventAndError) {
    const intptr_t connectRefused = (10061 << 16) | FdConnect;
    EXPECT_EQ(TmsWinsock::SelectEvent(connectRefused), FdConnect);
    EXPECT_EQ(TmsWinsock::SelectError(connectRefused), 10061);
    EXPECT_EQ(TmsWinsock::SelectEvent(FdClose), FdClose);
    EXPECT_EQ(TmsWinsock::SelectError(FdClose), 0);
}

TEST(WinsockHelpers, BoundFunctionsCallThroughToTheLibrary) {
    TmsWinsock winsock(257);
    EXPECT_EQ((winsock.htons)(25), htons(25));
    EXPECT_STREQ(winsock.inet_ntoa(TInAddr{htonl(0xC0000207)}), "192.0.2.7");
    const TSocket s = winsock.socket(AfInet, SockStream, 0);
    ASSERT_NE(s, InvalidSocket);
    EXPECT_EQ(winsock.closesocket(s), 0);
    EXPECT_EQ(winsock.closesocket(InvalidSocket), SocketError);
    EXPECT_EQ(winsock.WSAGetLastError(), 10009);
}

// The resolver of both families answers with socket error numbers, and connect takes either
// family's address.
TEST(WinsockHelpers, ResolverAndAddressesOfBothFamilies) {
    TmsWinsock winsock(257);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    EXPECT_EQ(winsock.getaddrinfo("nosuchhost.invalid", "25", &hints, &found), 11001);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(winsock.getaddrinfo("mail.example", "25", &hints, &found), 11001);
    ASSERT_EQ(winsock.getaddrinfo("2001:db8::7", "25", &hints, &found), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ai_family, AfInet6);
    char text[64] = {};
    EXPECT_STREQ(winsock.inet_ntop(AfInet6,
                                   &reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr,
                                   text, sizeof text),
                 "2001:db8::7");
    winsock.freeaddrinfo(found);
    EXPECT_EQ(winsock.inet_ntop(99, text, text, sizeof text), nullptr);
    EXPECT_EQ(winsock.WSAGetLastError(), 10047);

    const TSocket s = winsock.socket(AfInet, SockStream, 0);
    TSockAddr unknown{};
    unknown.sa_family = 99;
    EXPECT_EQ(winsock.connect(s, &unknown, sizeof unknown), SocketError);
    EXPECT_EQ(winsock.WSAGetLastError(), 10047);
    TSockAddrIn6 shortened{};
    shortened.sin6_family = AfInet6;
    EXPECT_EQ(winsock.connect(s, reinterpret_cast<const TSockAddr*>(&shortened), 16), SocketError);
    EXPECT_EQ(winsock.WSAGetLastError(), 10014);
    const int on = 1;
    EXPECT_EQ(winsock.setsockopt(s, IpProtoTcp, TcpNoDelay, reinterpret_cast<const char*>(&on),
                                 sizeof on),
              0);
    EXPECT_EQ(winsock.closesocket(s), 0);
}

namespace {

// A socket connected over loopback to a listener of the same family, or -1 when the family
// has no loopback here. Both ends close with the pair.
struct TLoopbackPair {
    explicit TLoopbackPair(int Family) {
        sockaddr_storage address{};
        socklen_t size = 0;
        if (Family == AF_INET) {
            auto& v4 = reinterpret_cast<sockaddr_in&>(address);
            v4.sin_family = AF_INET;
            v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            size = sizeof v4;
        } else {
            auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
            v6.sin6_family = AF_INET6;
            v6.sin6_addr = in6addr_loopback;
            size = sizeof v6;
        }
        auto* any = reinterpret_cast<sockaddr*>(&address);
        Listener = ::socket(Family, SOCK_STREAM, 0);
        if (Listener < 0 || ::bind(Listener, any, size) != 0 || ::listen(Listener, 1) != 0 ||
            ::getsockname(Listener, any, &size) != 0)
            return;
        const int client = ::socket(Family, SOCK_STREAM, 0);
        if (client >= 0 && ::connect(client, any, size) == 0)
            Client = client;
        else if (client >= 0)
            ::close(client);
    }
    ~TLoopbackPair() {
        for (const int fd : {Client, Listener})
            if (fd >= 0)
                ::close(fd);
    }
    int Listener = -1;
    int Client = -1;
};

} // namespace

TEST(LocalAddressLiteral, NamesTheConnectionsOwnAddress) {
    const TLoopbackPair v4(AF_INET);
    ASSERT_GE(v4.Client, 0);
    EXPECT_EQ(LocalAddressLiteral(v4.Client), "[127.0.0.1]");
    const TLoopbackPair v6(AF_INET6);
    if (v6.Client >= 0) {
        EXPECT_EQ(LocalAddressLiteral(v6.Client), "[IPv6:::1]");
    }
    EXPECT_EQ(LocalAddressLiteral(InvalidSocket), "[127.0.0.1]");
}

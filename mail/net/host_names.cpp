// Names of this host for the SMTP greeting and the default sender: the resolver's own view,
// beyond what the socket binding's table offers.
#include "mail/net/socket_binding.h"

#include <arpa/inet.h>
#include <array>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo {

std::string FullyQualifiedHostName() {
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0)
        return {};
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    std::string name = host.data();
    if (::getaddrinfo(host.data(), nullptr, &hints, &found) == 0) {
        if (found != nullptr && found->ai_canonname != nullptr)
            name = found->ai_canonname;
        ::freeaddrinfo(found);
    }
    return name.find('.') == std::string::npos ? std::string() : name;
}

std::string LocalAddressLiteral(TSocket Socket) {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (Socket != InvalidSocket &&
        ::getsockname(Socket, reinterpret_cast<sockaddr*>(&local), &size) == 0) {
        if (local.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(local);
            // An IPv4 peer reached over an IPv6 socket: the plain IPv4 form.
            if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr) &&
                ::inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text.data(), text.size()))
                return "[" + std::string(text.data()) + "]";
            if (::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size()))
                return "[IPv6:" + std::string(text.data()) + "]";
        } else if (local.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(local);
            if (::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size()))
                return "[" + std::string(text.data()) + "]";
        }
    }
    return "[127.0.0.1]";
}

} // namespace tarvo

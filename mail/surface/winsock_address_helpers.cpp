// The binding's address helpers (the local host name, a name's first IPv4 address, a dotted
// address as a number): published for the kit's callers; the components themselves look names
// up with getaddrinfo (mail/net/socket_connect.cpp).
#include "mail/net/socket_binding.h"

#include <array>
#include <cstring>

namespace tarvo {

namespace {

constexpr uint32_t AddressNone = 0xFFFFFFFF;
constexpr uint16_t HostNotFound = 11001;
constexpr uint16_t InvalidArgument = 10022;

// A text with a zero byte inside would be cut there and name something else.
bool HasZeroByte(const std::string& Text) {
    return Text.find('\0') != std::string::npos;
}

} // namespace

std::string TmsWinsock::GetLocalHostName() {
    std::array<char, 128> buffer{};
    if (gethostname(buffer.data(), static_cast<int>(buffer.size())) != 0)
        RaiseWinsockError(static_cast<uint16_t>(WSAGetLastError()));
    return buffer.data();
}

// The name is used whole: a cut at a fixed buffer would resolve some other host.
std::string TmsWinsock::ResolveHost(const std::string& Name) {
    if (HasZeroByte(Name))
        RaiseWinsockError(HostNotFound);
    if (inet_addr(Name.c_str()) != AddressNone)
        return Name;
    const THostEnt* host = gethostbyname(Name.c_str());
    if (host == nullptr)
        RaiseWinsockError(static_cast<uint16_t>(WSAGetLastError()));
    TInAddr first{};
    std::memcpy(&first.S_addr, host->h_addr_list[0], sizeof first.S_addr);
    return inet_ntoa(first);
}

uint32_t TmsWinsock::InetAddr(const std::string& Dotted) {
    if (HasZeroByte(Dotted))
        RaiseWinsockError(InvalidArgument);
    const uint32_t address = inet_addr(Dotted.c_str());
    if (address == AddressNone)
        RaiseWinsockError(static_cast<uint16_t>(WSAGetLastError()));
    return address;
}

} // namespace tarvo

// The submission server proposed for a mail address: the large providers' settings from a
// built-in table, then the domain's DNS SRV record "_submission._tcp" (RFC 6186), then
// "smtp." and the domain.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

struct TServerProposal {
    std::string Host;
    uint16_t Port = 587;
    std::string Security = "starttls"; // as the settings file stores it
    QString Source;                    // where the proposal came from, for the user
    std::string OAuthProvider;         // "google", "microsoft": signs in with OAuth2
    bool operator==(const TServerProposal&) const = default;
};

// The domain of an address, after its last "@", in lower case; empty when there is none.
std::string AddressDomain(std::string_view Address);

// The table's entry for a domain.
std::optional<TServerProposal> KnownProvider(std::string_view Domain);
// "smtp." and the domain, on port 587 with STARTTLS.
TServerProposal GuessedServer(std::string_view Domain);

// One SRV answer: the target host and its port.
struct TSrvRecord {
    std::string Target;
    uint16_t Port = 0;
};
// The proposal of an SRV answer: port 465 speaks TLS at once, any other STARTTLS.
TServerProposal FromSrvRecord(const TSrvRecord& Record);

// Looks up the SRV record Name and calls Done once, on the interface thread: with the record
// to use (the lowest priority, of those the highest weight), or nothing when there is none or
// it says the service is not offered (target "."). Nothing more is called once Context is gone.
using TSrvLookup = std::function<void(QObject* Context, const QString& Name,
                                      std::function<void(std::optional<TSrvRecord>)> Done)>;
// The resolver's answer, through the system's DNS (QtNetwork, in a module loaded at the first
// lookup; without the module, no record).
void DnsSrvLookup(QObject* Context, const QString& Name,
                  std::function<void(std::optional<TSrvRecord>)> Done);
// The module's entry: DnsSrvLookup itself.
using TStartSrvLookup = void (*)(QObject* Context, const QString& Name,
                                 std::function<void(std::optional<TSrvRecord>)> Done);
inline constexpr const char* SrvModuleName = "libtarvo-dns.so";
inline constexpr const char* SrvLookupEntry = "TarvoStartSrvLookup";

} // namespace tarvo

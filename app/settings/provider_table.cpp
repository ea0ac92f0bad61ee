/*
 * Builds submission server proposals from a mail domain. AddressDomain cuts the domain out of the
 * address and normalises it for KnownProvider, which searches a fixed table, and for
 * GuessedServer, which needs no lookup at all. DnsSrvLookup passes a query on to a module loaded
 * at run time, and FromSrvRecord turns the answer into the same proposal type. The caller chooses
 * the order in which these sources are tried.
 */
#include "app/settings/provider_table.h"

#include "platform/exceptions.h"
#include "platform/modules.h"
#include "platform/strutils.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace tarvo {

namespace {

// The views point at string literals, so the table can be constexpr and needs no set-up at start.
// A row that leaves out the last field has an empty OAuth.
struct TProvider {
    std::string_view Domain;
    std::string_view Host;
    uint16_t Port;
    std::string_view Security;
    std::string_view OAuth = {}; // the OAuth2 provider it signs in with (app/oauth)
};

// The large providers' published submission settings.
constexpr TProvider Providers[] = {
    {"163.com", "smtp.163.com", 465, "tls"},
    {"aol.com", "smtp.aol.com", 465, "tls"},
    {"fastmail.com", "smtp.fastmail.com", 465, "tls"},
    {"fastmail.fm", "smtp.fastmail.com", 465, "tls"},
    {"free.fr", "smtp.free.fr", 465, "tls"},
    {"gmail.com", "smtp.gmail.com", 587, "starttls", "google"},
    {"gmx.at", "mail.gmx.net", 587, "starttls"},
    {"gmx.ch", "mail.gmx.net", 587, "starttls"},
    {"gmx.com", "mail.gmx.com", 587, "starttls"},
    {"gmx.de", "mail.gmx.net", 587, "starttls"},
    {"gmx.net", "mail.gmx.net", 587, "starttls"},
    {"googlemail.com", "smtp.gmail.com", 587, "starttls", "google"},
    {"hotmail.com", "smtp-mail.outlook.com", 587, "starttls", "microsoft"},
    {"icloud.com", "smtp.mail.me.com", 587, "starttls"},
    {"laposte.net", "smtp.laposte.net", 465, "tls"},
    {"libero.it", "smtp.libero.it", 465, "tls"},
    {"live.com", "smtp-mail.outlook.com", 587, "starttls", "microsoft"},
    {"mac.com", "smtp.mail.me.com", 587, "starttls"},
    {"mail.ru", "smtp.mail.ru", 465, "tls"},
    {"mailbox.org", "smtp.mailbox.org", 465, "tls"},
    {"me.com", "smtp.mail.me.com", 587, "starttls"},
    {"msn.com", "smtp-mail.outlook.com", 587, "starttls", "microsoft"},
    {"orange.fr", "smtp.orange.fr", 465, "tls"},
    {"outlook.com", "smtp-mail.outlook.com", 587, "starttls", "microsoft"},
    {"posteo.de", "posteo.de", 587, "starttls"},
    {"posteo.net", "posteo.de", 587, "starttls"},
    {"qq.com", "smtp.qq.com", 465, "tls"},
    {"seznam.cz", "smtp.seznam.cz", 465, "tls"},
    {"t-online.de", "securesmtp.t-online.de", 465, "tls"},
    {"web.de", "smtp.web.de", 587, "starttls"},
    {"yahoo.com", "smtp.mail.yahoo.com", 465, "tls"},
    {"yandex.com", "smtp.yandex.com", 465, "tls"},
    {"yandex.ru", "smtp.yandex.ru", 465, "tls"},
    {"ymail.com", "smtp.mail.yahoo.com", 465, "tls"},
    {"zoho.com", "smtp.zoho.com", 465, "tls"},
};

} // namespace

// The last "@" counts, since a quoted local part may hold one too: "a@b"@Mail.Example gives
// mail.example. An address ending in "@" gives an empty string, just like one without any.
std::string AddressDomain(std::string_view Address) {
    const std::size_t at = Address.rfind('@');
    if (at == std::string_view::npos)
        return {};
    return LowerCase(Trim(Address.substr(at + 1)));
}

// The match is exact, so Domain must already be trimmed and in lower case, as AddressDomain
// returns it. A subdomain such as eu.gmx.net doesn't find gmx.net.
std::optional<TServerProposal> KnownProvider(std::string_view Domain) {
    const auto* found = std::find_if(std::begin(Providers), std::end(Providers),
                                     [Domain](const TProvider& p) { return p.Domain == Domain; });
    if (found == std::end(Providers))
        return std::nullopt;
    return TServerProposal{std::string(found->Host), found->Port, std::string(found->Security),
                           QCoreApplication::translate("TServerProposal", "the settings of %1")
                               .arg(QString::fromStdString(std::string(Domain))),
                           std::string(found->OAuth)};
}

TServerProposal GuessedServer(std::string_view Domain) {
    return {"smtp." + std::string(Domain),
            587,
            "starttls",
            QCoreApplication::translate("TServerProposal", "a guess"),
            {}};
}

TServerProposal FromSrvRecord(const TSrvRecord& Record) {
    // An SRV record carries no security mode, so the port has to decide: 465 gives "tls", while
    // 587 or 25 gives "starttls".
    return {Record.Target,
            Record.Port,
            Record.Port == 465 ? "tls" : "starttls",
            QCoreApplication::translate("TServerProposal", "the domain's DNS record"),
            {}};
}

void DnsSrvLookup(QObject* Context, const QString& Name,
                  std::function<void(std::optional<TSrvRecord>)> Done) {
    TStartSrvLookup start = nullptr;
    try {
        // The symbol is found by name alone and nothing checks its type, so TStartSrvLookup and
        // the module's function must be changed together.
        start = reinterpret_cast<TStartSrvLookup>(ModuleSymbol(SrvModuleName, SrvLookupEntry));
    } catch (const Exception&) {
        // Without the resolver's module the proposal goes on as for a domain without a record.
        Done(std::nullopt);
        // start is still null here, and Done has already been called, before this function returns
        // to its caller.
        return;
    }
    start(Context, Name, std::move(Done));
}

} // namespace tarvo

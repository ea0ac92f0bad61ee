// The SRV lookup of the first start's server proposal over QtNetwork's resolver: a module of its
// own (libtarvo-dns.so), loaded at the first lookup, so the window starts without QtNetwork.
#include "app/settings/provider_table.h"

#include <QDnsLookup>
#include <algorithm>

extern "C" __attribute__((visibility("default"))) void
TarvoStartSrvLookup(QObject* Context, const QString& Name,
                    std::function<void(std::optional<tarvo::TSrvRecord>)> Done) {
    using tarvo::TSrvRecord;
    auto* lookup = new QDnsLookup(QDnsLookup::SRV, Name, Context);
    QObject::connect(lookup, &QDnsLookup::finished, Context, [lookup, Done = std::move(Done)] {
        std::optional<TSrvRecord> chosen;
        auto records = lookup->serviceRecords();
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a.priority() != b.priority() ? a.priority() < b.priority()
                                                : a.weight() > b.weight();
        });
        if (lookup->error() == QDnsLookup::NoError && !records.isEmpty()) {
            QString target = records.front().target();
            if (target.endsWith(QLatin1Char('.')))
                target.chop(1);
            if (!target.isEmpty())
                chosen = TSrvRecord{target.toStdString(), records.front().port()};
        }
        lookup->deleteLater();
        Done(chosen);
    });
    lookup->lookup();
}

// The network's reachability over QtNetwork's network information: a module of its own
// (libtarvo-netwatch.so), loaded once a message waits in the outbox, so the window starts
// without QtNetwork.
#include <QNetworkInformation>
#include <functional>

// Calls Changed with whether the network is up at each change, for as long as Context lives;
// false where the system has no backend for it.
extern "C" __attribute__((visibility("default"))) bool
TarvoWatchNetwork(QObject* Context, std::function<void(bool Online)> Changed) {
    using R = QNetworkInformation::Reachability;
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* network = QNetworkInformation::instance();
    QObject::connect(network, &QNetworkInformation::reachabilityChanged, Context,
                     [Changed](R Reachability) {
                         Changed(Reachability != R::Disconnected && Reachability != R::Unknown);
                     });
    // Off the network now: its return is the change that counts.
    if (network->reachability() == R::Disconnected)
        Changed(false);
    return true;
}

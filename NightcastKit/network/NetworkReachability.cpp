#include "NightcastKit/network/NetworkReachability.h"

#include <QCoreApplication>

namespace NightcastKit {

NetworkReachability& NetworkReachability::instance()
{
    // Parented to the application, so it goes with it (and with the backend's own objects).
    static NetworkReachability* reachability = new NetworkReachability();
    return *reachability;
}

NetworkReachability::NetworkReachability()
    : QObject(QCoreApplication::instance())
{
    m_hasBackend = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!m_hasBackend)
        return;
    QNetworkInformation* information = QNetworkInformation::instance();
    m_reachability = information->reachability();
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            &NetworkReachability::setReachability);
}

void NetworkReachability::setReachability(QNetworkInformation::Reachability reachability)
{
    using R = QNetworkInformation::Reachability;
    const R before = m_reachability;
    if (before == reachability)
        return;
    m_reachability = reachability;
    // Unknown to online is the backend finding its feet, not the network coming back.
    if (reachability == R::Online && before != R::Unknown)
        emit reachableAgain();
}

} // namespace NightcastKit

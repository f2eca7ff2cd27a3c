#pragma once

#include <QNetworkInformation>
#include <QObject>

namespace NightcastKit {

// Tells the load loops when the network came back, through the desktop's own report (Qt's network
// information backend: NetworkManager, or GLib's network monitor). Without a backend nothing is ever
// reported and retries follow their back-off alone. GUI thread only.
class NetworkReachability : public QObject
{
    Q_OBJECT

public:
    // Loads the backend on first use.
    static NetworkReachability& instance();

    bool hasBackend() const { return m_hasBackend; }
    QNetworkInformation::Reachability reachability() const { return m_reachability; }

    // What the backend reports; public so that tests can play a reachability flap.
    void setReachability(QNetworkInformation::Reachability reachability);

signals:
    // The network is reachable again after it was known not to be. A first report at start is no
    // return.
    void reachableAgain();

private:
    NetworkReachability();

    bool m_hasBackend = false;
    QNetworkInformation::Reachability m_reachability = QNetworkInformation::Reachability::Unknown;
};

} // namespace NightcastKit

#pragma once

#include <QSslConfiguration>

class QNetworkAccessManager;
class QNetworkRequest;

namespace NightcastKit::Network {

// The calling thread's network access manager, created on first use and shared by every transfer made on
// that thread. On the application's thread it lives as long as the application object; on any other
// thread until that thread ends. It has no cache.
QNetworkAccessManager* sharedAccessManager();

// The TLS settings for a request: Qt's defaults, plus, when NIGHTCAST_EXTRA_CA names a PEM file holding
// exactly one certificate, that certificate as an additional trusted root. Peer verification always stays
// on; an unreadable file adds nothing (and is reported once on the debug output).
QSslConfiguration sslConfiguration();

// Applies sslConfiguration() to the request.
void applyTrust(QNetworkRequest& request);

} // namespace NightcastKit::Network

#pragma once

#include <QSslConfiguration>

class QNetworkAccessManager;
class QNetworkRequest;

namespace NightcastKit::Network {

// The calling thread's network access manager, created on first use and shared by every transfer made on
// that thread. On the application's thread it lives as long as the application object; on any other
// thread until that thread ends. It has no cache.
QNetworkAccessManager* sharedAccessManager();

// The one extra certificate to trust: NIGHTCAST_EXTRA_CA when set, else the file chosen in Settings;
// empty for none.
QString extraCertificatePath();

// True when the file at `path` can be read and holds exactly one PEM certificate, the only kind of
// extra certificate that is trusted.
bool holdsOneCertificate(const QString& path);

// The TLS settings for a request: Qt's defaults, plus, when extraCertificatePath() names a PEM file holding
// exactly one certificate, that certificate as an additional trusted root. Peer verification always stays
// on; an unreadable file adds nothing (and is reported once on the debug output).
QSslConfiguration sslConfiguration();

// Applies sslConfiguration() to the request.
void applyTrust(QNetworkRequest& request);

} // namespace NightcastKit::Network

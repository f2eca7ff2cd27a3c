#pragma once

#include <QCoroTask>
#include <QSslConfiguration>
#include <functional>

class QNetworkRequest;

namespace NightcastSupport::Trust {

// Every transfer's TLS settings: Qt's defaults, which look the system's roots up one by one as handshakes
// need them, plus, when NIGHTCAST_EXTRA_CA (or, with it unset, the file chosen through
// setChosenCertificate) names a PEM file holding exactly one certificate, that certificate as an
// additional trusted root. The system's roots stay looked up on demand beside it: none is read or decoded
// up front. Peer verification always stays on. A file that cannot be read or holds anything else adds
// nothing and is reported once on the debug output.

// Builds the settings once on a worker thread, so that loading the TLS library and reading the extra
// certificate happen while the program builds its windows; does nothing when already started. Call it
// once the application object exists (the TLS library needs it to load).
void preload();

// The settings described above. While preload()'s worker is still building them, waits for it on the
// calling thread; the first transfer should use configurationWhenReady() instead.
QSslConfiguration configuration();

// As configuration(), but while preload()'s worker is still building the settings the calling coroutine
// is suspended and its thread's event loop keeps running. Completes at once when nothing is pending.
QCoro::Task<QSslConfiguration> configurationWhenReady();

// Sets configuration() on the request.
void applyTrust(QNetworkRequest& request);

// Where the extra certificate comes from when NIGHTCAST_EXTRA_CA is unset: a program that keeps that
// choice in its own settings names it here once, before its first transfer. Asked at every transfer, on
// any thread, so a new choice takes effect without a restart; an empty answer trusts the system alone.
void setChosenCertificate(std::function<QString()> chosen);

// True when `path` can be read and holds exactly one PEM certificate, the only kind that is trusted.
bool holdsOneCertificate(const QString& path);

} // namespace NightcastSupport::Trust

#pragma once

#include <QCoroTask>
#include <QSslConfiguration>
#include <functional>

class QNetworkRequest;

namespace NightcastSupport::Trust {

// Every transfer's TLS settings: Qt's defaults, which look the system's roots up one by one as handshakes
// need them, plus, when NIGHTCAST_EXTRA_CA (or, with it unset, the file chosen through
// setChosenCertificate) names a PEM file holding exactly one certificate, that
// certificate as an additional trusted root. Peer verification always stays on. A file that cannot be
// read or holds anything else adds nothing and is reported once on the debug output.
//
// Qt stops looking roots up on demand as soon as a configuration names any root of its own, so the extra
// certificate needs the whole system store beside it (some 300 certificates, each listed twice on
// Debian). That list is read once per process, on worker threads, each root decoded once.

// Starts reading the files of the system's roots in the background when NIGHTCAST_EXTRA_CA is set, and
// does nothing else: no certificate is decoded, so no TLS plugin is loaded. It may be called before the
// application object exists, so the files are read while the toolkit starts; preload() decodes them.
void prefetch();

// Starts reading the system's roots in the background when NIGHTCAST_EXTRA_CA is set, so that the first
// transfer finds them ready; does nothing otherwise, or when they are already read or being read. Call it
// as early as possible once the application object exists (the TLS library needs it to load).
void preload();

// The settings described above. When the system's roots are still being read, waits for them on the
// calling thread; the first transfer should use configurationWhenReady() instead.
QSslConfiguration configuration();

// As configuration(), but while the system's roots are still being read the calling coroutine is
// suspended and its thread's event loop keeps running. Completes at once when nothing is pending.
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

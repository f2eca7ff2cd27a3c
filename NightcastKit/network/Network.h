#pragma once

class QNetworkAccessManager;

namespace NightcastKit::Network {

// The calling thread's network access manager, created on first use and shared by every transfer made on
// that thread. On the application's thread it lives as long as the application object; on any other
// thread until that thread ends. It has no cache.
QNetworkAccessManager* sharedAccessManager();

// A transfer's TLS settings come from NightcastSupport::Trust. This points its extra certificate, when
// NIGHTCAST_EXTRA_CA is unset, at the file chosen in Settings (the shared store, read at each transfer,
// so the widget follows). Each program calls it once at start, before its first transfer.
void followChosenCertificate();

} // namespace NightcastKit::Network

#pragma once

class QNetworkAccessManager;

namespace NightcastKit::Network {

// The calling thread's network access manager, created on first use and shared by every transfer made on
// that thread. On the application's thread it lives as long as the application object; on any other
// thread until that thread ends. It has no cache.
QNetworkAccessManager* sharedAccessManager();

// A transfer's TLS settings come from NightcastSupport::Trust.

} // namespace NightcastKit::Network

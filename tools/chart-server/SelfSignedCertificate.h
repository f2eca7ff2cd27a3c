#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <optional>
#include <variant>

namespace NightcastChartServer {

// A certificate and key for 127.0.0.1 and localhost, made with the openssl command, for serving TLS on
// the loopback interface. The certificate signs itself, so handing its file to a client as a trusted root
// (NIGHTCAST_EXTRA_CA, curl --cacert) is all the client needs.
struct SelfSignedCertificate
{
    QString certificatePath;
    QString keyPath;
    QSslCertificate certificate;
    QSslKey key;

    // Writes cert.pem and key.pem into `directory` (which should be private to the user) and loads them,
    // or describes what went wrong. openssl runs with a fixed argument list, never through a shell.
    static std::variant<SelfSignedCertificate, QString> create(const QString& directory);
};

} // namespace NightcastChartServer

#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace NightcastTest {

// A stand-in for the product site on 127.0.0.1: it answers every version file request with the body
// and status it is given, and remembers each request's path and headers. Over HTTPS it uses a
// self-signed certificate for 127.0.0.1 made for this run (its path is for NIGHTCAST_EXTRA_CA).
class VersionFileServer
{
public:
    struct Request
    {
        QString path;
        QByteArray userAgent;
        QByteArray acceptLanguage;
    };

    // Fails (returns false) when the listening socket or the certificate cannot be made.
    bool start(bool tls);

    quint16 port() const { return m_port; }
    QString hostAndPort() const;
    QString certificatePath() const;

    void respond(int status, const QByteArray& body);
    const QList<Request>& requests() const { return m_requests; }

private:
    bool makeCertificate();

    QHttpServer m_server;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    int m_status = 200;
    QByteArray m_body;
    QList<Request> m_requests;
};

} // namespace NightcastTest

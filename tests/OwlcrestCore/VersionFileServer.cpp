#include "VersionFileServer.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

bool VersionFileServer::start(bool tls)
{
    m_server.route(QStringLiteral("/larkspur/owlcrest/<arg>/version.txt"),
                   [this](const QString& slug, const QHttpServerRequest& request) {
                       m_requests.append(
                           {QStringLiteral("/larkspur/owlcrest/") + slug + QStringLiteral("/version.txt"),
                            request.value("User-Agent"), request.value("Accept-Language")});
                       return QHttpServerResponse("text/plain", m_body,
                                                  static_cast<QHttpServerResponse::StatusCode>(m_status));
                   });
    if (tls) {
        if (!makeCertificate())
            return false;
        QFile certificate(certificatePath());
        QFile key(m_dir.filePath(QStringLiteral("key.pem")));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        m_server.sslSetup(QSslCertificate(&certificate, QSsl::Pem), QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    }
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString VersionFileServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

QString VersionFileServer::certificatePath() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

void VersionFileServer::respond(int status, const QByteArray& body)
{
    m_status = status;
    m_body = body;
}

bool VersionFileServer::makeCertificate()
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), certificatePath()});
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

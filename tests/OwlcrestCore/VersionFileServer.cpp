/*
 * Answers version file requests from a local HTTP or HTTPS server whose reply a test can change at
 * any time. start() registers the route, loads a fresh key and certificate when TLS is wanted, and
 * listens last. The port it gets goes into hostAndPort(). The route handler and respond() share
 * the status and body, and the handler logs each matching request before it answers.
 */
#include "VersionFileServer.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

using namespace Qt::StringLiterals;

namespace NightcastTest {

bool VersionFileServer::start(bool tls)
{
    // The handler reads m_status and m_body through this when a request arrives, so respond()
    // takes effect after start() too.
    m_server.route(u"/larkspur/owlcrest/<arg>/version.txt"_s,
                   [this](const QString& slug, const QHttpServerRequest& request) {
                       m_requests.append({u"/larkspur/owlcrest/"_s + slug + u"/version.txt"_s,
                                          request.value("User-Agent"), request.value("Accept-Language")});
                       return QHttpServerResponse("text/plain", m_body,
                                                  static_cast<QHttpServerResponse::StatusCode>(m_status));
                   });
    if (tls) {
        if (!makeCertificate())
            return false;
        QFile certificate(certificatePath());
        QFile key(m_dir.filePath(u"key.pem"_s));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        m_server.sslSetup(QSslCertificate(&certificate, QSsl::Pem), QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    }
    // Port 0 lets the system pick a free port, and 0 coming back means nothing is listening.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString VersionFileServer::hostAndPort() const
{
    return u"127.0.0.1:"_s + QString::number(m_port);
}

QString VersionFileServer::certificatePath() const
{
    return m_dir.filePath(u"cert.pem"_s);
}

void VersionFileServer::respond(int status, const QByteArray& body)
{
    m_status = status;
    m_body = body;
}

bool VersionFileServer::makeCertificate()
{
    QProcess openssl;
    // With -nodes the key file has no passphrase, so QSslKey can read it.
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                   u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s,
                   u"-keyout"_s, m_dir.filePath(u"key.pem"_s), u"-out"_s, certificatePath()});
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

} // namespace NightcastTest

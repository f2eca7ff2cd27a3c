/*
 * Runs openssl to write a key and a certificate, then reads both files back as Qt objects. The
 * call blocks until openssl is done, and the first step that fails ends it with a text for the
 * user.
 */
#include "tools/chart-server/SelfSignedCertificate.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace NightcastChartServer {

std::variant<SelfSignedCertificate, QString> SelfSignedCertificate::create(const QString& directory)
{
    const QDir dir(directory);
    SelfSignedCertificate made;
    made.certificatePath = dir.absoluteFilePath(u"cert.pem"_s);
    made.keyPath = dir.absoluteFilePath(u"key.pem"_s);

    QProcess openssl;
    // openssl reports errors on standard error; merging the channels lets readAll() below pick
    // them up for the message.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"30"_s, u"-subj"_s,
                   u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1,DNS:localhost"_s,
                   u"-keyout"_s, made.keyPath, u"-out"_s, made.certificatePath});
    if (!openssl.waitForStarted())
        return u"could not start openssl: "_s + openssl.errorString();
    // The exit code means something only after a normal exit, so the exit status is tested first.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return u"openssl failed: "_s + QString::fromLocal8Bit(openssl.readAll()).trimmed();
    QFile::setPermissions(made.keyPath, QFile::ReadOwner | QFile::WriteOwner);

    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(made.certificatePath, QSsl::Pem);
    QFile keyFile(made.keyPath);
    if (certificates.size() != 1 || !keyFile.open(QIODevice::ReadOnly))
        return u"openssl wrote no usable certificate"_s;
    made.certificate = certificates.first();
    // The algorithm must match the "ec" key requested above; QSslKey reports a failed read only by
    // being null.
    made.key = QSslKey(&keyFile, QSsl::Ec, QSsl::Pem);
    if (made.key.isNull())
        return u"openssl wrote no usable key"_s;
    return made;
}

} // namespace NightcastChartServer

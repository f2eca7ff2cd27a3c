#include "NightcastSupport/Trust.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace NightcastSupport;
using NightcastTest::HttpsEndpoint;
using NightcastTest::ScopedEnvironment;
using NightcastTest::settle;
using NightcastTest::testCertificate;

namespace {

QByteArray certificatePem()
{
    return testCertificate().certificate.toPem();
}

// A certificate and key made with the openssl command (fixed arguments, no shell) in `folder`.
struct MadeCertificate
{
    QString path;
    QSslCertificate certificate;
    QSslKey key;
};

bool runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(u"openssl"_s, arguments);
    const bool made = openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
                      openssl.exitCode() == 0;
    if (!made)
        qWarning("openssl: %s", openssl.readAll().constData());
    return made;
}

std::optional<MadeCertificate> load(const QString& folder)
{
    QFile keyFile(folder + u"/key.pem"_s);
    if (!keyFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto certificates = QSslCertificate::fromPath(folder + u"/cert.pem"_s);
    if (certificates.size() != 1)
        return std::nullopt;
    return MadeCertificate{folder + u"/cert.pem"_s, certificates.first(), QSslKey(&keyFile, QSsl::Ec)};
}

const QStringList newKey{u"-newkey"_s, u"ec"_s,      u"-pkeyopt"_s, u"ec_paramgen_curve:P-256"_s,
                         u"-nodes"_s,  u"-keyout"_s, u"key.pem"_s};

// Valid now, but for another host than 127.0.0.1.
std::optional<MadeCertificate> otherHostCertificate(const QString& folder)
{
    if (!runOpenssl(folder, QStringList{u"req"_s, u"-x509"_s} + newKey +
                                QStringList{u"-subj"_s, u"/CN=other.invalid"_s, u"-addext"_s,
                                            u"subjectAltName=DNS:other.invalid"_s, u"-days"_s, u"2"_s,
                                            u"-out"_s, u"cert.pem"_s}))
        return std::nullopt;
    return load(folder);
}

// For 127.0.0.1, but valid only on the first day of 2020.
std::optional<MadeCertificate> expiredCertificate(const QString& folder)
{
    QFile config(folder + u"/ca.cnf"_s);
    if (!config.open(QIODevice::WriteOnly))
        return std::nullopt;
    config.write("[ca]\ndefault_ca = fixture\n[fixture]\ndatabase = index.txt\nnew_certs_dir = .\n"
                 "serial = serial\ndefault_md = sha256\npolicy = any\ncopy_extensions = copy\n"
                 "unique_subject = no\n[any]\ncommonName = supplied\n");
    config.close();
    QFile(folder + u"/index.txt"_s).open(QIODevice::WriteOnly);
    QFile serial(folder + u"/serial"_s);
    if (!serial.open(QIODevice::WriteOnly))
        return std::nullopt;
    serial.write("01\n");
    serial.close();
    if (!runOpenssl(folder, QStringList{u"req"_s} + newKey +
                                QStringList{u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                                            u"subjectAltName=IP:127.0.0.1"_s, u"-out"_s, u"req.csr"_s}) ||
        !runOpenssl(folder, {u"ca"_s, u"-batch"_s, u"-selfsign"_s, u"-config"_s, u"ca.cnf"_s, u"-keyfile"_s,
                             u"key.pem"_s, u"-in"_s, u"req.csr"_s, u"-startdate"_s, u"20200101000000Z"_s,
                             u"-enddate"_s, u"20200102000000Z"_s, u"-out"_s, u"cert.pem"_s}))
        return std::nullopt;
    return load(folder);
}

} // namespace

class TestTrust : public QObject
{
    Q_OBJECT

private slots:
    // First: preload() starts its worker once per process.
    void preloadedConfiguration();
    void withoutTheVariableRootsStayOnDemand();
    void extraCertificateFile_data();
    void extraCertificateFile();
    void chosenCertificateWhenTheVariableIsUnset();
    void handshakesStayStrict_data();
    void handshakesStayStrict();
};

// The worker's settings are the ones every later transfer gets; the first caller's coroutine waits for
// them without holding its thread.
void TestTrust::preloadedConfiguration()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"cert.pem"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(certificatePem());
    file.close();
    const ScopedEnvironment extra{{"NIGHTCAST_EXTRA_CA", file.fileName().toUtf8()}};

    Trust::preload();
    const auto settled = settle(Trust::configurationWhenReady());
    QVERIFY(settled.finished);
    QVERIFY(!settled.exception);
    QCOMPARE(*settled.value, Trust::configuration());
    QVERIFY(settled.value->caCertificates().contains(testCertificate().certificate));
}

// Qt's own configuration, which reads no system root until a handshake asks for one.
void TestTrust::withoutTheVariableRootsStayOnDemand()
{
    const ScopedEnvironment unset{{"NIGHTCAST_EXTRA_CA", std::nullopt}};
    Trust::preload();
    QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
    QCOMPARE(Trust::configuration().caCertificates(),
             QSslConfiguration::defaultConfiguration().caCertificates());
}

void TestTrust::extraCertificateFile_data()
{
    QTest::addColumn<QByteArray>("contents"); // written to cert.pem; empty: no file
    QTest::addColumn<QString>("variable");    // relative to the folder holding cert.pem
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("why"); // what the warning says of the file

    const QString notOne = u"does not hold exactly one PEM certificate"_s;
    QTest::newRow("one PEM certificate") << certificatePem() << u"cert.pem"_s << true << QString();
    QTest::newRow("two certificates")
        << certificatePem() + certificatePem() << u"cert.pem"_s << false << notOne;
    QTest::newRow("not a certificate")
        << QByteArray("-----BEGIN JUNK-----\nabc\n") << u"cert.pem"_s << false << notOne;
    QTest::newRow("empty file") << QByteArray("\n") << u"cert.pem"_s << false << notOne;
    QTest::newRow("no such file") << QByteArray() << u"cert.pem"_s << false << u"does not exist"_s;
    QTest::newRow("a folder") << QByteArray() << u"."_s << false << u"cannot be read"_s;
    QTest::newRow("a pattern is a name, not a search")
        << certificatePem() << u"*.pem"_s << false << u"does not exist"_s;
}

void TestTrust::extraCertificateFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, variable);
    QFETCH(bool, trusted);
    QFETCH(QString, why);

    QTemporaryDir folder;
    if (!contents.isEmpty()) {
        QFile file(folder.filePath(u"cert.pem"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const QString path = folder.filePath(variable);
    const ScopedEnvironment extra{{"NIGHTCAST_EXTRA_CA", path.toUtf8()}};
    if (!trusted) {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Extra trusted certificate: .* %1; it is not trusted$"_s.arg(
                              QRegularExpression::escape(why))));
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
        // Said once for the file, however many transfers ask.
        QTest::failOnWarning(QRegularExpression(u"Extra trusted certificate"_s));
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
        return;
    }

    const QSslConfiguration configuration = Trust::configuration();
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    QCOMPARE(configuration.peerVerifyMode(), defaults.peerVerifyMode());
    QCOMPARE(configuration.caCertificates(),
             defaults.caCertificates() + QList<QSslCertificate>{testCertificate().certificate});
    // The system's roots are still looked up on demand beside it. Configurations compare that switch too,
    // and the same list set explicitly turns it off: such a configuration would trust no system root.
    QSslConfiguration listed = defaults;
    listed.setCaCertificates(configuration.caCertificates());
    QVERIFY(configuration != listed);
}

// A program's own choice of file stands in for the variable, and only while it is unset.
void TestTrust::chosenCertificateWhenTheVariableIsUnset()
{
    QString chosenPath = testCertificate().certificatePath;
    Trust::setChosenCertificate([&chosenPath] { return chosenPath; });
    const auto forget = qScopeGuard([] { Trust::setChosenCertificate({}); });

    {
        const ScopedEnvironment unset{{"NIGHTCAST_EXTRA_CA", std::nullopt}};
        QVERIFY(Trust::configuration().caCertificates().contains(testCertificate().certificate));
        // A new choice is taken at the next transfer.
        chosenPath.clear();
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
    }
    {
        chosenPath = testCertificate().certificatePath;
        QTemporaryDir folder;
        const QString notACertificate = folder.filePath(u"note.txt"_s);
        QFile file(notACertificate);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello\n");
        file.close();
        const ScopedEnvironment variable{{"NIGHTCAST_EXTRA_CA", notACertificate.toUtf8()}};
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^Extra trusted certificate: .* is not trusted$"_s));
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
    }
    QVERIFY(Trust::holdsOneCertificate(testCertificate().certificatePath));
    QVERIFY(!Trust::holdsOneCertificate(u"/nonexistent/extra.pem"_s));
}

// Through the real network stack: only a server whose certificate is trusted, valid and made for the
// address asked for gets a request; nothing is ever let through on an error.
void TestTrust::handshakesStayStrict_data()
{
    QTest::addColumn<QString>("server");  // the certificate the server shows: "test", "other host",
                                          // "expired", or "plain" for no TLS at all
    QTest::addColumn<QString>("trusted"); // what NIGHTCAST_EXTRA_CA names: "server", "test", or "none"
    QTest::addColumn<QNetworkReply::NetworkError>("error");

    const auto refused = QNetworkReply::SslHandshakeFailedError;
    QTest::newRow("the trusted certificate") << u"test"_s << u"server"_s << QNetworkReply::NoError;
    QTest::newRow("untrusted") << u"test"_s << u"none"_s << refused;
    QTest::newRow("another certificate trusted") << u"other host"_s << u"test"_s << refused;
    QTest::newRow("trusted but for another host") << u"other host"_s << u"server"_s << refused;
    QTest::newRow("trusted but expired") << u"expired"_s << u"server"_s << refused;
    // The server cannot read the handshake and hangs up.
    QTest::newRow("plain HTTP where TLS is asked for")
        << u"plain"_s << u"test"_s << QNetworkReply::RemoteHostClosedError;
}

void TestTrust::handshakesStayStrict()
{
    QFETCH(QString, server);
    QFETCH(QString, trusted);
    QFETCH(QNetworkReply::NetworkError, error);

    QTemporaryDir folder;
    std::optional<MadeCertificate> made;
    if (server == u"other host")
        made = otherHostCertificate(folder.path());
    else if (server == u"expired")
        made = expiredCertificate(folder.path());
    if (server == u"other host" || server == u"expired")
        QVERIFY2(made, "openssl could not make the certificate");

    const auto endpoint =
        made ? std::make_unique<HttpsEndpoint>(made->certificate, made->key)
             : std::make_unique<HttpsEndpoint>(server == u"plain" ? HttpsEndpoint::Transport::plain
                                                                  : HttpsEndpoint::Transport::tls);
    QVERIFY(endpoint->start());

    std::optional<QByteArray> extra;
    if (trusted == u"test" || (trusted == u"server" && !made))
        extra = testCertificate().certificatePath.toUtf8();
    else if (trusted == u"server")
        extra = made->path.toUtf8();
    const ScopedEnvironment environment{{"NIGHTCAST_EXTRA_CA", extra}};

    QNetworkAccessManager manager; // of its own, so no connection or session carries over between rows
    QNetworkRequest request(QUrl(u"https://"_s + endpoint->hostAndPort() + u"/"_s));
    request.setTransferTimeout(15000);
    Trust::applyTrust(request);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));

    QCOMPARE(reply->error(), error);
    if (error == QNetworkReply::NoError) {
        QCOMPARE(reply->readAll(), QByteArray("ok"));
        QCOMPARE(endpoint->requests().size(), 1);
    } else {
        QCOMPARE(reply->readAll(), QByteArray());
        QVERIFY(endpoint->requests().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestTrust)
#include "tst_trust.moc"

#include "NightcastSupport/Trust.h"
#include "tests/support/Coroutines.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace NightcastSupport;
using NightcastTest::ScopedEnvironment;
using NightcastTest::settle;
using NightcastTest::testCertificate;

namespace {

QByteArray certificatePem()
{
    return testCertificate().certificate.toPem();
}

QSet<QSslCertificate> systemRoots()
{
    const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return QSet<QSslCertificate>(roots.begin(), roots.end());
}

} // namespace

class TestTrust : public QObject
{
    Q_OBJECT

private slots:
    // First: it needs the system's roots not to be read yet in this process.
    void firstConfigurationDoesNotBlock();
    void withoutTheVariableRootsStayOnDemand();
    void extraCertificateFile_data();
    void extraCertificateFile();
};

// The system's roots are read on a worker; the caller's coroutine waits without holding its thread.
void TestTrust::firstConfigurationDoesNotBlock()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"cert.pem"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(certificatePem());
    file.close();
    const ScopedEnvironment extra{{"NIGHTCAST_EXTRA_CA", file.fileName().toUtf8()}};

    auto task = Trust::configurationWhenReady();
    QVERIFY(!task.isReady());
    const auto settled = settle(std::move(task));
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

    QTest::newRow("one PEM certificate") << certificatePem() << u"cert.pem"_s << true;
    QTest::newRow("two certificates") << certificatePem() + certificatePem() << u"cert.pem"_s << false;
    QTest::newRow("not a certificate") << QByteArray("-----BEGIN JUNK-----\nabc\n") << u"cert.pem"_s << false;
    QTest::newRow("empty file") << QByteArray("\n") << u"cert.pem"_s << false;
    QTest::newRow("no such file") << QByteArray() << u"cert.pem"_s << false;
    QTest::newRow("a pattern is a name, not a search") << certificatePem() << u"*.pem"_s << false;
}

void TestTrust::extraCertificateFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, variable);
    QFETCH(bool, trusted);

    QTemporaryDir folder;
    if (!contents.isEmpty()) {
        QFile file(folder.filePath(u"cert.pem"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const QString path = folder.filePath(variable);
    const ScopedEnvironment extra{{"NIGHTCAST_EXTRA_CA", path.toUtf8()}};
    if (!trusted) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^NIGHTCAST_EXTRA_CA: .* is not trusted$"_s));
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
        // Said once for the file, however many transfers ask.
        QTest::failOnWarning(QRegularExpression(u"NIGHTCAST_EXTRA_CA"_s));
        QCOMPARE(Trust::configuration(), QSslConfiguration::defaultConfiguration());
        return;
    }

    Trust::preload();
    const QSslConfiguration configuration = Trust::configuration();
    QCOMPARE(configuration.peerVerifyMode(), QSslConfiguration::defaultConfiguration().peerVerifyMode());
    const QList<QSslCertificate> roots = configuration.caCertificates();
    QVERIFY(roots.contains(testCertificate().certificate));
    // Every system root stays trusted, each listed once.
    const QSet<QSslCertificate> distinct(roots.begin(), roots.end());
    QCOMPARE(distinct.size(), roots.size());
    QSet<QSslCertificate> system = systemRoots();
    system.insert(testCertificate().certificate);
    QCOMPARE(distinct, system);
}

QTEST_GUILESS_MAIN(TestTrust)
#include "tst_trust.moc"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs a copy of the catalog probe inside a made-up installation (<root>/bin/probe beside
// <root>/share/nightcast-monitor/) and checks that a broken bundle stops the process with its reason.
class TestCatalogBundle : public QObject
{
    Q_OBJECT

private slots:
    void bundledCatalog_data();
    void bundledCatalog();
    void aQuickExitWaitsForTheCatalogRead();
};

void TestCatalogBundle::bundledCatalog_data()
{
    QTest::addColumn<bool>("withBundle");
    QTest::addColumn<QByteArray>("catalog"); // empty: no catalog.json
    QTest::addColumn<QString>("message");    // empty: loads and prints the site count

    const QByteArray oneSite = R"({"generated":"g","countries":[{"name":"C","units":"metric","regions":[)"
                               R"({"name":"R","slug":"r","sites":[{"key":"A","name":"A"}]}]}]})";

    QTest::newRow("no bundle") << false << QByteArray()
                               << "unable to find bundle named NightcastKit_NightcastKit";
    QTest::newRow("bundle without catalog")
        << true << QByteArray() << "catalog.json is missing from NightcastKit resources";
    QTest::newRow("catalog with unknown units")
        << true << QByteArray(oneSite).replace("metric", "kelvin")
        << "catalog.json could not be decoded: \"kelvin\" is not one of \"imperial\" and \"metric\" at "
           "countries[0].units";
    QTest::newRow("good catalog") << true << oneSite << "";
}

void TestCatalogBundle::bundledCatalog()
{
    QFETCH(bool, withBundle);
    QFETCH(QByteArray, catalog);
    QFETCH(QString, message);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(u"bin"_s));
    const QString probe = root.path() + u"/bin/catalog_probe"_s;
    QVERIFY(QFile::copy(QString::fromUtf8(NIGHTCAST_CATALOG_PROBE), probe));
    const QString bundle = root.path() + u"/share/nightcast-monitor/NightcastKit_NightcastKit.bundle"_s;
    if (withBundle)
        QVERIFY(QDir().mkpath(bundle));
    if (!catalog.isEmpty()) {
        QFile file(bundle + u"/catalog.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalog);
    }

    QProcess process;
    process.setWorkingDirectory(root.path());
    // Data folders that hold nothing, so that the build tree's share/ (which the tests' environment puts
    // among them) cannot stand in for the made-up installation.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, root.path() + u"/no-data"_s);
    environment.insert(u"XDG_DATA_DIRS"_s, root.path() + u"/no-data"_s);
    process.setProcessEnvironment(environment);
    process.start(probe, {});
    QVERIFY(process.waitForFinished());
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    const QString err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (message.isEmpty()) {
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(out, u"1"_s);
    } else {
        QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
        QCOMPARE(err, message);
        QCOMPARE(out, QString());
    }
}

void TestCatalogBundle::aQuickExitWaitsForTheCatalogRead()
{
    // The build tree's bundle, the whole shipped catalog: its read outlasts an immediate exit.
    QProcess process;
    process.start(QString::fromUtf8(NIGHTCAST_CATALOG_PROBE), {u"--quit"_s});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput().trimmed(), QByteArray("0"));
}

QTEST_GUILESS_MAIN(TestCatalogBundle)
#include "tst_catalogbundle.moc"

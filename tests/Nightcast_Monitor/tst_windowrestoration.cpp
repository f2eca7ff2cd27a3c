/*
 * Checks that the list of chart windows survives being written to an INI file and read back, and
 * that a stored count which is huge, negative or no number cannot make loading restore more
 * windows than the cap. Each case writes a file of its own in a shared temporary directory, so
 * none reads values left by another.
 */
#include "Nightcast_Monitor/application/WindowRestoration.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

class TestWindowRestoration : public QObject
{
    Q_OBJECT

private slots:
    void savedWindowsComeBack();
    void storedCountIsBounded_data();
    void storedCountIsBounded();

private:
    QTemporaryDir m_dir;
};

void TestWindowRestoration::savedWindowsComeBack()
{
    const QString path = m_dir.filePath(u"saved.conf"_s);
    // The second window has neither key nor frame, so empty values must survive the round trip
    // too.
    const QList<RestorableWindow> windows{
        {ChartWindowState{u"Lyon"_s, true}, QByteArray("frame")},
        {ChartWindowState{QString(), false}, QByteArray()},
    };
    {
        // The inner scope ends the writer, whose destructor saves its changes before the reader
        // opens the path.
        QSettings store(path, QSettings::IniFormat);
        WindowRestoration::save(store, windows);
    }
    const QSettings store(path, QSettings::IniFormat);
    QCOMPARE(WindowRestoration::load(store), windows);
}

void TestWindowRestoration::storedCountIsBounded_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("restored");
    QTest::addColumn<bool>("warns");

    QTest::newRow("three") << u"3"_s << 3 << false;
    QTest::newRow("exactly the cap") << QString::number(WindowRestoration::maxWindows)
                                     << WindowRestoration::maxWindows << false;
    QTest::newRow("a hundred thousand") << u"100000"_s << WindowRestoration::maxWindows << true;
    // This is 2^32 + 2, so keeping just the low 32 bits would give 2.
    QTest::newRow("past 32 bits, not cut to 2") << u"4294967298"_s << 0 << false;
    QTest::newRow("not a number") << u"many"_s << 0 << false;
    QTest::newRow("negative") << u"-5"_s << 0 << false;
}

void TestWindowRestoration::storedCountIsBounded()
{
    QFETCH(QString, count);
    QFETCH(int, restored);
    QFETCH(bool, warns);

    const QString path = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".conf"_s);
    {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(u"chartWindows/count"_s, count);
        // Window 0 alone gets a record; the others up to the count are restored without one.
        store.setValue(u"chartWindows/0/windowSiteKey"_s, u"Lyon"_s);
    }
    // Announced before load() runs. The test also fails if the expected warning never comes, and
    // its text ties the cap to 32.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg,
                             "The window record lists 100000 chart windows; restoring the first 32");
    const QSettings store(path, QSettings::IniFormat);
    const QList<RestorableWindow> windows = WindowRestoration::load(store);
    QCOMPARE(windows.size(), restored);
    if (restored > 0)
        QCOMPARE(windows.first().state.windowSiteKey, u"Lyon"_s);
}

QTEST_GUILESS_MAIN(TestWindowRestoration)
#include "tst_windowrestoration.moc"

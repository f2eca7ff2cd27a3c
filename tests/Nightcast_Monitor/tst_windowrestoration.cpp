/*
 * Checks that chart and overview windows written to a settings file load back equal, and that a
 * stored window count cannot make the loader build more entries than its cap. Each case writes an
 * INI file with one QSettings, closes it and reads it with a second one. A count above the cap is
 * cut to the cap with a warning, while one that is negative or cannot be read as a count restores
 * nothing.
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
    // Shared by the tests, so each case uses a file name of its own; the directory goes when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

void TestWindowRestoration::savedWindowsComeBack()
{
    const QString path = m_dir.filePath(u"saved.conf"_s);
    // The second window has no site key and no frame, so empty values have to survive the trip as
    // well. Comparing the lists also checks their order.
    const QList<RestorableWindow> windows{
        {ChartWindowState{u"Lyon"_s, true}, QByteArray("frame")},
        {ChartWindowState{QString(), false}, QByteArray()},
    };
    const QList<RestorableOverview> overviews{
        {OverviewWindowState{{u"Lyon"_s, u"Duluth"_s}, false}, QByteArray("overview frame")},
    };
    {
        // The block ends this object's life before the file is read, and its destructor writes out
        // pending values.
        QSettings store(path, QSettings::IniFormat);
        WindowRestoration::save(store, windows);
        WindowRestoration::saveOverviews(store, overviews);
    }
    // Rebuilt on the same file, as the next launch reads it.
    const QSettings store(path, QSettings::IniFormat);
    QCOMPARE(WindowRestoration::load(store), windows);
    QCOMPARE(WindowRestoration::loadOverviews(store), overviews);
}

void TestWindowRestoration::storedCountIsBounded_data()
{
    QTest::addColumn<QString>("group");
    // Text, not a number, so that rows can hold counts that do not parse.
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("restored");
    QTest::addColumn<QByteArray>("warning"); // empty: none

    const QString chart = u"chartWindows"_s;
    const QString overview = u"overviewWindows"_s;
    // The rows at the cap follow these constants, but the warning texts spell out 32 and 8 and
    // must be edited if a cap changes.
    const int maxCharts = WindowRestoration::maxWindows;
    const int maxOverviews = WindowRestoration::maxOverviews;
    QTest::newRow("three") << chart << u"3"_s << 3 << QByteArray();
    QTest::newRow("exactly the cap") << chart << QString::number(maxCharts) << maxCharts << QByteArray();
    QTest::newRow("a hundred thousand")
        << chart << u"100000"_s << maxCharts
        << QByteArray("The window record lists 100000 chart windows; restoring the first 32");
    // 4294967298 is 2 to the power 32 plus 2, so keeping the low 32 bits would give 2. It restores
    // nothing rather than the cap.
    QTest::newRow("past 32 bits, not cut to 2") << chart << u"4294967298"_s << 0 << QByteArray();
    QTest::newRow("not a number") << chart << u"many"_s << 0 << QByteArray();
    QTest::newRow("negative") << chart << u"-5"_s << 0 << QByteArray();
    // Two thousand million overviews once aborted every start.
    QTest::newRow("overviews: two") << overview << u"2"_s << 2 << QByteArray();
    QTest::newRow("overviews: exactly the cap")
        << overview << QString::number(maxOverviews) << maxOverviews << QByteArray();
    QTest::newRow("overviews: 300")
        << overview << u"300"_s << maxOverviews
        << QByteArray("The window record lists 300 overview windows; restoring the first 8");
    // Still fits a signed 32-bit integer, so unlike the chart count past 32 bits it is cut to the
    // cap and reported.
    QTest::newRow("overviews: two thousand million")
        << overview << u"2000000000"_s << maxOverviews
        << QByteArray("The window record lists 2000000000 overview windows; restoring the first 8");
    QTest::newRow("overviews: negative") << overview << u"-1"_s << 0 << QByteArray();
}

void TestWindowRestoration::storedCountIsBounded()
{
    QFETCH(QString, group);
    QFETCH(QString, count);
    QFETCH(int, restored);
    QFETCH(QByteArray, warning);

    const QString path = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".conf"_s);
    {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(group + u"/count"_s, count);
        // Just entry 0 is filled in, under the keys of both kinds. The count alone decides the
        // length of the list: "three" yields three windows though two have no stored values.
        store.setValue(group + u"/0/windowSiteKey"_s, u"Lyon"_s);
        store.setValue(group + u"/0/siteKeys"_s, uR"(["Lyon"])"_s);
    }
    // An expected message that does not appear fails the test, so the warning is required here,
    // not just silenced.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
    const QSettings store(path, QSettings::IniFormat);
    if (group == u"chartWindows") {
        const QList<RestorableWindow> windows = WindowRestoration::load(store);
        QCOMPARE(windows.size(), restored);
        // first() must not be called on an empty list, which is what the refused counts give.
        if (restored > 0)
            QCOMPARE(windows.first().state.windowSiteKey, u"Lyon"_s);
    } else {
        const QList<RestorableOverview> windows = WindowRestoration::loadOverviews(store);
        QCOMPARE(windows.size(), restored);
        if (restored > 0)
            QCOMPARE(windows.first().state.siteKeys, QStringList{u"Lyon"_s});
    }
}

QTEST_GUILESS_MAIN(TestWindowRestoration)
#include "tst_windowrestoration.moc"

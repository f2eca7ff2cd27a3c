#include "Nightcast_Monitor/chartwindow/ChartWindowValues.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastMonitor;
using NightcastKit::Units;

class TestChartWindowValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void effectiveSiteKey_data();
    void effectiveSiteKey();
    void title_data();
    void title();
    void resolvedUnits_data();
    void resolvedUnits();
    void statusText_data();
    void statusText();
    void loadIdentity();
};

void TestChartWindowValues::initTestCase()
{
    // The status line follows the user's locale; these rows are written for American English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestChartWindowValues::effectiveSiteKey_data()
{
    QTest::addColumn<QString>("windowSiteKey");
    QTest::addColumn<QString>("defaultSiteKey");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no own site follows the default") << QString() << u"Minneapolis"_s << u"Minneapolis"_s;
    QTest::newRow("own site wins") << u"Calgary"_s << u"Minneapolis"_s << u"Calgary"_s;
    QTest::newRow("own site that is not in the catalog still wins")
        << u"Nowhere"_s << u"Minneapolis"_s << u"Nowhere"_s;
}

void TestChartWindowValues::effectiveSiteKey()
{
    QFETCH(QString, windowSiteKey);
    QFETCH(QString, defaultSiteKey);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::effectiveSiteKey(windowSiteKey, defaultSiteKey), expected);
}

void TestChartWindowValues::title_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("catalog site") << u"Minneapolis"_s << u"Minneapolis, Minnesota"_s;
    QTest::newRow("unknown key") << u"NoSuchSite"_s << u"Nightcast Monitor"_s;
    QTest::newRow("letter case matters") << u"minneapolis"_s << u"Nightcast Monitor"_s;
    QTest::newRow("empty key") << QString() << u"Nightcast Monitor"_s;
}

void TestChartWindowValues::title()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::title(key), expected);
}

void TestChartWindowValues::resolvedUnits_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("preference");
    QTest::addColumn<Units>("expected");

    QTest::newRow("automatic in the United States") << u"Minneapolis"_s << u"automatic"_s << Units::imperial;
    QTest::newRow("automatic in Canada") << u"Calgary"_s << u"automatic"_s << Units::metric;
    QTest::newRow("automatic outside the catalog") << u"NoSuchSite"_s << u"automatic"_s << Units::imperial;
    QTest::newRow("imperial in Canada") << u"Calgary"_s << u"imperial"_s << Units::imperial;
    QTest::newRow("metric in the United States") << u"Minneapolis"_s << u"metric"_s << Units::metric;
    QTest::newRow("metric outside the catalog") << u"NoSuchSite"_s << u"metric"_s << Units::metric;
    QTest::newRow("unknown text counts as automatic") << u"Calgary"_s << u"Metric"_s << Units::metric;
    QTest::newRow("empty text counts as automatic") << u"Minneapolis"_s << QString() << Units::imperial;
}

void TestChartWindowValues::resolvedUnits()
{
    QFETCH(QString, key);
    QFETCH(QString, preference);
    QFETCH(Units, expected);
    QCOMPARE(ChartWindowValues::resolvedUnits(key, preference), expected);
}

void TestChartWindowValues::statusText_data()
{
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<std::optional<QDateTime>>("fetchedAt");
    QTest::addColumn<std::optional<QString>>("errorMessage");
    QTest::addColumn<QString>("expected");

    // The tests run at UTC.
    const QDateTime evening(QDate(2025, 6, 1), QTime(21, 5, 42), Qt::UTC);
    const std::optional<QString> noError;
    QTest::newRow("nothing yet") << false << std::optional<QDateTime>() << noError << QString();
    QTest::newRow("chart shown") << true << std::optional(evening) << noError << u"Updated 9:05 PM"_s;
    QTest::newRow("failure over an older chart")
        << true << std::optional(evening) << std::optional(u"The server said 503."_s)
        << u"Update failed: The server said 503."_s;
    QTest::newRow("first download failed: the canvas says so")
        << false << std::optional<QDateTime>() << std::optional(u"The server said 503."_s) << QString();
}

void TestChartWindowValues::statusText()
{
    QFETCH(bool, hasImage);
    QFETCH(std::optional<QDateTime>, fetchedAt);
    QFETCH(std::optional<QString>, errorMessage);
    QFETCH(QString, expected);
    QCOMPARE(ChartWindowValues::statusText(hasImage, fetchedAt, errorMessage), expected);
}

void TestChartWindowValues::loadIdentity()
{
    QCOMPARE(ChartWindowValues::loadIdentity(u"Minneapolis"_s, 24, 0), u"Minneapolis|24|0"_s);
    QCOMPARE(ChartWindowValues::loadIdentity(u"Calgary"_s, 12, 3), u"Calgary|12|3"_s);
    // A stored value that is not a choice still names its own loop; the model validates the hours.
    QCOMPARE(ChartWindowValues::loadIdentity(u"Calgary"_s, -5, 1), u"Calgary|-5|1"_s);
}

QTEST_GUILESS_MAIN(TestChartWindowValues)
#include "tst_chartwindowvalues.moc"

/*
 * Checks the refresh setting and the time left until a stored chart is due. A stored number of
 * hours is first reduced to 12 or 24 and then turned into seconds; the time left is that interval
 * less the age of the chart. The current time is passed in, so the expected values are exact.
 */
#include "NightcastKit/chart/ChartRefresh.h"

#include <QTest>

using namespace NightcastKit;

class TestChartRefresh : public QObject
{
    Q_OBJECT

private slots:
    void choicesAndDefault();
    void hoursFromStored_data();
    void hoursFromStored();
    void secondsUntilDue_data();
    void secondsUntilDue();
};

void TestChartRefresh::choicesAndDefault()
{
    QCOMPARE(ChartRefresh::defaultHours, 24);
    // The copy compares count and order as well; the extra parentheses keep the comma in the
    // braces from splitting the macro's arguments.
    QCOMPARE(std::vector<int>(ChartRefresh::hourChoices.begin(), ChartRefresh::hourChoices.end()),
             (std::vector<int>{12, 24}));
}

void TestChartRefresh::hoursFromStored_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("interval");

    QTest::newRow("12 is a choice") << 12 << 12 << 43200.0;
    QTest::newRow("24 is a choice") << 24 << 24 << 86400.0;
    // The fallback is not the nearest choice: 6 is closer to 12 yet gives 24, as do zero and
    // negative values.
    QTest::newRow("6 is not") << 6 << 24 << 86400.0;
    QTest::newRow("13 is not rounded to 12") << 13 << 24 << 86400.0;
    QTest::newRow("0, a missing setting") << 0 << 24 << 86400.0;
    QTest::newRow("negative") << -12 << 24 << 86400.0;
    QTest::newRow("48 is not") << 48 << 24 << 86400.0;
}

void TestChartRefresh::hoursFromStored()
{
    QFETCH(int, stored);
    QFETCH(int, hours);
    QFETCH(double, interval);
    QCOMPARE(ChartRefresh::hours(stored), hours);
    QCOMPARE(ChartRefresh::interval(stored), interval);
}

void TestChartRefresh::secondsUntilDue_data()
{
    QTest::addColumn<qint64>("fetchedBeforeNowMs");
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("expected");

    QTest::newRow("just fetched") << qint64(0) << 24 << 86400.0;
    QTest::newRow("one full interval ago is due") << qint64(86400000) << 24 << 0.0;
    // 86400 s less 90000 s of age is -3600: the result is not cut off at zero, so it also tells
    // how late the refresh is.
    QTest::newRow("overdue is negative") << qint64(90000000) << 24 << -3600.0;
    QTest::newRow("fetched in the future waits longer") << qint64(-60000) << 24 << 86460.0;
    QTest::newRow("twelve hours, one hour ago") << qint64(3600000) << 12 << 39600.0;
    QTest::newRow("fractions of a second count") << qint64(1500) << 12 << 43198.5;
    QTest::newRow("an invalid setting uses 24 hours") << qint64(3600000) << 7 << 82800.0;
}

void TestChartRefresh::secondsUntilDue()
{
    QFETCH(qint64, fetchedBeforeNowMs);
    QFETCH(int, hours);
    QFETCH(double, expected);
    const QDateTime now(QDate(2025, 6, 1), QTime(21, 0), Qt::UTC);
    QCOMPARE(ChartRefresh::secondsUntilDue(now.addMSecs(-fetchedBeforeNowMs), hours, now), expected);
}

QTEST_GUILESS_MAIN(TestChartRefresh)
#include "tst_chartrefresh.moc"

/*
 * Checks the timing rules for charts that fail to load or grow old: how long to wait after
 * failures, when a return of the network is reported, how an age is worded and when that wording
 * next changes. The schedule and age functions take their times as arguments, so fixed values give
 * exact answers. The timer is armed for one moment, signals once when it comes and disarms itself.
 * The expected texts rely on initTestCase() having set the language and locale first.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/chart/ChartAge.h"
#include "NightcastKit/chart/ChartRefresh.h"
#include "NightcastKit/chart/ChartRetry.h"
#include "NightcastKit/network/NetworkReachability.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;
using Reachability = QNetworkInformation::Reachability;

class TestChartRetry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backoff_data();
    void backoff();
    void attemptsWhileTheServiceFails_data();
    void attemptsWhileTheServiceFails();
    void holdBack_data();
    void holdBack();
    void reachableAgain_data();
    void reachableAgain();
    void ago_data();
    void ago();
    void when_data();
    void when();
    void changesAt_data();
    void changesAt();
    void changeTimerFiresOnceAtItsMoment();
};

void TestChartRetry::initTestCase()
{
    // British formats, and the English plural forms of the ages.
    QCOMPARE(NightcastKit::Translations::install({u"en-GB"_s}), QStringList{u"en"_s});
    // The dated texts below depend on this default locale, which gives the day before the month,
    // as in "19 Dec at 22:30".
    QCOMPARE(QLocale().name(), u"en_GB"_s);
}

void TestChartRetry::backoff_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("seconds");
    // With no failure the result is the refresh interval rather than a retry delay; from the sixth
    // failure on it stays at 3600.
    QTest::newRow("no failure: the refresh interval") << 0 << 24 << 86400.0;
    QTest::newRow("first failure") << 1 << 24 << 60.0;
    QTest::newRow("second") << 2 << 24 << 120.0;
    QTest::newRow("third") << 3 << 24 << 300.0;
    QTest::newRow("fourth") << 4 << 24 << 900.0;
    QTest::newRow("fifth") << 5 << 24 << 1800.0;
    QTest::newRow("sixth") << 6 << 24 << 3600.0;
    QTest::newRow("from then on an hour") << 40 << 24 << 3600.0;
    QTest::newRow("twelve hours refresh") << 6 << 12 << 3600.0;
    QTest::newRow("an invalid setting counts as 24 hours") << 0 << 7 << 86400.0;
}

void TestChartRetry::backoff()
{
    QFETCH(int, failures);
    QFETCH(int, hours);
    QFETCH(double, seconds);
    QCOMPARE(ChartRetry::backoffSeconds(failures, hours), seconds);
    // Never later than the refresh interval would make it.
    QVERIFY(ChartRetry::backoffSeconds(failures, hours) <= ChartRefresh::interval(hours));
}

void TestChartRetry::attemptsWhileTheServiceFails_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("attempts");
    QTest::newRow("ten minutes") << 600.0 << 4; // at 0, 1, 3 and 8 minutes
    QTest::newRow("one hour") << 3600.0 << 6;   // then 23 and 53
    QTest::newRow("one day") << 86400.0 << 29;  // then one an hour
}

void TestChartRetry::attemptsWhileTheServiceFails()
{
    QFETCH(double, seconds);
    QFETCH(int, attempts);
    // The requests a window sends while every one of them fails, walked along the schedule.
    int made = 0;
    // made is raised before the step is worked out, so the first delay is that of one failure.
    // Attempts fall at 0, 60, 180, 480, 1380 and 3180 s, then 3600 s apart: 24 of them from 3180
    // to 85980, which with the first five makes 29 in a day.
    for (double at = 0; at < seconds; at += ChartRetry::backoffSeconds(made, 24))
        ++made;
    QCOMPARE(made, attempts);
}

void TestChartRetry::holdBack_data()
{
    QTest::addColumn<double>("sinceLastRequest");
    QTest::addColumn<double>("wait");
    QTest::newRow("straight after a request") << 0.0 << 60.0;
    // The wait is what is left of 60 seconds, here 60 - 30 = 30, and it does not go below zero
    // once the minute is over.
    QTest::newRow("half a minute on") << 30.0 << 30.0;
    QTest::newRow("a minute on") << 60.0 << 0.0;
    QTest::newRow("long after") << 3600.0 << 0.0;
}

void TestChartRetry::holdBack()
{
    QFETCH(double, sinceLastRequest);
    QFETCH(double, wait);
    QCOMPARE(ChartRetry::holdBack(sinceLastRequest), wait);
}

void TestChartRetry::reachableAgain_data()
{
    QTest::addColumn<Reachability>("before");
    QTest::addColumn<Reachability>("after");
    QTest::addColumn<bool>("reported");
    QTest::newRow("disconnected to online") << Reachability::Disconnected << Reachability::Online << true;
    QTest::newRow("local network to online") << Reachability::Local << Reachability::Online << true;
    QTest::newRow("site to online") << Reachability::Site << Reachability::Online << true;
    // Unknown does not count as having been offline, so starting up with a connection is not
    // reported as a return.
    QTest::newRow("first report at start") << Reachability::Unknown << Reachability::Online << false;
    QTest::newRow("online to disconnected") << Reachability::Online << Reachability::Disconnected << false;
    QTest::newRow("online again") << Reachability::Online << Reachability::Online << false;
}

void TestChartRetry::reachableAgain()
{
    QFETCH(Reachability, before);
    QFETCH(Reachability, after);
    QFETCH(bool, reported);
    auto& network = NetworkReachability::instance();
    // The instance is shared, so it still holds the state of the last row. Setting the start state
    // before the spy exists keeps that step out of the count: the "online again" row begins at
    // Disconnected, and its move to Online here would otherwise be counted as a return.
    network.setReachability(before);
    QSignalSpy returns(&network, &NetworkReachability::reachableAgain);
    network.setReachability(after);
    QCOMPARE(returns.count(), reported ? 1 : 0);
    QCOMPARE(network.reachability(), after);
}

void TestChartRetry::ago_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seconds") << 59 << u"just now"_s;
    QTest::newRow("in the future") << -300 << u"just now"_s;
    QTest::newRow("one minute") << 60 << u"1 minute ago"_s;
    // This is 3599 s: part units are dropped, not rounded up.
    QTest::newRow("minutes") << 59 * 60 + 59 << u"59 minutes ago"_s;
    QTest::newRow("one hour") << 3600 << u"1 hour ago"_s;
    // Hours run on past 24; the switch to days comes at 48.
    QTest::newRow("hours up to two days") << 47 * 3600 << u"47 hours ago"_s;
    QTest::newRow("days") << 5 * 86400 << u"5 days ago"_s;
}

void TestChartRetry::ago()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2025, 12, 20), QTime(10, 30), Qt::UTC);
    QCOMPARE(ChartAge::ago(now.addSecs(-seconds), now), expected);
}

void TestChartRetry::when_data()
{
    QTest::addColumn<QDateTime>("then");
    QTest::addColumn<QString>("expected");
    // The tests run at UTC.
    QTest::newRow("today") << QDateTime(QDate(2025, 12, 20), QTime(7, 30), Qt::UTC)
                           << u"today at 07:30 (3 hours ago)"_s;
    QTest::newRow("yesterday evening")
        << QDateTime(QDate(2025, 12, 19), QTime(22, 30), Qt::UTC) << u"19 Dec at 22:30 (12 hours ago)"_s;
    // The year appears because it differs from the current one. The span is 354 days and 12 hours,
    // and the half day is dropped.
    QTest::newRow("last year") << QDateTime(QDate(2024, 12, 30), QTime(22, 30), Qt::UTC)
                               << u"30 Dec 2024 at 22:30 (354 days ago)"_s;
}

void TestChartRetry::when()
{
    QFETCH(QDateTime, then);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2025, 12, 20), QTime(10, 30), Qt::UTC);
    QCOMPARE(ChartAge::when(then, now), expected);
}

void TestChartRetry::changesAt_data()
{
    QTest::addColumn<QDateTime>("then");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("agoAt");
    QTest::addColumn<QDateTime>("whenAt");
    // The tests run at UTC, so local midnight is UTC midnight.
    const auto at = [](int day, int hour, int minute, int second = 0, int ms = 0) {
        return QDateTime(QDate(2025, 12, day), QTime(hour, minute, second, ms), Qt::UTC);
    };
    const QDateTime now = at(20, 10, 30);
    const QDateTime midnight = at(21, 0, 0);
    // agoAt is when the age alone next reads differently, whenAt the same for the dated text,
    // which can also change at midnight.
    const auto row = [](const char* name, const QDateTime& then, const QDateTime& now, const QDateTime& agoAt,
                        const QDateTime& whenAt) { QTest::newRow(name) << then << now << agoAt << whenAt; };
    row("just under a minute", now.addMSecs(-59'999), now, now.addMSecs(1), now.addMSecs(1));
    row("a minute", now.addSecs(-60), now, now.addSecs(60), now.addSecs(60));
    // At 61 s the text says 1 minute, and 120 s is 59 s away.
    row("just over a minute", now.addSecs(-61), now, now.addSecs(59), now.addSecs(59));
    row("59 minutes", now.addSecs(-(59 * 60 + 30)), now, now.addSecs(30), now.addSecs(30));
    row("60 minutes", now.addSecs(-3600), now, now.addSecs(3600), now.addSecs(3600));
    // 47 h 10 min reaches 48 hours, where days take over, in 50 minutes.
    row("47 hours", now.addSecs(-(47 * 3600 + 600)), now, now.addSecs(50 * 60), now.addSecs(50 * 60));
    row("two days", now.addSecs(-48 * 3600), now, now.addDays(1), now.addDays(1));
    row("days", now.addSecs(-(5 * 86400 + 3 * 3600)), now, now.addSecs(21 * 3600), now.addSecs(21 * 3600));
    // "today at 21:30 (2 hours ago)" becomes "20 Dec at 21:30 (2 hours ago)" before 3 hours.
    row("midnight before the next hour", at(20, 21, 30), at(20, 23, 40), at(21, 0, 30), midnight);
    // The chart is a minute old at 00:00:30, but the dated text stops saying "today" 30 s sooner.
    row("just now at midnight", at(20, 23, 59, 30), at(20, 23, 59, 45), at(21, 0, 0, 30), midnight);
    // Yesterday's date reads the same tomorrow.
    row("yesterday", at(19, 22, 30), now, at(20, 11, 30), at(20, 11, 30));
    // "30 Dec" becomes "30 Dec 2025" on 1 January.
    row("new year", at(30, 22, 30), at(31, 23, 30), QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::UTC),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    row("last year", QDateTime(QDate(2024, 12, 30), QTime(22, 30), Qt::UTC), now, at(20, 22, 30),
        at(20, 22, 30));
    // A clock behind the service's: just now until a minute after, and "21 Dec" becomes "today" at midnight.
    row("clock in the past", now.addSecs(2 * 3600), now, now.addSecs(2 * 3600 + 60),
        now.addSecs(2 * 3600 + 60));
    // The time is 21 Dec 10:30: its age reads "just now" until 10:31 that day, while its date
    // turns to "today" at midnight.
    row("clock a day in the past", now.addDays(1), now, now.addDays(1).addSecs(60), midnight);
    // An invalid time has no next change, which is reported as an invalid moment.
    row("no time", QDateTime(), now, QDateTime(), QDateTime());
}

void TestChartRetry::changesAt()
{
    QFETCH(QDateTime, then);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, agoAt);
    QFETCH(QDateTime, whenAt);
    QCOMPARE(ChartAge::agoChangesAt(then, now), agoAt);
    QCOMPARE(ChartAge::whenChangesAt(then, now), whenAt);
    // Without a valid time there is no moment whose two sides could be compared.
    if (!then.isValid())
        return;
    // The texts read as they do now up to the moment, and differently from it.
    QCOMPARE(ChartAge::ago(then, agoAt.addMSecs(-1)), ChartAge::ago(then, now));
    // Together with the check 1 ms earlier, this pins the moment to the millisecond: an answer
    // that is too early or too late fails one of the two.
    QVERIFY(ChartAge::ago(then, agoAt) != ChartAge::ago(then, now));
    QCOMPARE(ChartAge::when(then, whenAt.addMSecs(-1)), ChartAge::when(then, now));
    QVERIFY(ChartAge::when(then, whenAt) != ChartAge::when(then, now));
}

void TestChartRetry::changeTimerFiresOnceAtItsMoment()
{
    ChartAge::ChangeTimer timer;
    QSignalSpy due(&timer, &ChartAge::ChangeTimer::due);
    QVERIFY(!timer.armedFor());

    const QDateTime at = QDateTime::currentDateTimeUtc().addMSecs(200);
    timer.arm(at);
    QCOMPARE(timer.armedFor(), std::optional(at));
    QVERIFY(due.wait(5000));
    // Firing early would matter: the text would still read the same, and the timer, disarmed by
    // then, would not announce the real change.
    QVERIFY(QDateTime::currentDateTimeUtc() >= at);
    QVERIFY(!timer.armedFor());
    // wait() returns false when no signal comes, so this shows that the timer does not repeat.
    QVERIFY(!due.wait(300));

    // Stopped, or armed for no moment, it stays quiet; a moment already past comes at once.
    timer.arm(QDateTime::currentDateTimeUtc().addMSecs(100));
    timer.stop();
    // An invalid moment leaves the timer unarmed, so a result of agoChangesAt() or whenChangesAt()
    // can be passed on without a check.
    timer.arm(QDateTime());
    QVERIFY(!timer.armedFor());
    QVERIFY(!due.wait(300));
    timer.arm(QDateTime::currentDateTimeUtc().addSecs(-10));
    QVERIFY(due.wait(1000));
    // One signal from the first arming and one from the past moment; the stopped and the invalid
    // ones added none.
    QCOMPARE(due.count(), 2);
}

QTEST_GUILESS_MAIN(TestChartRetry)
#include "tst_chartretry.moc"

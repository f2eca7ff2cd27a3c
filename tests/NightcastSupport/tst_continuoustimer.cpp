/*
 * Checks a single-shot timer that counts in seconds and a coroutine sleep that a stop token can
 * end early. Both run in real time: the lower bounds are exact and the waiting limits wide, so a
 * busy machine makes the tests slower without failing them. settle() runs a sleep to its end and
 * hands back its result, true for a full sleep and false for a stopped one.
 */
#include "NightcastSupport/ContinuousTimer.h"
#include "tests/support/Coroutines.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace NightcastSupport;
using NightcastTest::settle;

class TestContinuousTimer : public QObject
{
    Q_OBJECT

private slots:
    void firesOnce();
    void stopPreventsFiring();
    void restartReplacesTheCountdown();
    void zeroAndNegativeFireAtOnce_data();
    void zeroAndNegativeFireAtOnce();
    void sleepRunsItsTime();
    void sleepEndsEarlyWhenStopped();
    void sleepAlreadyStoppedReturnsAtOnce();
};

void TestContinuousTimer::firesOnce()
{
    ContinuousTimer timer;
    QSignalSpy fired(&timer, &ContinuousTimer::timeout);
    QElapsedTimer elapsed;
    // Started before the timer, so the measured time covers the whole countdown and cannot come
    // out too short.
    elapsed.start();
    timer.start(0.05);
    QVERIFY(timer.isActive());
    QVERIFY(fired.wait(5000));
    // The boot-time clock never runs behind the monotonic one.
    QVERIFY(elapsed.elapsed() >= 50);
    QVERIFY(!timer.isActive());
    QVERIFY(!fired.wait(200)); // single shot
    QCOMPARE(fired.count(), 1);
}

void TestContinuousTimer::stopPreventsFiring()
{
    ContinuousTimer timer;
    ContinuousTimer reference;
    QSignalSpy fired(&timer, &ContinuousTimer::timeout);
    QSignalSpy referenceFired(&reference, &ContinuousTimer::timeout);
    timer.start(0.03);
    // Due 90 ms after the stopped timer would have been.
    reference.start(0.12);
    timer.stop();
    QVERIFY(!timer.isActive());
    // The stopped timer would have come due well before the reference.
    QVERIFY(referenceFired.wait(5000));
    QCOMPARE(fired.count(), 0);
}

void TestContinuousTimer::restartReplacesTheCountdown()
{
    // One far away, then one soon, gives one prompt timeout.
    ContinuousTimer timer;
    QSignalSpy fired(&timer, &ContinuousTimer::timeout);
    timer.start(3600);
    timer.start(0.01);
    // Were the first countdown still in force, this wait would run out after five seconds.
    QVERIFY(fired.wait(5000));
    QCOMPARE(fired.count(), 1);

    // A stopped timer starts again.
    timer.start(0.02);
    timer.stop();
    timer.start(0.01);
    QVERIFY(fired.wait(5000));
    QCOMPARE(fired.count(), 2);
}

void TestContinuousTimer::zeroAndNegativeFireAtOnce_data()
{
    QTest::addColumn<double>("seconds");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative, an overdue chart") << -120.0;
    // Comparisons with NaN are false, so a plain test for less than zero would not catch it.
    QTest::newRow("not a number") << std::nan("");
}

void TestContinuousTimer::zeroAndNegativeFireAtOnce()
{
    QFETCH(double, seconds);
    ContinuousTimer timer;
    QSignalSpy fired(&timer, &ContinuousTimer::timeout);
    timer.start(seconds);
    // wait() counts only signals that arrive while it runs. At once therefore means from the event
    // loop: a timeout emitted inside start() would fail here.
    QVERIFY(fired.wait(1000));
}

void TestContinuousTimer::sleepRunsItsTime()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const auto slept = settle(ContinuousTimer::sleep(0.05));
    QVERIFY(slept.finished);
    QCOMPARE(slept.value, std::optional<bool>(true));
    QVERIFY(elapsed.elapsed() >= 50);
}

void TestContinuousTimer::sleepEndsEarlyWhenStopped()
{
    std::stop_source stop;
    // A day-long sleep that only a stop can end within the test's time limit.
    QTimer::singleShot(20, [&stop] { stop.request_stop(); });
    const auto slept = settle(ContinuousTimer::sleep(86400, stop.get_token()), 10000);
    QVERIFY(slept.finished);
    QVERIFY(!slept.exception);
    // A stop is an ordinary result, not an exception.
    QCOMPARE(slept.value, std::optional<bool>(false));
}

void TestContinuousTimer::sleepAlreadyStoppedReturnsAtOnce()
{
    std::stop_source stop;
    stop.request_stop();
    auto task = ContinuousTimer::sleep(86400, stop.get_token());
    // Checked before any event loop has run, so the sleep must see the stop without suspending
    // first.
    QVERIFY(task.isReady());
    const auto slept = settle(std::move(task));
    QCOMPARE(slept.value, std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestContinuousTimer)
#include "tst_continuoustimer.moc"

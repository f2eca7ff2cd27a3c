/*
 * Checks a one-shot timer by its timeout signal and isActive(), with real waits on the event loop.
 * Each spy is connected before start(), so no firing can be missed. The 5000 ms waits are upper
 * limits that end as soon as the signal comes.
 */
#include "OwlcrestLib/OwlcrestCore/ContinuousTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using OwlcrestCore::ContinuousTimer;

class TestContinuousTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firesOnce()
    {
        ContinuousTimer timer;
        QSignalSpy fired(&timer, &ContinuousTimer::timeout);
        QElapsedTimer clock;
        clock.start();
        timer.start(50ms);
        QVERIFY(timer.isActive());
        QVERIFY(fired.wait(5000));
        QVERIFY(clock.elapsed() >= 50);
        QVERIFY(!timer.isActive());
        // A single shot: a second firing would arrive well inside this wait.
        QVERIFY(!fired.wait(200));
        QCOMPARE(fired.count(), 1);
    }

    void stopPreventsFiring()
    {
        ContinuousTimer timer;
        ContinuousTimer reference;
        QSignalSpy fired(&timer, &ContinuousTimer::timeout);
        QSignalSpy referenceFired(&reference, &ContinuousTimer::timeout);
        timer.start(30ms);
        // The reference runs 120 ms against 30 ms, so once it fires the stopped timer has had
        // ample time to show a stray timeout.
        reference.start(120ms);
        timer.stop();
        QVERIFY(!timer.isActive());
        QVERIFY(referenceFired.wait(5000));
        QCOMPARE(fired.count(), 0);
    }

    void restartReplacesTheCountdown()
    {
        ContinuousTimer timer;
        QSignalSpy fired(&timer, &ContinuousTimer::timeout);
        // Ten seconds exceeds the wait below, so a signal within it must come from the second
        // start.
        timer.start(10s);
        timer.start(20ms);
        QVERIFY(fired.wait(5000));
        QCOMPARE(fired.count(), 1);
    }

    void zeroIntervalStillFires()
    {
        ContinuousTimer timer;
        QSignalSpy fired(&timer, &ContinuousTimer::timeout);
        timer.start(0ms);
        QVERIFY(fired.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TestContinuousTimer)
#include "tst_continuoustimer.moc"

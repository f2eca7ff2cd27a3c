#include "tests/support/WallClockWait.h"

#include <QTest>

// The end-to-end tests' waits end on the wall clock, however slow their condition is to evaluate.
class TestWallClockWait : public QObject
{
    Q_OBJECT

private slots:
    void aSlowConditionIsGivenUpAtTheDeadline();
    void endsAsSoonAsTheConditionHolds();
};

void TestWallClockWait::aSlowConditionIsGivenUpAtTheDeadline()
{
    // As a screenshot of an instrumented build: each evaluation takes a fifth of a second.
    int evaluations = 0;
    const bool held = NightcastTest::waitUntil(
        [&] {
            ++evaluations;
            QTest::qSleep(200);
            return false;
        },
        1000);
    QVERIFY(!held);
    // Each round takes at least 300 ms (the evaluation and a 100 ms step), so a second has room for four
    // and the one that finds the deadline passed. QTRY_VERIFY_WITH_TIMEOUT(..., 1000) would have evaluated
    // it 20 times, and 40 more to report the failure: twelve seconds.
    QVERIFY2(evaluations <= 5, qPrintable(QString::number(evaluations)));
}

void TestWallClockWait::endsAsSoonAsTheConditionHolds()
{
    int evaluations = 0;
    QVERIFY(NightcastTest::waitUntil([&] { return ++evaluations == 3; }, 60000));
    QCOMPARE(evaluations, 3);
}

QTEST_GUILESS_MAIN(TestWallClockWait)
#include "tst_wallclockwait.moc"

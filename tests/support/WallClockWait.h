#pragma once

// Waits bounded by the wall clock, for conditions that are slow to evaluate: a screenshot, a tool run
// against the X server, a log read from another process.
//
// QTRY_VERIFY and QTRY_COMPARE count their polls, not the time: every poll adds the time the condition
// took, and a condition still false at the timeout is polled twice as many rounds again to report whether a
// longer timeout would have done. With a screenshot taking most of a second in an instrumented build, one
// failing 30-second QTRY_VERIFY ran past QtTest's five minutes per function, which aborts the whole test
// program without saying what failed. These fail where the condition was awaited, on time.

#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>

namespace NightcastTest {

// Evaluates `condition` every `stepMs`, handling events in between, until it holds or `timeoutMs` have
// passed; whether it held.
template<typename Condition> bool waitUntil(Condition&& condition, int timeoutMs, int stepMs = 100)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(int(std::min<qint64>(stepMs, std::max<qint64>(1, deadline.remainingTime()))));
    }
    return true;
}

} // namespace NightcastTest

#define NIGHTCAST_WAIT_VERIFY2(expr, timeoutMs, message)                                                     \
    QVERIFY2(NightcastTest::waitUntil([&]() -> bool { return (expr); }, (timeoutMs)), message)

#define NIGHTCAST_WAIT_VERIFY(expr, timeoutMs)                                                               \
    NIGHTCAST_WAIT_VERIFY2(expr, timeoutMs, "'" #expr "' did not hold within " #timeoutMs " ms")

// Waits for the two to be equal, then compares them, so a failure shows both values.
#define NIGHTCAST_WAIT_COMPARE(actual, expected, timeoutMs)                                                  \
    do {                                                                                                     \
        NightcastTest::waitUntil([&]() -> bool { return (actual) == (expected); }, (timeoutMs));             \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

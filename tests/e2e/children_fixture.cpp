// A test program that starts what the end-to-end tests start and then ends the way a test can end half
// way, for tst_childprocesses to check that nothing it started is left. It prints "child <pid>" for each
// process it started (a shell's background job included) and then "started".
//
// CHILDREN_FIXTURE_END says how it ends:
//   hang    waits until QtTest's watchdog (QTEST_FUNCTION_TIMEOUT) ends the test function, or the test
//           kills it
//   crash      a segmentation fault, once a line has come on standard input
//   sanitizer  the same, but a signed overflow, which a build with UndefinedBehaviorSanitizer reports and
//              dies of

#include "tests/support/ChildProcesses.h"
#include "tests/support/NightcastTestSupport.h"

#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

class ChildrenFixture : public QObject
{
    Q_OBJECT

private slots:
    void startsChildrenAndEnds();

private:
    QProcess m_xvfb;
    QProcess m_shell;
    NightcastTest::ChartServerProcess m_server;
};

void ChildrenFixture::startsChildrenAndEnds()
{
    NightcastTest::startChild(
        m_xvfb, u"Xvfb"_s,
        {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"640x480x24"_s, u"-nolisten"_s, u"tcp"_s});
    QVERIFY(m_xvfb.waitForStarted());
    // A program that starts one of its own, as a window manager or a session does.
    NightcastTest::startChild(m_shell, u"sh"_s, {u"-c"_s, u"sleep 600 & echo $!; wait"_s});
    QVERIFY(m_shell.waitForStarted());
    QVERIFY(m_shell.waitForReadyRead(20000));
    const QByteArray grandchild = m_shell.readLine().trimmed();
    QVERIFY(m_server.start());

    std::printf("child %lld\nchild %lld\nchild %s\n", m_xvfb.processId(), m_shell.processId(),
                grandchild.constData());
    std::printf("child %lld\nstarted\n", qint64(m_server.processId()));
    std::fflush(stdout);

    const QByteArray end = qgetenv("CHILDREN_FIXTURE_END");
    if (end == "crash" || end == "sanitizer") {
        // Once the test has seen them all running.
        std::getchar();
        if (end == "crash")
            std::raise(SIGSEGV);
        volatile int largest = std::numeric_limits<int>::max();
        volatile int past = largest + 1;
        Q_UNUSED(past);
    }
    // Bounded, should the watchdog or the test not come.
    QTest::qWait(120000);
    QFAIL("nothing ended this test");
}

QTEST_GUILESS_MAIN(ChildrenFixture)
#include "children_fixture.moc"

#include "tests/support/ChildProcesses.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Whether a process has ended: it has no entry any more, or one that only waits to be reaped.
bool gone(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "<pid> (<name>) <state> ...", and the name may hold spaces and parentheses.
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
    return state == 'Z' || state == 'X';
}

} // namespace

// A test program that dies half way (its watchdog, a crash, a kill) leaves nothing it started running: not
// the X server, not the chart server, not what a child of its own started. Anything left would hold
// ctest's output pipe and keep ctest waiting.
class TestChildProcesses : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void nothingOutlivesAKilledTest_data();
    void nothingOutlivesAKilledTest();

private:
    QList<qint64> m_children;
};

void TestChildProcesses::cleanup()
{
    // Whatever a failed row left behind.
    for (const qint64 pid : std::as_const(m_children))
        if (!gone(pid))
            ::kill(pid_t(pid), SIGKILL);
    m_children.clear();
}

void TestChildProcesses::nothingOutlivesAKilledTest_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("watchdogMs");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<bool>("grandchildToo");

    QTest::newRow("QtTest's watchdog") << "hang"_ba << 10000 << false << true;
    QTest::newRow("segmentation fault") << "crash"_ba << 0 << false << true;
    QTest::newRow("sanitizer report") << "sanitizer"_ba << 0 << false << true;
    // Nothing of the test runs any more: the kernel ends its children, but cannot reach theirs.
    QTest::newRow("SIGKILL") << "hang"_ba << 0 << true << false;
}

void TestChildProcesses::nothingOutlivesAKilledTest()
{
    QFETCH(QByteArray, end);
    QFETCH(int, watchdogMs);
    QFETCH(bool, killed);
    QFETCH(bool, grandchildToo);
#ifndef __SANITIZE_ADDRESS__
    if (end == "sanitizer")
        QSKIP("only a build with the sanitizers reports the overflow");
#endif

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"CHILDREN_FIXTURE_END"_s, QString::fromLatin1(end));
    environment.remove(u"QTEST_FUNCTION_TIMEOUT"_s);
    if (watchdogMs > 0)
        environment.insert(u"QTEST_FUNCTION_TIMEOUT"_s, QString::number(watchdogMs));
    QProcess fixture;
    fixture.setProcessEnvironment(environment);
    NightcastTest::startChild(fixture, QString::fromUtf8(CHILDREN_FIXTURE_EXECUTABLE));
    QVERIFY(fixture.waitForStarted());

    QByteArray output;
    const auto started = [&] {
        output += fixture.readAllStandardOutput();
        return output.contains("\nstarted\n") || fixture.state() == QProcess::NotRunning;
    };
    QVERIFY(QTest::qWaitFor(started, 60000));
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("child "))
            m_children.append(line.mid(6).toLongLong());
    QVERIFY2(m_children.size() == 4 && !m_children.contains(0),
             (output + fixture.readAllStandardError()).constData());
    // The shell's background job, which only the kill of its process group reaches.
    const qint64 grandchild = m_children.at(2);
    QVERIFY(!gone(grandchild));

    if (killed)
        ::kill(pid_t(fixture.processId()), SIGKILL);
    fixture.write("end\n");
    QVERIFY(fixture.waitForFinished(60000));
    output += fixture.readAllStandardOutput();
    QVERIFY2(fixture.exitStatus() == QProcess::CrashExit || fixture.exitCode() != 0,
             (output + fixture.readAllStandardError()).constData());
    if (watchdogMs > 0)
        QVERIFY2(output.contains("Test function timed out"), output.constData());

    const auto survivors = [&] {
        QList<qint64> left;
        for (const qint64 pid : std::as_const(m_children))
            if (!gone(pid) && (grandchildToo || pid != grandchild))
                left.append(pid);
        return left;
    };
    QTRY_COMPARE_WITH_TIMEOUT(survivors(), QList<qint64>(), 10000);
}

QTEST_GUILESS_MAIN(TestChildProcesses)
#include "tst_childprocesses.moc"

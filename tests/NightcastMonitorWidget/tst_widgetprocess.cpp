#include "NightcastMonitorWidget/HostChannel.h"
#include "NightcastMonitorWidget/WidgetInstanceStore.h"
#include "tests/support/NightcastTestSupport.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace NightcastMonitorWidget;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

// The widget host as a whole process, driven by a user scripted inside it (widget_user_probe): whether
// the process really ends, and what a second host tells the user and the first.
class TestWidgetProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quitEndsTheHostAndKeepsTheWidgets();
    void secondHostTellsTheUser();

private:
    std::unique_ptr<QProcess> start(const QByteArray& probe);

    ChartServerProcess m_server;
};

void TestWidgetProcess::initTestCase()
{
    QVERIFY2(m_server.start({u"--tls"_s}), qPrintable(m_server.errorText()));
}

std::unique_ptr<QProcess> TestWidgetProcess::start(const QByteArray& probe)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"NIGHTCAST_CHART_HOST"_s, m_server.hostAndPort());
    environment.insert(u"NIGHTCAST_EXTRA_CA"_s, m_server.certificatePath());
    environment.insert(u"NIGHTCAST_PROBE"_s, QString::fromLatin1(probe));
    process->setProcessEnvironment(environment);
    process->start(QString::fromUtf8(NIGHTCAST_WIDGET_PROBE));
    return process;
}

void TestWidgetProcess::quitEndsTheHostAndKeepsTheWidgets()
{
    const auto host = start("quit");
    QVERIFY(host->waitForStarted());
    QVERIFY2(host->waitForFinished(30000), "the host is still running after Quit");
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QCOMPARE(host->exitCode(), 0);
    // The widget the first start made is there for the next one.
    QCOMPARE(WidgetInstanceStore().load().size(), 1);
}

void TestWidgetProcess::secondHostTellsTheUser()
{
    // This test plays the running host: it holds the lock and listens where a later start asks it.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QLockFile running(QDir(runtime).filePath(u"nightcast-widget.lock"_s));
    QVERIFY(running.tryLock());
    HostChannel channel;
    QVERIFY(channel.listen());
    QSignalSpy raised(&channel, &HostChannel::raiseRequested);

    // The probe would answer a message box; none may appear, so that a script is never held up.
    const auto second = start("answer");
    QVERIFY(second->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(raised.size(), 1, 30000);
    // The wait for the request may already have seen the process end.
    QVERIFY2(second->state() == QProcess::NotRunning || second->waitForFinished(30000),
             "the second host did not end");
    // Ended, not brought down by a start-up worker still running as it went.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    QCOMPARE(second->readAllStandardOutput(), QByteArray());
    QCOMPARE(
        second->readAllStandardError(),
        QByteArray("nightcast-widget: The widgets are already on the desktop: another nightcast-widget is "
                   "running.\n"));
}

QTEST_GUILESS_MAIN(TestWidgetProcess)
#include "tst_widgetprocess.moc"

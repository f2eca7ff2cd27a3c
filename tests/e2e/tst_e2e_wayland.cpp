/*
 * Starts one headless Weston and one TLS chart server for the whole run, then launches one program
 * per test against both and looks for the chart in what the compositor shows. initTestCase builds
 * the environment that startProgram and screenshot reuse, so it has to succeed before either is
 * called. Each test calls startProgram and then checkShowsChart, which waits until m_server
 * reports a chart, takes its main colours and searches repeated screenshots for them. cleanup ends
 * the program after each test, while the compositor and the server stay up for the next one.
 */
#include "tests/e2e/ScreenColours.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/NightcastTestSupport.h"
#include "tests/support/WallClockWait.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using NightcastTest::ChartServerProcess;

// The application and the widget host on a headless Wayland compositor, in Spanish: each shows its chart,
// stays up, and says nothing on standard error (no complaint about X11-only window hints).
class TestEndToEndWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void chartWindowShowsItsChart();
    void widgetShowsItsChart();

private:
    void startProgram(const QString& executable);
    // The compositor's whole output, through its screenshot client.
    std::optional<QImage> screenshot();
    // `share` goes to showsColours unchanged: the window is checked with 4, the smaller picture of
    // the widget with 8.
    void checkShowsChart(int share);

    QProcessEnvironment m_environment;
    QTemporaryDir m_shots;
    std::unique_ptr<QProcess> m_compositor;
    std::unique_ptr<QProcess> m_program;
    ChartServerProcess m_server;
    std::unique_ptr<NightcastTest::ScopedEnvironment> m_trust;
};

void TestEndToEndWayland::initTestCase()
{
    for (const QString& tool : {u"weston"_s, u"weston-screenshooter"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 qPrintable(tool + u" is missing: run scripts/setup.sh"_s));
    QVERIFY(m_shots.isValid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY2(!runtime.isEmpty(), "XDG_RUNTIME_DIR is not set");
    // The process id keeps the sockets of concurrent runs apart, for example
    // nightcast-wayland-4711 and nightcast-wayland-4712.
    const QString socket = u"nightcast-wayland-%1"_s.arg(QCoreApplication::applicationPid());

    // Pixman draws the output, so screenshots show what the clients drew; --debug lets the screenshot
    // client in.
    m_compositor = std::make_unique<QProcess>();
    // Merged, so that readAll() in the failure message below carries both output channels.
    m_compositor->setProcessChannelMode(QProcess::MergedChannels);
    NightcastTest::startChild(*m_compositor, u"weston"_s,
                              {u"--backend=headless-backend.so"_s, u"--use-pixman"_s, u"--no-config"_s,
                               u"--debug"_s, u"--idle-time=0"_s, u"--width=1600"_s, u"--height=1000"_s,
                               u"--socket="_s + socket});
    QVERIFY(m_compositor->waitForStarted());
    // An exit ends this wait too, so a compositor that dies at once does not cost the whole
    // minute. The check after it tells the two outcomes apart.
    NIGHTCAST_WAIT_VERIFY2(QFileInfo::exists(QDir(runtime).filePath(socket)) ||
                               m_compositor->state() == QProcess::NotRunning,
                           60000, "the compositor did not start");
    QVERIFY2(m_compositor->state() == QProcess::Running, m_compositor->readAll().constData());

    QVERIFY2(m_server.start({u"--tls"_s}), qPrintable(m_server.errorText()));
    m_environment = QProcessEnvironment::systemEnvironment();
    // A bare socket name is looked up under XDG_RUNTIME_DIR, which the children inherit from the
    // system environment copied above.
    m_environment.insert(u"WAYLAND_DISPLAY"_s, socket);
    m_environment.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
    m_environment.remove(u"DISPLAY"_s);
    m_environment.insert(u"LANGUAGE"_s, u"es"_s);
    m_environment.insert(u"NIGHTCAST_CHART_HOST"_s, m_server.hostAndPort());
    m_environment.insert(u"NIGHTCAST_EXTRA_CA"_s, m_server.certificatePath());
    // Without a session bus, libdbus would try to start one.
    m_environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    // This process fetches the same chart to learn its colours.
    m_trust = std::make_unique<NightcastTest::ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_EXTRA_CA", m_server.certificatePath().toUtf8()}});
}

void TestEndToEndWayland::cleanupTestCase()
{
    // This also runs when initTestCase failed, so either pointer may still be null. The client
    // goes before the compositor it is connected to.
    NightcastTest::stopChild(m_program.get());
    NightcastTest::stopChild(m_compositor.get());
}

void TestEndToEndWayland::init()
{
    // A compositor lost in an earlier test fails here at once, and the test function is skipped
    // instead of waiting for a picture that cannot come.
    QVERIFY(m_compositor->state() == QProcess::Running);
}

void TestEndToEndWayland::cleanup()
{
    // Neither program handles SIGTERM itself; by now the test has seen what it came for.
    NightcastTest::stopChild(m_program.get());
    m_program.reset();
}

// A failed QVERIFY leaves only this function, and the caller goes on to checkShowsChart. A program
// that could not start is not running there, which ends the first wait immediately.
void TestEndToEndWayland::startProgram(const QString& executable)
{
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(m_environment);
    NightcastTest::startChild(*m_program, executable);
    QVERIFY(m_program->waitForStarted());
}

std::optional<QImage> TestEndToEndWayland::screenshot()
{
    QDir folder(m_shots.path());
    // Old pictures go first, so that a PNG found after the run was made by this run and not by an
    // earlier poll.
    for (const QString& old : folder.entryList({u"*.png"_s}))
        folder.remove(old);
    QProcess shooter;
    QProcessEnvironment environment = m_environment;
    environment.remove(u"QT_QPA_PLATFORM"_s);
    shooter.setProcessEnvironment(environment);
    // The client is given no file name. Its PNG is picked up from this folder, whatever it is
    // called.
    shooter.setWorkingDirectory(m_shots.path());
    NightcastTest::startChild(shooter, u"weston-screenshooter"_s);
    // Each failure here returns nothing, which chartOnScreen treats as "not yet", so one bad shot
    // costs a retry and not the test.
    if (!shooter.waitForFinished(15000) || shooter.exitCode() != 0)
        return std::nullopt;
    const QStringList shots = folder.entryList({u"*.png"_s});
    if (shots.isEmpty())
        return std::nullopt;
    const QImage image(folder.filePath(shots.constFirst()));
    if (image.isNull())
        return std::nullopt;
    return image;
}

void TestEndToEndWayland::checkShowsChart(int share)
{
    // The server outlives each test, so in the second one a chart may be there from the start. The
    // screenshots then do the waiting.
    NIGHTCAST_WAIT_VERIFY(
        !m_server.lastChart(u"Minneapolis"_s).isNull() || m_program->state() == QProcess::NotRunning, 60000);
    QCOMPARE(m_program->state(), QProcess::Running);
    const QHash<QRgb, int> colours = NightcastTest::mainColours(m_server.lastChart(u"Minneapolis"_s));
    // One or two colours, such as a plain background and text, could match a screen without the
    // chart.
    QVERIFY2(colours.size() >= 3, "the chart has too few colours to recognise it by");
    const auto chartOnScreen = [&] {
        const auto shot = screenshot();
        return shot && NightcastTest::showsColours(*shot, colours, share);
    };
    QVERIFY2(QTest::qWaitFor(chartOnScreen, 30000), "the chart never showed on the screen");
    // Checked again because a program may draw its chart and then exit. Standard error is read
    // last, so it includes what was written while starting and painting.
    QCOMPARE(m_program->state(), QProcess::Running);
    const QByteArray errors = m_program->readAllStandardError();
    QVERIFY2(errors.isEmpty(), errors.constData());
}

void TestEndToEndWayland::chartWindowShowsItsChart()
{
    startProgram(QString::fromUtf8(NIGHTCAST_MONITOR_EXECUTABLE));
    checkShowsChart(4);
}

void TestEndToEndWayland::widgetShowsItsChart()
{
    startProgram(QString::fromUtf8(NIGHTCAST_WIDGET_EXECUTABLE));
    // The widget draws the chart at a little more than half its pixels.
    checkShowsChart(8);
}

// QImage and QProcess work without a GUI application, so the test process itself needs no display.
QTEST_GUILESS_MAIN(TestEndToEndWayland)
#include "tst_e2e_wayland.moc"

#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/chart/Starvault.h"
#include "tests/e2e/ScreenColours.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/NightcastTestSupport.h"
#include "tests/support/WallClockWait.h"

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtMath>
#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using NightcastTest::ChartServerProcess;

namespace {

// The site and the application's name, once: Qt on X11 adds the name only to a title without it.
const QString windowTitle = u"Minneapolis, Minnesota — Nightcast Monitor"_s;

// Runs a tool to its end and gives its standard output; none when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    NightcastTest::startChild(process, program, arguments);
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

class TestEndToEndChartWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void showsTheDefaultSitesChartAndClosesCleanly();
    void restartsWithTheWindowsItHadOpen();
    void restartsOfflineOnTheStoredChartAndRecovers();
    // Before the test that shrinks the windows, so that they show the whole chart.
    void oneRequestPerSiteAcrossProcessesAndRestarts();
    void keepsItsMinimumWhenDraggedPastItAndRestarted();

private:
    struct ListedWindow
    {
        QString id;
        QSize size;
    };

    QString windowId();
    // Every window of the default site that the window manager lists, in its order.
    QList<ListedWindow> chartWindows();
    // Brings the window to the front and types the keys into it, as a user would.
    bool press(const QString& id, const QString& keys);
    // The base size of the window's size hints, from its WM_NORMAL_HINTS; empty when it has none.
    QSize baseSize(const QString& id);
    void startApplication();
    void quitApplication(const QString& id);
    std::optional<QImage> screenshot();
    // Whether every main colour of the chart shows on the screen, in a good part of its amount.
    bool chartOnScreen(const QHash<QRgb, int>& colours);
    // Replaces the chart server's fault table (site key to fault).
    void setFaults(const QByteArray& json);
    // Chart requests for the default site the server logged at or after `since`, with their status.
    QStringList chartRequestsSince(const QDateTime& since);

    QProcessEnvironment m_display;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_application;
    ChartServerProcess m_server;
    std::unique_ptr<NightcastTest::ScopedEnvironment> m_trust;
    QTemporaryDir m_faultsDir;
};

void TestEndToEndChartWindow::initTestCase()
{
    for (const QString& tool : {u"Xvfb"_s, u"openbox"_s, u"xprop"_s, u"wmctrl"_s, u"import"_s, u"xdotool"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 qPrintable(tool + u" is missing: run scripts/setup.sh"_s));

    // The X server picks a free display and writes its number on standard output.
    m_xvfb = std::make_unique<QProcess>();
    NightcastTest::startChild(
        *m_xvfb, u"Xvfb"_s,
        {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1600x1000x24"_s, u"-nolisten"_s, u"tcp"_s});
    QVERIFY(m_xvfb->waitForStarted());
    NIGHTCAST_WAIT_VERIFY(m_xvfb->canReadLine() || m_xvfb->state() == QProcess::NotRunning, 60000);
    const QByteArray display = m_xvfb->readLine().trimmed();
    QVERIFY2(!display.isEmpty(), m_xvfb->readAllStandardError().constData());

    m_display = QProcessEnvironment::systemEnvironment();
    m_display.insert(u"DISPLAY"_s, u":"_s + QString::fromLatin1(display));
    m_display.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // There is no session bus here. Without an address to one, libdbus starts one through the X server
    // (dbus-launch), and the application's accessibility bridge, which asks for the session bus while the
    // first window is built, could wait on that for good.
    m_display.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);

    // A window manager announces itself on the root window. A loaded machine may take a while, and openbox
    // now and then quits at once while the new X server settles: it is started again, a few times at most.
    const auto windowManagerReady = [this] {
        return run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}, m_display)
            .value_or(QByteArray())
            .contains("window id");
    };
    QByteArray windowManagerErrors;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_windowManager = std::make_unique<QProcess>();
        m_windowManager->setProcessEnvironment(m_display);
        NightcastTest::startChild(*m_windowManager, u"openbox"_s, {u"--sm-disable"_s});
        QVERIFY(m_windowManager->waitForStarted());
        NIGHTCAST_WAIT_VERIFY2(windowManagerReady() || m_windowManager->state() == QProcess::NotRunning,
                               60000, "the window manager did not start");
        if (m_windowManager->state() == QProcess::Running)
            break;
        windowManagerErrors += m_windowManager->readAllStandardError();
    }
    QVERIFY2(m_windowManager->state() == QProcess::Running, windowManagerErrors.constData());

    QVERIFY(m_faultsDir.isValid());
    setFaults("{}");
    QVERIFY2(m_server.start({u"--tls"_s, u"--faults"_s, m_faultsDir.filePath(u"faults.json"_s)}),
             qPrintable(m_server.errorText()));
    m_display.insert(u"NIGHTCAST_CHART_HOST"_s, m_server.hostAndPort());
    m_display.insert(u"NIGHTCAST_EXTRA_CA"_s, m_server.certificatePath());
    // This process fetches the same chart to learn its colours.
    m_trust = std::make_unique<NightcastTest::ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_EXTRA_CA", m_server.certificatePath().toUtf8()}});
}

void TestEndToEndChartWindow::cleanupTestCase()
{
    NightcastTest::stopChild(m_application.get());
    NightcastTest::stopChild(m_windowManager.get());
    NightcastTest::stopChild(m_xvfb.get());
}

void TestEndToEndChartWindow::cleanup()
{
    // What the desktop showed when a step failed, for the log.
    if (QTest::currentTestFailed())
        qWarning("application %s; windows listed:\n%s",
                 m_application && m_application->state() == QProcess::Running ? "running" : "not running",
                 run(u"wmctrl"_s, {u"-lG"_s}, m_display).value_or("(wmctrl failed)").constData());
}

QString TestEndToEndChartWindow::windowId()
{
    // Lines read "<id> <desktop> <host> <title>".
    static const QRegularExpression line(uR"(^(0x[0-9a-f]+)\s+\S+\s+\S+\s(.*)$)"_s);
    const QStringList lines =
        QString::fromUtf8(run(u"wmctrl"_s, {u"-l"_s}, m_display).value_or(QByteArray())).split(u'\n');
    for (const QString& text : lines) {
        const auto match = line.match(text);
        if (match.hasMatch() && match.captured(2) == windowTitle)
            return match.captured(1);
    }
    return {};
}

QList<TestEndToEndChartWindow::ListedWindow> TestEndToEndChartWindow::chartWindows()
{
    // Lines read "<id> <desktop> <x> <y> <width> <height> <host> <title>".
    static const QRegularExpression line(
        uR"(^(0x[0-9a-f]+)\s+\S+\s+-?\d+\s+-?\d+\s+(\d+)\s+(\d+)\s+\S+\s(.*)$)"_s);
    const QStringList lines =
        QString::fromUtf8(run(u"wmctrl"_s, {u"-lG"_s}, m_display).value_or(QByteArray())).split(u'\n');
    QList<ListedWindow> windows;
    for (const QString& text : lines) {
        const auto match = line.match(text);
        if (match.hasMatch() && match.captured(4) == windowTitle)
            windows.append({match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt())});
    }
    return windows;
}

QSize TestEndToEndChartWindow::baseSize(const QString& id)
{
    static const QRegularExpression base(uR"(program specified base size: (\d+) by (\d+))"_s);
    const auto match = base.match(QString::fromUtf8(
        run(u"xprop"_s, {u"-id"_s, id, u"WM_NORMAL_HINTS"_s}, m_display).value_or(QByteArray())));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

bool TestEndToEndChartWindow::press(const QString& id, const QString& keys)
{
    return run(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, id, u"key"_s, u"--clearmodifiers"_s, keys},
               m_display)
        .has_value();
}

void TestEndToEndChartWindow::startApplication()
{
    m_application = std::make_unique<QProcess>();
    m_application->setProcessEnvironment(m_display);
    m_application->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    NightcastTest::startChild(*m_application, QString::fromUtf8(NIGHTCAST_MONITOR_EXECUTABLE));
    QVERIFY(m_application->waitForStarted());
}

void TestEndToEndChartWindow::quitApplication(const QString& id)
{
    QVERIFY(press(id, u"ctrl+q"_s));
    QVERIFY(m_application->waitForFinished(20000));
    QCOMPARE(m_application->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_application->exitCode(), 0);
}

std::optional<QImage> TestEndToEndChartWindow::screenshot()
{
    const QImage image = QImage::fromData(
        run(u"import"_s, {u"-window"_s, u"root"_s, u"png:-"_s}, m_display).value_or(QByteArray()));
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool TestEndToEndChartWindow::chartOnScreen(const QHash<QRgb, int>& colours)
{
    const auto shot = screenshot();
    if (!shot)
        return false;
    return NightcastTest::showsColours(*shot, colours);
}

void TestEndToEndChartWindow::setFaults(const QByteArray& json)
{
    // Written whole in one step, so the server never reads half a table.
    QSaveFile file(m_faultsDir.filePath(u"faults.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    QVERIFY(file.commit());
}

QStringList TestEndToEndChartWindow::chartRequestsSince(const QDateTime& since)
{
    // Log lines read "<UTC time> <method> <path?query> <status>".
    QStringList requests;
    for (const QString& line : m_server.requestLog()) {
        if (QDateTime::fromString(line.section(u' ', 0, 0), Qt::ISODateWithMs) >= since &&
            line.section(u' ', 2, 2).startsWith(u"/csk/getcsk.php?id=Minneapolis&"_s))
            requests.append(line.section(u' ', 3, 3));
    }
    return requests;
}

void TestEndToEndChartWindow::showsTheDefaultSitesChartAndClosesCleanly()
{
    m_application = std::make_unique<QProcess>();
    m_application->setProcessEnvironment(m_display);
    m_application->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    NightcastTest::startChild(*m_application, QString::fromUtf8(NIGHTCAST_MONITOR_EXECUTABLE));
    QVERIFY(m_application->waitForStarted());

    NIGHTCAST_WAIT_VERIFY(!windowId().isEmpty() || m_application->state() == QProcess::NotRunning, 60000);
    QCOMPARE(m_application->state(), QProcess::Running);
    const QString id = windowId();

    NIGHTCAST_WAIT_VERIFY(!m_server.lastChart(u"Minneapolis"_s).isNull(), 30000);
    const QHash<QRgb, int> colours = NightcastTest::mainColours(m_server.lastChart(u"Minneapolis"_s));
    QVERIFY2(colours.size() >= 3, "the chart has too few colours to recognise it by");

    // Every main colour of the chart shows on the screen, in a good part of its amount: the window draws
    // the chart, not a placeholder.
    NIGHTCAST_WAIT_VERIFY(chartOnScreen(colours), 30000);

    // Closed the way a user closes it: the window manager asks the window to close.
    QVERIFY(run(u"wmctrl"_s, {u"-i"_s, u"-c"_s, id}, m_display).has_value());
    QVERIFY(m_application->waitForFinished(20000));
    QCOMPARE(m_application->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_application->exitCode(), 0);
}

void TestEndToEndChartWindow::restartsWithTheWindowsItHadOpen()
{
    // The last run closed its only window, so this one starts with a single window again.
    startApplication();
    NIGHTCAST_WAIT_VERIFY(chartWindows().size() == 1 || m_application->state() == QProcess::NotRunning,
                          60000);
    QCOMPARE(m_application->state(), QProcess::Running);
    const QString first = chartWindows().first().id;

    QVERIFY(press(first, u"ctrl+n"_s));
    NIGHTCAST_WAIT_VERIFY2(chartWindows().size() == 2, 30000, "File > New Window opened no second window");
    const QString second = chartWindows().at(chartWindows().at(0).id == first ? 1 : 0).id;
    const auto sizeOf = [this](const QString& id) {
        const QList<ListedWindow> windows = chartWindows();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&id](const ListedWindow& window) { return window.id == id; });
        return found == windows.end() ? QSize() : found->size;
    };
    // Whether the window's chart area (its size less the base size it tells the window manager: menu bar,
    // toolbar, status line) has the chart's proportions, 1242 x 292, and with the key 212 more.
    const auto proportioned = [&](const QString& id, bool withKey) {
        const QSize size = sizeOf(id);
        const QSize base = baseSize(id);
        const double height = (292.0 + (withKey ? 212 : 0)) * (size.width() - base.width()) / 1242;
        return base.height() > 0 && qAbs(size.height() - base.height() - height) <= 2;
    };
    NIGHTCAST_WAIT_VERIFY2(proportioned(second, false), 30000,
                           "the new window is not in the chart's proportions");
    const int width = sizeOf(second).width();
    // A key press sent the moment a window is activated can reach the desktop before the application
    // has taken the focus; while the window still shows no key, press again.
    const auto keyShown = [&] {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!press(second, u"ctrl+l"_s))
                return false;
            if (QTest::qWaitFor([&] { return proportioned(second, true); }, 6000))
                return true;
            if (!proportioned(second, false))
                return false;
        }
        return false;
    };
    QVERIFY2(keyShown(), "the key did not make the window taller by its height");
    QCOMPARE(sizeOf(second).width(), width);
    QList<int> heights{sizeOf(first).height(), sizeOf(second).height()};
    std::sort(heights.begin(), heights.end());
    quitApplication(second);

    // Both windows come back, one of them with its key.
    startApplication();
    const auto restoredHeights = [this] {
        QList<int> restored;
        for (const ListedWindow& window : chartWindows())
            restored.append(window.size.height());
        std::sort(restored.begin(), restored.end());
        return restored;
    };
    NIGHTCAST_WAIT_VERIFY(chartWindows().size() == 2 || m_application->state() == QProcess::NotRunning,
                          60000);
    NIGHTCAST_WAIT_COMPARE(restoredHeights(), heights, 30000);
    quitApplication(chartWindows().first().id);
}

void TestEndToEndChartWindow::restartsOfflineOnTheStoredChartAndRecovers()
{
    // The last run left two windows on the default site, at sizes that show the whole chart (so this runs
    // before the test that shrinks them).
    const QHash<QRgb, int> colours = NightcastTest::mainColours(m_server.lastChart(u"Minneapolis"_s));
    QVERIFY2(colours.size() >= 3, "the chart has too few colours to recognise it by");

    // The stored chart is made one from the slot before, as after a restart once a half-hour has begun: a
    // chart of the current slot would be taken as the download itself, and nothing asked.
    NightcastKit::ChartStore store;
    const auto stored = store.read(u"Minneapolis"_s);
    QVERIFY(stored);
    QVERIFY(store.write(u"Minneapolis"_s,
                        {stored->chart.data, stored->chart.fetchedAt.addSecs(
                                                 -qint64(NightcastKit::Starvault::cacheBustInterval))}));

    // The service goes away: it answers the site with 503 only. (A dropped connection would count more than
    // one request per download, as Qt sends a GET again when its connection closes unanswered.)
    setFaults(R"({"Minneapolis": {"status": 503}})");
    const QDateTime started = QDateTime::currentDateTimeUtc();
    startApplication();
    NIGHTCAST_WAIT_VERIFY(chartWindows().size() == 2 || m_application->state() == QProcess::NotRunning,
                          60000);
    QCOMPARE(m_application->state(), QProcess::Running);

    // Both restored windows show the stored chart, and the two of them asked once.
    NIGHTCAST_WAIT_VERIFY(chartOnScreen(colours), 30000);
    NIGHTCAST_WAIT_VERIFY(!chartRequestsSince(started).isEmpty(), 30000);
    QCOMPARE(chartRequestsSince(started), QStringList{u"503"_s});

    // The service comes back: within the first back-off (a minute), the windows fetch the chart by
    // themselves, still with one request between them.
    setFaults("{}");
    NIGHTCAST_WAIT_VERIFY(chartRequestsSince(started).contains(u"200"_s), 90000);
    QCOMPARE(chartRequestsSince(started), (QStringList{u"503"_s, u"200"_s}));
    // The chart just fetched, whose colours differ from the stored one's when a half-hour slot began in
    // between: the server draws each slot's forecast afresh.
    const QHash<QRgb, int> recovered = NightcastTest::mainColours(m_server.lastChart(u"Minneapolis"_s));
    QVERIFY2(recovered.size() >= 3, "the chart has too few colours to recognise it by");
    NIGHTCAST_WAIT_VERIFY(chartOnScreen(recovered), 30000);
    QVERIFY(QDateTime::currentDateTimeUtc() < started.addSecs(150));
    quitApplication(chartWindows().first().id);
}

void TestEndToEndChartWindow::keepsItsMinimumWhenDraggedPastItAndRestarted()
{
    // The last run left two windows, one with its key.
    startApplication();
    NIGHTCAST_WAIT_VERIFY(chartWindows().size() == 2 || m_application->state() == QProcess::NotRunning,
                          60000);
    QCOMPARE(m_application->state(), QProcess::Running);
    NIGHTCAST_WAIT_VERIFY(baseSize(chartWindows().at(0).id).height() > 0 &&
                              baseSize(chartWindows().at(1).id).height() > 0,
                          30000);

    // Each window asked for a size far below its minimum, as a drag past the corner does; the window
    // manager holds it at the minimum, and the chrome it is told about stays what it is.
    QHash<QString, QSize> minimums;
    for (const ListedWindow& window : chartWindows()) {
        const QSize base = baseSize(window.id);
        QVERIFY(run(u"xdotool"_s, {u"windowsize"_s, window.id, u"60"_s, u"30"_s}, m_display).has_value());
        NIGHTCAST_WAIT_VERIFY(
            [&] {
                const auto listed = chartWindows();
                return std::any_of(listed.begin(), listed.end(), [&](const ListedWindow& now) {
                    return now.id == window.id && now.size.width() < window.size.width();
                });
            }(),
            30000);
        // Dragged again: a chrome measured on the squeezed window would have let it shrink further.
        QVERIFY(run(u"xdotool"_s, {u"windowsize"_s, window.id, u"60"_s, u"30"_s}, m_display).has_value());
        NIGHTCAST_WAIT_COMPARE(baseSize(window.id), base, 30000);
        const auto listed = chartWindows();
        const auto now = std::find_if(listed.begin(), listed.end(),
                                      [&](const ListedWindow& w) { return w.id == window.id; });
        QVERIFY(now != listed.end());
        // The chart area at the smallest width keeps its proportions, with or without the key.
        QVERIFY2(
            now->size.height() - base.height() >=
                qFloor(292.0 * (now->size.width() - base.width()) / 1242) - 1,
            qPrintable(
                u"%1x%2 with base %3"_s.arg(now->size.width()).arg(now->size.height()).arg(base.height())));
        minimums.insert(window.id, now->size);
    }
    QList<int> heights;
    for (const QSize& size : std::as_const(minimums))
        heights.append(size.height());
    std::sort(heights.begin(), heights.end());
    quitApplication(chartWindows().first().id);

    // Back at those sizes, each still with its chrome: nothing collapsed was saved.
    startApplication();
    NIGHTCAST_WAIT_VERIFY(chartWindows().size() == 2 || m_application->state() == QProcess::NotRunning,
                          60000);
    const auto restoredHeights = [this] {
        QList<int> restored;
        for (const ListedWindow& window : chartWindows())
            restored.append(window.size.height());
        std::sort(restored.begin(), restored.end());
        return restored;
    };
    NIGHTCAST_WAIT_COMPARE(restoredHeights(), heights, 30000);
    for (const ListedWindow& window : chartWindows())
        NIGHTCAST_WAIT_VERIFY(baseSize(window.id).height() > 0, 30000);
    quitApplication(chartWindows().first().id);
}

void TestEndToEndChartWindow::oneRequestPerSiteAcrossProcessesAndRestarts()
{
    // Run again, once, when a half-hour slot began during the first run: a new slot is a new address, and
    // a new chart with other colours.
    for (int attempt = 0; attempt < 2; ++attempt) {
        NightcastKit::ChartStore().removeAll();
        const qint64 slot = NightcastKit::Starvault::cacheBustValue(QDateTime::currentDateTimeUtc());
        const QHash<QRgb, int> colours = NightcastTest::mainColours(m_server.chart(u"Minneapolis"_s, slot));
        QVERIFY2(colours.size() >= 3, "the chart has too few colours to recognise it by");
        // Past this process's own request for the colours, which the server logged before it answered,
        // perhaps within this very millisecond; the programs start after it.
        const QDateTime started = QDateTime::currentDateTimeUtc().addMSecs(1);
        const auto slotChanged = [slot] {
            return NightcastKit::Starvault::cacheBustValue(QDateTime::currentDateTimeUtc()) != slot;
        };

        // The application and a widget process on the same site at once, then three restarts.
        QProcess widget;
        widget.setProcessEnvironment(m_display);
        widget.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QTemporaryDir output;
        NightcastTest::startChild(
            widget, QString::fromUtf8(NIGHTCAST_WIDGET_EXECUTABLE),
            {u"--snapshot"_s, output.filePath(u"chart.png"_s), u"--site"_s, u"Minneapolis"_s, u"--no-key"_s});
        startApplication();
        for (int run = 0; run < 4; ++run) {
            if (run > 0)
                startApplication();
            NIGHTCAST_WAIT_VERIFY(!chartWindows().isEmpty() || m_application->state() == QProcess::NotRunning,
                                  60000);
            QCOMPARE(m_application->state(), QProcess::Running);
            // Once the slot has moved on, the windows rightly show the next slot's chart instead.
            NIGHTCAST_WAIT_VERIFY(chartOnScreen(colours) || slotChanged(), 30000);
            quitApplication(chartWindows().first().id);
            if (run == 0) {
                QVERIFY(widget.waitForFinished(30000));
                QCOMPARE(widget.exitCode(), 0);
            }
            if (slotChanged())
                break;
        }
        if (slotChanged())
            continue;
        QCOMPARE(chartRequestsSince(started), QStringList{u"200"_s});
        return;
    }
    QFAIL("two half-hour slots began during the runs");
}

QTEST_GUILESS_MAIN(TestEndToEndChartWindow)
#include "tst_e2e_chartwindow.moc"

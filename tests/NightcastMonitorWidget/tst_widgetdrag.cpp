// Dragging a widget under a real window manager: on a private X server (Xvfb) with openbox, the pointer
// driven by xdotool, so that the window manager moves the window as it does on a desktop.

#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/WidgetWindow.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace NightcastMonitorWidget;
using namespace Qt::StringLiterals;

namespace {

// What the view has been told of the pointer: where it was pressed and where it last moved.
class PointerLog : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            pressed = true;
        if (event->type() == QEvent::MouseMove)
            lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return false;
    }

    bool pressed = false;
    std::optional<QPoint> lastMove;
};

} // namespace

class TestWidgetDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void widgetStaysUnderThePointer();

private:
    // Runs xdotool and waits for it while the event loop runs, so the window sees the events at once.
    bool pointer(const QStringList& arguments);
    bool windowManagerReady();

    std::unique_ptr<QProcess> m_windowManager;
};

void TestWidgetDrag::initTestCase()
{
    for (const QString& tool : {u"openbox"_s, u"xprop"_s, u"xdotool"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 qPrintable(tool + u" is missing: run scripts/setup.sh"_s));
    // openbox now and then quits at once while the new X server settles: started again, a few times at
    // most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_windowManager = std::make_unique<QProcess>();
        NightcastTest::startChild(*m_windowManager, u"openbox"_s, {u"--sm-disable"_s});
        QVERIFY(m_windowManager->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerReady() || m_windowManager->state() == QProcess::NotRunning,
                                 60000);
        if (m_windowManager->state() == QProcess::Running)
            break;
    }
    QVERIFY(m_windowManager->state() == QProcess::Running);
}

void TestWidgetDrag::cleanupTestCase()
{
    NightcastTest::stopChild(m_windowManager.get());
}

bool TestWidgetDrag::windowManagerReady()
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
    return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id");
}

bool TestWidgetDrag::pointer(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, arguments);
    if (!xdotool.waitForStarted())
        return false;
    // QTRY would fail the test from inside a helper; this waits the same way, bounded.
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) &&
           xdotool.exitCode() == 0;
}

// The window moves as far as the pointer does, the way it went under the drag threshold included.
void TestWidgetDrag::widgetStaysUnderThePointer()
{
    WidgetWindow window(ChartWidget::displaySize(WidgetFamily::systemExtraLarge));
    window.move(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.pos(), QPoint(200, 150));
    PointerLog log;
    window.view()->installEventFilter(&log);

    const QPoint start = window.pos();
    const QPoint pressed = window.view()->mapToGlobal(QPoint(120, 80));
    const auto at = [](QPoint p) {
        return QStringList{u"mousemove"_s, QString::number(p.x()), QString::number(p.y())};
    };
    QVERIFY(pointer(at(pressed)));
    QTRY_COMPARE(QCursor::pos(), pressed);
    QVERIFY(pointer({u"mousedown"_s, u"1"_s}));
    QTRY_VERIFY(log.pressed);
    // Past the drag threshold: here the drag starts and the window manager takes over.
    const QPoint beyond = pressed + QPoint(QApplication::startDragDistance() + 4, 0);
    QVERIFY(pointer(at(beyond)));
    QTRY_COMPARE(log.lastMove, std::optional(beyond));
    for (const int x : {40, 70, 100})
        QVERIFY(pointer(at(pressed + QPoint(x, 0))));
    QVERIFY(pointer({u"mouseup"_s, u"1"_s}));

    QTRY_COMPARE(window.pos(), start + QPoint(100, 0));
    QTRY_COMPARE(window.frameGeometry().topLeft(), start + QPoint(100, 0));
}

int main(int argc, char** argv)
{
    NightcastTest::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return EXIT_FAILURE;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    TestWidgetDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widgetdrag.moc"

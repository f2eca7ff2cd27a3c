// Runs on a private X server (Xvfb), since the aspect hint only exists on X11.

#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "Nightcast_Monitor/sizing/X11SizeHints.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// An X server of the test's own, on a display number it picks itself, gone when the test ends.
class XvfbServer
{
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1600x1000x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return false;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }

    ~XvfbServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

xcb_size_hints_t normalHints(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_size_hints_t hints{};
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    xcb_icccm_get_wm_normal_hints_reply(
        x11->connection(), xcb_icccm_get_wm_normal_hints(x11->connection(), id), &hints, nullptr);
    return hints;
}

} // namespace

class TestX11SizeHints : public QObject
{
    Q_OBJECT

private slots:
    void chartWindowCarriesItsAspectAboveItsChrome();
    void windowsNeverShownAreLeftAlone();
};

void TestX11SizeHints::chartWindowCarriesItsAspectAboveItsChrome()
{
    QVERIFY(X11SizeHints::isAvailable());
    QMainWindow window;
    window.addToolBar(u"Toolbar"_s)->addAction(u"Reload"_s);
    window.statusBar()->showMessage(u"Updated 10:00"_s);
    auto* canvas = new QWidget;
    window.setCentralWidget(canvas);
    auto* sizer = new WindowSizer(canvas);
    window.resize(700, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    sizer->update(QSizeF(1242, 292), 0);
    QTRY_VERIFY(sizer->appliedChartSize().has_value());
    const QSize chrome = window.size() - canvas->size();
    QVERIFY(chrome.height() > 0);
    QTRY_COMPARE(X11SizeHints::aspect(&window),
                 std::optional(X11SizeHints::AspectHint{QSize(1242, 292), chrome}));
    // What Qt put there stays: the minimum size the sizer asked for.
    const xcb_size_hints_t hints = normalHints(&window);
    QVERIFY(hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE);
    QCOMPARE(QSize(hints.min_width, hints.min_height), window.minimumSize());

    // Qt writes the hints again, without the aspect, whenever it moves or resizes the window.
    window.resize(900, 400);
    QTRY_COMPARE(window.size(), QSize(900, 400));
    QTRY_COMPARE(X11SizeHints::aspect(&window),
                 std::optional(X11SizeHints::AspectHint{QSize(1242, 292), chrome}));

    // The key changes the proportions.
    sizer->update(QSizeF(1242, 292), 212);
    QTRY_COMPARE(X11SizeHints::aspect(&window),
                 std::optional(X11SizeHints::AspectHint{QSize(1242, 504), chrome}));
    QTRY_VERIFY(!sizer->isAnimating());
    QCOMPARE(X11SizeHints::aspect(&window),
             std::optional(X11SizeHints::AspectHint{QSize(1242, 504), chrome}));
}

void TestX11SizeHints::windowsNeverShownAreLeftAlone()
{
    QWidget window;
    QVERIFY(!X11SizeHints::setAspect(&window, {QSize(4, 3), QSize()}));
    QVERIFY(!window.windowHandle());
    QCOMPARE(X11SizeHints::aspect(&window), std::nullopt);
}

int main(int argc, char** argv)
{
    XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return EXIT_FAILURE;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    TestX11SizeHints test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11sizehints.moc"

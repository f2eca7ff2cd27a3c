// Runs on a private X server (Xvfb), since the aspect hint only exists on X11.

#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "Nightcast_Monitor/sizing/X11SizeHints.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb_icccm.h>

using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

xcb_size_hints_t normalHints(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_size_hints_t hints{};
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    xcb_icccm_get_wm_normal_hints_reply(
        x11->connection(), xcb_icccm_get_wm_normal_hints(x11->connection(), id), &hints, nullptr);
    return hints;
}

// A size in the device pixels the window manager counts.
QSize devicePixels(const QWidget& window, QSize size)
{
    const qreal ratio = window.windowHandle()->devicePixelRatio();
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

// What a window manager does when it holds a window at a size of its own choosing: it configures the X
// window directly, and Qt hears of it afterwards.
void configureFromOutside(QWidget& window, QSize size)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QSize device = devicePixels(window, size);
    const uint32_t values[] = {uint32_t(device.width()), uint32_t(device.height())};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(window.windowHandle()->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(x11->connection());
}

// The functions a window offers the window manager, from _MOTIF_WM_HINTS; none when it names none.
std::optional<uint32_t> motifFunctions(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const QByteArray name = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, false, id, atom->atom, atom->atom, 0, 5), nullptr);
    free(atom);
    std::optional<uint32_t> functions;
    constexpr uint32_t functionsGiven = 1;
    if (reply && xcb_get_property_value_length(reply) >= int(2 * sizeof(uint32_t))) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        if (values[0] & functionsGiven)
            functions = values[1];
    }
    free(reply);
    return functions;
}

// A chart window's parts: menu bar, toolbar, status line, and the chart area inside a wrapper (as the
// splash wraps it), which keeps the chart area's smallest size.
struct ChartLikeWindow
{
    QMainWindow window;
    QWidget* canvas = new QWidget;
    WindowSizer* sizer = nullptr;

    ChartLikeWindow()
    {
        window.menuBar()->addMenu(u"File"_s);
        window.addToolBar(u"Toolbar"_s)->addAction(u"Reload"_s);
        window.statusBar()->showMessage(u"Updated 10:00"_s);
        auto* wrapper = new QWidget;
        auto* layout = new QVBoxLayout(wrapper);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(canvas);
        window.setCentralWidget(wrapper);
        sizer = new WindowSizer(canvas);
    }
};

} // namespace

class TestX11SizeHints : public QObject
{
    Q_OBJECT

private slots:
    void chartWindowCarriesItsAspectAboveItsChrome();
    void squeezedWindowKeepsItsMinimum();
    void chartWindowRefusesMaximize();
    void windowsNeverShownAreLeftAlone();
    void aboutRefusesMinimizeAndMaximize();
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
    // In device pixels, at whatever scale the test runs.
    const QSize chrome = devicePixels(window, window.size() - canvas->size());
    QVERIFY(chrome.height() > 0);
    QTRY_COMPARE(X11SizeHints::aspect(&window),
                 std::optional(X11SizeHints::AspectHint{QSize(1242, 292), chrome}));
    // What Qt put there stays: the minimum size the sizer asked for.
    const xcb_size_hints_t hints = normalHints(&window);
    QVERIFY(hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE);
    QCOMPARE(QSize(hints.min_width, hints.min_height), devicePixels(window, window.minimumSize()));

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

void TestX11SizeHints::squeezedWindowKeepsItsMinimum()
{
    ChartLikeWindow chart;
    chart.canvas->setMinimumSize(332, 79);
    chart.window.resize(900, 400);
    chart.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart.window));
    chart.sizer->update(QSizeF(1242, 292), 0);
    QTRY_VERIFY(chart.sizer->appliedChartSize().has_value());
    QTRY_VERIFY(X11SizeHints::aspect(&chart.window).has_value());
    const QSize chrome = chart.window.size() - chart.canvas->size();
    const QSize minimum = chart.window.minimumSize();
    QCOMPARE(minimum, QSize(332, 79) + chrome);

    // Held below its minimum, as a window manager does while an edge is dragged past it: the content
    // overflows the window, and that must not count as less chrome.
    const int squeezed = chrome.height() + 30;
    configureFromOutside(chart.window, QSize(332, squeezed));
    QTRY_COMPARE(chart.window.height(), squeezed);
    QTRY_COMPARE(
        X11SizeHints::aspect(&chart.window),
        std::optional(X11SizeHints::AspectHint{QSize(1242, 292), devicePixels(chart.window, chrome)}));
    QCOMPARE(chart.window.minimumSize(), minimum);
}

void TestX11SizeHints::chartWindowRefusesMaximize()
{
    ChartLikeWindow chart;
    chart.window.resize(700, 300);
    chart.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart.window));
    chart.sizer->update(QSizeF(1242, 292), 0);
    QTRY_VERIFY(X11SizeHints::aspect(&chart.window).has_value());

    // The window manager is told there is no maximise, on the window as it is (not one made anew).
    constexpr uint32_t maximizeFunction = 1u << 4;
    const WId native = chart.window.winId();
    QTRY_VERIFY(motifFunctions(chart.window).has_value());
    QCOMPARE(*motifFunctions(chart.window) & maximizeFunction, 0u);
    QCOMPARE(chart.window.winId(), native);
    // Asked for anyway, by the program or the window manager, it is turned back.
    chart.window.showMaximized();
    QTRY_VERIFY(!chart.window.isMaximized());
    QVERIFY(chart.window.isVisible());
}

void TestX11SizeHints::windowsNeverShownAreLeftAlone()
{
    QWidget window;
    QVERIFY(!X11SizeHints::setAspect(&window, {QSize(4, 3), QSize()}));
    QVERIFY(!window.windowHandle());
    QCOMPARE(X11SizeHints::aspect(&window), std::nullopt);
}

void TestX11SizeHints::aboutRefusesMinimizeAndMaximize()
{
    OwlcrestUI::AboutWindow about;
    about.present(u"Nightcast Monitor"_s, u"Thanks."_s, std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    constexpr uint32_t minimizeFunction = 1u << 3;
    constexpr uint32_t maximizeFunction = 1u << 4;
    constexpr uint32_t closeFunction = 1u << 5;
    QTRY_VERIFY(motifFunctions(about).has_value());
    const uint32_t functions = *motifFunctions(about);
    QCOMPARE(functions & minimizeFunction, 0u);
    QCOMPARE(functions & maximizeFunction, 0u);
    QVERIFY(functions & closeFunction);
    // A window manager may minimise it all the same; asked for, by the program or the window manager,
    // it is turned back, on the window as it is.
    const WId native = about.winId();
    about.showMinimized();
    QTRY_VERIFY(!about.isMinimized());
    QVERIFY(about.isVisible());
    QCOMPARE(about.winId(), native);
    QVERIFY(QTest::qWaitForWindowExposed(&about));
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
    TestX11SizeHints test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11sizehints.moc"

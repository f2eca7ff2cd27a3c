/*
 * Checks window and toolbar helpers against real widgets: title widths, refused maximising and
 * full screen, frames saved under a name, toolbar controls and bundled symbols. Slots ending in
 * _data fill rows that the slot of the same name reads with QFETCH, once per row. The slots build
 * their own widgets, so what they share is process-wide: the QSettings identity set by
 * initTestCase, and the icon theme, which one slot swaps and puts back. Window state and layout
 * settle as events are processed, so many checks poll with the QTRY macros instead of comparing at
 * once.
 */
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"
#include "OwlcrestLib/OwlcrestUI/window/SideWindow.h"
#include "OwlcrestLib/OwlcrestUI/window/ToolbarControls.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowChrome.h"
#include "OwlcrestLib/OwlcrestUI/window/WindowSetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;
using WindowChrome::CollectionBehaviors;

class TestWindowChrome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxIsAsWideAsItsTitle_data()
    {
        // The first title is much longer than the box's text "Try again.", so a box sized by its
        // text alone would come out too narrow.
        QTest::addColumn<QString>("title");
        QTest::newRow("long title, short text") << u"Location Services are unavailable on this computer"_s;
        QTest::newRow("title as long as the text") << u"Clear all recents?"_s;
    }

    void messageBoxIsAsWideAsItsTitle()
    {
        QFETCH(QString, title);
        QMessageBox box(QMessageBox::Warning, title, u"Try again."_s, QMessageBox::Ok);
        // Runs before show, so the width is already settled when the window is exposed and
        // measured.
        SideWindow::fitTitle(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The title is measured in the bold application font, and 100 pixels are added for the
        // buttons: a title 350 pixels wide needs a box of at least 450.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title and the title bar's buttons fit.
        QVERIFY2(box.width() >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(box.width())));
    }

    void disableMaximizeTurnsTheStateBack()
    {
        QWidget window;
        window.resize(300, 200);
        // The flags are checked before the window is shown. Only the maximise button goes, and the
        // close button has to survive the change of flags.
        WindowChrome::disableMaximize(&window);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The request is made in code, where a missing button cannot stop it, so the state itself
        // has to be turned back. That happens as events arrive, hence the polling, and the window
        // must still be visible afterwards.
        window.showMaximized();
        QTRY_VERIFY(!window.isMaximized());
        QVERIFY(window.isVisible());
        // A maximised state restored with the window's geometry goes the same way.
        window.setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(!window.isMaximized());
    }

    // Qt Test calls this before the other slots wherever it stands in the class. QSettings built
    // without arguments takes its location from these two names, so the saved frames stay apart
    // from any real application's settings.
    void initTestCase()
    {
        QApplication::setOrganizationName(u"larkspur-test"_s);
        QApplication::setApplicationName(u"WindowChromeTest"_s);
    }

    void disableFullScreenFlags_data()
    {
        // Raw bit values go in and come out. The rows show 0x80, 0x100 and 0x800 being cleared,
        // 0x200 being set, and other bits such as 0x1, 0x4, 0x20 and 0x1000 passing through: 0x881
        // becomes 0x201.
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("after");
        QTest::newRow("nothing set") << 0u << 0x200u;
        QTest::newRow("primary and tiling cleared") << (0x80u | 0x800u) << 0x200u;
        QTest::newRow("auxiliary cleared") << 0x100u << 0x200u;
        QTest::newRow("join all spaces kept") << (0x1u | 0x80u | 0x800u) << (0x1u | 0x200u);
        QTest::newRow("disallows tiling kept") << (0x1000u | 0x100u) << (0x1000u | 0x200u);
        QTest::newRow("already none") << 0x200u << 0x200u;
        QTest::newRow("managed and cycle kept") << (0x4u | 0x20u | 0x80u) << (0x4u | 0x20u | 0x200u);
    }
    void disableFullScreenFlags()
    {
        QFETCH(uint, before);
        QFETCH(uint, after);
        const CollectionBehaviors once =
            WindowChrome::disableFullScreen(CollectionBehaviors::fromInt(before));
        QCOMPARE(once.toInt(), after);
        // A second pass over the result must change nothing, so callers may apply the function
        // repeatedly.
        QCOMPARE(WindowChrome::disableFullScreen(once).toInt(), after);
    }

    void realWindowRefusesFullScreen()
    {
        QWidget window;
        // The window starts with full screen allowed in both places, the Qt window flag and the
        // collection behaviour, so the later checks prove that both were changed.
        window.setWindowFlag(Qt::WindowFullscreenButtonHint, true);
        WindowChrome::setCollectionBehavior(
            &window, CollectionBehaviors(WindowChrome::fullScreenPrimary | WindowChrome::canJoinAllSpaces));
        window.show();
        WindowChrome::disableFullScreen(&window);
        // Called twice on purpose: repeating it on a live, shown window must leave it visible and
        // give the same behaviour. The canJoinAllSpaces bit has nothing to do with full screen and
        // is kept.
        WindowChrome::disableFullScreen(&window);
        QVERIFY(window.isVisible());
        QCOMPARE(WindowChrome::collectionBehavior(&window),
                 CollectionBehaviors(WindowChrome::fullScreenNone | WindowChrome::canJoinAllSpaces));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowFullscreenButtonHint));

        window.showFullScreen();
        QTRY_VERIFY(!window.isFullScreen());
        // Both states are asked for together. Only the full-screen part may be taken away, so the
        // window has to end up maximised instead of falling back to normal.
        window.setWindowState(Qt::WindowFullScreen | Qt::WindowMaximized);
        QTRY_VERIFY(!window.isFullScreen());
        QVERIFY(window.isMaximized());
        // Maximising is not full screen and stays allowed.
        window.showNormal();
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
    }

    void windowSetupNamesTheWindowAndRestoresItsFrame()
    {
        QWidget first;
        first.setGeometry(120, 140, 300, 200);
        // The parent window owns the helper, so nothing here deletes it.
        new WindowSetup(u"RecentsWindow"_s, &first);
        first.show();
        // The name and the behaviour are polled because they may be applied after show returns.
        QTRY_COMPARE(WindowSetup::frameAutosaveName(&first), u"RecentsWindow"_s);
        QTRY_VERIFY(WindowChrome::collectionBehavior(&first).testFlag(WindowChrome::fullScreenNone));
        first.setGeometry(150, 160, 333, 222);
        // Waits until the new geometry has really been taken before hiding, so the frame to be
        // remembered is 333 by 222 and not the first 300 by 200.
        QTRY_COMPARE(first.geometry(), QRect(150, 160, 333, 222));
        first.hide();

        // The next window that takes the name comes back with the saved frame.
        QWidget second;
        auto* layout = new QVBoxLayout(&second);
        // Built without a parent this time: adding it to the layout makes it a child of second,
        // and it must find its window from there. No size is set on second, so 333 by 222 can come
        // only from the saved frame.
        layout->addWidget(new WindowSetup(u"RecentsWindow"_s));
        second.show();
        QTRY_COMPARE(WindowSetup::frameAutosaveName(&second), u"RecentsWindow"_s);
        QTRY_COMPARE(second.size(), QSize(333, 222));
    }

    void windowAlreadyCarryingTheNameIsLeftAlone()
    {
        // Empties the entry that an earlier run may have left in the settings, so that a non-empty
        // value below proves that other has just saved its frame.
        QSettings().setValue(u"windowFrames/Keep"_s, QByteArray());
        QWidget window;
        window.setGeometry(100, 100, 250, 150);
        // Sets by hand the property that marks a window as having its name, before WindowSetup
        // sees it.
        window.setProperty("owlcrestFrameAutosaveName", u"Keep"_s);
        {
            QWidget other;
            other.setGeometry(10, 10, 400, 300);
            WindowSetup::setFrameAutosaveName(&other, u"Keep"_s);
            other.show();
            // The resize after show gives a change of frame to save. The inner scope then destroys
            // other, leaving a stored frame of a different size, which window would visibly take
            // on if it were restored.
            other.resize(401, 301);
            QTRY_VERIFY(!QSettings().value(u"windowFrames/Keep"_s).toByteArray().isEmpty());
        }
        new WindowSetup(u"Keep"_s, &window);
        window.show();
        // Wait for this flag first: it shows that the setup has run. Without it the size check
        // could pass simply because nothing had happened yet.
        QTRY_VERIFY(WindowChrome::collectionBehavior(&window).testFlag(WindowChrome::fullScreenNone));
        QCOMPARE(window.size(), QSize(250, 150));
    }

    void windowSetupOutsideAWindowDoesNothing()
    {
        // With no parent the helper is itself the top-level widget, so there is no surrounding
        // window to name.
        WindowSetup alone(u"Lonely"_s);
        alone.show();
        QTRY_VERIFY(alone.isVisible());
        // Gives queued work a chance to run; otherwise the two checks that nothing happened would
        // prove little.
        QCoreApplication::processEvents();
        QVERIFY(WindowSetup::frameAutosaveName(&alone).isEmpty());
        QCOMPARE(WindowChrome::collectionBehavior(&alone).toInt(), 0);
    }

    void locationArrowButton()
    {
        // The action captures this counter by reference, so it is declared before the button and
        // outlives it.
        int chosen = 0;
        LocationArrowButton arrow(
            {.title = u"Use My Location"_s, .isActive = true, .action = [&] { ++chosen; }});
        QCOMPARE(arrow.toolTip(), u"Use My Location"_s);
        // The filled symbol stands for the active state, and setActive(false) below switches to
        // the outline.
        QCOMPARE(arrow.symbolName(), u"location.fill"_s);
        QVERIFY2(arrow.isEnabled(), "active and enabled at once");
        arrow.trigger();
        QCOMPARE(chosen, 1);
        QVERIFY(!arrow.icon().isNull());

        arrow.setActive(false);
        QCOMPARE(arrow.symbolName(), u"location"_s);
        arrow.setDisabledState(true);
        QVERIFY(!arrow.isEnabled());
        QVERIFY(!arrow.isActive());

        // Help text wins over the title as the tool tip, and a button not marked active shows the
        // outline symbol.
        LocationArrowButton helped(
            {.title = u"Use My Location"_s, .help = u"Switch to the nearest chart"_s, .isDisabled = true});
        QCOMPARE(helped.toolTip(), u"Switch to the nearest chart"_s);
        QVERIFY(!helped.isEnabled());
        QCOMPARE(helped.symbolName(), u"location"_s);
    }

    void locationPinButton()
    {
        int chosen = 0;
        LocationPinButton pin(u"Choose Site"_s, u"Choose the site for this window"_s, [&] { ++chosen; });
        QCOMPARE(pin.toolTip(), u"Choose the site for this window"_s);
        QCOMPARE(LocationPinButton::symbolName(), u"mappin.and.ellipse"_s);
        pin.trigger();
        QCOMPARE(chosen, 1);
        // With no help text the tool tip falls back to the title. The empty action is accepted,
        // and is not triggered here.
        QCOMPARE(LocationPinButton(u"Choose Site"_s, std::nullopt, {}).toolTip(), u"Choose Site"_s);
    }

    void groupGapSeparatesGroups()
    {
        QToolBar toolbar;
        QAction* before = toolbar.addAction(u"A"_s);
        ToolbarGroupGap::addTo(&toolbar);
        QAction* after = toolbar.addAction(u"B"_s);
        toolbar.show();
        auto* gap = toolbar.findChild<QWidget*>(u"toolbarGroupGap"_s);
        QVERIFY(gap);
        QCOMPARE(gap->width(), ToolbarGroupGap::width);
        QWidget* a = toolbar.widgetForAction(before);
        QWidget* b = toolbar.widgetForAction(after);
        // Measures the free space from the right edge of A to the left edge of B. It is polled
        // because the toolbar places its buttons when its layout runs.
        QTRY_VERIFY(b->x() - (a->x() + a->width()) >= ToolbarGroupGap::width);
    }

    // Every symbol the shell's controls and help rows name has a drawing, with or without an icon theme.
    void shellSymbolsNeverGoMissing_data()
    {
        QTest::addColumn<QString>("symbol");
        for (const char* name : {"location", "location.fill", "mappin.and.ellipse", "clock.arrow.circlepath",
                                 "clock", "checkmark", "checkmark.circle", "macwindow.badge.plus", "plus",
                                 "minus", "minus.circle", "trash", "pencil", "safari", "arrow.clockwise",
                                 "list.bullet.rectangle", "list.bullet.rectangle.fill", "cloud.slash"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void shellSymbolsNeverGoMissing()
    {
        QFETCH(QString, symbol);
        QVERIFY(hasBundledSymbol(symbol));
        const QIcon icon = systemSymbol(symbol);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        // A non-null icon can still paint nothing, so the pixels are searched, and both loops stop
        // at the first one that is not fully transparent.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(drawn, "the drawing leaves marks");
    }

    // Under a desktop theme with full-colour icons for some of the symbols, every symbol is still the
    // one-colour drawing in the text colour: the toolbar is one set, never a mix of the two.
    void symbolsStayOneSetUnderAColourTheme_data() { shellSymbolsNeverGoMissing_data(); }
    void symbolsStayOneSetUnderAColourTheme()
    {
        QFETCH(QString, symbol);
        // Builds a small icon theme on disk in which the symbol, under its theme name and its own
        // name, is a solid orange square. Any lookup that reached the theme would show up as
        // orange.
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath(u"colour/16x16/actions"_s)));
        QFile index(root.filePath(u"colour/index.theme"_s));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=colour\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        // Closing flushes the index to disk, so that it is complete when the theme is looked up.
        index.close();
        QImage orange(16, 16, QImage::Format_ARGB32);
        orange.fill(QColor(255, 128, 0));
        for (const QString& name : {themeNameForSymbol(symbol), symbol})
            if (!name.isEmpty())
                QVERIFY(orange.save(root.filePath(u"colour/16x16/actions/"_s + name + u".png"_s)));
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({root.path()});
        QIcon::setThemeName(u"colour"_s);
        // The pixmap is rendered while the orange theme is still active, since an icon may load
        // its picture only on demand.
        const QImage image = systemSymbol(symbol).pixmap(16, 16).toImage();
        // The theme is restored before any comparison, because a failing QCOMPARE leaves the
        // function at once and would pass the orange theme on to later rows.
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);

        const QRgb text = QGuiApplication::palette().color(QPalette::WindowText).rgb() & RGB_MASK;
        int marks = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Soft edges are skipped: at low alpha, rounding can shift the stored colour away
                // from the exact text colour.
                if (pixel.alpha() < 128)
                    continue;
                ++marks;
                QCOMPARE(pixel.rgb() & RGB_MASK, text);
            }
        // Without this count a fully transparent picture would pass, as no pixel would ever be
        // compared.
        QVERIFY2(marks > 0, "the drawing leaves marks");
    }
};

QTEST_MAIN(TestWindowChrome)
#include "tst_windowchrome.moc"

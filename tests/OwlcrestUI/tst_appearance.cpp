/*
 * Exercises the appearance setting from its stored text to the pixels on screen: the application
 * palette, the palettes of single widgets, the toolbar arrow from the style, and pictures and
 * drawings under night vision. The set-up saves the desktop palette, then calls applyStored, after
 * which Appearance::store takes effect at once. A raw write to QSettings does not; it waits until
 * a shell window is shown. Before each case the key is removed and the system setting applied, so
 * cases start from the desktop look. The night cases install the red image filter before they
 * draw.
 */
#include "NightcastKit/key/NightVision.h"
#include "OwlcrestLib/OwlcrestUI/about/AboutPanel.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/common/Style.h"
#include "OwlcrestLib/OwlcrestUI/help/ToolbarHelp.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

// QTest keeps the values of a data column by metatype, and storedSetting has a column of this
// type.
Q_DECLARE_METATYPE(OwlcrestUI::AppearanceSetting)

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once, before the first init and the first case.
    void initTestCase()
    {
        // These names choose the file a plain QSettings() opens, so they have to be set before
        // applyStored reads it. They also keep the cases out of the settings of a real
        // application.
        QApplication::setOrganizationName(u"larkspur-test"_s);
        QApplication::setApplicationName(u"AppearanceTest"_s);
        // Taken before applyStored, because a value left by an interrupted run could replace the
        // palette and m_desktop would then hold the wrong look.
        m_desktop = QApplication::palette();
        // As an application starts: the whole application follows the setting from here on.
        Appearance::applyStored();
    }
    // Runs before each case and again before each data row.
    void init()
    {
        // Removing the key behind Appearance's back does not restore the palette, so the apply
        // below is needed as well.
        QSettings().remove(Appearance::storageKey.toString());
        Appearance::apply(AppearanceSetting::system);
    }

    // First of the cases: any image read before it would have loaded the plugins already.
    void buildingAToolbarLoadsNoImagePlugin()
    {
        // A shared library that a process loads shows up by path in its memory map on Linux, so
        // the map tells whether showing the toolbar pulled a plugin in.
        QToolBar toolbar;
        toolbar.show();
        QFile maps(u"/proc/self/maps"_s);
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // Qt keeps its image-format plugins in a directory of this name.
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image-format plugin was loaded");
    }

    // The style has a separate arrow for each orientation, so each row pairs the orientation with
    // the standard icon that belongs to it.
    void toolbarOverflowArrowLooksAsTheStylesOwn_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << Qt::Horizontal << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << Qt::Vertical << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    // Icons have no useful equality, so the button's icon and the style's are both rendered and
    // compared pixel by pixel.
    void toolbarOverflowArrowLooksAsTheStylesOwn()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, which);
        QToolBar toolbar;
        toolbar.setOrientation(orientation);
        // This is the name Qt itself gives the overflow button. The button exists as a child even
        // while the toolbar is not shown and nothing overflows.
        auto* overflow = toolbar.findChild<QToolButton*>(u"qt_toolbar_ext_button"_s);
        QVERIFY(overflow);
        QVERIFY(!overflow->icon().isNull());
        // The arrow as the desktop's own style, unwrapped, gives it.
        const auto* applied = qobject_cast<QProxyStyle*>(QApplication::style());
        // With a proxy style in place, the name wanted is that of the style it wraps. Without one,
        // the application's style is already the desktop's.
        const QString desktopStyle = applied ? applied->baseStyle()->name() : QApplication::style()->name();
        // A fresh instance made by name has no wrapper around it, so its icon is independent of
        // what the application applied.
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(desktopStyle));
        QVERIFY(plain);
        const QIcon expected = plain->standardIcon(QStyle::StandardPixmap(which));
        QVERIFY(!expected.isNull());
        // An icon may hold different pictures for different sizes, so a match at one size would
        // not prove the others.
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(32, 32)}) {
            const QImage shown = overflow->icon().pixmap(size).toImage();
            // Two null images compare equal, so an empty rendering has to be ruled out before the
            // comparison.
            QVERIFY(!shown.isNull());
            QCOMPARE(shown, expected.pixmap(size).toImage());
        }
    }

    void storedSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<AppearanceSetting>("expected");
        // The invalid QVariant stands for an absent key, and the test then writes nothing.
        QTest::newRow("nothing") << QVariant() << AppearanceSetting::system;
        QTest::newRow("system") << QVariant(u"system"_s) << AppearanceSetting::system;
        QTest::newRow("light") << QVariant(u"light"_s) << AppearanceSetting::light;
        QTest::newRow("dark") << QVariant(u"dark"_s) << AppearanceSetting::dark;
        QTest::newRow("night") << QVariant(u"night"_s) << AppearanceSetting::night;
        // Text that matches no raw value falls back to system. The match is exact and minds
        // capitals, so "Dark" is as unknown as "drak".
        QTest::newRow("misspelt") << QVariant(u"drak"_s) << AppearanceSetting::system;
        QTest::newRow("capitalised") << QVariant(u"Dark"_s) << AppearanceSetting::system;
    }
    void storedSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(AppearanceSetting, expected);
        // init has already removed the key, so skipping the write is enough to test the absent
        // case.
        if (stored.isValid())
            QSettings().setValue(Appearance::storageKey.toString(), stored);
        QCOMPARE(Appearance::stored(), expected);
    }

    // Each setting must survive the trip to text and back, and the texts themselves are fixed,
    // since they are what the settings file holds. A renamed one would make a value already stored
    // read as system.
    void rawValues()
    {
        QStringList raw;
        for (AppearanceSetting setting : allAppearanceSettings) {
            raw.append(Appearance::rawValue(setting));
            QCOMPARE(Appearance::fromRawValue(raw.last()), std::optional(setting));
        }
        // The list also pins the order of allAppearanceSettings.
        QCOMPARE(raw, (QStringList{u"system"_s, u"light"_s, u"dark"_s, u"night"_s}));
        // The system setting has no palette of its own and gives an empty optional, so a caller
        // must check before dereferencing. The other two lines rely on dark and light having one.
        QVERIFY(!Appearance::palette(AppearanceSetting::system));
        QVERIFY(Style::isDark(*Appearance::palette(AppearanceSetting::dark)));
        QVERIFY(!Style::isDark(*Appearance::palette(AppearanceSetting::light)));
    }

    // Showing a shell window applies the stored setting to the whole application, including a
    // plain widget that has no part in it.
    void darkStoredTurnsEveryWindowDark()
    {
        QWidget unrelated;
        unrelated.show();
        // Written straight to QSettings, so Appearance is not told. The palette is still light
        // after the help window is built and turns dark only when that window is shown. The case
        // presumes a desktop palette that is not dark.
        QSettings().setValue(Appearance::storageKey.toString(), u"dark"_s);
        ToolbarHelpWindow help(u"Nightcast Monitor"_s, {}, {});
        QVERIFY(!Style::isDark(QApplication::palette()));
        help.show();
        QVERIFY(Style::isDark(QApplication::palette()));
        QTRY_VERIFY(Style::isDark(unrelated.palette()));
    }

    // Dark is applied but not stored. Showing the panel goes by the stored setting, which is
    // absent and so means system, and that undoes the dark palette.
    void nothingStoredReturnsToTheDesktopLook()
    {
        Appearance::apply(AppearanceSetting::dark);
        QVERIFY(Style::isDark(QApplication::palette()));
        AboutPanel::show(u"Nightcast Monitor"_s, u"Thanks."_s, std::nullopt);
        QCOMPARE(QApplication::palette(), m_desktop);
        // The panel's window is reached through a static accessor and is not owned by this case,
        // so it is closed here to keep it out of the following ones.
        AboutPanel::window()->close();
    }

    // The application palette is checked right after each store, with no wait, so store has to
    // apply the change before it returns.
    void changeWhileShownIsFollowed()
    {
        ToolbarHelpWindow help(u"Nightcast Monitor"_s, {}, {});
        help.show();
        QVERIFY(!Style::isDark(QApplication::palette()));
        Appearance::store(AppearanceSetting::dark);
        QVERIFY(Style::isDark(QApplication::palette()));
        Appearance::store(AppearanceSetting::light);
        QCOMPARE(QApplication::palette(), *Appearance::palette(AppearanceSetting::light));
        Appearance::store(AppearanceSetting::system);
        // System means the exact palette from before any setting was applied, not merely a light
        // one.
        QCOMPARE(QApplication::palette(), m_desktop);

        // The application follows, not its windows: with none shown, a change is followed all the same.
        help.hide();
        Appearance::store(AppearanceSetting::dark);
        QVERIFY(Style::isDark(QApplication::palette()));
    }

    // Every role of the night palette, and everything the style draws from it in a message box and the
    // splash, stays red: green and blue never pass the threshold.
    void nightVisionDrawsOnlyRed()
    {
        // The shell gets the red mapping as a function from outside, so it must be installed
        // before anything is drawn for night vision.
        Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
        const QPalette night = *Appearance::palette(AppearanceSetting::night);
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QColor colour = night.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                // The threshold itself is still allowed: red here means green and blue of at most
                // that value, not exactly zero.
                QVERIFY2(colour.green() <= NightcastKit::NightVision::greenBlueThreshold &&
                             colour.blue() <= NightcastKit::NightVision::greenBlueThreshold,
                         qPrintable(u"role %1: %2"_s.arg(role).arg(colour.name())));
            }
        }

        Appearance::store(AppearanceSetting::night);
        // Applying the value read back makes the case depend on night surviving the trip through
        // the settings too.
        Appearance::apply(Appearance::stored());
        QVERIFY(Appearance::nightVisionApplied());

        // The warning icon and the buttons come from the style, so they show whether the style's
        // own pictures are mapped as well as the palette.
        QMessageBox box(QMessageBox::Warning, u"Nightcast Monitor"_s, u"The chart could not be copied."_s,
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setInformativeText(u"Try again later."_s);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage boxImage = box.grab().toImage();
        QVERIFY(NightcastKit::NightVision::isRedOnly(boxImage));

        SplashScreenView splash(u"Nightcast Monitor"_s, std::nullopt);
        // At full size the logo is not scaled down, and the pixel read below falls on it. The view
        // is never shown, as grab renders a hidden widget too.
        splash.resize(SplashScreenView::fullSize.toSize());
        const QImage splashImage = splash.grab().toImage();
        QVERIFY(NightcastKit::NightVision::isRedOnly(splashImage));
        // The logo is still there, as red.
        QVERIFY(splashImage.pixelColor(splashImage.width() / 2, splashImage.height() / 3).red() > 0);

        // Back to the desktop's colours, the logo has its own again.
        Appearance::apply(AppearanceSetting::system);
        QVERIFY(!NightcastKit::NightVision::isRedOnly(splash.grab().toImage()));
    }

    // A window of a kind the shell knows nothing of, with a drawing of its own, needs no code to follow:
    // the palette, the style and the drawing point reach it, and it is drawn again when night vision
    // comes and goes.
    void aWindowOfAnyKindFollows()
    {
        Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
        // Paints fixed colours that owe nothing to the palette, so it can turn red only through
        // paintForAppliedAppearance.
        class Tile : public QWidget
        {
        protected:
            void paintEvent(QPaintEvent*) override
            {
                QPainter widgetPainter(this);
                // The drawing must go to the painter passed in, not to widgetPainter, or it would
                // bypass the mapping.
                Appearance::paintForAppliedAppearance(widgetPainter, rect(), [this](QPainter& painter) {
                    painter.fillRect(rect(), QColor(0x20, 0x20, 0x20));
                    // At the minimum 120 x 60 this leaves a blue 100 x 40 inside a grey border 10
                    // wide. The centre (60, 30) is then blue and (2, 2) is grey, which are the two
                    // points compared below.
                    painter.fillRect(rect().adjusted(10, 10, -10, -10), QColor(0x30, 0x90, 0xE0));
                });
            }
        };
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(u"Transparency"_s));
        layout->addWidget(new QLineEdit(u"Duluth"_s));
        layout->addWidget(new QPushButton(u"Reload"_s));
        auto* tile = new Tile;
        tile->setMinimumSize(120, 60);
        layout->addWidget(tile);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without this check the later one would prove nothing, since a window that was red from
        // the start would pass it.
        QVERIFY(!NightcastKit::NightVision::isRedOnly(window.grab().toImage()));

        // The palette reaches the widgets through the event loop.
        Appearance::store(AppearanceSetting::night);
        // Each try grabs the window again, so the check passes once the palette events have
        // arrived.
        QTRY_VERIFY(NightcastKit::NightVision::isRedOnly(window.grab().toImage()));
        // The tile keeps its light and dark, as red.
        const QImage red = tile->grab().toImage();
        QVERIFY(red.pixelColor(red.width() / 2, red.height() / 2).red() > red.pixelColor(2, 2).red());

        Appearance::store(AppearanceSetting::system);
        QTRY_VERIFY(!NightcastKit::NightVision::isRedOnly(window.grab().toImage()));
    }

    // A picture mapped once is mapped anew for another picture, and shown as it is again outside night
    // vision.
    void picturesAreMappedOncePerPicture()
    {
        Appearance::setNightVisionImageFilter(&NightcastKit::NightVision::toRed);
        QImage blue(8, 8, QImage::Format_ARGB32_Premultiplied);
        blue.fill(QColor(0, 0, 255));
        QImage white(8, 8, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        // init left the system setting applied, so the picture comes back unchanged even with a
        // filter installed.
        QCOMPARE(Appearance::forAppliedAppearance(blue), blue);
        Appearance::apply(AppearanceSetting::night);
        const QImage mappedBlue = Appearance::forAppliedAppearance(blue);
        QCOMPARE(mappedBlue, NightcastKit::NightVision::toRed(blue));
        // Equal cache keys mean both calls returned the same image data, so the second did no
        // mapping.
        QCOMPARE(Appearance::forAppliedAppearance(blue).cacheKey(), mappedBlue.cacheKey());
        // Same size and format as the blue picture, so a cache keyed on those alone would wrongly
        // return the blue result.
        QCOMPARE(Appearance::forAppliedAppearance(white), NightcastKit::NightVision::toRed(white));
        // Dark is not night vision: the picture passes through unmapped, and the cached red one
        // must not be returned.
        Appearance::apply(AppearanceSetting::dark);
        QCOMPARE(Appearance::forAppliedAppearance(blue), blue);
    }

private:
    // The application palette from before any setting was applied, which the system setting has to
    // restore exactly.
    QPalette m_desktop;
};

// Runs the slots in the order they are declared, which is what puts the plugin case first.
QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"

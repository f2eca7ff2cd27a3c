/*
 * Checks when the splash appears, how it goes away and what it records. Two things decide whether
 * it shows: the version string in the settings, which outlasts the process, and a SplashTurn,
 * which the windows of one process share so that one of them at most takes the splash. Showing a
 * window takes the turn and stores the current version at that moment, not when the splash ends.
 * Cases therefore use a fresh SplashTurn to stand for a new process, and init clears the stored
 * version so that a splash is due.
 */
#include "OwlcrestLib/OwlcrestCore/ShellSettings.h"
#include "OwlcrestLib/OwlcrestCore/SplashRecord.h"
#include "OwlcrestLib/OwlcrestUI/splash/SplashScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace OwlcrestUI;

namespace {

// Builds a wrapper around a simple label but does not show it, as the turn is taken only on show.
// The turn is passed by reference and must outlive the window, which is why the cases declare it
// first.
std::unique_ptr<SplashScreen> window(SplashTurn& turn)
{
    auto wrapper = std::make_unique<SplashScreen>(new QLabel(u"chart"_s), u"Nightcast Monitor"_s,
                                                  QLocale(u"en"_s), nullptr, turn);
    // Larger than the 360 x 340 of the full splash, so it is not scaled down.
    wrapper->resize(480, 400);
    return wrapper;
}

// The version last recorded as shown, or an empty string when the key is absent.
QString stored()
{
    return QSettings().value(ShellSettings::Table::splashShownForVersion.key).toString();
}

} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any QSettings() is made, since these names decide which file it opens.
        QApplication::setOrganizationName(u"larkspur-test"_s);
        QApplication::setApplicationName(u"SplashTest"_s);
    }
    void init() { QSettings().remove(ShellSettings::Table::splashShownForVersion.key); }

    // The factor is the smaller of width / 360 and height / 340, held between 0 and 1.
    void scaleFactor_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("full size") << QSizeF(360, 340) << 1.0;
        QTest::newRow("larger stays full") << QSizeF(1000, 900) << 1.0;
        // 180 / 360 = 0.5 and 340 / 340 = 1, so the width decides.
        QTest::newRow("180 x 340 is half") << QSizeF(180, 340) << 0.5;
        // 720 / 360 = 2 but 170 / 340 = 0.5, so here the height decides.
        QTest::newRow("short window") << QSizeF(720, 170) << 0.5;
        QTest::newRow("empty") << QSizeF(0, 0) << 0.0;
        // -10 / 360 is below zero and is raised to 0, since a negative scale would mirror the
        // drawing.
        QTest::newRow("negative never below 0") << QSizeF(-10, 340) << 0.0;
    }
    void scaleFactor()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, expected);
        QCOMPARE(SplashScreenView::scaleFactor(size), expected);
    }

    void firstWindowOfANewVersionTakesTheTurn()
    {
        SplashTurn turn;
        auto first = window(turn);
        auto second = window(turn);
        // True even before show: a window whose splash is due reports it from the start, so its
        // content is not seen first.
        QVERIFY(first->splashIsShowing());
        first->show();
        QVERIFY(first->holdsTurn());
        QVERIFY(first->splashView()->isVisible());
        QCOMPARE(stored(), SplashRecord::currentVersion());
        // The second window was built while the splash was still due. It has to notice that the
        // turn has gone since, without being shown itself.
        QVERIFY(!second->splashIsShowing());
        second->show();
        QVERIFY(!second->isShowing());
        QVERIFY(!second->splashView()->isVisible());
        QVERIFY(first->splashIsShowing());
    }

    void windowsRestoredTogetherShowOneSplash()
    {
        SplashTurn turn;
        std::vector<std::unique_ptr<SplashScreen>> windows;
        for (int i = 0; i < 3; ++i)
            windows.push_back(window(turn));
        for (auto& w : windows)
            w->show();
        int showing = 0;
        for (auto& w : windows)
            showing += w->splashIsShowing() ? 1 : 0;
        QCOMPARE(showing, 1);
        // The order of showing decides, so the first window shown has the splash.
        QVERIFY(windows.front()->splashIsShowing());
    }

    // A new SplashTurn stands for a later start of the process on the same settings.
    void laterStartOfTheSameVersionShowsNothing()
    {
        {
            // The inner scope ends both the window and its turn, leaving only the stored version
            // to the second start.
            SplashTurn firstStart;
            auto w = window(firstStart);
            w->show();
            QVERIFY(w->splashIsShowing());
        }
        SplashTurn secondStart;
        auto w = window(secondStart);
        w->show();
        QVERIFY(!w->splashIsShowing());
        QVERIFY(!w->splashView()->isVisible());
        QCOMPARE(stored(), SplashRecord::currentVersion());
    }

    void buildChangeShowsItAgain()
    {
        const QString current = SplashRecord::currentVersion();
        // Keeps the text before the bracket and changes the build, so that "1.2 (34)" would become
        // "1.2 (0)".
        const QString otherBuild = current.left(current.indexOf(u'(')) + u"(0)"_s;
        // Guards the case itself: were the current build 0, both strings would be equal and no
        // splash would be due.
        QVERIFY(otherBuild != current);
        QSettings().setValue(ShellSettings::Table::splashShownForVersion.key, otherBuild);
        SplashTurn turn;
        auto w = window(turn);
        w->show();
        QVERIFY(w->splashIsShowing());
        QCOMPARE(stored(), current);
    }

    void clickDismissesAtOnce()
    {
        SplashTurn turn;
        auto w = window(turn);
        // Attached before show, so the count of 1 below also proves that showing the window emits
        // nothing.
        QSignalSpy published(w.get(), &SplashScreen::splashIsShowingChanged);
        w->show();
        QTest::mouseClick(w->splashView(), Qt::LeftButton);
        // The state changes within the click, while the view may stay visible a little longer,
        // hence the wait for it below.
        QVERIFY(!w->isShowing());
        QVERIFY(!w->splashIsShowing());
        QCOMPARE(published.count(), 1);
        QCOMPARE(published.first().first().toBool(), false);
        QTRY_VERIFY(!w->splashView()->isVisible());
        // The hold time's end changes nothing more.
        QVERIFY(!published.wait(int(SplashScreen::holdTime.count()) + 300));
        QCOMPARE(published.count(), 1);
    }

    void holdTimeDismisses()
    {
        SplashTurn turn;
        auto w = window(turn);
        QElapsedTimer clock;
        // Started before show, so the measured time cannot be shorter than the real one.
        clock.start();
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(!w->splashIsShowing(), 5000);
        // The 10 ms allow for a timer that fires slightly early.
        QVERIFY(clock.elapsed() >= SplashScreen::holdTime.count() - 10);
        QTRY_VERIFY(!w->splashView()->isVisible());
    }

    // A screen reader has no click to make, so the view must offer a press action and announce
    // itself as a modal dialog with the application's name.
    void accessibilityActionDismisses()
    {
        SplashTurn turn;
        auto w = window(turn);
        w->show();
        QAccessibleInterface* splash = QAccessible::queryAccessibleInterface(w->splashView());
        QVERIFY(splash);
        QCOMPARE(splash->role(), QAccessible::Dialog);
        QVERIFY(splash->state().modal);
        QVERIFY(splash->text(QAccessible::Name).contains(u"Nightcast Monitor"_s));
        QVERIFY(splash->actionInterface());
        splash->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!w->splashIsShowing());
    }

    void windowClosedDuringTheSplash()
    {
        SplashTurn turn;
        auto w = window(turn);
        w->show();
        QVERIFY(w->splashIsShowing());
        w.reset();
        // A fresh turn, so only the stored version can hold the splash back.
        SplashTurn later;
        auto next = window(later);
        next->show();
        QVERIFY2(!next->splashIsShowing(), "the version counted as shown from the moment the turn was taken");
    }

    void notDueShowsNothingAndKeepsContent()
    {
        QSettings().setValue(ShellSettings::Table::splashShownForVersion.key, SplashRecord::currentVersion());
        SplashTurn turn;
        auto w = window(turn);
        w->show();
        QVERIFY(!w->splashIsShowing());
        QVERIFY(!w->holdsTurn());
        // A window with no splash due leaves the turn free instead of using it up.
        QVERIFY(!turn.isTaken());
        QVERIFY(w->content()->isVisible());
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"

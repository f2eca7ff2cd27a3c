#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/key/ChartComposer.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/chart/ChartCanvas.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/RememberedChartSize.h"
#include "Nightcast_Monitor/chartwindow/ChartActions.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/chartwindow/StatusLine.h"
#include "Nightcast_Monitor/siteselection/PendingSiteKeys.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/sizing/WindowSizer.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/support/StoredCharts.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;

namespace {

// Finds the label by its object name and reads it without a check, so the label must exist under
// that name before a test calls this.
QString statusLine(const ChartWindow& window)
{
    return window.findChild<QLabel*>(u"statusLabel"_s)->text();
}

// Reads the list from the shared defaults rather than from a window, so it shows what was really
// stored, in stored order.
QStringList recents()
{
    return Recents::keys(sharedRecentsJSON(*AppGroup::defaults()));
}

// Writes a shared value the way the settings window does, so every window hears of it.
void setDefaultSite(const QString& key)
{
    SharedSetting(SharedSettingsTable::siteKey).setValue(key);
}

// Receives the addresses the windows open in the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by name through the meta-object, so it has to stay a slot in a
    // Q_OBJECT class and keep the signature taking one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// A window's first frames as they happen: its size changes after its first frame, and the settings file
// of the application as it stood on disk when the chart was first painted.
class FirstFrames : public QObject
{
public:
    explicit FirstFrames(ChartWindow* window)
        : m_window(window)
        , m_image(window->findChild<QWidget*>(u"chartImageView"_s))
    {
        window->installEventFilter(this);
        if (m_image)
            m_image->installEventFilter(this);
    }

    bool hasImageView() const { return m_image; }
    int resizesAfterFirstFrame = 0;
    int chartPaints = 0;
    std::optional<QByteArray> storeAtChartPaint;

    static QByteArray storeFile()
    {
        QFile file(NightcastKit::AppGroup::applicationStore().fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize && m_framed)
            ++resizesAfterFirstFrame;
        if (watched == m_image && event->type() == QEvent::Paint) {
            m_framed = true;
            if (!m_window->model().image().isNull() && chartPaints++ == 0)
                storeAtChartPaint = storeFile();
        }
        return false;
    }

private:
    ChartWindow* m_window;
    QWidget* m_image;
    bool m_framed = false;
};

} // namespace

class TestChartWindow : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void newWindowFollowsTheDefaultSite();
    void windowWithItsOwnSiteKeepsIt();
    void makeDefaultOnAFollowingWindowChangesNothingVisible();
    void makeDefaultFromAWindowWithItsOwnSite();
    void reloadDuringASlowDownloadDownloadsAgainSilently();
    void twoWindowsOnOneSiteMakeOneRequest();
    void twoWindowsOpenedTogetherMakeOneRequest();
    void restartWithTheServiceDownShowsTheStoredChartWithItsAge();
    void unknownKeyStillDownloads();
    void statusLineAfterFailures();
    void statusAgeWakesOnlyForItsChangesWhileOnScreen();
    void pendingSiteKeyGoesToTheNextWindow();
    void perWindowValuesComeBack();
    void toggleKeyFollowsTheSetting();
    void openDetailsOpensTheSitesPage();
    void loopRestartsOnEachChangeOfItsIdentity();
    void closingEndsTheLoop();
    void copyItemsWaitForTheFirstChart();
    void copyPutsTheChartOnTheClipboard();
    void saveChartAsWritesTheChartAsShown_data();
    void saveChartAsWritesTheChartAsShown();
    void draggingOutCarriesTheImageAndAFile();
    void keyRaisesTheMinimumAndIdealHeight();
    void firstChartShowsAtTheSizeOfTheFirstFrame_data();
    void firstChartShowsAtTheSizeOfTheFirstFrame();
    void nothingIsWrittenBeforeTheFirstChartIsPainted();
    void menuItemsWithoutAChartWindowAreDisabled();
};

void TestChartWindow::newWindowFollowsTheDefaultSite()
{
    const auto window = m_fixture.open();
    QCOMPARE(window->windowTitle(), u"Minneapolis, Minnesota — Nightcast Monitor"_s);
    QTRY_VERIFY(!window->model().image().isNull());
    QVERIFY(statusLine(*window).startsWith(u"Updated "_s));
    // The site a window opens on is not a change of site.
    QCOMPARE(recents(), QStringList());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);

    setDefaultSite(u"Calgary"_s);
    QCOMPARE(window->effectiveSiteKey(), u"Calgary"_s);
    QCOMPARE(window->windowTitle(), u"Calgary, Alberta — Nightcast Monitor"_s);
    // The old chart goes at once; its size stays until the new one arrives.
    QVERIFY(window->model().image().isNull());
    QVERIFY(window->model().nativeSize().has_value());
    QCOMPARE(statusLine(*window), u"Updating…"_s);
    QCOMPARE(recents(), QStringList{u"Calgary"_s});
    QTRY_VERIFY(!window->model().image().isNull());
    QCOMPARE(m_fixture.chartRequests(u"Calgary"_s), 1);
    QCOMPARE(window->windowSiteKey(), QString());
}

void TestChartWindow::windowWithItsOwnSiteKeepsIt()
{
    const auto own = m_fixture.open({u"Sydney"_s, false});
    QCOMPARE(own->windowTitle(), u"Sydney, New South Wales — Nightcast Monitor"_s);
    QTRY_VERIFY(!own->model().image().isNull());
    const qint64 chart = own->model().image().cacheKey();

    setDefaultSite(u"Calgary"_s);
    QCOMPARE(own->effectiveSiteKey(), u"Sydney"_s);
    QCOMPARE(own->windowTitle(), u"Sydney, New South Wales — Nightcast Monitor"_s);
    QCOMPARE(own->model().image().cacheKey(), chart);
    QCOMPARE(recents(), QStringList());

    // Choosing a recent is a change of site.
    own->pickRecent(u"Auckland"_s);
    QCOMPARE(own->windowTitle(), u"Auckland, Auckland — Nightcast Monitor"_s);
    QCOMPARE(recents(), QStringList{u"Auckland"_s});
    QTRY_VERIFY(!own->model().image().isNull());
    QCOMPARE(m_fixture.chartRequests(u"Sydney"_s), 1);
}

void TestChartWindow::makeDefaultOnAFollowingWindowChangesNothingVisible()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const qint64 chart = window->model().image().cacheKey();
    QSignalSpy siteChanges(window.get(), &ChartWindow::effectiveSiteKeyChanged);

    FIND_ACTION(makeDefault, window.get(), u"makeDefaultAction"_s);
    makeDefault->trigger();

    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), u"Minneapolis"_s);
    QCOMPARE(window->windowSiteKey(), QString());
    QCOMPARE(window->windowTitle(), u"Minneapolis, Minnesota — Nightcast Monitor"_s);
    QCOMPARE(window->model().image().cacheKey(), chart);
    QCOMPARE(siteChanges.count(), 0);
    QCOMPARE(recents(), QStringList());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);
}

void TestChartWindow::makeDefaultFromAWindowWithItsOwnSite()
{
    const auto own = m_fixture.open({u"Calgary"_s, false});
    const auto following = m_fixture.open();
    QTRY_VERIFY(!following->model().image().isNull());

    FIND_ACTION(makeDefault, own.get(), u"makeDefaultAction"_s);
    makeDefault->trigger();

    QCOMPARE(sharedSiteKey(*AppGroup::defaults()), u"Calgary"_s);
    // The window keeps its own site; the one that follows the default moves with it.
    QCOMPARE(own->windowSiteKey(), u"Calgary"_s);
    QCOMPARE(following->windowTitle(), u"Calgary, Alberta — Nightcast Monitor"_s);
    QCOMPARE(recents(), QStringList{u"Calgary"_s});
}

// Reloads twice, the second time while the first reload is still downloading. During all of it the
// old chart must stay on screen and the cancelled download must not surface as an error.
void TestChartWindow::reloadDuringASlowDownloadDownloadsAgainSilently()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const qint64 oldChart = window->model().image().cacheKey();
    const QDateTime oldDate = *window->model().fetchedAt();

    bool chartEverMissing = false;
    // The waiting macros only poll, so an image that was missing for a moment could slip between
    // two looks. Checking at every imageChanged signal catches it.
    connect(&window->model(), &ChartModel::imageChanged, this,
            [&] { chartEverMissing = chartEverMissing || window->model().image().isNull(); });
    QSignalSpy errors(&window->model(), &ChartModel::errorMessageChanged);

    // Slows the answers from here on, after the quick first load, to leave time for a second
    // reload while the first one's download is running.
    m_fixture.delayCharts(u"Minneapolis"_s, 1500);
    FIND_ACTION(reload, window.get(), u"reloadAction"_s);
    reload->trigger();
    // Reload removes the cached chart at once; if it stayed, the restarted loop could be served
    // from the cache and would send no request.
    QVERIFY(!chartCache().contains(u"Minneapolis"_s));
    // Waits until the server has seen the request, so that the next reload really interrupts a
    // download instead of coming before it was sent.
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
    QVERIFY(window->model().isLoading());

    // The second reload cancels the download under way and starts another one.
    reload->trigger();
    QCOMPARE(window->reloadCount(), 2);
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 3);
    QCOMPARE(window->model().image().cacheKey(), oldChart);

    // A new date marks the arrival of the third answer. Waiting for a non-null image would prove
    // nothing, since the old one is still there.
    QTRY_VERIFY(window->model().fetchedAt() != oldDate);
    QVERIFY(window->model().image().cacheKey() != oldChart);
    QVERIFY(!chartEverMissing);
    QCOMPARE(errors.count(), 0);
    // The window and the cache must agree on the date, so that another window opened now would
    // show the same age.
    QCOMPARE(chartCache().value(u"Minneapolis"_s).fetchedAt, *window->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 3);
}

// The second window opens after the first has its chart, so it is served from the cache: the fetch
// dates are equal and the server saw one request.
void TestChartWindow::twoWindowsOnOneSiteMakeOneRequest()
{
    const auto first = m_fixture.open();
    QTRY_VERIFY(!first->model().image().isNull());
    const auto second = m_fixture.open();
    QTRY_VERIFY(!second->model().image().isNull());
    QCOMPARE(second->model().fetchedAt(), first->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);

    // A reload in one replaces the cached chart; the other keeps its own until its next step.
    FIND_ACTION(reload, first.get(), u"reloadAction"_s);
    reload->trigger();
    // Becomes true when the first window alone has moved on. Had both taken the new chart, their
    // dates would be equal again.
    QTRY_VERIFY(first->model().fetchedAt() != second->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
    QCOMPARE(chartCache().value(u"Minneapolis"_s).fetchedAt, *first->model().fetchedAt());
}

void TestChartWindow::twoWindowsOpenedTogetherMakeOneRequest()
{
    // As at a start that restores two windows on one site: the second asks while the first download runs.
    m_fixture.delayCharts(u"Minneapolis"_s, 300);
    const auto first = m_fixture.open();
    const auto second = m_fixture.open();
    // Both are loading as soon as they are open, so the second has joined before the first answer
    // can arrive.
    QVERIFY(first->model().isLoading() && second->model().isLoading());
    QTRY_VERIFY(!first->model().image().isNull() && !second->model().image().isNull());
    QCOMPARE(second->model().fetchedAt(), first->model().fetchedAt());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);

    // Closing one while the next download runs leaves the other's download alone.
    FIND_ACTION(reload, second.get(), u"reloadAction"_s);
    reload->trigger();
    FIND_ACTION(reloadFirst, first.get(), u"reloadAction"_s);
    reloadFirst->trigger();
    // Two reloads, one in each window, add a single request: the count goes from 1 to 2, not to 3.
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
    // Taken while the delayed download is still running, so a later date can only come from that
    // download finishing after the first window has closed.
    const QDateTime before = *second->model().fetchedAt();
    first->close();
    QTRY_VERIFY(second->model().fetchedAt() != before);
    // The closed window's cancellation must not reach the window that still waits for the shared
    // download.
    QVERIFY(!second->model().errorMessage());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
}

void TestChartWindow::restartWithTheServiceDownShowsTheStoredChartWithItsAge()
{
    auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const qint64 size = window->model().image().sizeInBytes();
    window.reset();

    // A new start after the next half-hour began: nothing in memory, the service away.
    chartCache().clear();
    QTRY_VERIFY(NightcastKit::ChartStore().read(u"Minneapolis"_s));
    const std::optional<QDateTime> aged = NightcastTest::storeInTheSlotBefore(u"Minneapolis"_s);
    QVERIFY(aged);
    const QDateTime fetched = *aged;
    m_fixture.setFaults({{u"Minneapolis"_s, QJsonObject{{u"status"_s, 503}, {u"delayMs"_s, 300}}}});
    window = m_fixture.open();
    auto* busy = window->findChild<QProgressBar*>(u"statusBusyIndicator"_s);
    QVERIFY(busy);
    // At once: the stored chart, said to be one, while its download runs.
    QVERIFY(!window->model().image().isNull());
    QCOMPARE(window->model().image().sizeInBytes(), size);
    QCOMPARE(window->model().fetchedAt(), std::optional(fetched));
    QVERIFY(statusLine(*window).startsWith(u"Updating… Showing the chart from today at "_s));
    QVERIFY(busy->isVisible());

    QTRY_VERIFY(window->model().errorMessage().has_value());
    QCOMPARE(statusLine(*window),
             u"Offline: showing the chart from today at "_s +
                 QLocale().toString(fetched.toLocalTime().time(), QLocale::ShortFormat) +
                 u" (30 minutes ago) — The Nightcast Chart server answered with status 503."_s);
    QVERIFY(!busy->isVisible());
    QVERIFY(!window->model().image().isNull());
    QVERIFY(!chartCache().contains(u"Minneapolis"_s));
}

// A key that matches no known site leaves the window with the program's name as title and imperial
// units, but the key is still sent to the server as it is.
void TestChartWindow::unknownKeyStillDownloads()
{
    const auto window = m_fixture.open({u"NoSuchSite"_s, false});
    QCOMPARE(window->windowTitle(), u"Nightcast Monitor"_s);
    QCOMPARE(window->resolvedUnits(), Units::imperial);
    QTRY_COMPARE(m_fixture.chartRequests(u"NoSuchSite"_s), 1);
}

// Takes one window through failure without a chart, success, and failure with a chart, because the
// line's wording depends on whether there is an image to talk about.
void TestChartWindow::statusLineAfterFailures()
{
    m_fixture.setFaults({{u"Minneapolis"_s, QJsonObject{{u"status"_s, 503}}}});
    const auto window = m_fixture.open();
    QTRY_VERIFY(window->model().errorMessage().has_value());
    // Without a chart the canvas shows the failure; the status line stays empty.
    QCOMPARE(statusLine(*window), QString());

    // An empty set of faults lets the server answer normally again.
    m_fixture.setFaults({});
    FIND_ACTION(reload, window.get(), u"reloadAction"_s);
    reload->trigger();
    QTRY_VERIFY(!window->model().image().isNull());
    QVERIFY(statusLine(*window).startsWith(u"Updated "_s));

    m_fixture.setFaults({{u"Minneapolis"_s, QJsonObject{{u"status"_s, 503}}}});
    reload->trigger();
    QTRY_VERIFY(window->model().errorMessage().has_value());
    // The image here was downloaded by this window, and the line begins with "Update failed".
    // After a restart onto a stored chart the same status 503 gives a line that begins with
    // "Offline".
    QVERIFY(statusLine(*window).startsWith(u"Update failed: "_s + *window->model().errorMessage() +
                                           u" — showing the chart from today at "_s));
    QVERIFY(!window->model().image().isNull());
}

// Checks both the age text and the moment its timer is set for. Ages are produced by handing the
// model a chart with a fetch date in the past, so there is no need to wait for hours.
void TestChartWindow::statusAgeWakesOnlyForItsChangesWhileOnScreen()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const auto* line = window->findChild<StatusLine*>(u"statusLine"_s);
    QVERIFY(line);
    // The real chart's bytes are used again for each faked arrival, so the image decodes as usual
    // and only the date differs.
    const QByteArray bytes = chartCache().value(u"Minneapolis"_s).data;
    // The chart as if it had come `ms` ago.
    const auto arrived = [&](qint64 ms) {
        const QDateTime fetched = QDateTime::currentDateTimeUtc().addMSecs(-ms);
        window->model().apply({bytes, fetched});
        return fetched;
    };
    // The text's next change for an age that changes at `ageChange`: midnight first for a chart of today.
    const auto change = [](const QDateTime& fetched, const QDateTime& ageChange) {
        const QDate today = QDate::currentDate();
        // The text also says "today", which stops being true at midnight. For a chart fetched at
        // 23:30 with an age change due at 00:30, the earlier moment, 00:00, wins. A chart from a
        // day before has only the age change to wait for.
        return std::optional(fetched.toLocalTime().date() == today
                                 ? std::min(ageChange, today.addDays(1).startOfDay())
                                 : ageChange);
    };

    // "Just now" turns into "1 minute ago" at the minute, by the line's own wake-up, which then waits for
    // the next minute.
    QDateTime fetched = arrived(59'500);
    // At 59.5 seconds the text has half a second left before it turns, which keeps the wait below
    // short.
    QVERIFY(statusLine(*window).endsWith(u"(just now)"_s));
    QCOMPARE(line->ageTimerArmedFor(), change(fetched, fetched.addSecs(60)));
    QTRY_VERIFY(statusLine(*window).endsWith(u"(1 minute ago)"_s));
    QCOMPARE(line->ageTimerArmedFor(), change(fetched, fetched.addSecs(2 * 60)));

    // Three hours and ten minutes: nothing until four hours.
    fetched = arrived((3 * 60 + 10) * 60'000);
    QVERIFY(statusLine(*window).endsWith(u"(3 hours ago)"_s));
    // Counted from the fetch, not from now: at an age of 3 h 10 min the timer is due in 50
    // minutes, unless midnight comes first.
    QCOMPARE(line->ageTimerArmedFor(), change(fetched, fetched.addSecs(4 * 3600)));

    // Nothing is armed while the window is hidden or minimised.
    window->hide();
    QVERIFY(!line->ageTimerArmedFor());
    window->show();
    // Showing the window sets the same moment as before, because the chart's date has not changed.
    QCOMPARE(line->ageTimerArmedFor(), change(fetched, fetched.addSecs(4 * 3600)));
    window->showMinimized();
    QVERIFY(!line->ageTimerArmedFor());

    // A text that went stale while minimised is right as soon as the window shows again.
    fetched = arrived(59'500);
    // A chart that arrives while the window is minimised must not arm the timer either.
    QVERIFY(!line->ageTimerArmedFor());
    QTRY_VERIFY(QDateTime::currentDateTimeUtc() > fetched.addSecs(60));
    // The minute has passed, yet the text is still the old one. That proves nothing woke up for
    // it.
    QVERIFY(statusLine(*window).endsWith(u"(just now)"_s));
    window->showNormal();
    // Compared without waiting: the text has to be brought up to date within showNormal() itself,
    // not by a timer afterwards.
    QVERIFY(statusLine(*window).endsWith(u"(1 minute ago)"_s));
    QCOMPARE(line->ageTimerArmedFor(), change(fetched, fetched.addSecs(2 * 60)));
}

void TestChartWindow::pendingSiteKeyGoesToTheNextWindow()
{
    pendingSiteKeys().append(u"Calgary"_s);
    const auto opened = m_fixture.open();
    QCOMPARE(opened->windowSiteKey(), u"Calgary"_s);
    QCOMPARE(opened->windowTitle(), u"Calgary, Alberta — Nightcast Monitor"_s);
    QVERIFY(pendingSiteKeys().isEmpty());
    // Opening on the waiting site is not a change of site, and it is the only site asked for.
    QTRY_VERIFY(!opened->model().image().isNull());
    QCOMPARE(recents(), QStringList());
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 0);

    const auto next = m_fixture.open();
    QCOMPARE(next->windowSiteKey(), QString());
}

void TestChartWindow::perWindowValuesComeBack()
{
    // make() builds the window without showing it, so the values must be in place from
    // construction on.
    const auto window = m_fixture.make({u"Calgary"_s, true});
    QCOMPARE(window->state(), (ChartWindowState{u"Calgary"_s, true}));
    QCOMPARE(window->effectiveSiteKey(), u"Calgary"_s);

    const auto chosen = m_fixture.open();
    chosen->pickRecent(u"Sydney"_s);
    chosen->toggleKey();
    // A round trip: what state() reports after a pick and a toggle is enough to build an equal
    // window.
    const auto restored = m_fixture.make(chosen->state());
    QCOMPARE(restored->windowSiteKey(), u"Sydney"_s);
    QVERIFY(restored->showsKey());
}

void TestChartWindow::toggleKeyFollowsTheSetting()
{
    const auto window = m_fixture.open();
    FIND_ACTION(toggleKey, window.get(), u"toggleKeyAction"_s);
    // The item names what a click will do, not the present state, so the text and the tool tip
    // turn round with each toggle.
    QCOMPARE(plainTitle(toggleKey->text()), u"Show Chart Key"_s);
    QCOMPARE(toggleKey->toolTip(), u"Show the color key under the chart"_s);
    QCOMPARE(toggleKey->shortcut(), QKeySequence(u"Ctrl+L"_s));

    toggleKey->trigger();
    QVERIFY(window->showsKey());
    QCOMPARE(plainTitle(toggleKey->text()), u"Hide Chart Key"_s);
    QCOMPARE(toggleKey->toolTip(), u"Hide the color key under the chart"_s);

    toggleKey->trigger();
    QVERIFY(!window->showsKey());
    QCOMPARE(plainTitle(toggleKey->text()), u"Show Chart Key"_s);
}

void TestChartWindow::openDetailsOpensTheSitesPage()
{
    UrlRecorder browser;
    // Sends https addresses to the recorder, so no browser is started while the test runs.
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    const auto window = m_fixture.open({u"Calgary"_s, false});
    FIND_ACTION(openDetails, window.get(), u"openDetailsAction"_s);
    openDetails->trigger();
    // Taken back before the first check, because a failing QCOMPARE returns at once and would
    // leave the handler pointing at a destroyed recorder.
    QDesktopServices::unsetUrlHandler(u"https"_s);

    QCOMPARE(browser.opened.size(), 1);
    const QUrl page = browser.opened.first();
    QCOMPARE(page.authority(), m_fixture.server().hostAndPort());
    QCOMPARE(page.path(), u"/c/Calgarykey.html"_s);
    // Only the start of the query is compared; the value after it is left open.
    QVERIFY(page.query().startsWith(u"t="_s));
}

void TestChartWindow::loopRestartsOnEachChangeOfItsIdentity()
{
    const auto window = m_fixture.make();
    QVERIFY(!window->loadIdentity());
    window->show();
    QCOMPARE(window->loadIdentity(), NightcastTest::identity(u"Minneapolis"_s, 24, 0));
    QTRY_VERIFY(!window->model().image().isNull());

    // The stored hours go into the identity as stored; the refresh rules validate them.
    SharedSetting(SharedSettingsTable::refreshHours).setValue(12);
    QCOMPARE(window->loadIdentity(), NightcastTest::identity(u"Minneapolis"_s, 12, 0));
    window->reload();
    QCOMPARE(window->loadIdentity(), NightcastTest::identity(u"Minneapolis"_s, 12, 1));
    // The reload's request reaches the server before the site changes (a download stopped before its
    // connection is up sends nothing).
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
    window->pickRecent(u"Calgary"_s);
    QCOMPARE(window->loadIdentity(), NightcastTest::identity(u"Calgary"_s, 12, 1));
    // Neither the key nor the units restart it.
    window->toggleKey();
    SharedSetting(SharedSettingsTable::unitsPreference).setValue(UnitsPreference::metric);
    QCOMPARE(window->loadIdentity(), NightcastTest::identity(u"Calgary"_s, 12, 1));
    QTRY_VERIFY(!window->model().image().isNull());
    // A restart for a chart that is not due serves it from the cache.
    QCOMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 2);
    QCOMPARE(m_fixture.chartRequests(u"Calgary"_s), 1);
}

void TestChartWindow::closingEndsTheLoop()
{
    m_fixture.delayCharts(u"Minneapolis"_s, 1500);
    auto window = m_fixture.open();
    // Waits for the server to have the request, so that closing meets a download in progress and
    // not a loop that has yet to begin.
    QTRY_COMPARE(m_fixture.chartRequests(u"Minneapolis"_s), 1);
    QVERIFY(window->model().isLoading());
    QVERIFY(window->close());
    // The download under way is dropped, not shown and not cached.
    QTRY_VERIFY(!window->model().isLoading());
    QVERIFY(window->model().image().isNull());
    QVERIFY(!window->model().errorMessage().has_value());
    QVERIFY(!chartCache().contains(u"Minneapolis"_s));
    // The closed window's loop has ended, not merely paused.
    QTRY_COMPARE(ChartLoadLoop::liveLoops(), 0);
    window.reset();
}

void TestChartWindow::copyItemsWaitForTheFirstChart()
{
    // Holds the first chart back for a second, time enough for the checks on the disabled items.
    m_fixture.delayCharts(u"Minneapolis"_s, 1000);
    QGuiApplication::clipboard()->setText(u"before"_s);
    const auto window = m_fixture.open();
    FIND_ACTION(copyChart, window.get(), u"copyChartAction"_s);
    FIND_ACTION(copyWithKey, window.get(), u"copyChartWithKeyAction"_s);
    QCOMPARE(plainTitle(copyChart->text()), u"Copy Chart"_s);
    QCOMPARE(copyChart->shortcut(), QKeySequence(u"Ctrl+Shift+C"_s));
    QCOMPARE(plainTitle(copyWithKey->text()), u"Copy Chart with Key"_s);
    QCOMPARE(copyWithKey->shortcut(), QKeySequence(u"Ctrl+Alt+Shift+C"_s));

    // The canvas's context menu holds the very same two items.
    const auto* canvas = window->findChild<ChartCanvas*>();
    QVERIFY(canvas);
    QCOMPARE(canvas->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Compares pointers, in order. As the menu shares the actions instead of copying them, their
    // enabled state cannot differ between the two places.
    QCOMPARE(canvas->actions(), (QList<QAction*>{copyChart, copyWithKey}));

    QVERIFY(window->model().isLoading());
    QVERIFY(!copyChart->isEnabled());
    QVERIFY(!copyWithKey->isEnabled());
    // Called directly, past the disabled items: copyChart() itself has to leave the clipboard
    // alone while there is no image.
    window->copyChart(false);
    window->copyChart(true);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);

    QTRY_VERIFY(!window->model().image().isNull());
    QVERIFY(copyChart->isEnabled());
    QVERIFY(copyWithKey->isEnabled());
}

void TestChartWindow::copyPutsTheChartOnTheClipboard()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const QImage chart = window->model().image();

    FIND_ACTION(copyChart, window.get(), u"copyChartAction"_s);
    copyChart->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image(), chart);

    FIND_ACTION(copyWithKey, window.get(), u"copyChartWithKeyAction"_s);
    copyWithKey->trigger();
    const QImage withKey = QGuiApplication::clipboard()->image();
    // For a chart of 1242 x 292 the copy is 1242 x 504, since the key adds 212. The comparison
    // uses device-independent units, so it also holds for a copy rendered at a higher pixel ratio.
    QCOMPARE(withKey.deviceIndependentSize(), QSizeF(chart.width(), chart.height() + 212));
    // The key is added below the chart whether or not the window shows it.
    QVERIFY(!window->showsKey());
}

void TestChartWindow::saveChartAsWritesTheChartAsShown_data()
{
    QTest::addColumn<bool>("showsKey");
    QTest::addColumn<int>("keyHeight");
    QTest::newRow("without the key") << false << 0;
    QTest::newRow("with the key the window shows") << true << 212;
}

void TestChartWindow::saveChartAsWritesTheChartAsShown()
{
    QFETCH(bool, showsKey);
    QFETCH(int, keyHeight);
    m_fixture.delayCharts(u"Minneapolis"_s, 500);
    const auto window = m_fixture.open({u"Minneapolis"_s, showsKey});
    FIND_ACTION(save, window.get(), u"saveChartAction"_s);
    QCOMPARE(plainTitle(save->text()), u"Save Chart As…"_s);
    QCOMPARE(save->shortcut(), QKeySequence(u"Ctrl+S"_s));
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(!window->model().image().isNull());
    QVERIFY(save->isEnabled());
    const QImage chart = window->model().image();

    save->trigger();
    auto* dialog = window->findChild<QFileDialog*>(u"saveChartDialog"_s);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), u"Minneapolis, Minnesota.png"_s);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"chart.png"_s);
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    // The image Copy Chart gives, with the key drawn at twice the chart's pixels.
    const std::optional<QImage> copied = ChartCopy::image(chart, window->resolvedUnits(), showsKey);
    QVERIFY(copied);
    QCOMPARE(copied->deviceIndependentSize(), QSizeF(chart.width(), chart.height() + keyHeight));
    QCOMPARE(saved.size(), copied->size());
    QImage expected = copied->convertToFormat(copied->format());
    expected.setDevicePixelRatio(1);
    QCOMPARE(saved.convertToFormat(expected.format()), expected);

    // A file that cannot be written is said so, and nothing is left behind.
    QString problem;
    QVERIFY(!window->writeChart(folder.filePath(u"missing/chart.png"_s), &problem));
    QVERIFY(!problem.isEmpty());
    QVERIFY(!QFileInfo::exists(folder.filePath(u"missing"_s)));
}

void TestChartWindow::draggingOutCarriesTheImageAndAFile()
{
    auto window = m_fixture.open({u"Minneapolis"_s, true});
    QTRY_VERIFY(!window->model().image().isNull());
    const QImage chart = window->model().image();
    const std::unique_ptr<QMimeData> data = window->chartDragData();
    QVERIFY(data);
    QVERIFY(data->hasImage());
    const QImage carried = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(carried.deviceIndependentSize(), QSizeF(chart.width(), chart.height() + 212));
    QCOMPARE(data->urls().size(), 1);
    const QString file = data->urls().constFirst().toLocalFile();
    QCOMPARE(QFileInfo(file).fileName(), u"Minneapolis, Minnesota.png"_s);
    QImage written;
    QVERIFY(written.load(file, "PNG"));
    QCOMPARE(written.size(), carried.size());

    // The file goes with the window.
    window->close();
    window.reset();
    QVERIFY(!QFileInfo::exists(file));
}

void TestChartWindow::keyRaisesTheMinimumAndIdealHeight()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    const auto* canvas = window->findChild<ChartCanvas*>();
    QVERIFY(canvas);
    // The server's charts are 1242 x 292: at the narrowest, 332 wide, the content is 292 x 332 / 1242 high.
    QCOMPARE(canvas->minimumSize(), QSize(332, 79));
    QCOMPARE(canvas->sizeHint(), QSize(1242, 292));

    window->toggleKey();
    QVERIFY(canvas->showsKey());
    // The key shrinks with the chart: (292 + 212) x 332 / 1242 is 134.7, so 135. The sum is
    // rounded once; rounding the two parts separately would give 79 + 57 = 136.
    QCOMPARE(canvas->minimumSize(), QSize(332, 135));
    QCOMPARE(canvas->sizeHint(), QSize(1242, 292 + 212));

    window->toggleKey();
    QCOMPARE(canvas->minimumSize(), QSize(332, 79));
}

void TestChartWindow::firstChartShowsAtTheSizeOfTheFirstFrame_data()
{
    QTest::addColumn<QSize>("ownSize");
    // The remembered size is the server's, as a window of an earlier run leaves it.
    QTest::newRow("placed by the window system") << QSize();
    QTest::newRow("a size of its own, as restored") << QSize(900, 260);
}

void TestChartWindow::firstChartShowsAtTheSizeOfTheFirstFrame()
{
    QFETCH(QSize, ownSize);
    const auto window = m_fixture.make();
    if (ownSize.isValid())
        window->resize(ownSize);
    FirstFrames frames(window.get());
    QVERIFY(frames.hasImageView());
    const auto* sizer = WindowSizer::of(window.get());
    QVERIFY(sizer);
    QSignalSpy applied(sizer, &WindowSizer::applied);
    window->show();
    // The size the native window is mapped with.
    const QSize mapped = window->size();
    QTRY_VERIFY(frames.chartPaints > 0 && applied.count() > 0);

    QCOMPARE(window->size(), mapped);
    QCOMPARE(frames.resizesAfterFirstFrame, 0);
    const QSize content = window->findChild<ChartCanvas*>()->size();
    if (ownSize.isValid())
        QCOMPARE(window->width(), ownSize.width());
    // The content has the chart's proportions (1242 x 292) from the first frame on, its height rounded
    // down as a window manager that keeps the aspect would leave it (900 wide: 211.6 high, so 211).
    QCOMPARE(content.height(), int(content.width() * 292 / 1242));
}

void TestChartWindow::nothingIsWrittenBeforeTheFirstChartIsPainted()
{
    // A size to be replaced by the server's chart, on disk before the window opens.
    QSettings& store = *NightcastKit::AppGroup::standardStore();
    store.setValue(u"lastChartSize"_s, u"{1000, 250}"_s);
    QVERIFY(NightcastSupport::SettingsStore::writeThrough(store));
    const QByteArray before = FirstFrames::storeFile();
    QVERIFY(before.contains("{1000, 250}"));

    const auto window = m_fixture.make();
    FirstFrames frames(window.get());
    window->show();
    QTRY_VERIFY(frames.chartPaints > 0);
    QCOMPARE(frames.storeAtChartPaint, std::optional(before));
    // The reader sees the new size at once; the file has it once the paint is over, written by itself.
    QCOMPARE(rememberedChartSize(), QSizeF(1242, 292));
    QTRY_VERIFY(FirstFrames::storeFile().contains("{1242, 292}"));
    QTRY_COMPARE(RememberedChartSize::pending(), std::nullopt);
}

void TestChartWindow::menuItemsWithoutAChartWindowAreDisabled()
{
    // What a window that is no chart window shows in its menus; and what it shows once one is in front.
    ChartActions items;
    int reloads = 0;
    ChartMenuActions chart;
    // Only reload gets a handler, so the copy item stays disabled although a chart is set: an item
    // is enabled by its own handler.
    chart.showsKey = true;
    chart.reload = [&] { ++reloads; };
    items.setChart(chart);
    QVERIFY(items.reload()->isEnabled());
    QCOMPARE(plainTitle(items.toggleKey()->text()), u"Hide Chart Key"_s);
    QVERIFY(!items.copyChart()->isEnabled());
    items.reload()->trigger();
    QCOMPARE(reloads, 1);

    // No chart at all. The earlier showsKey = true must not linger, so the toggle goes back to its
    // "Show" wording.
    items.setChart(std::nullopt);
    const QList<QAction*> all = items.viewItems() + items.editItems() + QList<QAction*>{items.makeDefault()};
    for (const QAction* action : all)
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QCOMPARE(plainTitle(items.toggleKey()->text()), u"Show Chart Key"_s);
    // Triggering a disabled QAction does nothing, so the count stays at 1.
    items.reload()->trigger();
    QCOMPARE(reloads, 1);
}

// The moc file is included below because the Q_OBJECT classes are defined in this source and not
// in a header.
QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"

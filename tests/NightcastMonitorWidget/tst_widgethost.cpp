/*
 * Runs a widget host inside the test process against a local chart server, and checks what its
 * widgets show, save and download. The server and the environment that points to it are set up
 * once. Before each test the saved widgets, settings, charts and faults are cleared, so a test
 * must put its own settings and faults in place before it starts a host. From the host a test
 * reaches a controller, its window and its view, then compares these with the saved widget file
 * and the server's request counts. Those counts run on from test to test, so a test uses a key of
 * its own or compares with a count taken earlier.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/chart/ChartService.h"
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/network/Network.h"
#include "NightcastKit/network/NetworkReachability.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastMonitorWidget/ChartWidget.h"
#include "NightcastMonitorWidget/ChartWidgetView.h"
#include "NightcastMonitorWidget/EditWidgetDialog.h"
#include "NightcastMonitorWidget/WidgetController.h"
#include "NightcastMonitorWidget/WidgetHost.h"
#include "NightcastMonitorWidget/WidgetWindow.h"
#include "tests/support/NightcastTestSupport.h"
#include "tests/support/StoredCharts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace NightcastMonitorWidget;
using namespace NightcastKit;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// The text stops after "&t=", so it names the key without fixing a value for t: Minneapolis gives
// /csk/getcsk.php?id=Minneapolis&t=. The key goes in as it is, with no percent-encoding, so it has
// to be made of plain URL characters.
QString chartPath(const QString& key)
{
    return u"/csk/getcsk.php?id="_s + key + u"&t="_s;
}

// Finds the button of the error view by its object name; the one shown beside a stored chart has
// another name. findChild gives null when there is no such button, and the callers click without a
// check, so they first wait for a failed download.
QPushButton* tryAgainButton(WidgetController* controller)
{
    return controller->window()->view()->findChild<QPushButton*>(u"tryAgainButton"_s);
}

// Reads the view anew at each call, which lets QTRY_COMPARE poll it while the event loop runs.
ChartWidgetView::State stateOf(WidgetController* controller)
{
    return controller->window()->view()->state();
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init() and cleanup() around each
// test, and initTestCase() once before them all.
class TestWidgetHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartCreatesOneWidgetWithTheDefaultSite();
    void tryAgainDownloadsAgainAndKeepsTheEntryMeanwhile();
    void configurationChangeReloadsAndIsRecorded();
    void unchangedConfigurationDoesNotReload();
    void editDialogOffersDefaultSiteSuggestionsAndSearch();
    void reloadDateFollowsTheStoredInterval();
    void reloadsWhenTheReloadDateComes();
    void addAndRemoveWidgets();
    void draggingMovesAndRecordsWithoutOpeningThePage();
    void menuOffersTheFourCommands();
    void windowIsAFramelessDesktopWidget();
    void eightWidgetsOnOneSiteMakeOneDownload();
    void storedChartShowsAtOnceAndStaysWithItsAge();
    void failuresRetryOnTheBackoffAndWhenTheNetworkReturns();
    void loadingWidgetOpensItsOwnSite();
    void widgetWithoutASiteFollowsTheDefaultSite();

private:
    // Replaces all faults at once; "{}" takes them away. It can be called while the server runs.
    void setFaults(const QByteArray& json);
    // Makes the running test's name the shared default site and returns it as the key.
    QString ownSite();
    std::unique_ptr<WidgetHost> makeHost();
    QString storePath() const { return m_dir.filePath(u"widgets.conf"_s); }

    // Members are destroyed in reverse order: the environment first, then the server, then this
    // directory, which holds the faults file the server was started with.
    QTemporaryDir m_dir;
    ChartServerProcess m_server;
    // Held by pointer because its values, the server's address and certificate path, are known
    // only once the server has started.
    std::unique_ptr<ScopedEnvironment> m_environment;
};

// The order matters: the faults file is written before the server is given its path, and the
// server runs before its address is put into the environment.
void TestWidgetHost::initTestCase()
{
    // As the widget's start does: English, with its plural forms for the ages.
    QCOMPARE(NightcastKit::Translations::install({u"en-US"_s}), QStringList{u"en"_s});
    QVERIFY(m_dir.isValid());
    setFaults("{}");
    QVERIFY2(m_server.start({u"--tls"_s, u"--faults"_s, m_dir.filePath(u"faults.json"_s)}),
             qPrintable(m_server.errorText()));
    m_environment = std::make_unique<ScopedEnvironment>(
        std::initializer_list<std::pair<const char*, std::optional<QByteArray>>>{
            {"NIGHTCAST_CHART_HOST", m_server.hostAndPort().toUtf8()},
            {"NIGHTCAST_EXTRA_CA", m_server.certificatePath().toUtf8()}});
}

// Runs before each test. A chart left in the store could be taken in place of a download and upset
// the request counts, and a test that stopped halfway through its network change could leave the
// next one offline.
void TestWidgetHost::init()
{
    // With no saved file, the next host starts with one new widget.
    QFile::remove(storePath());
    AppGroup::defaults()->clear();
    ChartStore().removeAll();
    NetworkReachability::instance().setReachability(QNetworkInformation::Reachability::Online);
    setFaults("{}");
}

// The key goes into the shared settings, where widgets without a site of their own find it. init()
// clears those settings, so this has to be called from the test itself, and before the host
// starts.
QString TestWidgetHost::ownSite()
{
    // Each test downloads its own key, so requests another test's widgets made late cannot be counted.
    const QString key = QString::fromLatin1(QTest::currentTestFunction());
    setSharedSiteKey(*AppGroup::defaults(), key);
    return key;
}

// Deletes edit dialogs that are still there when a test ends, for instance after a failed check,
// so that none reaches the next test. A dialog made on a test's stack is already gone by now.
void TestWidgetHost::cleanup()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (qobject_cast<EditWidgetDialog*>(window))
            delete window;
    }
}

// The JSON maps a site key to its fault: {"KEY": {"status": 503, "delayMs": 300}} answers that key
// with a 503 after 300 ms. Truncating drops the earlier faults, and the QFile flushes and closes
// as it goes out of scope, so the text is written when this returns.
void TestWidgetHost::setFaults(const QByteArray& json)
{
    QFile file(m_dir.filePath(u"faults.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
}

// Each host gets a new store object over the same file, so a host made later in a test finds the
// widgets an earlier one recorded. The unique_ptr lets a test end a host early with reset().
std::unique_ptr<WidgetHost> TestWidgetHost::makeHost()
{
    return std::make_unique<WidgetHost>(std::make_unique<WidgetInstanceStore>(storePath()),
                                        ChartProvider(ChartService(Network::sharedAccessManager())));
}

void TestWidgetHost::firstStartCreatesOneWidgetWithTheDefaultSite()
{
    // Other tests download Minneapolis too, so only the difference from this count says anything.
    const int before = m_server.requestCount(chartPath(u"Minneapolis"_s));
    auto host = makeHost();
    host->start();
    QCOMPARE(host->controllers().size(), 1);
    WidgetController* controller = host->controllers().first();
    // The placeholder until the first timeline arrives.
    QCOMPARE(stateOf(controller), ChartWidgetView::State::busy);
    // The start has only just returned and no event loop has run since, so the view still shows
    // the placeholder's name and not the site's.
    QCOMPARE(controller->window()->view()->entry().siteName, u"Nightcast Chart"_s);
    QVERIFY(controller->window()->isVisible());

    QTRY_COMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QCOMPARE(controller->window()->view()->entry().siteKey, u"Minneapolis"_s);
    QTRY_COMPARE(m_server.requestCount(chartPath(u"Minneapolis"_s)), before + 1);
    // The image has twice the display size in width and in height, four times the pixels.
    QCOMPARE(controller->window()->view()->entry().image->size(),
             ChartWidget::displaySize(WidgetFamily::systemExtraLarge) * 2);

    // Recorded at once, and a second start shows that widget again instead of adding one.
    const QList<WidgetInstance> recorded = WidgetInstanceStore(storePath()).load();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().id, controller->instance().id);
    // From here on the saved record stands for the first widget; its controller is not used again
    // once the host is gone.
    host.reset();
    auto again = makeHost();
    again->start();
    QCOMPARE(again->controllers().size(), 1);
    QCOMPARE(again->controllers().first()->instance().id, recorded.first().id);
    // The position is dereferenced, so the first start must have recorded one even though nobody
    // moved the widget.
    QCOMPARE(again->controllers().first()->window()->pos(), *recorded.first().position);
}

void TestWidgetHost::tryAgainDownloadsAgainAndKeepsTheEntryMeanwhile()
{
    const QString key = ownSite();
    // KEY is a marker in the raw string, replaced by this test's key, so only that site fails.
    setFaults(QByteArray(R"({"KEY": {"status": 503}})").replace("KEY", key.toUtf8()));
    const int before = m_server.requestCount(chartPath(key));
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QTRY_COMPARE(stateOf(controller), ChartWidgetView::State::error);
    // The message is optional and is dereferenced here; the wait for the error state above makes
    // sure it is there.
    QCOMPARE(*controller->window()->view()->entry().errorMessage,
             u"The Nightcast Chart server answered with status 503."_s);
    QTRY_COMPARE(m_server.requestCount(chartPath(key)), before + 1);

    // The fault goes before the click, so that the second request succeeds.
    setFaults("{}");
    // Made after the first entry has been shown, so a count of 1 means the outcome of Try Again.
    QSignalSpy shown(controller, &WidgetController::entryShown);
    QTest::mouseClick(tryAgainButton(controller), Qt::LeftButton);
    // The error stays on screen while the new download runs.
    QVERIFY(controller->isReloading());
    QCOMPARE(stateOf(controller), ChartWidgetView::State::error);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QTRY_COMPARE(m_server.requestCount(chartPath(key)), before + 2);
}

void TestWidgetHost::configurationChangeReloadsAndIsRecorded()
{
    // The catalog supplies the key and display name, so the test holds no key for Paris itself.
    // The limit of 1 keeps just the best match.
    const auto paris = Catalog::bundled().search(u"Paris France"_s, 1);
    QCOMPARE(paris.size(), 1);
    const QString parisKey = paris.first().site.key;
    const QString ownKey = ownSite();

    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QTRY_COMPARE(stateOf(controller), ChartWidgetView::State::chart);
    // This is the chart of the test's own key, the default site set above. It is copied because
    // the view's entry will be replaced.
    const QImage minneapolisChart = *controller->window()->view()->entry().image;
    const int parisBefore = m_server.requestCount(chartPath(parisKey));

    // The dialog comes back while it is still open, so the test can work its fields and press OK
    // itself.
    EditWidgetDialog* dialog = host->editWidget(controller);
    QVERIFY(dialog);
    auto* search = dialog->findChild<QLineEdit*>(u"siteSearchField"_s);
    auto* sites = dialog->findChild<QListWidget*>(u"siteList"_s);
    auto* showKey = dialog->findChild<QCheckBox*>(u"showKeyCheckBox"_s);
    // Typing fills the list with search results; the site is then picked by its exact display
    // name, which must occur only once.
    QTest::keyClicks(search, u"Paris France"_s);
    const auto found = sites->findItems(paris.first().displayName(), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    sites->setCurrentItem(found.first());
    // The box starts out ticked, so the new configuration differs in this setting as well as in
    // the site.
    showKey->setChecked(false);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // The last chart stays while the configured site is downloaded.
    QVERIFY(controller->isReloading());
    QCOMPARE(*controller->window()->view()->entry().image, minneapolisChart);
    QTRY_COMPARE(controller->window()->view()->entry().siteKey, parisKey);
    QCOMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QTRY_COMPARE(m_server.requestCount(chartPath(parisKey)), parisBefore + 1);

    // The site is saved with its key and its display name; false is the cleared check box.
    const ChartConfigurationIntent expected{SiteEntity{parisKey, paris.first().displayName()}, false};
    QCOMPARE(controller->instance().configuration, expected);
    QCOMPARE(WidgetInstanceStore(storePath()).load().first().configuration, expected);

    // Back to the default site, read from the shared store again; its chart, stored in this slot, is
    // taken without asking again.
    const int ownBefore = m_server.requestCount(chartPath(ownKey));
    // No site and a shown key is the same as a default-made configuration, which the last check of
    // this test relies on.
    controller->setConfiguration({std::nullopt, true});
    QTRY_COMPARE(controller->window()->view()->entry().siteKey, ownKey);
    // The flag stays false although the chart came from the store: a chart of the current slot
    // counts as up to date. The three-hour-old chart in storedChartShowsAtOnceAndStaysWithItsAge
    // sets it.
    QVERIFY(!controller->window()->view()->entry().fromStore);
    QCOMPARE(m_server.requestCount(chartPath(ownKey)), ownBefore);
    QTRY_COMPARE(WidgetInstanceStore(storePath()).load().first().configuration, ChartConfigurationIntent());
}

void TestWidgetHost::unchangedConfigurationDoesNotReload()
{
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    // The start itself begins a download. Unless that has ended, isReloading() would be true below
    // for a reason that has nothing to do with the dialog.
    QTRY_VERIFY(!controller->isReloading());
    EditWidgetDialog* dialog = host->editWidget(controller);
    // Asking again raises the same dialog.
    QCOMPARE(host->editWidget(controller), dialog);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!controller->isReloading());
}

void TestWidgetHost::editDialogOffersDefaultSiteSuggestionsAndSearch()
{
    const auto recents = Catalog::bundled().search(u"Berlin"_s, 1);
    QCOMPARE(recents.size(), 1);
    // The recent sites are a JSON array of keys, here with one entry. They are stored before the
    // dialog is made, so that it finds them.
    setSharedRecentsJSON(*AppGroup::defaults(), u"[\"%1\"]"_s.arg(recents.first().site.key));

    EditWidgetDialog dialog(ChartConfigurationIntent{});
    auto* sites = dialog.findChild<QListWidget*>(u"siteList"_s);
    const auto texts = [&] {
        QStringList result;
        for (int i = 0; i < sites->count(); ++i)
            result.append(sites->item(i)->text());
        return result;
    };
    // Without a search the order is fixed: the default site, the recent sites, then the built-in
    // suggestion.
    QCOMPARE(texts(),
             (QStringList{u"Default site"_s, recents.first().displayName(), u"Minneapolis, Minnesota"_s}));
    QCOMPARE(sites->currentItem()->text(), u"Default site"_s);
    QVERIFY(dialog.findChild<QCheckBox*>(u"showKeyCheckBox"_s)->isChecked());
    QCOMPARE(dialog.findChild<QCheckBox*>(u"showKeyCheckBox"_s)->text(), u"Show chart key"_s);

    auto* search = dialog.findChild<QLineEdit*>(u"siteSearchField"_s);
    QTest::keyClicks(search, u"United States"_s);
    // The 1 is the "Default site" row, the 40 are search results.
    QCOMPARE(sites->count(), 1 + 40);
    // Row 3 is the fourth row, past "Default site", so a real site is chosen.
    sites->setCurrentRow(3);
    const QString chosen = sites->currentItem()->text();
    // The choice survives the search being cleared.
    search->clear();
    QCOMPARE(dialog.configuration().site->name, chosen);
    // Row 0 is "Default site", which is expressed as a configuration without a site.
    sites->setCurrentRow(0);
    QVERIFY(!dialog.configuration().site);
}

// The exact moment of the timeline is unknown, so the reload date is held between two bounds: 12
// hours (43200 seconds) after a time taken before the start, and 12 hours after the time of the
// check.
void TestWidgetHost::reloadDateFollowsTheStoredInterval()
{
    setSharedRefreshHours(*AppGroup::defaults(), 12);
    auto host = makeHost();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    host->start();
    WidgetController* controller = host->controllers().first();
    // There is no reload date until the first timeline has arrived.
    QVERIFY(!controller->reloadDate());
    QTRY_VERIFY(controller->reloadDate());
    QVERIFY(*controller->reloadDate() >= before.addSecs(12 * 3600));
    QVERIFY(*controller->reloadDate() <= QDateTime::currentDateTimeUtc().addSecs(12 * 3600));
}

void TestWidgetHost::reloadsWhenTheReloadDateComes()
{
    const QString key = ownSite();
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QTRY_VERIFY(controller->reloadDate());
    QTRY_COMPARE(m_server.requestCount(chartPath(key)), 1);

    // The date comes in a later slot than the chart's.
    QTRY_VERIFY(ChartStore().read(key));
    // Moves the stored chart back one slot. Left in the current slot, it would be taken for the
    // reload and the second request would never be made. The wait above is needed because there
    // must be a chart to move.
    QVERIFY(NightcastTest::storeInTheSlotBefore(key));
    QSignalSpy shown(controller, &WidgetController::entryShown);
    // Replaces the date the first timeline set, so the test waits 300 ms and not hours.
    controller->scheduleReload(QDateTime::currentDateTimeUtc().addMSecs(300));
    QTRY_COMPARE(shown.count(), 1);
    QTRY_COMPARE(m_server.requestCount(chartPath(key)), 2);
    // The new timeline asked for the next reload a full interval on.
    QVERIFY(*controller->reloadDate() > QDateTime::currentDateTimeUtc().addSecs(23 * 3600));
}

void TestWidgetHost::addAndRemoveWidgets()
{
    auto host = makeHost();
    QSignalSpy finished(host.get(), &WidgetHost::finished);
    host->start();
    WidgetController* first = host->controllers().first();
    // A new widget is placed 32 pixels right of and below the one it was added from, so starting
    // at (0, 0) gives (32, 32).
    first->window()->move(0, 0);
    first->window()->addAction()->trigger();
    QCOMPARE(host->controllers().size(), 2);
    WidgetController* second = host->controllers().at(1);
    QCOMPARE(second->window()->pos(), QPoint(32, 32));
    QVERIFY(!second->instance().configuration.site);
    QTRY_COMPARE(stateOf(second), ChartWidgetView::State::chart);
    QCOMPARE(WidgetInstanceStore(storePath()).load().size(), 2);

    // The widget goes only once the event loop runs, hence the wait for the list to shrink. The
    // pointer to the first controller must not be used after that.
    first->window()->removeAction()->trigger();
    QTRY_COMPARE(host->controllers().size(), 1);
    QCOMPARE(host->controllers().first(), second);
    const QList<WidgetInstance> left = WidgetInstanceStore(storePath()).load();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().id, second->instance().id);
    // Removing one of two widgets must not end the program; only the removal of the last one below
    // emits finished().
    QCOMPARE(finished.count(), 0);

    second->window()->removeAction()->trigger();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(host->controllers().isEmpty());
    // Unlike Quit, removing the last widget leaves an empty list behind.
    QVERIFY(WidgetInstanceStore(storePath()).load().isEmpty());
}

void TestWidgetHost::draggingMovesAndRecordsWithoutOpeningThePage()
{
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QTRY_COMPARE(stateOf(controller), ChartWidgetView::State::chart);
    ChartWidgetView* view = controller->window()->view();
    QList<QUrl> opened;
    // Takes the place of opening a browser: the addresses are collected here, so clicks can be
    // counted.
    view->openURL = [&](const QUrl& url) { opened.append(url); };

    // The pointer moves on the desktop; under it, the window follows.
    const QPoint start = controller->window()->pos();
    const QPoint pressed = view->mapToGlobal(QPoint(100, 100));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    // Each desktop point is turned into view coordinates just before it is sent, because the
    // window may have moved since the last one. Once the window has followed the first move by
    // (10, 4), the offset (60, 40) lies at (150, 136) in the view, not at (160, 140).
    QTest::mouseMove(view, view->mapFromGlobal(pressed + QPoint(10, 4)));
    QTest::mouseMove(view, view->mapFromGlobal(pressed + QPoint(60, 40)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(pressed + QPoint(60, 40)));
    // The whole way counts, including the first move that started the drag.
    QCOMPARE(controller->window()->pos(), start + QPoint(60, 40));
    QVERIFY(opened.isEmpty());
    QTRY_COMPARE(WidgetInstanceStore(storePath()).load().first().position,
                 std::optional(start + QPoint(60, 40)));

    // A click without moving still opens the page.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(opened.size(), 1);
}

void TestWidgetHost::menuOffersTheFourCommands()
{
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QStringList offered;
    // Opening the menu holds up sendEvent() below until the menu closes. The timer is therefore
    // set beforehand and fires inside the menu's own event loop, where it reads the entries and
    // closes the menu.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu nothing is collected, and the comparison after sendEvent() fails.
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                offered.append(action->text());
        }
        menu->close();
    });
    // The event carries the same point twice, in the widget's coordinates and in the desktop's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30),
                            controller->window()->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(controller->window()->view(), &event);
    QCOMPARE(offered, (QStringList{u"Edit Widget\u2026"_s, u"Add Widget"_s, u"Remove Widget"_s, u"Quit"_s}));

    QSignalSpy finished(host.get(), &WidgetHost::finished);
    controller->window()->quitAction()->trigger();
    // No wait is needed: finished() is emitted while the action is being triggered.
    QCOMPARE(finished.count(), 1);
    // Quitting keeps the widgets for the next start.
    QCOMPARE(WidgetInstanceStore(storePath()).load().size(), 1);
}

void TestWidgetHost::windowIsAFramelessDesktopWidget()
{
    auto host = makeHost();
    host->start();
    WidgetWindow* window = host->controllers().first()->window();
    // Only "Remove Widget" takes it off the desktop.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // Kept below the other windows only where an X window manager can do it.
    QCOMPARE(bool(window->windowFlags() & Qt::WindowStaysOnBottomHint),
             QGuiApplication::platformName() == u"xcb");
    QCOMPARE(window->size(), ChartWidget::displaySize(WidgetFamily::systemExtraLarge));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // A window to screen readers, named as the window list names it.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), u"Nightcast Chart"_s);
}

void TestWidgetHost::eightWidgetsOnOneSiteMakeOneDownload()
{
    const QString key = ownSite();
    // The delay keeps the first download running while the other widgets are added, so they have
    // to share it and cannot simply find a finished chart.
    setFaults(QByteArray(R"({"KEY": {"delayMs": 300}})").replace("KEY", key.toUtf8()));
    auto host = makeHost();
    host->start();
    // Counts from 1 because the start has already made the first widget. Each new one is added
    // from the last, so they step across the desktop and do not pile up.
    for (int i = 1; i < 8; ++i)
        host->addWidget(host->controllers().last());
    QCOMPARE(host->controllers().size(), 8);
    for (WidgetController* controller : host->controllers())
        QTRY_COMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QCOMPARE(m_server.requestCount(chartPath(key)), 1);
}

void TestWidgetHost::storedChartShowsAtOnceAndStaysWithItsAge()
{
    const QString key = ownSite();
    // The chart is put into the store before the host starts, dated three hours back, which is the
    // age the badge has to show.
    QVERIFY(ChartStore().write(
        key, {pngBytes(QSize(1242, 292)), QDateTime::currentDateTimeUtc().addSecs(-3 * 3600)}));
    // The 300 ms delay leaves time to look at the stored chart before the failure comes in.
    setFaults(QByteArray(R"({"KEY": {"status": 503, "delayMs": 300}})").replace("KEY", key.toUtf8()));
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    // The stored chart instead of the placeholder, while the download runs.
    QCOMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QVERIFY(controller->window()->view()->entry().fromStore);
    auto* badge = controller->window()->view()->findChild<QLabel*>(u"ageBadge"_s);
    QVERIFY(badge && badge->isVisible());
    QCOMPARE(badge->text(), u"3 hours ago"_s);

    // The download fails: the stored chart stays, with the age and Try Again, not the error view.
    QSignalSpy shown(controller, &WidgetController::entryShown);
    // The stored entry appeared during the start, before the spy was made, so the first signal
    // counted is the failed download.
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(stateOf(controller), ChartWidgetView::State::chart);
    QCOMPARE(controller->window()->view()->entry().errorMessage,
             std::optional(u"The Nightcast Chart server answered with status 503."_s));
    auto* tryAgain = controller->window()->view()->findChild<QPushButton*>(u"storedTryAgainButton"_s);
    QVERIFY(tryAgain && tryAgain->isVisible());

    setFaults("{}");
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    QTRY_COMPARE(shown.count(), 2);
    QVERIFY(!controller->window()->view()->entry().fromStore);
    QVERIFY(!badge->isVisible());
    // One request for the failure and one for Try Again; showing the stored chart asked for
    // nothing.
    QCOMPARE(m_server.requestCount(chartPath(key)), 2);
}

void TestWidgetHost::failuresRetryOnTheBackoffAndWhenTheNetworkReturns()
{
    const QString key = ownSite();
    setFaults(QByteArray(R"({"KEY": {"status": 503}})").replace("KEY", key.toUtf8()));
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QSignalSpy shown(controller, &WidgetController::entryShown);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(controller->failures(), 1);
    // A minute, not a refresh interval.
    const auto secondsToReload = [controller] {
        return QDateTime::currentDateTimeUtc().secsTo(*controller->reloadDate());
    };
    // The wait is 60 seconds from the request. The lower bound of 50 allows for the time that
    // passes before the check.
    QVERIFY(secondsToReload() > 50 && secondsToReload() <= 60);

    // The second failure in a row waits two minutes...
    QTest::mouseClick(tryAgainButton(controller), Qt::LeftButton);
    QTRY_COMPARE(shown.count(), 2);
    QCOMPARE(controller->failures(), 2);
    // The wait has doubled from 60 to 120 seconds, again with ten seconds of slack.
    QVERIFY(secondsToReload() > 110 && secondsToReload() <= 120);

    // ...unless the network comes back, which brings the retry forward to a minute after the last request.
    auto& network = NetworkReachability::instance();
    // Going offline first is what makes the next line a return of the network; init() had already
    // set it to online.
    network.setReachability(QNetworkInformation::Reachability::Disconnected);
    network.setReachability(QNetworkInformation::Reachability::Online);
    QVERIFY(secondsToReload() > 50 && secondsToReload() <= 60);
    // The retry was only moved: the network's return sends no request by itself, so the count is
    // still that of the two failures.
    QCOMPARE(m_server.requestCount(chartPath(key)), 2);

    // A success ends the back-off.
    setFaults("{}");
    QTest::mouseClick(tryAgainButton(controller), Qt::LeftButton);
    QTRY_COMPARE(shown.count(), 3);
    QCOMPARE(controller->failures(), 0);
    // The next reload follows the refresh interval again and not the back-off.
    QVERIFY(secondsToReload() > 23 * 3600);
}

// While the first download of a widget with a site of its own runs, a click opens that site's page, not
// the one of the built-in default site.
void TestWidgetHost::loadingWidgetOpensItsOwnSite()
{
    // Sets a default site that differs from the widget's own, so a page opened for the wrong one
    // would show in the address.
    ownSite();
    const QString key = u"LoadingOwnSite"_s;
    // The long delay keeps the widget in its busy state until the first click has been made.
    setFaults(QByteArray(R"({"KEY": {"delayMs": 1500}})").replace("KEY", key.toUtf8()));
    WidgetInstance instance = WidgetInstanceStore::makeInstance();
    instance.configuration = {SiteEntity{key, key}, true};
    // Saved before the host starts, so the host loads this widget and does not make one for the
    // default site.
    WidgetInstanceStore(storePath()).save({instance});
    auto host = makeHost();
    host->start();
    WidgetController* controller = host->controllers().first();
    QVERIFY(controller->isReloading());
    QCOMPARE(stateOf(controller), ChartWidgetView::State::busy);
    QList<QUrl> opened;
    controller->window()->view()->openURL = [&](const QUrl& url) { opened.append(url); };
    QTest::mouseClick(controller->window()->view(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(opened.size(), 1);
    QVERIFY2(opened.first().path().startsWith(u"/c/"_s + key), qPrintable(opened.first().toString()));

    // Allows 10 seconds, since the answer alone takes 1.5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(controller), ChartWidgetView::State::chart, 10000);
    QTest::mouseClick(controller->window()->view(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().path(), opened.first().path());
}

// A new default site reaches a widget without a site of its own when the shared store changes, with one
// download; a widget with its own site stays where it is.
void TestWidgetHost::widgetWithoutASiteFollowsTheDefaultSite()
{
    const QString first = ownSite();
    WidgetInstance following = WidgetInstanceStore::makeInstance();
    following.position = QPoint(40, 40);
    WidgetInstance own = WidgetInstanceStore::makeInstance();
    own.configuration = {SiteEntity{u"Minneapolis"_s, u"Minneapolis"_s}, true};
    own.position = QPoint(500, 40);
    // The controllers come in the order saved here: the follower at 0, the one with its own site
    // at 1.
    WidgetInstanceStore(storePath()).save({following, own});
    auto host = makeHost();
    host->start();
    QCOMPARE(host->controllers().size(), 2);
    WidgetController* follower = host->controllers().at(0);
    WidgetController* keeper = host->controllers().at(1);
    QTRY_COMPARE(stateOf(follower), ChartWidgetView::State::chart);
    QTRY_COMPARE(stateOf(keeper), ChartWidgetView::State::chart);
    QCOMPARE(follower->window()->view()->entry().siteKey, first);

    // Derived from the test's name, so no other test asks for this key.
    const QString second = first + u"Next"_s;
    const int before = m_server.requestCount(chartPath(second));
    {
        auto store = AppGroup::defaults();
        setSharedSiteKey(*store, second);
        // sync() writes the change out at once, so the running host can notice it; the test calls
        // nothing on the host itself.
        store->sync();
    }
    QTRY_COMPARE(follower->window()->view()->entry().siteKey, second);
    QCOMPARE(stateOf(follower), ChartWidgetView::State::chart);
    QCOMPARE(keeper->window()->view()->entry().siteKey, u"Minneapolis"_s);
    QVERIFY(!keeper->isReloading());

    // Other writes to the store download nothing more; a third default site is a sync point for that.
    {
        auto store = AppGroup::defaults();
        store->setValue(u"unrelatedTestValue"_s, 1);
        store->sync();
        store->setValue(u"unrelatedTestValue"_s, 2);
        store->sync();
    }
    const QString third = first + u"Third"_s;
    {
        auto store = AppGroup::defaults();
        setSharedSiteKey(*store, third);
        store->sync();
    }
    // Once the third site is on screen the earlier writes have been dealt with, so a needless
    // download for the second site would show up in the count below.
    QTRY_COMPARE(follower->window()->view()->entry().siteKey, third);
    QTRY_COMPARE(m_server.requestCount(chartPath(third)), 1);
    QCOMPARE(m_server.requestCount(chartPath(second)), before + 1);
}

// Makes the QApplication that the windows need and runs the slots. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWidgetHost)
#include "tst_widgethost.moc"

/*
 * Tests the two ways to change the site of a chart window: the picker sheet and a location
 * request. Each test starts the change on the window, drives the sheet's widgets or a fake
 * location manager, and then compares the window's site key with the recents list in the shared
 * settings. Both matter, since a real choice must update the two together while a failed or
 * abandoned one must leave them alone. Sheets and alerts are looked up afresh among the window's
 * children, because they exist only for a while.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chartwindow/ChartLoadLoop.h"
#include "Nightcast_Monitor/chartwindow/ChartWindow.h"
#include "Nightcast_Monitor/siteselection/NearestSiteFinder.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"
#include "tests/Nightcast_Monitor/ChartWindowFixture.h"
#include "tests/support/FakeLocationManager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace NightcastKit;
using namespace NightcastMonitor;
using NightcastTest::ChartWindowFixture;
using NightcastTest::FakeLocationManagerInstaller;

namespace {

// Reads the stored list and not the window's menus, so the tests see what was really saved. The
// newest key comes first.
QStringList recents()
{
    return Recents::keys(sharedRecentsJSON(*AppGroup::defaults()));
}

// Returns null when the window has no sheet, which the tests use to wait until a closed sheet has
// been destroyed.
SitePickerSheet* sheetOf(const ChartWindow& window)
{
    return window.findChild<SitePickerSheet*>();
}

// Gives the alert only if there is exactly one and it is visible. A second alert, or one created
// but not yet shown, counts as none, so waiting on this function also rules out duplicates.
QMessageBox* alertOf(const ChartWindow& window)
{
    const auto boxes = window.findChildren<QMessageBox*>(u"locationAlert"_s);
    return boxes.size() == 1 && boxes.first()->isVisible() ? boxes.first() : nullptr;
}

} // namespace

// Choosing a window's site: the picker sheet and "Use My Location".
class TestChartWindowSite : public NightcastTest::ChartWindowTestCase
{
    Q_OBJECT

private slots:
    void sheetSwitchesTheWindowAtOnce();
    void sheetOnAnUnknownSitePicksTheFirstOne();
    void windowClosesWithItsSheetOpen();
    void foundLocationSwitchesTheSite();
    void failedLocationShowsTheAlert_data();
    void failedLocationShowsTheAlert();
};

void TestChartWindowSite::sheetSwitchesTheWindowAtOnce()
{
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());
    window->chooseSite();
    SitePickerSheet* sheet = sheetOf(*window);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QVERIFY(window->showsSitePicker());
    // Window modality blocks only the window that owns the sheet, so other chart windows stay
    // usable.
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    QCOMPARE(sheet->width(), 440);
    QVERIFY(sheet->findChild<QGroupBox*>());
    QCOMPARE(sheet->findChild<QGroupBox*>()->title(), u"Site for this window"_s);
    auto* done = sheet->findChild<QPushButton*>(u"sitePickerDoneButton"_s);
    QVERIFY(done);
    QCOMPARE(done->text(), u"Done"_s);
    QVERIFY(done->isDefault());

    // The picker opens on the site shown and changes nothing by opening.
    auto* country = sheet->findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    auto* site = sheet->findChild<QComboBox*>(u"sitePickerSiteCombo"_s);
    QVERIFY(country && site);
    QCOMPARE(country->currentText(), u"United States"_s);
    QCOMPARE(site->currentData().toString(), u"Minneapolis"_s);
    // The window still has no site key of its own, although the picker already shows Minneapolis.
    // Opening the sheet must not turn the site shown into a choice.
    QCOMPARE(window->windowSiteKey(), QString());

    // Choosing a country moves the window to that country's first site before "Done" is pressed.
    country->setCurrentIndex(country->findText(u"Canada"_s));
    QCOMPARE(window->windowSiteKey(), u"Calgary"_s);
    QCOMPARE(window->windowTitle(), u"Calgary, Alberta — Nightcast Monitor"_s);
    QCOMPARE(recents(), QStringList{u"Calgary"_s});
    QVERIFY(sheet->isVisible());
    QTRY_VERIFY(!window->model().image().isNull());

    // Looks the entry up by its data, which holds the site key, and not by the visible name. The
    // country above is found by its text.
    site->setCurrentIndex(site->findData(u"Edmonton"_s));
    QCOMPARE(window->windowSiteKey(), u"Edmonton"_s);
    QCOMPARE(recents(), (QStringList{u"Edmonton"_s, u"Calgary"_s}));

    QTest::mouseClick(done, Qt::LeftButton);
    // Waits for the sheet object to disappear, not just to hide. From here on the sheet pointer
    // and the widgets taken from it must not be used.
    QTRY_VERIFY(!sheetOf(*window));
    QVERIFY(!window->showsSitePicker());
    QCOMPARE(window->windowSiteKey(), u"Edmonton"_s);
}

void TestChartWindowSite::sheetOnAnUnknownSitePicksTheFirstOne()
{
    const auto window = m_fixture.open({u"NoSuchSite"_s, false});
    window->chooseSite();
    QTRY_VERIFY(sheetOf(*window) && sheetOf(*window)->isVisible());
    // The picker cannot show a site it does not know, so it settles on the catalog's first.
    const auto& first = Catalog::bundled().countries().first().regions.first().sites.first();
    // Unlike opening on a known site, this does change the window: the fallback site becomes its
    // key and is recorded as a recent.
    QCOMPARE(window->windowSiteKey(), first.key);
    QCOMPARE(recents(), QStringList{first.key});
    sheetOf(*window)->accept();
    QTRY_VERIFY(!sheetOf(*window));
}

void TestChartWindowSite::windowClosesWithItsSheetOpen()
{
    auto window = m_fixture.open({u"Calgary"_s, false});
    window->chooseSite();
    QTRY_VERIFY(sheetOf(*window) && sheetOf(*window)->isVisible());
    // The picker reads the window's site while it is put away.
    window.reset();
    // Neither opening the sheet nor destroying it along with its window may count as choosing a
    // site, so nothing has been stored.
    QCOMPARE(recents(), QStringList());
}

void TestChartWindowSite::foundLocationSwitchesTheSite()
{
    // The fake has to be installed before the window exists, and being declared first it also
    // outlives it.
    const FakeLocationManagerInstaller locations;
    const auto window = m_fixture.open();
    QTRY_VERIFY(!window->model().image().isNull());

    window->useMyLocation();
    QVERIFY(window->isLocating());
    QCOMPARE(locations.latest()->locationRequests(), 1);
    // These coordinates lie in Calgary. The site changes only after the position is delivered, so
    // the window must still be locating until then.
    locations.latest()->deliverLocation(51.0447, -114.0719);
    QTRY_COMPARE(window->windowSiteKey(), u"Calgary"_s);
    QVERIFY(!window->isLocating());
    QCOMPARE(window->windowTitle(), u"Calgary, Alberta — Nightcast Monitor"_s);
    QCOMPARE(recents(), QStringList{u"Calgary"_s});
    QVERIFY(!window->showsLocationError());
    QTRY_VERIFY(!window->model().image().isNull());
}

void TestChartWindowSite::failedLocationShowsTheAlert_data()
{
    QTest::addColumn<AuthorizationStatus>("status");
    QTest::addColumn<bool>("failsAtOnce");
    QTest::addColumn<QString>("message");

    // With access denied the request fails by itself, so the test does not have to report an
    // error. In the other row access is granted and the failure comes from the fake manager, whose
    // text is appended to the prefix.
    QTest::newRow("access denied before asking")
        << AuthorizationStatus::denied << true << NearestSiteFinder::accessOffText();
    QTest::newRow("the location service fails")
        << AuthorizationStatus::authorizedWhenInUse << false
        << NearestSiteFinder::otherFailurePrefix() + u"No fix within the time allowed."_s;
}

void TestChartWindowSite::failedLocationShowsTheAlert()
{
    QFETCH(AuthorizationStatus, status);
    QFETCH(bool, failsAtOnce);
    QFETCH(QString, message);

    const FakeLocationManagerInstaller locations(status);
    const auto window = m_fixture.open({u"Sydney"_s, false});
    window->useMyLocation();
    // In the row that fails at once, useMyLocation() alone has to lead to the alert, so nothing is
    // sent to the fake manager.
    if (!failsAtOnce)
        locations.latest()->fail({LocationError::Domain::other, 0, u"No fix within the time allowed."_s});

    QTRY_VERIFY(alertOf(*window));
    QMessageBox* alert = alertOf(*window);
    QVERIFY(window->showsLocationError());
    QCOMPARE(alert->windowTitle(), u"Location unavailable"_s);
    QCOMPARE(alert->informativeText(), message);
    QCOMPARE(alert->windowModality(), Qt::WindowModal);
    QCOMPARE(alert->buttons().size(), 1);
    QCOMPARE(alert->buttons().first()->text(), u"OK"_s);
    // A failed request must leave the window on the site it was opened with.
    QCOMPARE(window->windowSiteKey(), u"Sydney"_s);

    // OK only dismisses.
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
    QTRY_VERIFY(!window->showsLocationError());
    QCOMPARE(window->windowSiteKey(), u"Sydney"_s);
    // Neither the failure nor dismissing the alert may add a recent, and opening the window on
    // Sydney does not add one either.
    QCOMPARE(recents(), QStringList());
}

QTEST_MAIN(TestChartWindowSite)
#include "tst_chartwindowsite.moc"

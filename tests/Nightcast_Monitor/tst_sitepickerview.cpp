/*
 * Drives a site picker as a user and an owning window would, and checks what its widgets show and
 * what it writes back. The edited key lives in a KeyOwner and reaches the view through a Binding:
 * the key decides the three combo boxes, and a choice or a found location travels back through
 * setKey, where the writes are counted. Location answers come from fakes installed before the view
 * is built, so a test decides when and how a request ends. The picker does its opening work when
 * shown, so a test that needs the state before that has to build it hidden.
 */
#include "NightcastKit/Translations.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/siteselection/SitePickerSheet.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"
#include "tests/support/FakeLocationManager.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace NightcastTest;
using namespace Qt::StringLiterals;

namespace {

// The order of the entries is part of the fixture, since tests choose rows by index: 2 is
// Atlantis, 3 the second Canada, 4 Neverland. Minneapolis has to stay the first site of the first
// region, because it is what an unknown or empty key falls back to.
Catalog fixtureCatalog()
{
    const Site minneapolis{u"Minneapolis"_s, u"Minneapolis"_s, 44.98, -93.27};
    const Site duluth{u"Duluth"_s, u"Duluth"_s, 46.79, -92.10};
    const Site madison{u"Madison"_s, u"Madison"_s, 43.07, -89.40};
    // Key and display name differ here and for Pixie, so a combo box that listed keys instead of
    // names would fail the comparisons.
    const Site eauClaire{u"EauClaire"_s, u"Eau Claire"_s, 44.81, -91.50};
    const Site toronto{u"Toronto"_s, u"Toronto"_s, 43.65, -79.38};
    const Site ottawa{u"Ottawa"_s, u"Ottawa"_s, 45.42, -75.70};
    const Site winnipeg{u"Winnipeg"_s, u"Winnipeg"_s, 49.90, -97.14};
    const Site whitehorse{u"Whitehorse"_s, u"Whitehorse"_s, 60.72, -135.06};
    // The one site without coordinates, so the catalog also covers a place to which no distance
    // can be worked out.
    const Site pixie{u"Pixie"_s, u"Pixie Hollow"_s, std::nullopt, std::nullopt};
    return Catalog(u"test"_s,
                   {
                       Country{u"United States"_s,
                               Units::imperial,
                               {
                                   Region{u"Minnesota"_s, u"mn"_s, {minneapolis, duluth}},
                                   Region{u"Wisconsin"_s, u"wi"_s, {madison, eauClaire}},
                                   Region{u"Guam"_s, u"gu"_s, {}},
                               }},
                       Country{u"Canada"_s,
                               Units::metric,
                               {Region{u"Ontario"_s, u"on"_s, {toronto, ottawa}},
                                Region{u"Manitoba"_s, u"mb"_s, {winnipeg}}}},
                       Country{u"Atlantis"_s, Units::metric, {}},
                       // A second country of the same name never supplies the region list.
                       Country{u"Canada"_s, Units::metric, {Region{u"Yukon"_s, u"yt"_s, {whitehorse}}}},
                       // Its only region has the same slug as Minnesota.
                       Country{u"Neverland"_s, Units::imperial, {Region{u"Minnehaha"_s, u"mn"_s, {pixie}}}},
                   });
}

// Keeps row order and duplicates, so comparing the result with a list also checks the number of
// rows. The combo must not be null.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// The owner of the edited key, as a window owns its site: it counts the writes that reach it.
class KeyOwner : public QObject
{
    Q_OBJECT

public:
    explicit KeyOwner(QString key)
        : m_key(std::move(key))
    {}

    QString key() const { return m_key; }
    void setKey(const QString& key)
    {
        // Counted before the comparison, so writing the same key again shows up too. A count of 0
        // therefore means that setKey was not called, not merely that the key ended up unchanged.
        ++writes;
        // An unchanged key sends no signal, so a listener that answers keyChanged by writing the
        // same key back does not start another round.
        if (key == m_key)
            return;
        m_key = key;
        emit keyChanged();
    }

    // Writes through the binding go through setKey and so are counted. The tests declare the owner
    // before the view, so that it is destroyed after it.
    Binding<QString> binding()
    {
        return Binding<QString>::forProperty(this, &KeyOwner::key, &KeyOwner::setKey, &KeyOwner::keyChanged);
    }

    // Includes calls a test makes itself, not just those of the view.
    int writes = 0;

signals:
    void keyChanged();

private:
    QString m_key;
};

// A picker on screen over the fixture catalog, with its widgets at hand.
struct Picker
{
    // The widgets are looked up by object name, and a name that is not found leaves a null pointer
    // for complete() to report. Pass false for show to look at the picker before its opening work
    // has run.
    explicit Picker(const QString& key, bool show = true)
        : owner(key)
        , view(owner.binding(), fixtureCatalog())
    {
        country = view.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
        region = view.findChild<QComboBox*>(u"sitePickerRegionCombo"_s);
        site = view.findChild<QComboBox*>(u"sitePickerSiteCombo"_s);
        button = view.findChild<QPushButton*>(u"useMyLocationButton"_s);
        progress = view.findChild<QProgressBar*>(u"sitePickerProgress"_s);
        status = view.findChild<QLabel*>(u"sitePickerStatusLabel"_s);
        if (show)
            view.show();
    }

    // Checked by the test rather than in the constructor: QVERIFY leaves just the function it
    // stands in, so a failure in the constructor would let the test run on into null pointers.
    bool complete() const { return country && region && site && button && progress && status; }

    // Member order matters. The fakes are in place before the view is constructed, and on
    // destruction the view goes first, while owner and fakes still exist.
    FakeLocationManagerInstaller fakes;
    KeyOwner owner;
    SitePickerView view;
    QComboBox* country = nullptr;
    QComboBox* region = nullptr;
    QComboBox* site = nullptr;
    QPushButton* button = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
};

// Slots ending in _data supply the rows for the slot of the same name, which then runs once for
// each row. Pickers and owners are local to a test, so no selection or write count carries over.
class TestSitePickerView : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreTitledAndListTheCatalog();
    void countriesReadInTheUserLanguage();
    void openingShowsTheEditedSite_data();
    void openingShowsTheEditedSite();
    void nothingRunsBeforeThePickerIsOnScreen();
    void choosingMovesTheSelectionsBelow_data();
    void choosingMovesTheSelectionsBelow();
    void ownerChangingTheKeyMovesThePickers();
    void foundLocationBecomesTheSite();
    void foundLocationForTheShownSiteChangesNothing();
    void failedLocationKeepsTheSelections();
    void failureTextShowsWholeWhereThePickerSits_data();
    void failureTextShowsWholeWhereThePickerSits();
    void showingAgainStartsAfresh();
};

// The names come from ICU in the chosen language; the selection still goes by the catalog's name, and a
// country without a code keeps it.
void TestSitePickerView::countriesReadInTheUserLanguage()
{
    QCOMPARE(NightcastKit::Translations::install({u"de-DE"_s}), QStringList{u"de"_s});
    // Puts English back even when a failed comparison returns early; other tests compare English
    // texts such as "&Country".
    const auto english = qScopeGuard([] { NightcastKit::Translations::install({u"en-US"_s}); });
    const Site duluth{u"Duluth"_s, u"Duluth"_s, 46.79, -92.10};
    const Site calgary{u"Calgary"_s, u"Calgary"_s, 51.05, -114.07};
    // A catalog of its own, since the fixture's countries have no code. Here United States has one
    // and Canada leaves it out, which gives one translated row and one that keeps its name.
    const Catalog catalog(u"test"_s, {Country{.name = u"United States"_s,
                                              .units = Units::imperial,
                                              .regions = {Region{u"Minnesota"_s, u"mn"_s, {duluth}}},
                                              .code = u"US"_s},
                                      Country{.name = u"Canada"_s,
                                              .units = Units::metric,
                                              .regions = {Region{u"Alberta"_s, u"ab"_s, {calgary}}}}});
    KeyOwner owner(u"Calgary"_s);
    SitePickerView view(owner.binding(), catalog);
    view.show();
    auto* country = view.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QVERIFY(country);
    QCOMPARE(itemTexts(country), (QStringList{u"Vereinigte Staaten"_s, u"Canada"_s}));
    QCOMPARE(country->currentIndex(), 1);
    // The row reads "Vereinigte Staaten", which is no name in the catalog. Looking the country up
    // by its shown text would find nothing, and the key would not move to Duluth.
    country->setCurrentIndex(0);
    QCOMPARE(owner.key(), u"Duluth"_s);
}

void TestSitePickerView::rowsAreTitledAndListTheCatalog()
{
    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    auto* form = qobject_cast<QFormLayout*>(p.view.layout());
    QVERIFY(form);
    // A field without a label gives an empty string, so the comparison fails with a readable
    // message instead of a null access.
    const auto title = [form](QWidget* field) {
        auto* label = qobject_cast<QLabel*>(form->labelForField(field));
        return label ? label->text() : QString();
    };
    QCOMPARE(title(p.country), u"&Country"_s);
    QCOMPARE(title(p.region), u"&State/Province"_s);
    QCOMPARE(title(p.site), u"L&ocation"_s);
    // The button takes the label column of its row. The status label sits inside a container, and
    // the form knows that container as the field, hence the parent.
    QCOMPARE(form->labelForField(p.status->parentWidget()), p.button);
    QCOMPARE(p.button->text(), u"Use &My Location"_s);

    // Both rows named Canada are listed; the repeated name matters when one is chosen, not here.
    QCOMPARE(itemTexts(p.country),
             (QStringList{u"United States"_s, u"Canada"_s, u"Atlantis"_s, u"Canada"_s, u"Neverland"_s}));
    // Guam is listed although it has no sites.
    QCOMPARE(itemTexts(p.region), (QStringList{u"Minnesota"_s, u"Wisconsin"_s, u"Guam"_s}));
    QCOMPARE(itemTexts(p.site), (QStringList{u"Minneapolis"_s, u"Duluth"_s}));
    // Idle: the button is ready and nothing is shown beside it.
    QVERIFY(p.button->isEnabled());
    QCOMPARE(p.button->property("symbolName").toString(), u"location"_s);
    QVERIFY(!p.progress->isVisible());
    QVERIFY(!p.status->isVisible());
}

void TestSitePickerView::openingShowsTheEditedSite_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("site");
    // Writes made by the view while opening: 0 when the key is found, 1 when the fallback site has
    // to be stored with the owner.
    QTest::addColumn<int>("writes");

    QTest::newRow("known site changes nothing")
        << u"Duluth"_s << u"United States"_s << u"Minnesota"_s << u"Duluth"_s << 0;
    QTest::newRow("site in another country")
        << u"Ottawa"_s << u"Canada"_s << u"Ontario"_s << u"Ottawa"_s << 0;
    QTest::newRow("key not in the catalog takes the first site")
        << u"Gone"_s << u"United States"_s << u"Minnesota"_s << u"Minneapolis"_s << 1;
    QTest::newRow("empty key takes the first site")
        << QString() << u"United States"_s << u"Minnesota"_s << u"Minneapolis"_s << 1;
}

void TestSitePickerView::openingShowsTheEditedSite()
{
    QFETCH(QString, key);
    QFETCH(QString, country);
    QFETCH(QString, region);
    QFETCH(QString, site);
    QFETCH(int, writes);

    // The constructor shows the picker, and the comparisons follow without waiting, so opening has
    // to settle the selections before show() returns.
    Picker p(key);
    QVERIFY(p.complete());
    QCOMPARE(p.country->currentText(), country);
    QCOMPARE(p.region->currentText(), region);
    QCOMPARE(p.site->currentText(), site);
    QCOMPARE(p.owner.writes, writes);
    QCOMPARE(p.view.countryName(), country);
}

void TestSitePickerView::nothingRunsBeforeThePickerIsOnScreen()
{
    // A key missing from the catalog gives the opening something to write. With a known key, 0
    // writes before show() would prove nothing.
    Picker p(u"Gone"_s, false);
    QVERIFY(p.complete());
    QCOMPARE(p.owner.writes, 0);
    QCOMPARE(p.country->currentIndex(), -1);
    QCOMPARE(p.region->count(), 0);

    p.view.show();
    QCOMPARE(p.owner.key(), u"Minneapolis"_s);
    QCOMPARE(p.owner.writes, 1);
}

void TestSitePickerView::choosingMovesTheSelectionsBelow_data()
{
    QTest::addColumn<QString>("comboName");
    // Row to choose in the combo named by comboName. The starting point is Duluth in Minnesota,
    // United States.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("regionSlug");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("regions");
    QTest::addColumn<QStringList>("sites");
    // What the site picker shows: nothing when the key is not among its entries.
    QTest::addColumn<QString>("shownSite");

    const QStringList usRegions{u"Minnesota"_s, u"Wisconsin"_s, u"Guam"_s};
    const QStringList canadianRegions{u"Ontario"_s, u"Manitoba"_s};
    const QStringList ontario{u"Toronto"_s, u"Ottawa"_s};
    const QString country = u"sitePickerCountryCombo"_s;
    const QString region = u"sitePickerRegionCombo"_s;

    QTest::newRow("country: its first region and first site")
        << country << 1 << u"Canada"_s << u"on"_s << u"Toronto"_s << canadianRegions << ontario
        << u"Toronto"_s;
    // Row 3 is the Canada that holds Yukon, but the region list is found by name and the first
    // match wins, so Ontario and Toronto appear and Whitehorse does not.
    QTest::newRow("same-named second country: the first one's regions")
        << country << 3 << u"Canada"_s << u"on"_s << u"Toronto"_s << canadianRegions << ontario
        << u"Toronto"_s;
    QTest::newRow("country without regions: nothing below, site kept")
        << country << 2 << u"Atlantis"_s << QString() << u"Duluth"_s << QStringList() << QStringList()
        << QString();
    // The region slug also names a region of the new country, so the region stays and so does the site.
    QTest::newRow("country sharing the region slug")
        << country << 4 << u"Neverland"_s << u"mn"_s << u"Duluth"_s << QStringList{u"Minnehaha"_s}
        << QStringList{u"Pixie Hollow"_s} << QString();
    QTest::newRow("region: its first site")
        << region << 1 << u"United States"_s << u"wi"_s << u"Madison"_s << usRegions
        << QStringList{u"Madison"_s, u"Eau Claire"_s} << u"Madison"_s;
    // Guam has no first site to move to, so the key stays Duluth while the site box is left empty.
    QTest::newRow("region without sites: site kept")
        << region << 2 << u"United States"_s << u"gu"_s << u"Duluth"_s << usRegions << QStringList()
        << QString();
    QTest::newRow("site") << u"sitePickerSiteCombo"_s << 0 << u"United States"_s << u"mn"_s
                          << u"Minneapolis"_s << usRegions << QStringList{u"Minneapolis"_s, u"Duluth"_s}
                          << u"Minneapolis"_s;
}

void TestSitePickerView::choosingMovesTheSelectionsBelow()
{
    QFETCH(QString, comboName);
    QFETCH(int, index);
    QFETCH(QString, country);
    QFETCH(QString, regionSlug);
    QFETCH(QString, key);
    QFETCH(QStringList, regions);
    QFETCH(QStringList, sites);
    QFETCH(QString, shownSite);

    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    auto* combo = p.view.findChild<QComboBox*>(comboName);
    QVERIFY(combo);
    // Setting the index in code does not emit activated(), so a view listening for that signal
    // alone would miss this choice.
    combo->setCurrentIndex(index);

    QCOMPARE(p.view.countryName(), country);
    QCOMPARE(p.view.regionSlug(), regionSlug);
    QCOMPARE(p.owner.key(), key);
    QCOMPARE(itemTexts(p.region), regions);
    QCOMPARE(itemTexts(p.site), sites);
    QCOMPARE(p.country->currentText(), country);
    // The rows carry the slug as item data. With no regions, as for Atlantis, the data is an
    // invalid QVariant that converts to an empty string and so matches the expected one.
    QCOMPARE(p.region->currentData().toString(), regionSlug);
    QCOMPARE(p.site->currentText(), shownSite);
    // The owner hears of a new site once, and of an unchanged one not at all.
    QCOMPARE(p.owner.writes, key == u"Duluth"_s ? 0 : 1);
}

void TestSitePickerView::ownerChangingTheKeyMovesThePickers()
{
    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    p.owner.setKey(u"Winnipeg"_s);
    QCOMPARE(p.country->currentText(), u"Canada"_s);
    QCOMPARE(p.region->currentText(), u"Manitoba"_s);
    QCOMPARE(p.site->currentText(), u"Winnipeg"_s);
    // The one write is the test's own setKey call. Following the owner must not make the picker
    // write the key back.
    QCOMPARE(p.owner.writes, 1);
}

void TestSitePickerView::foundLocationBecomesTheSite()
{
    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    // The manager is there as soon as the picker is shown, before the button is pressed.
    FakeLocationManager* manager = p.fakes.latest();
    QVERIFY(manager);

    QTest::mouseClick(p.button, Qt::LeftButton);
    QCOMPARE(manager->locationRequests(), 1);
    QVERIFY(!p.button->isEnabled());
    QCOMPARE(p.button->property("symbolName").toString(), u"location.fill"_s);
    QVERIFY(p.progress->isVisible());
    QVERIFY(!p.status->isVisible());
    // A second press while the request runs does nothing.
    QTest::mouseClick(p.button, Qt::LeftButton);
    QCOMPARE(manager->locationRequests(), 1);

    // Exactly the fixture's coordinates for Toronto, which is why the distance below reads 0.0.
    manager->deliverLocation(43.65, -79.38);
    // Waits with the event loop running, as the answer need not have reached the owner when
    // deliverLocation() returns.
    QTRY_COMPARE(p.owner.key(), u"Toronto"_s);
    QCOMPARE(p.country->currentText(), u"Canada"_s);
    QCOMPARE(p.region->currentText(), u"Ontario"_s);
    QCOMPARE(p.site->currentText(), u"Toronto"_s);
    // Country, region and site all move, yet the owner gets a single write, with no stop at
    // another site on the way.
    QCOMPARE(p.owner.writes, 1);

    QVERIFY(p.button->isEnabled());
    QCOMPARE(p.button->property("symbolName").toString(), u"location"_s);
    QVERIFY(!p.progress->isVisible());
    QVERIFY(p.status->isVisible());
    // Canada is a metric country, so the distance is in km; the same text for Duluth uses mi.
    QCOMPARE(p.status->text(), u"Toronto, Ontario, 0.0 km away"_s);
    QCOMPARE(p.status->palette().color(QPalette::WindowText),
             p.view.palette().color(QPalette::PlaceholderText));
    QVERIFY(p.status->alignment() & Qt::AlignTrailing);
}

void TestSitePickerView::foundLocationForTheShownSiteChangesNothing()
{
    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    QTest::mouseClick(p.button, Qt::LeftButton);
    p.fakes.latest()->deliverLocation(46.79, -92.10);
    // The key does not change here, so the status text is what tells that the answer has arrived.
    QTRY_COMPARE(p.status->text(), u"Duluth, Minnesota, 0.0 mi away"_s);
    QCOMPARE(p.owner.writes, 0);
    QCOMPARE(p.site->currentText(), u"Duluth"_s);
    QCOMPARE(p.region->currentText(), u"Minnesota"_s);
}

void TestSitePickerView::failedLocationKeepsTheSelections()
{
    // Ottawa is neither the first site of its region nor in the first country, so a picker that
    // fell back to a default would be noticed.
    Picker p(u"Ottawa"_s);
    QVERIFY(p.complete());
    QTest::mouseClick(p.button, Qt::LeftButton);
    p.fakes.latest()->fail({LocationError::Domain::locationService, LocationError::denied, u"Denied."_s});
    QTRY_VERIFY(p.status->isVisible());
    // For a denied request the picker shows its own text, not the "Denied." carried by the error.
    QCOMPARE(p.status->text(), NearestSiteFinder::accessOffText());
    const QColor text = p.status->palette().color(QPalette::WindowText);
    // Tests for a clear red instead of one exact shade, so the colour may vary a little; on
    // failure the message names the colour found.
    QVERIFY2(text.red() > 150 && text.green() < 60 && text.blue() < 60, qPrintable(text.name()));
    QVERIFY(p.button->isEnabled());
    QCOMPARE(p.owner.key(), u"Ottawa"_s);
    QCOMPARE(p.owner.writes, 0);
    QCOMPARE(p.country->currentText(), u"Canada"_s);
    QCOMPARE(p.region->currentText(), u"Ontario"_s);
    QCOMPARE(p.site->currentText(), u"Ottawa"_s);
}

void TestSitePickerView::failureTextShowsWholeWhereThePickerSits_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("settings") << u"settings"_s;
    QTest::newRow("choose site sheet") << u"sheet"_s;
}

void TestSitePickerView::failureTextShowsWholeWhereThePickerSits()
{
    QFETCH(QString, place);
    FakeLocationManagerInstaller fakes;
    KeyOwner owner(u"Ottawa"_s);
    // Declared before window so that the sheet is deleted first. A QWidget deletes the children it
    // still has, and the unique_ptr would then delete the sheet a second time.
    QWidget parent;
    std::unique_ptr<QWidget> window;
    if (place == u"settings"_s)
        window = std::make_unique<SettingsView>(nullptr);
    else
        window = std::make_unique<SitePickerSheet>(owner.binding(), &parent);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Taken before the failure, so the later comparison proves that the window really grew and was
    // not simply tall enough from the start.
    const int before = window->height();

    QTest::mouseClick(window->findChild<QPushButton*>(u"useMyLocationButton"_s), Qt::LeftButton);
    fakes.latest()->fail({LocationError::Domain::locationService, LocationError::denied, u"Denied."_s});
    auto* status = window->findChild<QLabel*>(u"sitePickerStatusLabel"_s);
    QTRY_VERIFY(status->isVisible());
    // The window grows until every line of the text is shown, and nothing below overlaps it.
    QTRY_COMPARE(window->height(), window->layout()->totalHeightForWidth(window->width()));
    QVERIFY(window->height() > before);
    // heightForWidth() is the height the wrapped text needs at the label's present width; anything
    // less would cut off lines.
    QVERIFY2(status->height() >= status->heightForWidth(status->width()),
             qPrintable(u"%1 < %2"_s.arg(status->height()).arg(status->heightForWidth(status->width()))));
    // Both rectangles are mapped to window coordinates, since the widgets may have different
    // parents and their own positions could not be compared.
    const QRect text(status->mapTo(window.get(), QPoint(0, 0)), status->size());
    // Ancestors of the label are left out because they enclose it and would count as overlapping.
    // Of the rest, visible labels and push buttons are checked, wherever in the window they are.
    for (QWidget* below : window->findChildren<QWidget*>()) {
        if (below->isVisible() && below != status && !below->isAncestorOf(status) &&
            (qobject_cast<QLabel*>(below) || qobject_cast<QPushButton*>(below))) {
            const QRect other(below->mapTo(window.get(), QPoint(0, 0)), below->size());
            QVERIFY2(!text.intersects(other), qPrintable(below->objectName()));
        }
    }
}

void TestSitePickerView::showingAgainStartsAfresh()
{
    Picker p(u"Duluth"_s);
    QVERIFY(p.complete());
    QTest::mouseClick(p.button, Qt::LeftButton);
    p.fakes.latest()->fail({LocationError::Domain::other, 3, u"Lost."_s});
    QTRY_VERIFY(p.status->isVisible());
    // Wander off to a country with nothing in it, then leave.
    p.country->setCurrentIndex(2);
    // Atlantis has no site to offer, so the key is still Duluth. That is what lets the next
    // showing find its way back to Minnesota.
    QCOMPARE(p.view.countryName(), u"Atlantis"_s);
    p.view.hide();

    p.view.show();
    // The second showing gets a manager of its own, so nothing from the failed request is carried
    // into it.
    QCOMPARE(p.fakes.created(), 2);
    QCOMPARE(p.view.finder().state(), NearestSiteFinder::State::idle());
    QVERIFY(!p.status->isVisible());
    // The selections are worked out from the key again, not remembered from before hiding, and
    // that takes no write.
    QCOMPARE(p.country->currentText(), u"United States"_s);
    QCOMPARE(p.site->currentText(), u"Duluth"_s);
    QCOMPARE(p.owner.writes, 0);
}

QTEST_MAIN(TestSitePickerView)
#include "tst_sitepickerview.moc"

/*
 * Checks the settings window in both directions: choices made in its controls must be stored in
 * the form the shared readers expect, and values written elsewhere must show in the open controls.
 * SettingsFixture shows the window, finds the common combo boxes and records which windows it asks
 * for, and choose() moves a combo box by keyboard. Values are read and written through
 * AppGroup::defaults(), through AppGroup::standardStore() for the manual position, and through a
 * plain QSettings for the appearance. init() clears the first two, and the appearance tests remove
 * their own keys.
 */
#include "NightcastKit/chart/ChartStore.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/ManualPosition.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// Gives the raw value, before a shared reader puts its fallback in. A key that is absent comes
// back as an invalid QVariant.
QVariant stored(const QString& key)
{
    return AppGroup::defaults()->value(key);
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Picks an entry the way a user does, through the keyboard, so only the user's path writes the store.
void choose(QComboBox* combo, const QString& text)
{
    const int target = combo->findText(text);
    // On failure this leaves only the helper; the test is marked as failed but its caller goes on.
    // The check must come before the loop: with a target of -1 the loop would press Up on the
    // first entry without end.
    QVERIFY2(target >= 0, qPrintable(text));
    combo->setFocus();
    // One press moves one entry, so the entries on the way are chosen too: going from Automatic to
    // Metric passes through Imperial. Callers should check the store only after this returns.
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

struct SettingsFixture
{
    QList<WindowId> opened;
    // Recording the id stands in for opening a window. The pointers below are found by searching
    // this view, so it has to be declared before them.
    SettingsView view{[this](WindowId id) { opened.append(id); }};
    QComboBox* units = view.findChild<QComboBox*>(u"unitsCombo"_s);
    QComboBox* refresh = view.findChild<QComboBox*>(u"refreshHoursCombo"_s);
    QComboBox* country = view.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QComboBox* site = view.findChild<QComboBox*>(u"sitePickerSiteCombo"_s);

    SettingsFixture()
    {
        view.show();
        view.activateWindow();
    }
};

} // namespace

class TestSettingsView : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void aFreshStoreShowsTheDefaults();
    void choicesAreStoredAsTheSharedReadersExpect();
    void controlsFollowTheStoreWhoeverWritesIt();
    void appearanceShowsTheStoredValueAndStoresTheChoice_data();
    void appearanceShowsTheStoredValueAndStoresTheChoice();
    void appearanceFollowsTheStoreAndNightVisionRemembersTheLook();
    void aCountryMakesItsFirstSiteTheDefaultForEveryWindow();
    void manageRecentsOpensTheRecentsWindow();
    void focusStartsWhereAStrayKeyChangesNothing();
    void keepingChartsOffRemovesTheStoredOnes();
    void isFixedWideAndAsTallAsItsContent();
    void manualPosition_data();
    void manualPosition();
    void manualPositionComesBackAndUntickingRemovesIt();
};

void TestSettingsView::init()
{
    AppGroup::defaults()->clear();
    // The manual position is kept here, not in the shared defaults, so clearing those alone would
    // carry it into the next test.
    AppGroup::standardStore()->clear();
}

// kept says whether the two texts together make a position. The accepted rows name the same place
// in two notations, so manualPosition() can compare both with one pair of numbers.
void TestSettingsView::manualPosition_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("kept");
    QTest::newRow("decimal degrees") << u"46.79"_s << u"-92.1"_s << true;
    // 46 + 47/60 + 24/3600 is 46.79, and 92 + 6/60 is 92.1. The W makes the longitude negative.
    QTest::newRow("degrees, minutes and seconds") << u"46°47'24\" N"_s << u"92°6'0\" W"_s << true;
    // Latitude ends at 90 degrees, so 95 is refused although the longitude is good.
    QTest::newRow("latitude out of range") << u"95"_s << u"-92.1"_s << false;
    // One good field is not enough: half a position must not be stored.
    QTest::newRow("longitude empty") << u"46.79"_s << QString() << false;
    QTest::newRow("not a number") << u"north"_s << u"west"_s << false;
}

void TestSettingsView::manualPosition()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, kept);
    SettingsFixture f;
    auto* use = f.view.findChild<QCheckBox*>(u"manualPositionCheck"_s);
    auto* latitudeField = f.view.findChild<QLineEdit*>(u"manualLatitude"_s);
    auto* longitudeField = f.view.findChild<QLineEdit*>(u"manualLongitude"_s);
    auto* problem = f.view.findChild<QLabel*>(u"manualPositionProblem"_s);
    QVERIFY(use && latitudeField && longitudeField && problem);
    QCOMPARE(use->text(), u"Use this &position instead of the location service"_s);
    QVERIFY(!use->isChecked());
    QVERIFY(!latitudeField->isEnabled());

    // The fields are disabled until the box is ticked, and a disabled field takes no typing.
    use->click();
    QVERIFY(latitudeField->isEnabled());
    // Return is pressed in each field, so the latitude is committed while the longitude is still
    // empty. The checks below look only at the state after both.
    for (auto [field, text] : {std::pair{latitudeField, latitude}, std::pair{longitudeField, longitude}}) {
        field->setFocus();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    const auto position = ManualPosition::stored(*AppGroup::standardStore());
    QCOMPARE(position.has_value(), kept);
    // The problem label and the store must agree: a position is either stored or explained, not
    // both.
    QCOMPARE(problem->isVisible(), !kept);
    if (kept) {
        // Adding up degrees, minutes and seconds rounds in binary, so the numbers are compared
        // within 1e-9. Adding 92.1 gives about 0 when the longitude is -92.1.
        QVERIFY(qAbs(position->latitude - 46.79) < 1e-9);
        QVERIFY(qAbs(position->longitude + 92.1) < 1e-9);
    } else {
        QVERIFY(!problem->text().isEmpty());
    }
}

void TestSettingsView::manualPositionComesBackAndUntickingRemovesIt()
{
    // South and east this time, so the latitude is the negative one. The signs must survive the
    // store and the text in the fields.
    ManualPosition::store(*AppGroup::standardStore(), ManualPosition::Position{-33.87, 151.21});
    {
        SettingsFixture f;
        auto* use = f.view.findChild<QCheckBox*>(u"manualPositionCheck"_s);
        QVERIFY(use->isChecked());
        QCOMPARE(f.view.findChild<QLineEdit*>(u"manualLatitude"_s)->text(), u"-33.87"_s);
        QCOMPARE(f.view.findChild<QLineEdit*>(u"manualLongitude"_s)->text(), u"151.21"_s);
        use->click();
    }
    // Unticking removes the position itself, not just a mark that it is in use, so a reader finds
    // none.
    QVERIFY(!ManualPosition::stored(*AppGroup::standardStore()));
}

void TestSettingsView::aFreshStoreShowsTheDefaults()
{
    SettingsFixture f;
    QVERIFY(f.units && f.refresh && f.country && f.site);
    QCOMPARE(itemTexts(f.units),
             QStringList({u"Automatic"_s, u"Imperial (F, mph)"_s, u"Metric (C, km/h)"_s}));
    QCOMPARE(itemTexts(f.refresh), QStringList({u"12 hours"_s, u"24 hours (recommended)"_s}));
    QCOMPARE(f.units->currentText(), u"Automatic"_s);
    QCOMPARE(f.refresh->currentText(), u"24 hours (recommended)"_s);
    // The site is polled because it may be selected after the window appears. The item's data is
    // the key that gets stored, while its text is for the user.
    QTRY_COMPARE(f.site->currentData().toString(), QString(SettingsDefaults::siteKey));
    QCOMPARE(f.country->currentText(), u"United States"_s);
    // Showing the window writes nothing.
    QVERIFY(AppGroup::defaults()->allKeys().isEmpty());

    const auto* note = f.view.findChild<QLabel*>(u"refreshNote"_s);
    QVERIFY(note);
    QVERIFY(note->text().endsWith(u"choose View > Reload Chart (Ctrl+R)."_s));
}

void TestSettingsView::choicesAreStoredAsTheSharedReadersExpect()
{
    SettingsFixture f;
    choose(f.refresh, u"12 hours"_s);
    // The type is checked as well as the value, since toInt() would also accept the text "12" and
    // hide a change in what is stored.
    QCOMPARE(stored(SettingsKeys::refreshHours).typeId(), QMetaType::Int);
    QCOMPARE(stored(SettingsKeys::refreshHours).toInt(), 12);
    QCOMPARE(sharedRefreshHours(*AppGroup::defaults()), 12);

    // Units are stored as short words, not as the label or the index, so the labels can be
    // reworded or translated without changing what readers find.
    choose(f.units, u"Metric (C, km/h)"_s);
    QCOMPARE(stored(SettingsKeys::unitsPreference).typeId(), QMetaType::QString);
    QCOMPARE(stored(SettingsKeys::unitsPreference).toString(), u"metric"_s);
    choose(f.units, u"Imperial (F, mph)"_s);
    QCOMPARE(stored(SettingsKeys::unitsPreference).toString(), u"imperial"_s);
    QCOMPARE(sharedUnitsPreference(*AppGroup::defaults()), UnitsPreference(UnitsPreference::imperial));
}

void TestSettingsView::controlsFollowTheStoreWhoeverWritesIt()
{
    SettingsFixture f;
    // These two settings play another writer outside the window. The open controls have followed
    // by the time setValue() returns, so nothing is polled.
    SharedSetting hours(SharedSettingsTable::refreshHours);
    SharedSetting units(SharedSettingsTable::unitsPreference);

    hours.setValue(12);
    units.setValue(UnitsPreference::metric);
    QCOMPARE(f.refresh->currentText(), u"12 hours"_s);
    QCOMPARE(f.units->currentText(), u"Metric (C, km/h)"_s);

    // Values another version wrote are shown as no choice, and left in the store.
    hours.setValue(6);
    // Written as another version would, past the units' own row.
    AppGroup::defaults()->setValue(SettingsKeys::unitsPreference, u"kelvin"_s);
    // Writing the settings object directly tells no one, so the notice is sent by hand. Without it
    // the combo box would go on showing Metric.
    emit SharedSettingNotifier::instance().written(SettingsKeys::unitsPreference);
    // An index of -1 is no selection, the state in which a combo box shows its placeholder text.
    QCOMPARE(f.refresh->currentIndex(), -1);
    QCOMPARE(f.units->currentIndex(), -1);
    QCOMPARE(stored(SettingsKeys::refreshHours).toInt(), 6);
    QCOMPARE(stored(SettingsKeys::unitsPreference).toString(), u"kelvin"_s);
    // The interval shows as what it is; the list offers the usual choices only.
    QCOMPARE(f.refresh->placeholderText(), u"Every 6 hours (set elsewhere)"_s);
    QCOMPARE(itemTexts(f.refresh), QStringList({u"12 hours"_s, u"24 hours (recommended)"_s}));
    // The index is -1 before and after this write, so the placeholder cannot depend on a change of
    // the index. It has to follow the stored number.
    hours.setValue(7);
    QCOMPARE(f.refresh->placeholderText(), u"Every 7 hours (set elsewhere)"_s);
    // Starting from no selection, Down is pressed twice: once to 12 hours and once to 24 hours. A
    // listed value also empties the placeholder.
    choose(f.refresh, u"24 hours (recommended)"_s);
    QCOMPARE(stored(SettingsKeys::refreshHours).toInt(), 24);
    QCOMPARE(f.refresh->currentText(), u"24 hours (recommended)"_s);
    QCOMPARE(f.refresh->placeholderText(), QString());
}

// stored is put in place before the window is built and shown is the label it must lead to. Then
// chosen is picked, and written is the text expected in the store.
void TestSettingsView::appearanceShowsTheStoredValueAndStoresTheChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("nothing stored") << QString() << u"System"_s << u"Night Vision"_s << u"night"_s;
    QTest::newRow("light") << u"light"_s << u"Light"_s << u"Dark"_s << u"dark"_s;
    QTest::newRow("dark") << u"dark"_s << u"Dark"_s << u"System"_s << u"system"_s;
    QTest::newRow("night vision") << u"night"_s << u"Night Vision"_s << u"Light"_s << u"light"_s;
    // A text this version does not know (a later version's) reads as the desktop's look.
    QTest::newRow("unknown text") << u"sepia"_s << u"System"_s << u"Dark"_s << u"dark"_s;
}

void TestSettingsView::appearanceShowsTheStoredValueAndStoresTheChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const QString key = OwlcrestUI::Appearance::storageKey.toString();
    // isNull() and not isEmpty(): the null string of the first row means that there is no key at
    // all.
    if (stored.isNull())
        QSettings().remove(key);
    else
        QSettings().setValue(key, stored);
    {
        // The window lives only in this block, so no open control is there to react when the keys
        // are removed afterwards.
        SettingsFixture f;
        auto* appearance = f.view.findChild<QComboBox*>(u"appearanceCombo"_s);
        QVERIFY(appearance);
        QCOMPARE(itemTexts(appearance), QStringList({u"System"_s, u"Light"_s, u"Dark"_s, u"Night Vision"_s}));
        QCOMPARE(appearance->currentText(), shown);
        // Showing it writes nothing.
        QCOMPARE(QSettings().value(key).toString(), stored);

        // The rows move in both directions: System to Night Vision takes three presses of Down,
        // Dark to System two of Up. The looks in between are passed on the way.
        choose(appearance, chosen);
        QCOMPARE(QSettings().value(key).toString(), written);
        QCOMPARE(appearance->currentText(), chosen);
    }
    // The second key remembers the look that night vision replaced. Removing just the appearance
    // would leave it for the next test.
    QSettings().remove(key);
    QSettings().remove(u"appearanceBeforeNightVision"_s);
}

void TestSettingsView::appearanceFollowsTheStoreAndNightVisionRemembersTheLook()
{
    using OwlcrestUI::AppearanceSetting;
    namespace Appearance = OwlcrestUI::Appearance;
    SettingsFixture f;
    auto* appearance = f.view.findChild<QComboBox*>(u"appearanceCombo"_s);
    QVERIFY(appearance);
    // Chosen elsewhere (View > Appearance, View > Night Vision).
    Appearance::store(AppearanceSetting::light);
    // Compared without waiting: the open combo box has followed by the time Appearance::store()
    // returns.
    QCOMPARE(appearance->currentText(), u"Light"_s);
    Appearance::store(AppearanceSetting::night);
    QCOMPARE(appearance->currentText(), u"Night Vision"_s);
    // Sets the starting point. Night Vision is the entry right after Dark, so choose() needs one
    // press and Dark is the look to be remembered.
    Appearance::store(AppearanceSetting::dark);

    // Night vision chosen here over Dark: switching it off (View > Night Vision) returns to Dark.
    choose(appearance, u"Night Vision"_s);
    QCOMPARE(Appearance::stored(), AppearanceSetting::night);
    QCOMPARE(QSettings().value(u"appearanceBeforeNightVision"_s).toString(), u"dark"_s);
    QSettings().remove(Appearance::storageKey.toString());
    QSettings().remove(u"appearanceBeforeNightVision"_s);
}

void TestSettingsView::aCountryMakesItsFirstSiteTheDefaultForEveryWindow()
{
    SettingsFixture f;
    // What a chart window that follows the default site holds.
    SharedSetting windowDefault(SharedSettingsTable::siteKey);
    // Counts the changes that such a window hears about. The count of 1 below means that choosing
    // a country writes the new site once, with no value in between that would make windows load
    // twice.
    QSignalSpy followed(&windowDefault, &SharedSettingBase::valueChanged);

    f.country->setCurrentIndex(f.country->findText(u"Canada"_s));
    // The index in the combo box is used to look the country up in the catalog, so both have to
    // list the countries in the same order.
    const Region firstRegion = Catalog::bundled().countries().at(f.country->currentIndex()).regions.first();
    QCOMPARE(stored(SettingsKeys::siteKey).toString(), firstRegion.sites.first().key);
    QCOMPARE(windowDefault.value(), firstRegion.sites.first().key);
    QCOMPARE(followed.count(), 1);
    QCOMPARE(f.site->currentData().toString(), firstRegion.sites.first().key);

    // The window's own site and the default are different things: reopening shows the default again.
    f.view.hide();
    // The default changes while the window is hidden. At the next showing both combo boxes must
    // match it, so the country leaves Canada too.
    windowDefault.setValue(u"Minneapolis"_s);
    f.view.show();
    QTRY_COMPARE(f.country->currentText(), u"United States"_s);
    QCOMPARE(f.site->currentData().toString(), u"Minneapolis"_s);
}

void TestSettingsView::keepingChartsOffRemovesTheStoredOnes()
{
    ChartStore store;
    // A small image encoded as PNG gives the store real picture data without a download.
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    // The buffer writes straight into png, which is filled only once save() has run, so the chart
    // is built after that.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const ChartImage chart{png, QDateTime::currentDateTimeUtc()};
    QVERIFY(store.write(u"Minneapolis"_s, chart));
    QVERIFY(store.write(u"Calgary"_s, chart));
    // Both charts must be readable first, or finding them gone later would prove nothing.
    QVERIFY(store.read(u"Minneapolis"_s) && store.read(u"Calgary"_s));

    SettingsFixture f;
    auto* keep = f.view.findChild<QCheckBox*>(u"keepOfflineChartsCheck"_s);
    QVERIFY(keep);
    QCOMPARE(keep->text(), u"&Keep the last chart for offline use"_s);
    QVERIFY(keep->isChecked());
    QVERIFY(ChartStore::kept());

    keep->click();
    QCOMPARE(stored(SettingsKeys::keepOfflineCharts).toBool(), false);
    QCOMPARE(sharedKeepOfflineCharts(*AppGroup::defaults()), false);
    // The charts of both sites go, not just the one of the default site. They are gone as soon as
    // the click returns.
    QCOMPARE(store.read(u"Minneapolis"_s), std::nullopt);
    QCOMPARE(store.read(u"Calgary"_s), std::nullopt);
    QVERIFY(!ChartStore::kept());

    // On again keeps the next downloads; a second window's box follows the store.
    SettingsFixture other;
    auto* otherKeep = other.view.findChild<QCheckBox*>(u"keepOfflineChartsCheck"_s);
    QVERIFY(!otherKeep->isChecked());
    keep->click();
    QVERIFY(otherKeep->isChecked());
    QVERIFY(ChartStore::kept());
}

void TestSettingsView::manageRecentsOpensTheRecentsWindow()
{
    SettingsFixture f;
    auto* button = f.view.findChild<QPushButton*>(u"manageRecentsButton"_s);
    QVERIFY(button);
    QCOMPARE(button->text(), u"Manage &Recents…"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    // The view only asks for the window and leaves the opening to the callback, so one recorded id
    // is the whole effect of the click.
    QCOMPARE(f.opened, QList<WindowId>{WindowId::recents});
}

void TestSettingsView::isFixedWideAndAsTallAsItsContent()
{
    SettingsFixture f;
    QCOMPARE(f.view.width(), SettingsView::formWidth);
    // An equal minimum and maximum fix the width, so the window cannot be dragged wider or
    // narrower.
    QCOMPARE(f.view.minimumWidth(), f.view.maximumWidth());
    // Every note is shown whole: the window is exactly as tall as its layout needs at this width.
    QCOMPARE(f.view.height(), f.view.layout()->totalHeightForWidth(SettingsView::formWidth));
    for (const QString& name : {u"defaultSiteNote"_s, u"refreshNote"_s}) {
        const auto* note = f.view.findChild<QLabel*>(name);
        QVERIFY(note);
        // A wrapped text needs more height the narrower it gets, so the need is worked out at the
        // label's real width. Less height than that would cut off its last lines.
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
    }
}

void TestSettingsView::focusStartsWhereAStrayKeyChangesNothing()
{
    // Each time the window appears: on the first control that says what it does and changes no setting.
    for (int showing = 0; showing < 2; ++showing) {
        // The first round looks at a new window. The second moves the focus to the units, then
        // hides and shows the window again, so the starting point must be set at each showing and
        // not just once.
        SettingsFixture ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.view));
        if (showing == 1) {
            ui.units->setFocus();
            ui.view.hide();
            ui.view.show();
        }
        QWidget* focus = ui.view.focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), u"manageRecentsButton"_s);
        // The focus of the whole application is compared in the first round only. After hiding and
        // showing, the window may not be active again yet, while the view's own focus widget can
        // still be read.
        if (showing == 0)
            QCOMPARE(QApplication::focusWidget(), focus);
        // In a combo box these keys would change the choice: C could jump to Canada in the country
        // list, and the others move through the entries. A push button ignores the letter, and the
        // rest do not press it.
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_Down, Qt::Key_End, Qt::Key_Up})
            QTest::keyClick(focus, key);
        // An invalid value shows that the key was not written at all, not even with the value it
        // would have had by default.
        QVERIFY(!stored(SettingsKeys::siteKey).isValid());
        QVERIFY(!stored(SettingsKeys::unitsPreference).isValid());
        QVERIFY(ui.opened.isEmpty());
    }
}

// Creates the application object and runs the private slots as tests, with init() before each of
// them and the _data slots supplying their rows.
QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"

/*
 * Drives the own-site form, its managing window, the recents rows and the JSON import through real
 * widgets, then checks both what they show and what ends up stored. The tests meet in one settings
 * store, AppGroup::defaults(): a test seeds it with OwnSitesStore::write or by saving a form, and
 * reads the outcome back with storedSites(). Widgets are looked up by object name and messages are
 * compared as English text, so renaming a widget or rewording a message means changing these tests
 * too. Changes that reach a view later are awaited with the QTRY_ macros, which keep the event
 * loop turning while they poll.
 */
#include "NightcastKit/Translations.h"
#include "NightcastKit/catalog/Geo.h"
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "Nightcast_Monitor/application/RecentsView.h"
#include "Nightcast_Monitor/application/SettingsView.h"
#include "Nightcast_Monitor/ownsites/OwnSiteForm.h"
#include "Nightcast_Monitor/ownsites/OwnSitesWindow.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"
#include "Nightcast_Monitor/siteselection/SitePickerView.h"
#include "OwlcrestLib/OwlcrestUI/recents/RecentsList.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// Clears the field first, so a second call replaces the earlier text instead of adding to it, and
// an empty text leaves the field empty. The rest goes in as key events, as a user's typing would.
// A missing field fails the test, but QVERIFY2 returns just from this helper, so the caller's next
// lines still run.
void type(QWidget* form, const QString& name, const QString& text)
{
    auto* field = form->findChild<QLineEdit*>(name);
    QVERIFY2(field, qPrintable(name));
    field->clear();
    QTest::keyClicks(field, text);
}

// Reads the store anew at each call, so a comparison sees what was really written and not what
// some window still holds.
QList<OwnSite> storedSites()
{
    return OwnSitesStore::read(*AppGroup::defaults()).sites;
}

// The site that formSavesASiteThatEveryPartSees types in by hand and compares as a whole: 47°30' N
// is 47 + 30/60 = 47.5, and 91 degrees west is -91. A value changed here has to change there as
// well.
OwnSite meadow()
{
    return {.key = u"DarkMeadow"_s,
            .name = u"Dark Meadow"_s,
            .region = u"North Shore"_s,
            .lat = 47.5,
            .lon = -91.0,
            .units = Units::imperial};
}

// The local QFile closes when the function returns, so the bytes are on disk before an import
// opens the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The import's message box over `window` while it is shown.
QMessageBox* importResult(QWidget* window)
{
    auto* box = window->findChild<QMessageBox*>(u"ownSitesImportResult"_s);
    // A box that was closed but not yet deleted counts as gone. That lets a test wait for the
    // dismissal before it looks for the next box.
    return box && box->isVisible() ? box : nullptr;
}

} // namespace

// QtTest calls the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once for each row.
class TestOwnSitesUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formRefusesEachBadField_data();
    void formRefusesEachBadField();
    void formSavesASiteThatEveryPartSees();
    void editingKeepsTheSitesPlace();
    void recentsRowOfAnOwnSiteEditsAndRemovesIt();
    void importKeepsNothingOfARefusedFile();
    void importRunsBesideTheWindowAndCanBeCancelled();
    void formShowsItsHintsWhole();
    void currentRowIsTheOneEditAndRemoveActOn();
    void unreadableStoredListIsShownAndBackedUpOnSave();
};

// Runs once, before the first test. Texts compared later, such as "1 site imported." and "2 sites
// imported.", depend on it, and asking for en-US must settle on the plain "en" translation.
void TestOwnSitesUi::initTestCase()
{
    // English has translations too: the singular and plural of texts with a count.
    QCOMPARE(Translations::install({u"en-US"_s}), QStringList{u"en"_s});
}

// Runs before each test and each data row, so sites, recents or a broken list stored by one cannot
// reach the next.
void TestOwnSitesUi::init()
{
    AppGroup::defaults()->clear();
}

// Each row names the one field to spoil, the text to put there and the exact message expected.
void TestOwnSitesUi::formRefusesEachBadField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The null string makes type() clear the field and send no keys.
    QTest::newRow("empty name") << u"ownSiteName"_s << QString() << u"The site needs a name."_s;
    QTest::newRow("latitude beyond the pole")
        << u"ownSiteLatitude"_s << u"91"_s << u"Latitude must be between -90 and 90 degrees."_s;
    // Reads as 92 degrees, 60 minutes, 0 seconds. It must be refused, not carried over to 93
    // degrees.
    QTest::newRow("longitude minutes of 60")
        << u"ownSiteLongitude"_s << u"92 60 0 W"_s << u"Longitude: minutes and seconds must be below 60."_s;
    QTest::newRow("key with a slash")
        << u"ownSiteKey"_s << u"a/b"_s << u"The site key may hold only the letters A to Z and digits: a/b"_s;
    // This key is well formed, unlike the one with the slash; it is refused because the built-in
    // catalog already uses it.
    QTest::newRow("key of the catalog's Minneapolis")
        << u"ownSiteKey"_s << u"Minneapolis"_s
        << u"The key Minneapolis is already the catalog's key of Minneapolis, Minnesota."_s;
}

void TestOwnSitesUi::formRefusesEachBadField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    OwnSiteForm form;
    form.show();
    // All fields that could be refused get good values first, so the message can come only from
    // the one spoiled afterwards.
    type(&form, u"ownSiteName"_s, u"Dark Meadow"_s);
    type(&form, u"ownSiteLatitude"_s, u"47°30' N"_s);
    type(&form, u"ownSiteLongitude"_s, u"91 W"_s);
    type(&form, u"ownSiteKey"_s, u"DarkMeadow"_s);
    type(&form, field, text);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();

    QVERIFY(form.isVisible());
    QCOMPARE(form.errorText(), message);
    // The cursor must land in the refused field. focusWidget() is asked of the form itself, so the
    // check holds even when the window is not the active one.
    QCOMPARE(form.focusWidget(), form.findChild<QLineEdit*>(field));
    QVERIFY(storedSites().isEmpty());
}

void TestOwnSitesUi::formSavesASiteThatEveryPartSees()
{
    // Open before the site exists, it offers it once saved.
    SettingsView settings({});
    auto* settingsCountry = settings.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    // Without own sites the country list has no My Sites entry at all, not an empty one; findText
    // gives -1 for no match.
    QCOMPARE(settingsCountry->findText(u"My Sites"_s), -1);

    OwnSiteForm form;
    form.show();
    type(&form, u"ownSiteName"_s, u"Dark Meadow"_s);
    type(&form, u"ownSiteRegion"_s, u"North Shore"_s);
    type(&form, u"ownSiteLatitude"_s, u"47°30' N"_s);
    type(&form, u"ownSiteLongitude"_s, u"-91"_s);
    auto* units = form.findChild<QComboBox*>(u"ownSiteUnits"_s);
    // The entry is picked by its stored value, so neither the order nor the wording of the units
    // matters here.
    units->setCurrentIndex(units->findData(int(Units::imperial)));
    type(&form, u"ownSiteKey"_s, u"DarkMeadow"_s);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(form.errorText(), QString());
    QVERIFY(!form.isVisible());
    // Compares the whole site, so a field the form dropped or misread shows up, including the
    // coordinates typed in two different notations.
    QCOMPARE(storedSites(), QList<OwnSite>{meadow()});
    // The settings view was built before the save and must follow the change by itself, which may
    // take a turn of the event loop.
    QTRY_VERIFY(settingsCountry->findText(u"My Sites"_s) >= 0);

    // The picker offers it under My Sites; search and nearest find it.
    SharedSetting siteKey(SharedSettingsTable::siteKey);
    SitePickerView picker(siteKey.binding(), OwnSitesStore::catalog());
    auto* country = picker.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QVERIFY(country->findText(u"My Sites"_s) >= 0);
    const Catalog catalog = OwnSitesStore::catalog();
    // The query is in lower case while the name is stored as "Dark Meadow", so the search has to
    // ignore case.
    QCOMPARE(catalog.search(u"dark meadow"_s, 5).size(), 1);
    // The point asked for lies 0.01 degrees off the site in both directions, so the own site must
    // come before every catalog site.
    QCOMPARE(catalog.nearest(47.49, -91.01, 1).first().location.site.key, u"DarkMeadow"_s);

    // The window that manages them lists it.
    OwnSitesWindow window;
    QCOMPARE(window.list()->count(), 1);
    // Only the start of the row is checked, which leaves the text after the name free to change.
    QVERIFY(window.list()->item(0)->text().startsWith(u"Dark Meadow"_s));
}

// An edit must replace the site where it stands. With two sites stored, changing the first would
// show at index 1 if the form removed it and appended it again.
void TestOwnSitesUi::editingKeepsTheSitesPlace()
{
    const OwnSite first = meadow();
    OwnSite second = meadow();
    second.key = u"Ridge"_s;
    second.name = u"Ridge"_s;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {first, second}).written);

    OwnSiteForm form(first);
    form.show();
    // An edited latitude is shown as a decimal number, whatever notation it was first typed in.
    QCOMPARE(form.findChild<QLineEdit*>(u"ownSiteLatitude"_s)->text(), u"47.5"_s);
    type(&form, u"ownSiteName"_s, u"Darker Meadow"_s);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(form.errorText(), QString());
    const QList<OwnSite> sites = storedSites();
    QCOMPARE(sites.size(), 2);
    QCOMPARE(sites.at(0).name, u"Darker Meadow"_s);
    // The neighbour is compared as a whole, since saving one site writes the list that holds both.
    QCOMPARE(sites.at(1), second);

    // Its own key is no clash, another site's is.
    OwnSiteForm clash(second);
    clash.show();
    // Keys clash regardless of case: "darkmeadow" meets the stored DarkMeadow. The message gives
    // the stored spelling and the name from the edit just saved, so the form checks against the
    // current store.
    type(&clash, u"ownSiteKey"_s, u"darkmeadow"_s);
    clash.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(clash.errorText(), u"The key DarkMeadow is already the key of your site Darker Meadow."_s);
}

void TestOwnSitesUi::recentsRowOfAnOwnSiteEditsAndRemovesIt()
{
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow()}).written);
    // The own site goes first, so rows().first() below is its row and Minneapolis is the catalog
    // row to compare with.
    setSharedRecentsJSON(*AppGroup::defaults(), Recents::json({u"DarkMeadow"_s, u"Minneapolis"_s}));
    RecentsView recents({});
    recents.show();
    QCOMPARE(recents.rows().size(), 2);
    // An own site has its region and then My Sites where a catalog site would have its country.
    QCOMPARE(recents.rows().first().subtitle, u"North Shore, My Sites"_s);

    // Only the own site's row has the items.
    std::unique_ptr<QMenu> catalogMenu(recents.list()->contextMenuFor(u"Minneapolis"_s, &recents));
    QVERIFY(!catalogMenu->findChild<QAction*>(u"recentsMenuEditOwnSiteAction"_s));
    // The test owns the menu. It is declared after its parent, so it is destroyed first and the
    // parent does not delete it a second time.
    std::unique_ptr<QMenu> menu(recents.list()->contextMenuFor(u"DarkMeadow"_s, &recents));
    auto* edit = menu->findChild<QAction*>(u"recentsMenuEditOwnSiteAction"_s);
    auto* remove = menu->findChild<QAction*>(u"recentsMenuRemoveOwnSiteAction"_s);
    QVERIFY(edit && remove);

    edit->trigger();
    OwnSiteForm* form = nullptr;
    // The macro evaluates its expression on each poll, so the assignment inside it picks up the
    // form whenever it appears.
    QTRY_VERIFY((form = recents.findChild<OwnSiteForm*>()) && form->isVisible());
    QCOMPARE(form->findChild<QLineEdit*>(u"ownSiteKey"_s)->text(), u"DarkMeadow"_s);
    type(form, u"ownSiteName"_s, u"Meadow"_s);
    form->findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QTRY_COMPARE(recents.rows().first().title, u"Meadow"_s);

    remove->trigger();
    QMessageBox* question = nullptr;
    // Removing asks first, and the question is open without blocking, so the test can find it and
    // press its button from here.
    QTRY_VERIFY((question = recents.findChild<QMessageBox*>(u"ownSitesRemoveQuestion"_s)));
    question->button(QMessageBox::Yes)->click();
    // The question's answer is what removes the site; nothing was deleted by the trigger alone.
    QTRY_VERIFY(storedSites().isEmpty());
    // The recents list itself is untouched; a key no catalog knows simply has no row.
    QCOMPARE(Recents::keys(sharedRecentsJSON(*AppGroup::defaults())).size(), 2);
    QTRY_COMPARE(recents.rows().size(), 1);
}

void TestOwnSitesUi::importKeepsNothingOfARefusedFile()
{
    QTemporaryDir dir;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow()}).written);
    // The opening of an import file, up to and including the bracket of the sites list. Each file
    // below adds its sites and closes the site list, region, region list, country, country list
    // and root with "]}]}]}".
    const QByteArray head = R"({"generated":"mine","countries":[{"name":"Chile","units":"metric","regions":[)"
                            R"({"name":"Atacama","slug":"at","sites":[)";
    OwnSitesWindow window;
    window.show();

    // The first site is complete and the second lacks its name. One bad entry refuses the whole
    // file, so Paranal must not be stored either.
    const QString bad =
        writeFile(dir, u"bad.json"_s, head + R"({"key":"Paranal","name":"P"},{"key":"LaSilla"}]}]}]})");
    // Each import is read with takeFirst(), which empties the spy, so a count of 1 means one new
    // signal each time.
    QSignalSpy finished(&window, &OwnSitesWindow::importFinished);
    window.importFile(bad);
    QTRY_COMPARE(finished.count(), 1);
    const QString refused = finished.takeFirst().first().toString();
    // The place in the file is counted from zero: sites[1] is the second site, LaSilla.
    QVERIFY2(refused.contains(u"required key \"name\" is missing at countries[0].regions[0].sites[1]"_s),
             qPrintable(refused));
    QVERIFY(refused.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(storedSites(), QList<OwnSite>{meadow()});
    QTRY_VERIFY(importResult(&window));
    QCOMPARE(importResult(&window)->text(), refused);
    QCOMPARE(importResult(&window)->icon(), QMessageBox::Warning);
    importResult(&window)->done(QMessageBox::Ok);
    // The old box has to be gone first, or the next search could find this one again.
    QTRY_VERIFY(!importResult(&window));

    const QString good = writeFile(
        dir, u"good.json"_s, head + R"({"key":"Paranal","name":"Paranal","lat":-24.6,"lon":-70.4}]}]}]})");
    window.importFile(good);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().first().toString(), u"1 site imported."_s);
    // An import adds to the own sites: the stored one plus the one from the file make 2, with the
    // new one last.
    QCOMPARE(storedSites().size(), 2);
    QCOMPARE(storedSites().last().key, u"Paranal"_s);
    QTRY_COMPARE(window.list()->count(), 2);
    QTRY_VERIFY(importResult(&window));
    QCOMPARE(importResult(&window)->icon(), QMessageBox::Information);
    importResult(&window)->done(QMessageBox::Ok);

    // Paranal is already stored and neither site has coordinates. Both are still accepted, and the
    // message counts the sites in the file, not just the new ones.
    const QString two =
        writeFile(dir, u"two.json"_s,
                  head + R"({"key":"Paranal","name":"Paranal"},{"key":"LaSilla","name":"La Silla"}]}]}]})");
    window.importFile(two);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().first().toString(), u"2 sites imported."_s);
}

// The file is read and checked on another thread: the window stays responsive, shows a progress dialog
// whose Cancel leaves the sites as they were, and one import runs at a time.
void TestOwnSitesUi::importRunsBesideTheWindowAndCanBeCancelled()
{
    QTemporaryDir dir;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow()}).written);
    QByteArray sites;
    // Writes Imported0 to Imported4999, with a comma before each one but the first.
    for (int i = 0; i < 5000; ++i)
        sites += (i ? "," : "") + QByteArray(R"({"key":"Imported)") + QByteArray::number(i) +
                 R"(","name":"Imported site","lat":1,"lon":2})";
    const QString path =
        writeFile(dir, u"many.json"_s,
                  R"({"generated":"mine","countries":[{"name":"Chile","units":"metric","regions":[)"
                  R"({"name":"Atacama","slug":"at","sites":[)" +
                      sites + "]}]}]}");
    OwnSitesWindow window;
    window.show();
    QSignalSpy finished(&window, &OwnSitesWindow::importFinished);
    auto* importButton = window.findChild<QPushButton*>(u"ownSitesImportButton"_s);

    window.importFile(path);
    // Checked straight after the call, before the event loop turns again: the window must count as
    // busy and lock its button at once.
    QVERIFY(window.isImporting());
    QVERIFY(!importButton->isEnabled());
    auto* progress = window.findChild<QProgressDialog*>(u"ownSitesImportProgress"_s);
    QVERIFY(progress);
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), u"Cancel"_s);
    cancel->click();
    // No waiting here: the click itself must end the import, with one signal that carries an empty
    // message.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().first().toString(), QString());
    QVERIFY(!window.isImporting());
    QVERIFY(importButton->isEnabled());
    // What the reading thread still gives is dropped.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(storedSites(), QList<OwnSite>{meadow()});
    QVERIFY(!importResult(&window));

    window.importFile(path);
    window.importFile(path); // ignored while the first runs
    window.chooseImport();
    // Choosing a file is refused as well while an import runs, so no file dialog may open.
    QVERIFY(!window.findChild<QFileDialog*>());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.takeFirst().first().toString(), u"5000 sites imported."_s);
    // The 5000 imported sites and the one stored before.
    QCOMPARE(storedSites().size(), 5001);
    QTRY_VERIFY(!window.findChild<QProgressDialog*>(u"ownSitesImportProgress"_s));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // Had the second importFile call been queued instead of ignored, its signal would have arrived
    // by now.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(window.list()->count(), 5001);
}

void TestOwnSitesUi::formShowsItsHintsWhole()
{
    // Checks both the empty form and the one opened on a site, since their hints or layout may
    // differ.
    for (const auto& editing : {std::optional<OwnSite>(), std::optional(meadow())}) {
        OwnSiteForm form(editing);
        form.show();
        // The layout has settled the field widths only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto fields = form.findChildren<QLineEdit*>();
        QCOMPARE(fields.size(), 5);
        for (QLineEdit* field : fields) {
            // As QLineEdit lays out its text: inside the frame, its margins and two pixels each side.
            const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
            const QMargins margins = field->textMargins();
            // For example, a field 200 pixels wide with a frame of 2 and no margins has 200 - 4 -
            // 4 = 192 pixels for its text.
            const int room = field->width() - 2 * frame - margins.left() - margins.right() - 4;
            const QString hint = field->placeholderText();
            QVERIFY(!hint.isEmpty());
            // elidedText returns the text unchanged when it fits, so equality means that nothing
            // was cut off.
            QVERIFY2(field->fontMetrics().elidedText(hint, Qt::ElideRight, room) == hint,
                     qPrintable(u"%1: %2 pixels for \"%3\""_s.arg(field->objectName()).arg(room).arg(hint)));
        }
    }
}

// A list given focus makes its first row current; that row is then selected, so Edit and Remove act on
// the row that looks current, and the keys move both together.
void TestOwnSitesUi::currentRowIsTheOneEditAndRemoveActOn()
{
    OwnSite ridge = meadow();
    ridge.key = u"Ridge"_s;
    ridge.name = u"Ridge"_s;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow(), ridge}).written);
    OwnSitesWindow window;
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus check below needs
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* edit = window.findChild<QPushButton*>(u"ownSitesEditButton"_s);
    auto* remove = window.findChild<QPushButton*>(u"ownSitesRemoveButton"_s);
    window.list()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window.list()->hasFocus());
    QListWidgetItem* current = window.list()->currentItem();
    QVERIFY(current);
    // Current and selected are separate states in a QListWidget; focus alone sets the first, so
    // the window has to bring the second into line.
    QCOMPARE(window.list()->selectedItems(), QList<QListWidgetItem*>{current});
    QVERIFY(edit->isEnabled());
    QVERIFY(remove->isEnabled());

    // Moves from row 0 to row 1, the Ridge site, which the form opened below must then show.
    QTest::keyClick(window.list(), Qt::Key_Down);
    QCOMPARE(window.list()->currentRow(), 1);
    QCOMPARE(window.list()->selectedItems(), QList<QListWidgetItem*>{window.list()->item(1)});
    edit->click();
    OwnSiteForm* form = nullptr;
    QTRY_VERIFY((form = window.findChild<OwnSiteForm*>()) && form->isVisible());
    QCOMPARE(form->findChild<QLineEdit*>(u"ownSiteKey"_s)->text(), u"Ridge"_s);
}

void TestOwnSitesUi::unreadableStoredListIsShownAndBackedUpOnSave()
{
    // Stores text that is not valid JSON, in place of a list written by OwnSitesStore.
    AppGroup::defaults()->setValue(SettingsKeys::ownSites, u"{broken"_s);
    OwnSitesWindow window;
    QVERIFY(window.problemText().contains(u"cannot be read"_s));
    QCOMPARE(window.list()->count(), 0);
    // Opening the window must only read. The broken text has to stay until a save replaces it.
    QCOMPARE(AppGroup::defaults()->value(SettingsKeys::ownSites).toString(), u"{broken"_s);

    OwnSiteForm form;
    form.show();
    type(&form, u"ownSiteName"_s, u"Dark Meadow"_s);
    type(&form, u"ownSiteLatitude"_s, u"47.5"_s);
    type(&form, u"ownSiteLongitude"_s, u"-91"_s);
    type(&form, u"ownSiteKey"_s, u"DarkMeadow"_s);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(form.errorText(), QString());
    QCOMPARE(storedSites().size(), 1);
    // The window was open during the save and must drop its message by itself.
    QTRY_COMPARE(window.problemText(), QString());
    // The backup is written beside the settings file, so the folder is taken from that file's own
    // path.
    const QDir folder = QFileInfo(AppGroup::defaults()->fileName()).absoluteDir();
    const QStringList backups = folder.entryList({u"ownSites-unreadable-*.json"_s});
    QCOMPARE(backups.size(), 1);
    QFile backup(folder.filePath(backups.first()));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The backup holds the old text byte for byte, so a user can still repair it by hand.
    QCOMPARE(backup.readAll(), QByteArray("{broken"));
}

// Creates the QApplication that widgets need. The include after it brings in the moc output,
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestOwnSitesUi)
#include "tst_ownsitesui.moc"

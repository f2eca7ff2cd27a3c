#include "NightcastKit/catalog/Geo.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "NightcastKit/sites/Recents.h"
#include "NightcastKit/settings/SharedSettings.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

void type(QWidget* form, const QString& name, const QString& text)
{
    auto* field = form->findChild<QLineEdit*>(name);
    QVERIFY2(field, qPrintable(name));
    field->clear();
    QTest::keyClicks(field, text);
}

QList<OwnSite> storedSites()
{
    return OwnSitesStore::read(*AppGroup::defaults()).sites;
}

OwnSite meadow()
{
    return {.key = u"DarkMeadow"_s,
            .name = u"Dark Meadow"_s,
            .region = u"North Shore"_s,
            .lat = 47.5,
            .lon = -91.0,
            .units = Units::imperial};
}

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
    return box && box->isVisible() ? box : nullptr;
}

} // namespace

class TestOwnSitesUi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formRefusesEachBadField_data();
    void formRefusesEachBadField();
    void formSavesASiteThatEveryPartSees();
    void editingKeepsTheSitesPlace();
    void recentsRowOfAnOwnSiteEditsAndRemovesIt();
    void importKeepsNothingOfARefusedFile();
    void unreadableStoredListIsShownAndBackedUpOnSave();
};

void TestOwnSitesUi::init()
{
    AppGroup::defaults()->clear();
}

void TestOwnSitesUi::formRefusesEachBadField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << u"ownSiteName"_s << QString() << u"The site needs a name."_s;
    QTest::newRow("latitude beyond the pole")
        << u"ownSiteLatitude"_s << u"91"_s << u"Latitude must be between -90 and 90 degrees."_s;
    QTest::newRow("longitude minutes of 60")
        << u"ownSiteLongitude"_s << u"92 60 0 W"_s << u"Longitude: minutes and seconds must be below 60."_s;
    QTest::newRow("key with a slash")
        << u"ownSiteKey"_s << u"a/b"_s << u"The site key may hold only the letters A to Z and digits: a/b"_s;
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
    type(&form, u"ownSiteName"_s, u"Dark Meadow"_s);
    type(&form, u"ownSiteLatitude"_s, u"47°30' N"_s);
    type(&form, u"ownSiteLongitude"_s, u"91 W"_s);
    type(&form, u"ownSiteKey"_s, u"DarkMeadow"_s);
    type(&form, field, text);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();

    QVERIFY(form.isVisible());
    QCOMPARE(form.errorText(), message);
    QCOMPARE(form.focusWidget(), form.findChild<QLineEdit*>(field));
    QVERIFY(storedSites().isEmpty());
}

void TestOwnSitesUi::formSavesASiteThatEveryPartSees()
{
    // Open before the site exists, it offers it once saved.
    SettingsView settings({});
    auto* settingsCountry = settings.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QCOMPARE(settingsCountry->findText(u"My Sites"_s), -1);

    OwnSiteForm form;
    form.show();
    type(&form, u"ownSiteName"_s, u"Dark Meadow"_s);
    type(&form, u"ownSiteRegion"_s, u"North Shore"_s);
    type(&form, u"ownSiteLatitude"_s, u"47°30' N"_s);
    type(&form, u"ownSiteLongitude"_s, u"-91"_s);
    auto* units = form.findChild<QComboBox*>(u"ownSiteUnits"_s);
    units->setCurrentIndex(units->findData(int(Units::imperial)));
    type(&form, u"ownSiteKey"_s, u"DarkMeadow"_s);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(form.errorText(), QString());
    QVERIFY(!form.isVisible());
    QCOMPARE(storedSites(), QList<OwnSite>{meadow()});
    QTRY_VERIFY(settingsCountry->findText(u"My Sites"_s) >= 0);

    // The picker offers it under My Sites; search and nearest find it.
    SharedSetting siteKey(SharedSettingsTable::siteKey);
    SitePickerView picker(siteKey.binding(), OwnSitesStore::catalog());
    auto* country = picker.findChild<QComboBox*>(u"sitePickerCountryCombo"_s);
    QVERIFY(country->findText(u"My Sites"_s) >= 0);
    const Catalog catalog = OwnSitesStore::catalog();
    QCOMPARE(catalog.search(u"dark meadow"_s, 5).size(), 1);
    QCOMPARE(catalog.nearest(47.49, -91.01, 1).first().location.site.key, u"DarkMeadow"_s);

    // The window that manages them lists it.
    OwnSitesWindow window;
    QCOMPARE(window.list()->count(), 1);
    QVERIFY(window.list()->item(0)->text().startsWith(u"Dark Meadow"_s));
}

void TestOwnSitesUi::editingKeepsTheSitesPlace()
{
    const OwnSite first = meadow();
    OwnSite second = meadow();
    second.key = u"Ridge"_s;
    second.name = u"Ridge"_s;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {first, second}).written);

    OwnSiteForm form(first);
    form.show();
    QCOMPARE(form.findChild<QLineEdit*>(u"ownSiteLatitude"_s)->text(), u"47.5"_s);
    type(&form, u"ownSiteName"_s, u"Darker Meadow"_s);
    form.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(form.errorText(), QString());
    const QList<OwnSite> sites = storedSites();
    QCOMPARE(sites.size(), 2);
    QCOMPARE(sites.at(0).name, u"Darker Meadow"_s);
    QCOMPARE(sites.at(1), second);

    // Its own key is no clash, another site's is.
    OwnSiteForm clash(second);
    clash.show();
    type(&clash, u"ownSiteKey"_s, u"darkmeadow"_s);
    clash.findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QCOMPARE(clash.errorText(), u"The key DarkMeadow is already the key of your site Darker Meadow."_s);
}

void TestOwnSitesUi::recentsRowOfAnOwnSiteEditsAndRemovesIt()
{
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow()}).written);
    setSharedRecentsJSON(*AppGroup::defaults(), Recents::json({u"DarkMeadow"_s, u"Minneapolis"_s}));
    RecentsView recents({});
    recents.show();
    QCOMPARE(recents.rows().size(), 2);
    QCOMPARE(recents.rows().first().subtitle, u"North Shore, My Sites"_s);

    // Only the own site's row has the items.
    std::unique_ptr<QMenu> catalogMenu(recents.list()->contextMenuFor(u"Minneapolis"_s, &recents));
    QVERIFY(!catalogMenu->findChild<QAction*>(u"recentsMenuEditOwnSiteAction"_s));
    std::unique_ptr<QMenu> menu(recents.list()->contextMenuFor(u"DarkMeadow"_s, &recents));
    auto* edit = menu->findChild<QAction*>(u"recentsMenuEditOwnSiteAction"_s);
    auto* remove = menu->findChild<QAction*>(u"recentsMenuRemoveOwnSiteAction"_s);
    QVERIFY(edit && remove);

    edit->trigger();
    OwnSiteForm* form = nullptr;
    QTRY_VERIFY((form = recents.findChild<OwnSiteForm*>()) && form->isVisible());
    QCOMPARE(form->findChild<QLineEdit*>(u"ownSiteKey"_s)->text(), u"DarkMeadow"_s);
    type(form, u"ownSiteName"_s, u"Meadow"_s);
    form->findChild<QPushButton*>(u"ownSiteSaveButton"_s)->click();
    QTRY_COMPARE(recents.rows().first().title, u"Meadow"_s);

    remove->trigger();
    QMessageBox* question = nullptr;
    QTRY_VERIFY((question = recents.findChild<QMessageBox*>(u"ownSitesRemoveQuestion"_s)));
    question->button(QMessageBox::Yes)->click();
    QTRY_VERIFY(storedSites().isEmpty());
    // The recents list itself is untouched; a key no catalog knows simply has no row.
    QCOMPARE(Recents::keys(sharedRecentsJSON(*AppGroup::defaults())).size(), 2);
    QTRY_COMPARE(recents.rows().size(), 1);
}

void TestOwnSitesUi::importKeepsNothingOfARefusedFile()
{
    QTemporaryDir dir;
    QVERIFY(OwnSitesStore::write(*AppGroup::defaults(), {meadow()}).written);
    const QByteArray head = R"({"generated":"mine","countries":[{"name":"Chile","units":"metric","regions":[)"
                            R"({"name":"Atacama","slug":"at","sites":[)";
    OwnSitesWindow window;
    window.show();

    const QString bad =
        writeFile(dir, u"bad.json"_s, head + R"({"key":"Paranal","name":"P"},{"key":"LaSilla"}]}]}]})");
    const QString refused = window.importFile(bad);
    QVERIFY2(refused.contains(u"required key \"name\" is missing at countries[0].regions[0].sites[1]"_s),
             qPrintable(refused));
    QVERIFY(refused.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(storedSites(), QList<OwnSite>{meadow()});
    QTRY_VERIFY(importResult(&window));
    QCOMPARE(importResult(&window)->text(), refused);
    QCOMPARE(importResult(&window)->icon(), QMessageBox::Warning);
    importResult(&window)->done(QMessageBox::Ok);
    QTRY_VERIFY(!importResult(&window));

    const QString good = writeFile(
        dir, u"good.json"_s, head + R"({"key":"Paranal","name":"Paranal","lat":-24.6,"lon":-70.4}]}]}]})");
    QCOMPARE(window.importFile(good), u"1 site(s) imported."_s);
    QCOMPARE(storedSites().size(), 2);
    QCOMPARE(storedSites().last().key, u"Paranal"_s);
    QTRY_COMPARE(window.list()->count(), 2);
    QTRY_VERIFY(importResult(&window));
    QCOMPARE(importResult(&window)->icon(), QMessageBox::Information);
}

void TestOwnSitesUi::unreadableStoredListIsShownAndBackedUpOnSave()
{
    AppGroup::defaults()->setValue(SettingsKeys::ownSites, u"{broken"_s);
    OwnSitesWindow window;
    QVERIFY(window.problemText().contains(u"cannot be read"_s));
    QCOMPARE(window.list()->count(), 0);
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
    QTRY_COMPARE(window.problemText(), QString());
    const QDir folder = QFileInfo(AppGroup::defaults()->fileName()).absoluteDir();
    const QStringList backups = folder.entryList({u"ownSites-unreadable-*.json"_s});
    QCOMPARE(backups.size(), 1);
    QFile backup(folder.filePath(backups.first()));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), QByteArray("{broken"));
}

QTEST_MAIN(TestOwnSitesUi)
#include "tst_ownsitesui.moc"

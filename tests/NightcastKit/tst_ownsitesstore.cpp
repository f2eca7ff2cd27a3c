/*
 * Checks that a list of own sites kept in a settings store survives writing, rereading and damage,
 * and that its size limit holds. The tests get a store from AppGroup::defaults(), pass it to
 * OwnSitesStore and then judge the outcome through read(), catalog() or the backup files on disk.
 * They share one settings file, so what one test leaves behind could reach the next; init() clears
 * the list and the backups in between. catalog() takes no store argument and is expected to
 * reflect whatever was last written there.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "NightcastKit/sites/OwnSitesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

OwnSite yard()
{
    return {.key = u"BackYard"_s,
            .name = u"Back Yard"_s,
            .region = u"Home"_s,
            .lat = 44.9,
            .lon = -93.2,
            .units = Units::metric};
}

// The names come back without a directory, so a caller that wants to open or delete a backup must
// put the store's directory in front again, as init() does.
QStringList backupsBeside(const QSettings& store)
{
    return QDir(QFileInfo(store.fileName()).absolutePath())
        .entryList({u"ownSites-unreadable-*.json"_s}, QDir::Files);
}

} // namespace

class TestOwnSitesStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before every test function rather than as a test of its own.
    void init();
    void sitesSurviveARestart();
    void unreadableListIsKeptUntilASaveAndBackedUpFirst();
    void sharedCatalogFollowsTheStore();
    void saveIntoAFileWithAJunkLineIsASave();
    void importBeyondTheCapChangesNothing();
    void newSiteBeyondTheCapIsRefused();
};

void TestOwnSitesStore::init()
{
    auto store = AppGroup::defaults();
    // Only this key is cleared; other settings, and lines that are not settings, stay in the file.
    store->remove(SettingsKeys::ownSites);
    // Leftover backups would break the tests that expect no backup at all or exactly one.
    for (const QString& name : backupsBeside(*store))
        QFile::remove(QFileInfo(store->fileName()).absolutePath() + u'/' + name);
}

void TestOwnSitesStore::sitesSurviveARestart()
{
    QCOMPARE(OwnSitesStore::read(*AppGroup::defaults()).sites, QList<OwnSite>());
    {
        auto store = AppGroup::defaults();
        const auto result = OwnSitesStore::write(*store, {yard()});
        QVERIFY(result.written);
        // A backup path is set only when unreadable text was replaced; here there was no list yet,
        // so none is expected.
        QVERIFY(!result.backupPath);
    }
    // A new store object reads the file again, as another process would.
    const QSettings reopened(AppGroup::storePath(), QSettings::IniFormat);
    const auto stored = OwnSitesStore::read(reopened);
    QVERIFY(!stored.problem);
    QCOMPARE(stored.sites, QList<OwnSite>{yard()});
    QVERIFY(backupsBeside(reopened).isEmpty());
}

void TestOwnSitesStore::unreadableListIsKeptUntilASaveAndBackedUpFirst()
{
    // The text stops in the middle of an object, so it cannot be parsed as JSON. It goes in
    // through setValue() because write() would store only a well-formed list.
    const QString corrupt = u"[{\"key\":\"Broken\",\"name\":"_s;
    auto store = AppGroup::defaults();
    store->setValue(SettingsKeys::ownSites, corrupt);
    store->sync();

    const auto stored = OwnSitesStore::read(*store);
    QVERIFY(stored.sites.isEmpty());
    // An empty list alone could also mean that nothing is stored; problem is what tells damage
    // apart from that.
    QVERIFY(stored.problem);
    QVERIFY(stored.problem->contains(u"not JSON"_s));
    // Reading, and building the catalog from it, leave the text alone.
    QCOMPARE(OwnSitesStore::catalog(), Catalog::bundled());
    QCOMPARE(store->value(SettingsKeys::ownSites).toString(), corrupt);
    QVERIFY(backupsBeside(*store).isEmpty());

    // This save replaces the damaged text, so the text must first be copied to a file. The checks
    // below compare that copy with the original and expect it in the settings file's own
    // directory, where backupsBeside() looks.
    const auto result = OwnSitesStore::write(*store, {yard()});
    QVERIFY(result.written);
    QVERIFY(result.backupPath);
    QFile backup(*result.backupPath);
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(backup.readAll()), corrupt);
    QCOMPARE(QFileInfo(*result.backupPath).absolutePath(), QFileInfo(store->fileName()).absolutePath());
    QCOMPARE(OwnSitesStore::read(*store).sites, QList<OwnSite>{yard()});

    // The list reads again, so the next save makes no second copy.
    QVERIFY(!OwnSitesStore::write(*store, {}).backupPath);
    // The one file is the copy from the first save; a second would mean that a readable list was
    // backed up too.
    QCOMPARE(backupsBeside(*store).size(), 1);
}

void TestOwnSitesStore::sharedCatalogFollowsTheStore()
{
    QVERIFY(!OwnSitesStore::catalog().location(u"BackYard"_s));
    {
        auto store = AppGroup::defaults();
        QVERIFY(OwnSitesStore::write(*store, {yard()}).written);
    }
    // The catalog is fetched anew after the write. If catalog() kept its first answer, the site
    // would be missing here and would still be present after the list is emptied below.
    const Catalog catalog = OwnSitesStore::catalog();
    // The display name joins name and region: "Back Yard" and "Home" give "Back Yard, Home".
    QCOMPARE(catalog.location(u"BackYard"_s)->displayName(), u"Back Yard, Home"_s);
    QCOMPARE(catalog.location(u"BackYard"_s)->country.name, OwnSites::countryName());
    // One stored site adds exactly one location, so the bundled ones are neither dropped nor
    // doubled.
    QCOMPARE(catalog.allLocations().size(), Catalog::bundled().allLocations().size() + 1);
    {
        auto store = AppGroup::defaults();
        QVERIFY(OwnSitesStore::write(*store, {}).written);
    }
    QVERIFY(!OwnSitesStore::catalog().location(u"BackYard"_s));
}

// Lines the store cannot read make every sync report a format error, whether or not the list was written.
void TestOwnSitesStore::saveIntoAFileWithAJunkLineIsASave()
{
    {
        auto store = AppGroup::defaults();
        // Writing an empty list first puts regular settings content into the file before the junk
        // line is appended.
        QVERIFY(OwnSitesStore::write(*store, {}).written);
    }
    QFile file(AppGroup::storePath());
    QVERIFY(file.open(QIODevice::Append));
    file.write("this line is no setting\n");
    file.close();

    // The store is fetched again after the append, so that the save works on a file that already
    // holds the junk line.
    auto store = AppGroup::defaults();
    // std::nullopt as the last argument marks a new site; an edit passes the key of the site it
    // replaces.
    const auto saved = OwnSitesStore::save(*store, yard(), std::nullopt);
    QVERIFY(saved.written);
    QCOMPARE(saved.error, std::nullopt);
    const QSettings reopened(AppGroup::storePath(), QSettings::IniFormat);
    QCOMPARE(OwnSitesStore::read(reopened).sites, QList<OwnSite>{yard()});

    // init() removes only the list and the backups, so the file itself has to go for the junk line
    // not to reach later tests.
    QFile::remove(AppGroup::storePath());
}

void TestOwnSitesStore::importBeyondTheCapChangesNothing()
{
    QList<OwnSite> stored;
    // One short of the cap leaves room for exactly one new key. With a cap of 10000 this stores
    // Own0 to Own9998, 9999 sites.
    for (qsizetype i = 0; i < OwnSites::maximumSites - 1; ++i)
        stored.append(OwnSite{
            .key = u"Own%1"_s.arg(i), .name = u"Own"_s, .region = {}, .lat = {}, .lon = {}, .units = {}});
    auto store = AppGroup::defaults();
    QVERIFY(OwnSitesStore::write(*store, stored).written);

    // One new site and one that replaces a stored one: the cap is reached, not passed.
    const QList<OwnSite> fits{
        yard(),
        OwnSite{.key = u"own0"_s, .name = u"Again"_s, .region = {}, .lat = {}, .lon = {}, .units = {}}};
    // "own0" matches the stored "Own0" despite the different case, so the total goes from 9999 to
    // 10000. The count of imported sites still is 2, since a replacement counts as well.
    const auto imported = OwnSitesStore::addImported(*store, fits, u"/tmp/fits.json"_s);
    QCOMPARE(imported.error, std::nullopt);
    QCOMPARE(imported.imported, 2);
    QCOMPARE(OwnSitesStore::read(*store).sites.size(), OwnSites::maximumSites);

    OwnSite more = yard();
    // Only the key differs from the stored yard, and that is enough to make it a new site.
    more.key = u"OneMore"_s;
    const auto refused = OwnSitesStore::addImported(*store, {more}, u"/tmp/more.json"_s);
    // The error must be known to exist before the next checks dereference it.
    QVERIFY(refused.error);
    QVERIFY2(refused.error->contains(u"/tmp/more.json was not imported"_s), qPrintable(*refused.error));
    // The message gives both the size the list would have had, 10000 + 1, and the cap.
    QVERIFY2(refused.error->contains(u"10001"_s) && refused.error->contains(u"10000"_s),
             qPrintable(*refused.error));
    QCOMPARE(refused.imported, 0);
    QCOMPARE(OwnSitesStore::read(*store).sites.size(), OwnSites::maximumSites);
    QVERIFY(!OwnSitesStore::catalog().location(u"OneMore"_s));
}

void TestOwnSitesStore::newSiteBeyondTheCapIsRefused()
{
    QList<OwnSite> stored;
    // This time the list is filled right up to the cap, so a single new site is already too many.
    for (qsizetype i = 0; i < OwnSites::maximumSites; ++i)
        stored.append(OwnSite{
            .key = u"Own%1"_s.arg(i), .name = u"Own"_s, .region = {}, .lat = {}, .lon = {}, .units = {}});
    auto store = AppGroup::defaults();
    QVERIFY(OwnSitesStore::write(*store, stored).written);
    const auto refused = OwnSitesStore::save(*store, yard(), std::nullopt);
    QVERIFY(!refused.written);
    QVERIFY(refused.error && refused.error->contains(u"Remove one"_s));
    // Editing one of them is no new site.
    OwnSite edited = stored.first();
    edited.name = u"Edited"_s;
    // Passing the stored key makes this a replacement: the count stays at the cap and the save
    // goes through. The edited site also keeps its place at the front of the list, which the next
    // check relies on.
    QVERIFY(OwnSitesStore::save(*store, edited, stored.first().key).written);
    QCOMPARE(OwnSitesStore::read(*store).sites.first().name, u"Edited"_s);
}

QTEST_GUILESS_MAIN(TestOwnSitesStore)
#include "tst_ownsitesstore.moc"

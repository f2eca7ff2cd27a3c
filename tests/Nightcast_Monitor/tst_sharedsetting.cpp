/*
 * Checks that a setting field owned by a window and the free reader functions give the same answer
 * for the same stored value. The store is emptied before each test, and storeRaw fills it without
 * going through a field, so values of the wrong type can be put there too. One table of keys and
 * stored values drives the reading test. The others write through one field, or through a binding
 * made from it, and look for the result in a second field on the same key, in the change signals,
 * or in the store itself.
 */
#include "NightcastKit/settings/SharedSettings.h"
#include "Nightcast_Monitor/siteselection/SharedSetting.h"

#include <QSignalSpy>
#include <QTest>

using namespace NightcastKit;
using namespace NightcastMonitor;
using namespace Qt::StringLiterals;

namespace {

// Stands in for a window: it owns its handles, as a window's fields would.
struct Owner
{
    // The fields below are given its address, so it is declared first: members are built in order
    // and destroyed in reverse, and it outlives them both.
    QObject object;
    SharedSetting<QString> defaultSiteKey{SharedSettingsTable::siteKey, &object};
    SharedSetting<int> refreshHours{SharedSettingsTable::refreshHours, &object};
};

// An invalid QVariant removes the key, which lets a table row ask for a missing value. A null
// QString is still a valid variant, so it is stored as text.
void storeRaw(const QString& key, const QVariant& value)
{
    const auto store = AppGroup::defaults();
    if (value.isValid())
        store->setValue(key, value);
    else
        store->remove(key);
}

} // namespace

class TestSharedSetting : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsAsTheSharedReaderDoes_data();
    void readsAsTheSharedReaderDoes();
    void writesIntegersAndTextsForTheSharedReaders();
    void writingInOneWindowRedrawsEveryWindowOnTheKey();
    void bindingReadsWritesAndReportsChanges();
    void writingKeepsAnUnreadableValue();
};

void TestSharedSetting::init()
{
    // Qt Test calls init before each data row as well as before each plain test, so no row sees
    // what an earlier one stored.
    AppGroup::defaults()->clear();
}

void TestSharedSetting::readsAsTheSharedReaderDoes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<QVariant>("reads");

    using Table = QLatin1String;
    // The key goes into the row's name because case names such as "nothing" and "list" repeat
    // between keys. The expected value travels as a QVariant since it is a text, a number or a
    // truth value depending on the key.
    const auto row = [](Table key, const char* name, const QVariant& stored, const QVariant& reads) {
        QTest::addRow("%s: %s", key.data(), name) << QString(key) << stored << reads;
    };
    const QVariant list = QStringList{u"a"_s, u"b"_s};
    const QVariant automatic = u"automatic"_s;

    row(SettingsKeys::siteKey, "nothing", QVariant(), u"Minneapolis"_s);
    row(SettingsKeys::siteKey, "text", u"Duluth"_s, u"Duluth"_s);
    row(SettingsKeys::siteKey, "empty text stays empty", QString(), QString());
    row(SettingsKeys::siteKey, "list", list, u"Minneapolis"_s);
    // A QVariant would turn these bytes into text if asked, yet the default is expected: being
    // convertible is not enough for a site key.
    row(SettingsKeys::siteKey, "bytes", QByteArray("Duluth"), u"Minneapolis"_s);

    row(SettingsKeys::refreshHours, "nothing", QVariant(), 24);
    row(SettingsKeys::refreshHours, "12", 12, 12);
    row(SettingsKeys::refreshHours, "12 as text", u"12"_s, 12);
    // A proper integer can still be refused: 6 is not among the accepted choices, so the reading
    // falls back to 24.
    row(SettingsKeys::refreshHours, "not a choice", 6, 24);
    row(SettingsKeys::refreshHours, "not a number", u"twelve"_s, 24);
    // Never cut to the low 32 bits, which would read as 12.
    row(SettingsKeys::refreshHours, "past 32 bits", u"4294967308"_s, 24);

    row(SettingsKeys::unitsPreference, "nothing", QVariant(), automatic);
    row(SettingsKeys::unitsPreference, "metric", u"metric"_s, u"metric"_s);
    // The match is case-sensitive: "metric" is taken one row up, while "Metric" counts as unknown.
    row(SettingsKeys::unitsPreference, "capitalised", u"Metric"_s, automatic);
    row(SettingsKeys::unitsPreference, "unknown", u"kelvin"_s, automatic);
    row(SettingsKeys::unitsPreference, "list", list, automatic);

    row(SettingsKeys::recentSites, "nothing", QVariant(), u"[]"_s);
    row(SettingsKeys::recentSites, "text", uR"(["Duluth"])"_s, uR"(["Duluth"])"_s);
    row(SettingsKeys::recentSites, "list", list, u"[]"_s);

    row(SettingsKeys::keepOfflineCharts, "nothing", QVariant(), true);
    row(SettingsKeys::keepOfflineCharts, "false", u"false"_s, false);
    // An unrecognised word gives the default, true, and does not count as a no.
    row(SettingsKeys::keepOfflineCharts, "another word", u"no"_s, true);

    row(SettingsKeys::chartServiceHost, "nothing", QVariant(), QString());
    row(SettingsKeys::chartServiceHost, "host", u"charts.example.org"_s, u"charts.example.org"_s);
    // The space makes this no valid host, and it then reads the same as a key with nothing stored.
    row(SettingsKeys::chartServiceHost, "not a host", u"http://a b"_s, QString());

    row(SettingsKeys::extraCertificatePath, "nothing", QVariant(), QString());
    row(SettingsKeys::extraCertificatePath, "path", u"/etc/ca.pem"_s, u"/etc/ca.pem"_s);
    row(SettingsKeys::extraCertificatePath, "list", list, QString());
}

// Branches on the key because each one has its own table row, value type and reader. The last
// branch takes whatever is left, so a key added to the data needs a branch of its own before it,
// or it is compared with the certificate path.
void TestSharedSetting::readsAsTheSharedReaderDoes()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, reads);

    storeRaw(key, stored);
    QSettings& store = *AppGroup::defaults();
    // The window's field, made from the key's row, and the reader the widget uses agree on every value.
    if (key == SettingsKeys::siteKey) {
        QCOMPARE(SharedSetting(SharedSettingsTable::siteKey).value(), reads.toString());
        QCOMPARE(sharedSiteKey(store), reads.toString());
    } else if (key == SettingsKeys::refreshHours) {
        QCOMPARE(SharedSetting(SharedSettingsTable::refreshHours).value(), reads.toInt());
        QCOMPARE(sharedRefreshHours(store), reads.toInt());
    } else if (key == SettingsKeys::unitsPreference) {
        // Units are compared by their raw text, the form in which the table gives them.
        QCOMPARE(SharedSetting(SharedSettingsTable::unitsPreference).value().rawValue(), reads.toString());
        QCOMPARE(sharedUnitsPreference(store).rawValue(), reads.toString());
    } else if (key == SettingsKeys::recentSites) {
        QCOMPARE(SharedSetting(SharedSettingsTable::recentSites).value(), reads.toString());
        QCOMPARE(sharedRecentsJSON(store), reads.toString());
    } else if (key == SettingsKeys::keepOfflineCharts) {
        QCOMPARE(SharedSetting(SharedSettingsTable::keepOfflineCharts).value(), reads.toBool());
        QCOMPARE(sharedKeepOfflineCharts(store), reads.toBool());
    } else if (key == SettingsKeys::chartServiceHost) {
        QCOMPARE(SharedSetting(SharedSettingsTable::chartServiceHost).value(), reads.toString());
        QCOMPARE(sharedChartServiceHost(store), reads.toString());
    } else {
        QCOMPARE(SharedSetting(SharedSettingsTable::extraCertificatePath).value(), reads.toString());
        QCOMPARE(sharedExtraCertificatePath(store), reads.toString());
    }
    // Reading never repairs what is stored.
    QCOMPARE(store.value(key), stored);
}

void TestSharedSetting::writesIntegersAndTextsForTheSharedReaders()
{
    {
        // The window is gone before anything is read back, so the values below must come from the
        // store and not from a live field.
        Owner window;
        window.refreshHours.setValue(12);
        window.defaultSiteKey.setValue(u"Duluth"_s);
    }

    // What the widget reads, on a store opened afresh.
    const auto store = AppGroup::defaults();
    // The type is checked on its own because the reader cannot show the difference: the text "12"
    // also reads as 12.
    QCOMPARE(store->value(SettingsKeys::refreshHours).typeId(), QMetaType::Int);
    QCOMPARE(sharedRefreshHours(*store), 12);
    QCOMPARE(sharedSiteKey(*store), u"Duluth"_s);

    // And what a window built later reads.
    Owner later;
    QCOMPARE(later.refreshHours.value(), 12);
    QCOMPARE(later.defaultSiteKey.value(), u"Duluth"_s);
}

void TestSharedSetting::writingInOneWindowRedrawsEveryWindowOnTheKey()
{
    Owner first;
    Owner second;
    // The writer's own field is watched too, since it must report its change just once, like the
    // other window's. The spy on the hours shows that a write to one key leaves fields on another
    // key quiet.
    QSignalSpy firstSite(&first.defaultSiteKey, &SharedSettingBase::valueChanged);
    QSignalSpy secondSite(&second.defaultSiteKey, &SharedSettingBase::valueChanged);
    QSignalSpy secondHours(&second.refreshHours, &SharedSettingBase::valueChanged);
    QString seenBySecond;
    // Reads the field from inside the handler: this would catch a signal sent before the field
    // holds the new value.
    connect(&second.defaultSiteKey, &SharedSettingBase::valueChanged, &second.object,
            [&] { seenBySecond = second.defaultSiteKey.value(); });

    first.defaultSiteKey.setValue(u"Duluth"_s);
    // At once, and already holding the new value.
    QCOMPARE(secondSite.count(), 1);
    QCOMPARE(seenBySecond, u"Duluth"_s);
    QCOMPARE(firstSite.count(), 1);
    QCOMPARE(secondHours.count(), 0);

    // Writing what is already there changes nothing, so nobody redraws.
    second.defaultSiteKey.setValue(u"Duluth"_s);
    QCOMPARE(firstSite.count(), 1);
    QCOMPARE(secondSite.count(), 1);

    // Writing the default over an empty key stores it but reads the same as before.
    first.refreshHours.setValue(SettingsDefaults::refreshHours);
    QCOMPARE(secondHours.count(), 0);
    // This differs from the default both windows have read so far, so here the signal is due.
    first.refreshHours.setValue(12);
    QCOMPARE(secondHours.count(), 1);
    QCOMPARE(second.refreshHours.value(), 12);
}

void TestSharedSetting::bindingReadsWritesAndReportsChanges()
{
    Owner window;
    Owner other;
    // The binding is made while the key is empty and must follow later writes, so it cannot be a
    // copy of the value at this moment.
    const Binding<QString> binding = window.defaultSiteKey.binding();
    QCOMPARE(binding.value(), QString(SettingsDefaults::siteKey));

    int changes = 0;
    QObject control;
    binding.observe(&control, [&] { ++changes; });
    // Written through the other window's field, so the observer must hear of changes its own
    // window did not make.
    other.defaultSiteKey.setValue(u"Duluth"_s);
    QCOMPARE(changes, 1);
    QCOMPARE(binding.value(), u"Duluth"_s);

    // Writing through the binding also notifies its own observer, hence the second change, and
    // reaches the other window.
    binding.setValue(u"Madison"_s);
    QCOMPARE(changes, 2);
    QCOMPARE(other.defaultSiteKey.value(), u"Madison"_s);
}

void TestSharedSetting::writingKeepsAnUnreadableValue()
{
    // A recents list another program stored as a list of texts, which the application cannot read.
    const QVariant unreadable = QStringList{u"Madison"_s, u"Sydney"_s};
    // Stored raw, since the field takes only text and could not put a list there.
    storeRaw(SettingsKeys::recentSites, unreadable);
    SharedSetting recents(SharedSettingsTable::recentSites);
    QCOMPARE(recents.value(), QString(SettingsDefaults::recentSites));
    recents.setValue(u"[\"Lyon\"]"_s);

    const auto store = AppGroup::defaults();
    QCOMPARE(store->value(SettingsKeys::recentSites).toString(), u"[\"Lyon\"]"_s);
    // The replaced list must survive whole, still a list of texts, under a second key. That key is
    // spelled out here, so changing it in the application fails this test.
    QCOMPARE(store->value(u"favoriteSites.unreadable"_s), unreadable);
}

// Runs with a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestSharedSetting)
#include "tst_sharedsetting.moc"

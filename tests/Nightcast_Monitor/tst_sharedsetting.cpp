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
    QObject object;
    SharedSetting<QString> defaultSiteKey{SettingsDefaults::siteKey, SettingsKeys::siteKey, &object};
    SharedSetting<int> refreshHours{SettingsDefaults::refreshHours, SettingsKeys::refreshHours, &object};
};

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

    void readsWhatTheStoreHoldsOrTheDefault_data();
    void readsWhatTheStoreHoldsOrTheDefault();
    void writesIntegersAndTextsForTheSharedReaders();
    void writingInOneWindowRedrawsEveryWindowOnTheKey();
    void bindingReadsWritesAndReportsChanges();
    void writingKeepsAnUnreadableValue();
};

void TestSharedSetting::init()
{
    AppGroup::defaults()->clear();
}

void TestSharedSetting::readsWhatTheStoreHoldsOrTheDefault_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("siteKey");

    const QString minneapolis = SettingsDefaults::siteKey;
    QTest::newRow("nothing stored") << QVariant() << 24 << minneapolis;
    QTest::newRow("integer") << QVariant(12) << 12 << minneapolis;
    // Validation belongs to the value's users, so an hour count the refresh rules refuse comes through.
    QTest::newRow("integer out of the choices") << QVariant(6) << 6 << minneapolis;
    QTest::newRow("text") << QVariant(u"Duluth"_s) << 24 << u"Duluth"_s;
    QTest::newRow("empty text") << QVariant(QString()) << 24 << QString();
    QTest::newRow("list") << QVariant(QStringList{u"a"_s, u"b"_s}) << 24 << minneapolis;
    // Never cut to the low 32 bits, which would read as 12.
    QTest::newRow("integer past 32 bits") << QVariant(u"4294967308"_s) << 24 << u"4294967308"_s;
}

void TestSharedSetting::readsWhatTheStoreHoldsOrTheDefault()
{
    QFETCH(QVariant, stored);
    QFETCH(int, hours);
    QFETCH(QString, siteKey);

    storeRaw(SettingsKeys::refreshHours, stored);
    storeRaw(SettingsKeys::siteKey, stored);
    // Holders declared in other windows with their own defaults, as the settings window declares 24.
    const SharedSetting<int> refresh(24, SettingsKeys::refreshHours);
    const SharedSetting<QString> site(SettingsDefaults::siteKey, SettingsKeys::siteKey);
    QCOMPARE(refresh.value(), hours);
    QCOMPARE(site.value(), siteKey);
}

void TestSharedSetting::writesIntegersAndTextsForTheSharedReaders()
{
    {
        Owner window;
        window.refreshHours.setValue(12);
        window.defaultSiteKey.setValue(u"Duluth"_s);
    }

    // What the widget reads, on a store opened afresh.
    const auto store = AppGroup::defaults();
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
    QSignalSpy firstSite(&first.defaultSiteKey, &SharedSettingBase::valueChanged);
    QSignalSpy secondSite(&second.defaultSiteKey, &SharedSettingBase::valueChanged);
    QSignalSpy secondHours(&second.refreshHours, &SharedSettingBase::valueChanged);
    QString seenBySecond;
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
    first.refreshHours.setValue(12);
    QCOMPARE(secondHours.count(), 1);
    QCOMPARE(second.refreshHours.value(), 12);
}

void TestSharedSetting::bindingReadsWritesAndReportsChanges()
{
    Owner window;
    Owner other;
    const Binding<QString> binding = window.defaultSiteKey.binding();
    QCOMPARE(binding.value(), QString(SettingsDefaults::siteKey));

    int changes = 0;
    QObject control;
    binding.observe(&control, [&] { ++changes; });
    other.defaultSiteKey.setValue(u"Duluth"_s);
    QCOMPARE(changes, 1);
    QCOMPARE(binding.value(), u"Duluth"_s);

    binding.setValue(u"Madison"_s);
    QCOMPARE(changes, 2);
    QCOMPARE(other.defaultSiteKey.value(), u"Madison"_s);
}

void TestSharedSetting::writingKeepsAnUnreadableValue()
{
    // A recents list another program stored as a list of texts, which the application cannot read.
    const QVariant unreadable = QStringList{u"Madison"_s, u"Sydney"_s};
    storeRaw(SettingsKeys::recentSites, unreadable);
    SharedSetting<QString> recents(SettingsDefaults::recentSites, SettingsKeys::recentSites);
    QCOMPARE(recents.value(), QString(SettingsDefaults::recentSites));
    recents.setValue(u"[\"Lyon\"]"_s);

    const auto store = AppGroup::defaults();
    QCOMPARE(store->value(SettingsKeys::recentSites).toString(), u"[\"Lyon\"]"_s);
    QCOMPARE(store->value(u"favoriteSites.unreadable"_s), unreadable);
}

QTEST_GUILESS_MAIN(TestSharedSetting)
#include "tst_sharedsetting.moc"

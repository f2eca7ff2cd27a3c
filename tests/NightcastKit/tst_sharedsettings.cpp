#include "NightcastKit/settings/SharedSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace NightcastKit;
using namespace Qt::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file as another process would. QSettings notices a changed file by its size and modification
// time (to the millisecond), so each write gets a time of its own: two rows written within one millisecond
// would otherwise look unchanged.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    static qint64 written = 0;
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) &&
           file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush() &&
           file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++written),
                            QFileDevice::FileModificationTime);
}

} // namespace

class TestSharedSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void groupStoreIsOneFileUnderTheConfigFolder();
    void freshStoreReadsDefaults();
    void storedValues_data();
    void storedValues();
    void writesPersistAcrossStoreObjects();
    void newStoreObjectSeesAnotherWriter();
    void unusableGroupFileFallsBackToTheStandardStore_data();
    void unusableGroupFileFallsBackToTheStandardStore();

    void unreadableValueIsKeptBeforeAWrite_data();
    void unreadableValueIsKeptBeforeAWrite();
    void maxChartBytes_data();
    void maxChartBytes();
    void unitsPreferenceCases();
    void unitsPreferenceFromRawValue_data();
    void unitsPreferenceFromRawValue();
    void resolved_data();
    void resolved();
};

void TestSharedSettings::cleanup()
{
    QFile::remove(AppGroup::storePath());
    QFile::remove(AppGroup::standardStore()->fileName());
}

void TestSharedSettings::groupStoreIsOneFileUnderTheConfigFolder()
{
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") +
                             u"/K4P7Z2R8WD.group.com.larkspur.NightcastMonitor/shared.conf"_s;
    QCOMPARE(AppGroup::storePath(), expected);
    {
        const auto store = AppGroup::defaults();
        QCOMPARE(store->fileName(), expected);
        QCOMPARE(store->format(), QSettings::IniFormat);
        setSharedSiteKey(*store, u"Toronto"_s);
    }
    QVERIFY(contents(expected).contains("siteKey=Toronto"));
}

void TestSharedSettings::freshStoreReadsDefaults()
{
    const auto store = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*store), u"Minneapolis"_s);
    QCOMPARE(sharedRefreshHours(*store), 24);
    QCOMPARE(sharedRecentsJSON(*store), u"[]"_s);
    QCOMPARE(sharedUnitsPreference(*store), UnitsPreference::automatic);
}

void TestSharedSettings::storedValues_data()
{
    QTest::addColumn<QByteArray>("file"); // the settings file as another writer left it
    QTest::addColumn<QString>("siteKey");
    QTest::addColumn<int>("refreshHours");
    QTest::addColumn<QString>("recentsJSON");
    QTest::addColumn<UnitsPreference>("units");

    const QString recents = uR"(["Toronto","Duluth"])"_s;
    QTest::newRow("valid values") << QByteArray("[General]\nsiteKey=Toronto\nrefreshHours=12\n"
                                                "favoriteSites=\"[\\\"Toronto\\\",\\\"Duluth\\\"]\"\n"
                                                "unitsPreference=metric\n")
                                  << "Toronto" << 12 << recents << UnitsPreference(UnitsPreference::metric);
    QTest::newRow("24 hours, imperial")
        << QByteArray("[General]\nrefreshHours=24\nunitsPreference=imperial\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::imperial);
    QTest::newRow("6 hours") << QByteArray("[General]\nrefreshHours=6\n") << "Minneapolis" << 24 << "[]"
                             << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("0 hours") << QByteArray("[General]\nrefreshHours=0\n") << "Minneapolis" << 24 << "[]"
                             << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("48 hours") << QByteArray("[General]\nrefreshHours=48\n") << "Minneapolis" << 24 << "[]"
                              << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("-12 hours") << QByteArray("[General]\nrefreshHours=-12\n") << "Minneapolis" << 24 << "[]"
                               << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("hours not a number") << QByteArray("[General]\nrefreshHours=twelve\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("hours past 32 bits") << QByteArray("[General]\nrefreshHours=4294967308\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("hours with a fraction") << QByteArray("[General]\nrefreshHours=12.5\n") << "Minneapolis"
                                           << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("empty site key stays empty") << QByteArray("[General]\nsiteKey=\n") << "" << 24 << "[]"
                                                << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("site key is a list") << QByteArray("[General]\nsiteKey=Toronto, Duluth\n") << "Minneapolis"
                                        << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("site key is bytes")
        << QByteArray("[General]\nsiteKey=@ByteArray(Toronto)\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("recents is a list") << QByteArray("[General]\nfavoriteSites=a, b\n") << "Minneapolis" << 24
                                       << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("unreadable recents text is still text")
        << QByteArray("[General]\nfavoriteSites=nonsense\n") << "Minneapolis" << 24 << "nonsense"
        << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("units capitalised") << QByteArray("[General]\nunitsPreference=Metric\n") << "Minneapolis"
                                       << 24 << "[]" << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("units unknown") << QByteArray("[General]\nunitsPreference=kelvin\nrefreshHours=12\n")
                                   << "Minneapolis" << 12 << "[]"
                                   << UnitsPreference(UnitsPreference::automatic);
    QTest::newRow("keys in another group are not ours")
        << QByteArray("[Other]\nsiteKey=Toronto\nrefreshHours=12\n") << "Minneapolis" << 24 << "[]"
        << UnitsPreference(UnitsPreference::automatic);
}

void TestSharedSettings::storedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, siteKey);
    QFETCH(int, refreshHours);
    QFETCH(QString, recentsJSON);
    QFETCH(UnitsPreference, units);

    QVERIFY(writeFile(AppGroup::storePath(), file));
    {
        const auto store = AppGroup::defaults();
        QCOMPARE(store->status(), QSettings::NoError);
        QCOMPARE(sharedSiteKey(*store), siteKey);
        QCOMPARE(sharedRefreshHours(*store), refreshHours);
        QCOMPARE(sharedRecentsJSON(*store), recentsJSON);
        QCOMPARE(sharedUnitsPreference(*store), units);
    }
    // Reading never repairs what is stored.
    QCOMPARE(contents(AppGroup::storePath()), file);
}

void TestSharedSettings::writesPersistAcrossStoreObjects()
{
    {
        const auto store = AppGroup::defaults();
        setSharedSiteKey(*store, u"LondonON"_s);
        setSharedRefreshHours(*store, 12);
        setSharedRecentsJSON(*store, uR"(["LondonON","Minneapolis"])"_s);
        setSharedUnitsPreference(*store, UnitsPreference::metric);
    }
    const auto store = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*store), u"LondonON"_s);
    QCOMPARE(sharedRefreshHours(*store), 12);
    QCOMPARE(sharedRecentsJSON(*store), uR"(["LondonON","Minneapolis"])"_s);
    QCOMPARE(sharedUnitsPreference(*store), UnitsPreference::metric);

    const QByteArray file = contents(AppGroup::storePath());
    QVERIFY(file.contains("refreshHours=12\n"));
    QVERIFY(file.contains("unitsPreference=metric\n"));

    // Writers store what they are given; only readers validate.
    setSharedRefreshHours(*store, 13);
    QCOMPARE(store->value(SettingsKeys::refreshHours).toInt(), 13);
    QCOMPARE(sharedRefreshHours(*store), 24);
}

void TestSharedSettings::newStoreObjectSeesAnotherWriter()
{
    const auto reader = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*reader), u"Minneapolis"_s);

    // What the other process would leave: a new file written behind this process's back.
    QVERIFY(writeFile(AppGroup::storePath(), "[General]\nsiteKey=Duluth\nrefreshHours=12\n"));
    const auto later = AppGroup::defaults();
    QCOMPARE(sharedSiteKey(*later), u"Duluth"_s);
    QCOMPARE(sharedRefreshHours(*later), 12);
}

void TestSharedSettings::unusableGroupFileFallsBackToTheStandardStore_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("fallsBack");

    QTest::newRow("usable file") << "usable" << false;
    QTest::newRow("a file where the folder should be") << "file in the way" << true;
    QTest::newRow("a folder where the file should be") << "folder in the way" << true;
    QTest::newRow("a syntax fault in the file") << "syntax fault" << false;
}

void TestSharedSettings::unusableGroupFileFallsBackToTheStandardStore()
{
    QFETCH(QString, layout);
    QFETCH(bool, fallsBack);

    QTemporaryDir dir;
    const QString path = dir.path() + u"/group/shared.conf"_s;
    if (layout == u"file in the way")
        QVERIFY(writeFile(dir.path() + u"/group"_s, "not a folder"));
    if (layout == u"folder in the way")
        QVERIFY(QDir().mkpath(path));
    const QByteArray faulty = "[General]\nsiteKey=Toronto\n[\nunitsPreference=metric\n";
    if (layout == u"syntax fault") {
        QVERIFY(QDir().mkpath(dir.path() + u"/group"_s));
        QVERIFY(writeFile(path, faulty));
    }

    const QString standardFile = AppGroup::standardStore()->fileName();
    QVERIFY(standardFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/larkspur/"_s));
    {
        const auto store = AppGroup::openStore(path);
        QCOMPARE(store->fileName(), fallsBack ? standardFile : path);
        setSharedRefreshHours(*store, 12);
    }
    // The value is not lost: it is in whichever store was used.
    QCOMPARE(sharedRefreshHours(*AppGroup::openStore(path)), 12);
    QCOMPARE(sharedRefreshHours(*AppGroup::standardStore()), fallsBack ? 12 : 24);
    if (layout == u"syntax fault") {
        // Read as far as it goes, the rest written back, and the file as it was kept beside it.
        const auto store = AppGroup::openStore(path);
        QCOMPARE(sharedSiteKey(*store), u"Toronto"_s);
        QCOMPARE(contents(path + u".unreadable"_s), faulty);
        QVERIFY(contents(path).contains("unitsPreference=metric"));
    }
}

void TestSharedSettings::unreadableValueIsKeptBeforeAWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("kept"); // invalid: no copy is made

    QTest::newRow("recents not a list")
        << QByteArray("[General]\nfavoriteSites=\"{\\\"a\\\":1}\"\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant(uR"({"a":1})"_s);
    // INI reads a comma-separated value as a list of texts, not as one text.
    QTest::newRow("recents not text")
        << QByteArray("[General]\nfavoriteSites=Madison, Sydney\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant(QStringList{u"Madison"_s, u"Sydney"_s});
    QTest::newRow("recents with a number in it, no copy")
        << QByteArray("[General]\nfavoriteSites=\"[\\\"Madison\\\",5]\"\n") << u"favoriteSites"_s
        << QVariant(u"[\"Lyon\"]"_s) << QVariant();
    QTest::newRow("hours not a number") << QByteArray("[General]\nrefreshHours=twelve\n") << u"refreshHours"_s
                                        << QVariant(12) << QVariant(u"twelve"_s);
    QTest::newRow("valid hours, no copy")
        << QByteArray("[General]\nrefreshHours=24\n") << u"refreshHours"_s << QVariant(12) << QVariant();
    QTest::newRow("units unknown") << QByteArray("[General]\nunitsPreference=kelvin\n")
                                   << u"unitsPreference"_s << QVariant(u"metric"_s) << QVariant(u"kelvin"_s);
    QTest::newRow("site key a list") << QByteArray("[General]\nsiteKey=A, B\n") << u"siteKey"_s
                                     << QVariant(u"Lyon"_s) << QVariant(QStringList{u"A"_s, u"B"_s});
    QTest::newRow("nothing stored, no copy")
        << QByteArray() << u"siteKey"_s << QVariant(u"Lyon"_s) << QVariant();
}

void TestSharedSettings::unreadableValueIsKeptBeforeAWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariant, written);
    QFETCH(QVariant, kept);

    QVERIFY(writeFile(AppGroup::storePath(), file));
    {
        const auto store = AppGroup::defaults();
        if (key == SettingsKeys::recentSites)
            setSharedRecentsJSON(*store, written.toString());
        else if (key == SettingsKeys::refreshHours)
            setSharedRefreshHours(*store, written.toInt());
        else if (key == SettingsKeys::unitsPreference)
            setSharedUnitsPreference(*store, *UnitsPreference::fromRawValue(written.toString()));
        else
            setSharedSiteKey(*store, written.toString());
    }
    const auto store = AppGroup::defaults();
    QCOMPARE(store->value(key).toString(), written.toString());
    const QString copyKey = key + u".unreadable"_s;
    QCOMPARE(store->contains(copyKey), kept.isValid());
    if (kept.isValid())
        QCOMPARE(store->value(copyKey), kept);
}

void TestSharedSettings::maxChartBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("bytes");

    constexpr qint64 megabyte = 1024 * 1024;
    QTest::newRow("nothing stored") << QByteArray() << 16 * megabyte;
    QTest::newRow("64") << QByteArray("[General]\nmaxChartMegabytes=64\n") << 64 * megabyte;
    QTest::newRow("0") << QByteArray("[General]\nmaxChartMegabytes=0\n") << 16 * megabyte;
    QTest::newRow("past 1024") << QByteArray("[General]\nmaxChartMegabytes=1025\n") << 16 * megabyte;
    QTest::newRow("past 32 bits") << QByteArray("[General]\nmaxChartMegabytes=4294967304\n") << 16 * megabyte;
    QTest::newRow("not a number") << QByteArray("[General]\nmaxChartMegabytes=lots\n") << 16 * megabyte;
}

void TestSharedSettings::maxChartBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, bytes);
    QVERIFY(writeFile(AppGroup::storePath(), file));
    QCOMPARE(sharedMaxChartBytes(*AppGroup::defaults()), bytes);
}

void TestSharedSettings::unitsPreferenceCases()
{
    QStringList raw, ids, labels;
    for (const UnitsPreference preference : UnitsPreference::allCases()) {
        raw << preference.rawValue();
        ids << preference.id();
        labels << preference.label();
    }
    QCOMPARE(raw, QStringList({u"automatic"_s, u"imperial"_s, u"metric"_s}));
    QCOMPARE(ids, raw);
    QCOMPARE(labels, QStringList({u"Automatic"_s, u"Imperial (F, mph)"_s, u"Metric (C, km/h)"_s}));
}

void TestSharedSettings::unitsPreferenceFromRawValue_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<std::optional<UnitsPreference>>("preference");

    QTest::newRow("automatic") << "automatic" << std::optional<UnitsPreference>(UnitsPreference::automatic);
    QTest::newRow("imperial") << "imperial" << std::optional<UnitsPreference>(UnitsPreference::imperial);
    QTest::newRow("metric") << "metric" << std::optional<UnitsPreference>(UnitsPreference::metric);
    QTest::newRow("capitalised") << "Metric" << std::optional<UnitsPreference>();
    QTest::newRow("label instead of raw value") << "Automatic" << std::optional<UnitsPreference>();
    QTest::newRow("trailing blank") << "metric " << std::optional<UnitsPreference>();
    QTest::newRow("empty") << "" << std::optional<UnitsPreference>();
}

void TestSharedSettings::unitsPreferenceFromRawValue()
{
    QFETCH(QString, raw);
    QFETCH(std::optional<UnitsPreference>, preference);

    QCOMPARE(UnitsPreference::fromRawValue(raw), preference);
}

void TestSharedSettings::resolved_data()
{
    QTest::addColumn<UnitsPreference>("preference");
    QTest::addColumn<std::optional<Units>>("countryUnits"); // none: the site is in no country
    QTest::addColumn<Units>("units");

    using P = UnitsPreference;
    QTest::newRow("automatic, no country") << P(P::automatic) << std::optional<Units>() << Units::imperial;
    QTest::newRow("automatic, metric country")
        << P(P::automatic) << std::optional(Units::metric) << Units::metric;
    QTest::newRow("automatic, imperial country")
        << P(P::automatic) << std::optional(Units::imperial) << Units::imperial;
    QTest::newRow("imperial, metric country")
        << P(P::imperial) << std::optional(Units::metric) << Units::imperial;
    QTest::newRow("imperial, no country") << P(P::imperial) << std::optional<Units>() << Units::imperial;
    QTest::newRow("metric, imperial country")
        << P(P::metric) << std::optional(Units::imperial) << Units::metric;
    QTest::newRow("metric, no country") << P(P::metric) << std::optional<Units>() << Units::metric;
}

void TestSharedSettings::resolved()
{
    QFETCH(UnitsPreference, preference);
    QFETCH(std::optional<Units>, countryUnits);
    QFETCH(Units, units);

    std::optional<Country> country;
    if (countryUnits)
        country = Country{u"Somewhere"_s, *countryUnits, {}};
    QCOMPARE(preference.resolved(country), units);
}

QTEST_GUILESS_MAIN(TestSharedSettings)
#include "tst_sharedsettings.moc"

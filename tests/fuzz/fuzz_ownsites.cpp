// Importing own sites from any catalog file: what is taken has usable keys, none twice and none of the
// catalog's, survives the stored form unchanged, and lands in the store merged with the sites there.
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/sites/OwnSites.h"
#include "NightcastKit/sites/OwnSitesStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

using namespace NightcastKit;

namespace {

const Catalog& smallCatalog()
{
    static const Catalog catalog = std::get<Catalog>(Catalog::decode(R"({"generated":"fuzz","countries":[
        {"name":"Canada","units":"metric","regions":[{"name":"Alberta","slug":"alberta","sites":[
            {"key":"Calgary","name":"Calgary","lat":51.05,"lon":-114.07},{"key":"Banff","name":"Banff"}]}]}]})"));
    return catalog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = NightcastFuzz::bytes(data, size);
    const auto parsed = OwnSites::fromCatalogFile(input, smallCatalog());
    if (const auto* sites = std::get_if<QList<OwnSite>>(&parsed)) {
        QSet<QString> keys;
        for (const OwnSite& site : *sites) {
            FUZZ_CHECK(!OwnSites::keyProblem(site.key));
            FUZZ_CHECK(!OwnSites::catalogSiteWithKey(smallCatalog(), site.key));
            FUZZ_CHECK(!keys.contains(site.key.toLower()));
            keys.insert(site.key.toLower());
        }
        const auto decoded = OwnSites::decode(OwnSites::encode(*sites));
        FUZZ_CHECK(std::holds_alternative<QList<OwnSite>>(decoded));
        FUZZ_CHECK(std::get<QList<OwnSite>>(decoded) == *sites);
    }

    // What the Import command stores (against the shipped catalog, which a harness has no bundle for):
    // the stored sites merged with the file's, read back as written.
    static QTemporaryDir dir;
    static int run = 0;
    QSettings store(dir.filePath(QString::number(++run) + QStringLiteral(".conf")), QSettings::IniFormat);
    const QList<OwnSite> before{
        OwnSite{QStringLiteral("Home1"), QStringLiteral("Home"), QString(), 1.0, 2.0, Units::metric}};
    FUZZ_CHECK(OwnSitesStore::write(store, before).written);
    if (const auto* sites = std::get_if<QList<OwnSite>>(&parsed)) {
        const QList<OwnSite> merged = OwnSites::merging(OwnSitesStore::read(store).sites, *sites);
        FUZZ_CHECK(merged.size() >= sites->size() && merged.size() <= sites->size() + before.size());
        FUZZ_CHECK(OwnSitesStore::write(store, merged).written);
        const OwnSitesStore::Stored stored = OwnSitesStore::read(store);
        FUZZ_CHECK(!stored.problem);
        FUZZ_CHECK(stored.sites == merged);
    }
    QFile::remove(store.fileName());
    return 0;
}

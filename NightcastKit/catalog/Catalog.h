#pragma once

#include "NightcastKit/key/Units.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

namespace NightcastKit {

struct NearbySite; // Geo.h

// The text a unit system is stored as ("imperial", "metric"), and back; any other text gives none.
QString rawValue(Units units);
std::optional<Units> unitsFromRawValue(QStringView raw);

struct Site
{
    QString key;
    QString name;
    std::optional<double> lat;
    std::optional<double> lon;
    // Other names the place goes by (Cologne for Köln), kept for search only.
    QStringList alternateNames = {};

    const QString& id() const { return key; }
    friend bool operator==(const Site&, const Site&) = default;
};

struct Region
{
    QString name;
    QString slug;
    QList<Site> sites;
    // Other names the region goes by (Bavaria for Bayern), kept for search only.
    QStringList alternateNames = {};

    const QString& id() const { return slug; }
    friend bool operator==(const Region&, const Region&) = default;
};

struct Country
{
    QString name;
    Units units = Units::imperial;
    QList<Region> regions;
    // ISO 3166 alpha-2 ("US"), for the name in the user's language (CountryNames); empty when unknown.
    QString code = {};

    const QString& id() const { return name; }
    friend bool operator==(const Country&, const Country&) = default;
};

// A site with the whole region and country that hold it. The lists inside are implicitly shared, so
// copies are cheap and all locations of one region share the same region data.
struct SiteLocation
{
    Site site;
    Region region;
    Country country;

    // "<site>, <region>"; the country is deliberately left out.
    QString displayName() const;
    friend bool operator==(const SiteLocation&, const SiteLocation&) = default;
};

} // namespace NightcastKit

// Made of implicitly shared members only, so lists may move them as raw memory.
Q_DECLARE_TYPEINFO(NightcastKit::Site, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(NightcastKit::Region, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(NightcastKit::Country, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(NightcastKit::SiteLocation, Q_RELOCATABLE_TYPE);

namespace NightcastKit {

size_t qHash(const Site& site, size_t seed = 0) noexcept;
size_t qHash(const Region& region, size_t seed = 0) noexcept;
size_t qHash(const Country& country, size_t seed = 0) noexcept;
size_t qHash(const SiteLocation& location, size_t seed = 0) noexcept;

class Catalog
{
public:
    struct LocatedSite
    {
        SiteLocation location;
        double lat = 0;
        double lon = 0;
        friend bool operator==(const LocatedSite&, const LocatedSite&) = default;
    };

    Catalog() = default;
    Catalog(QString generated, QList<Country> countries);
    // As above, but the sites keyed in `siteUnits` are located in a copy of their country with those
    // units: the user's own sites share one country and keep units of their own.
    Catalog(QString generated, QList<Country> countries, const QHash<QString, Units>& siteUnits);

    // The catalog shipped in the package's resource bundle, loaded on first use from any thread. A build
    // without a readable catalog is broken, so this stops the process with the reason.
    static const Catalog& bundled();
    // Starts loading bundled() on a worker, so that the first call finds it ready or waits only for the
    // rest. Needs no application object: programs call it first thing, to read while the toolkit starts.
    static void prefetchBundled();
    // Whether that worker is still reading. It is waited for as the application object goes, so that no
    // program ends with the read still running into its exit.
    static bool isPrefetching();

    // The steps behind bundled(), without stopping: the catalog found in the first of `places` holding
    // the bundle, or the message bundled() stops with.
    static std::variant<Catalog, QString> load(const QStringList& places);

    // Decodes catalog.json text, or gives a description of what is wrong with it.
    static std::variant<Catalog, QString> decode(const QByteArray& json);
    QByteArray encode() const;

    const QString& generated() const { return m_generated; }
    const QList<Country>& countries() const { return m_countries; }
    const QList<SiteLocation>& allLocations() const { return m_allLocations; }
    const QHash<QString, SiteLocation>& byKey() const { return m_byKey; }
    const QList<LocatedSite>& located() const { return m_located; }

    // Exact match, letter case included.
    std::optional<SiteLocation> location(const QString& key) const;

    // Sites whose "<site> <region> <country>" text holds every whitespace-separated term of the query,
    // ignoring case, in catalog order; after them, in catalog order too, the sites that match only once
    // accents, apostrophes and letter case are folded (SearchFolding) or through an alternate name of the
    // site or its region. At most `limit` of them in all.
    QList<SiteLocation> search(const QString& query, qsizetype limit) const;

    // The located sites nearest to a position, nearest first; equal distances keep catalog order.
    QList<NearbySite> nearest(double toLatitude, double longitude, qsizetype limit) const;

    // The derived lists follow from these two.
    friend bool operator==(const Catalog& a, const Catalog& b)
    {
        return a.m_generated == b.m_generated && a.m_countries == b.m_countries;
    }

private:
    QString m_generated;
    QList<Country> m_countries;
    QList<SiteLocation> m_allLocations;
    QHash<QString, SiteLocation> m_byKey;
    QList<LocatedSite> m_located;
    // Every location's "<site> <region> <country>", lower-cased once, in UTF-8, each ended by a line
    // break. Search terms hold no whitespace, so a term found in it lies within one location's text, and
    // a UTF-8 term can only match at character boundaries.
    QByteArray m_searchText;
    // Where each allLocations entry's text starts in m_searchText.
    QList<qsizetype> m_searchStarts;
    // The same texts folded, with the alternate names, built on the first search that needs them and
    // shared by copies.
    struct FoldedText;
    std::shared_ptr<FoldedText> m_folded;
    const FoldedText& folded() const;
};

} // namespace NightcastKit

Q_DECLARE_TYPEINFO(NightcastKit::Catalog::LocatedSite, Q_RELOCATABLE_TYPE);

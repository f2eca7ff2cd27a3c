#include "NightcastKit/Catalog.h"

#include "NightcastKit/ResourceBundle.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>

namespace NightcastKit {

QString rawValue(Units units)
{
    switch (units) {
    case Units::imperial:
        return QStringLiteral("imperial");
    case Units::metric:
        return QStringLiteral("metric");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<Units> unitsFromRawValue(QStringView raw)
{
    if (raw == u"imperial")
        return Units::imperial;
    if (raw == u"metric")
        return Units::metric;
    return std::nullopt;
}

QString SiteLocation::displayName() const
{
    return site.name + QStringLiteral(", ") + region.name;
}

size_t qHash(const Site& site, size_t seed) noexcept
{
    return qHashMulti(seed, site.key, site.name, site.lat.value_or(0), site.lat.has_value(),
                      site.lon.value_or(0), site.lon.has_value());
}

size_t qHash(const Region& region, size_t seed) noexcept
{
    // Equal regions have equal names, slugs and site counts; hashing every site would cost more than it
    // spreads.
    return qHashMulti(seed, region.name, region.slug, region.sites.size());
}

size_t qHash(const Country& country, size_t seed) noexcept
{
    return qHashMulti(seed, country.name, static_cast<int>(country.units), country.regions.size());
}

size_t qHash(const SiteLocation& location, size_t seed) noexcept
{
    return qHashMulti(seed, location.site, location.region, location.country);
}

Catalog::Catalog(QString generated, QList<Country> countries)
    : m_generated(std::move(generated))
    , m_countries(std::move(countries))
{
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            for (const Site& site : region.sites)
                m_allLocations.append(SiteLocation{site, region, country});
        }
    }

    m_byKey.reserve(m_allLocations.size());
    m_searchTexts.reserve(m_allLocations.size());
    for (const SiteLocation& location : std::as_const(m_allLocations)) {
        if (location.site.lat && location.site.lon)
            m_located.append(LocatedSite{location, *location.site.lat, *location.site.lon});
        // The first site with a key keeps it; later duplicates stay reachable through search only.
        if (!m_byKey.contains(location.site.key))
            m_byKey.insert(location.site.key, location);
        m_searchTexts.append((location.site.name + QLatin1Char(' ') + location.region.name +
                              QLatin1Char(' ') + location.country.name)
                                 .toLower());
    }
}

std::optional<SiteLocation> Catalog::location(const QString& key) const
{
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.constEnd())
        return std::nullopt;
    return *it;
}

QList<SiteLocation> Catalog::search(const QString& query, qsizetype limit) const
{
    const QString lowered = query.toLower();
    QList<QStringView> terms;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool space = i == lowered.size() || lowered.at(i).isSpace();
        if (space && start >= 0) {
            terms.append(QStringView(lowered).sliced(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }

    QList<SiteLocation> result;
    if (terms.isEmpty())
        return result;
    for (qsizetype i = 0; i < m_searchTexts.size() && result.size() < limit; ++i) {
        const QString& text = m_searchTexts.at(i);
        const bool all = std::all_of(terms.cbegin(), terms.cend(),
                                     [&text](QStringView term) { return text.contains(term); });
        if (all)
            result.append(m_allLocations.at(i));
    }
    return result;
}

// Decoding

namespace {

// Decoding stops at the first fault and reports where it is, e.g. "countries[2].regions[0].name".
class Decoder
{
public:
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    void fail(const QString& path, const QString& what)
    {
        if (!error)
            error = path.isEmpty() ? what : what + QStringLiteral(" at ") + path;
    }

    static QString child(const QString& path, QLatin1String key)
    {
        return path.isEmpty() ? QString(key) : path + QLatin1Char('.') + key;
    }

    static QString element(const QString& path, qsizetype index)
    {
        return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    }

    // The value under a required key, or none after reporting it missing.
    std::optional<QJsonValue> required(const QJsonObject& object, const QString& path, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            fail(path.isEmpty() ? QStringLiteral("the top level") : path,
                 QStringLiteral("required key \"%1\" is missing").arg(key));
            return std::nullopt;
        }
        return it.value();
    }

    QString string(const QJsonObject& object, const QString& path, QLatin1String key)
    {
        const auto value = required(object, path, key);
        if (!value)
            return {};
        if (!value->isString()) {
            fail(child(path, key), QStringLiteral("expected a string"));
            return {};
        }
        return value->toString();
    }

    QJsonArray array(const QJsonObject& object, const QString& path, QLatin1String key)
    {
        const auto value = required(object, path, key);
        if (!value)
            return {};
        if (!value->isArray()) {
            fail(child(path, key), QStringLiteral("expected an array"));
            return {};
        }
        return value->toArray();
    }

    QJsonObject object(const QJsonValue& value, const QString& path)
    {
        if (!value.isObject()) {
            fail(path, QStringLiteral("expected an object"));
            return {};
        }
        return value.toObject();
    }

    // Absent and null both mean "no coordinate".
    std::optional<double> optionalNumber(const QJsonObject& object, const QString& path, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd() || it.value().isNull())
            return std::nullopt;
        if (!it.value().isDouble()) {
            fail(child(path, key), QStringLiteral("expected a number or null"));
            return std::nullopt;
        }
        return it.value().toDouble();
    }

    Site site(const QJsonValue& value, const QString& path)
    {
        const QJsonObject json = object(value, path);
        Site site;
        if (failed())
            return site;
        site.key = string(json, path, QLatin1String("key"));
        site.name = string(json, path, QLatin1String("name"));
        site.lat = optionalNumber(json, path, QLatin1String("lat"));
        site.lon = optionalNumber(json, path, QLatin1String("lon"));
        return site;
    }

    Region region(const QJsonValue& value, const QString& path)
    {
        const QJsonObject json = object(value, path);
        Region region;
        if (failed())
            return region;
        region.name = string(json, path, QLatin1String("name"));
        region.slug = string(json, path, QLatin1String("slug"));
        const QJsonArray sites = array(json, path, QLatin1String("sites"));
        const QString sitesPath = child(path, QLatin1String("sites"));
        region.sites.reserve(sites.size());
        for (qsizetype i = 0; i < sites.size() && !failed(); ++i)
            region.sites.append(site(sites.at(i), element(sitesPath, i)));
        return region;
    }

    Country country(const QJsonValue& value, const QString& path)
    {
        const QJsonObject json = object(value, path);
        Country country;
        if (failed())
            return country;
        country.name = string(json, path, QLatin1String("name"));
        const auto units = required(json, path, QLatin1String("units"));
        if (units && !units->isString()) {
            fail(child(path, QLatin1String("units")), QStringLiteral("expected a string"));
        } else if (units) {
            const auto parsed = unitsFromRawValue(units->toString());
            if (parsed)
                country.units = *parsed;
            else
                fail(child(path, QLatin1String("units")),
                     QStringLiteral("\"%1\" is not one of \"imperial\" and \"metric\"")
                         .arg(units->toString()));
        }
        const QJsonArray regions = array(json, path, QLatin1String("regions"));
        const QString regionsPath = child(path, QLatin1String("regions"));
        country.regions.reserve(regions.size());
        for (qsizetype i = 0; i < regions.size() && !failed(); ++i)
            country.regions.append(region(regions.at(i), element(regionsPath, i)));
        return country;
    }
};

QJsonObject encodeSite(const Site& site)
{
    QJsonObject json{{QStringLiteral("key"), site.key}, {QStringLiteral("name"), site.name}};
    if (site.lat)
        json.insert(QStringLiteral("lat"), *site.lat);
    if (site.lon)
        json.insert(QStringLiteral("lon"), *site.lon);
    return json;
}

} // namespace

std::variant<Catalog, QString> Catalog::decode(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("invalid JSON at offset %1: %2")
            .arg(parseError.offset)
            .arg(parseError.errorString());
    if (!document.isObject())
        return QStringLiteral("expected an object at the top level");

    Decoder decoder;
    const QJsonObject top = document.object();
    QString generated = decoder.string(top, QString(), QLatin1String("generated"));
    const QJsonArray countriesJson = decoder.array(top, QString(), QLatin1String("countries"));
    QList<Country> countries;
    countries.reserve(countriesJson.size());
    for (qsizetype i = 0; i < countriesJson.size() && !decoder.failed(); ++i)
        countries.append(
            decoder.country(countriesJson.at(i), Decoder::element(QStringLiteral("countries"), i)));
    if (decoder.error)
        return *decoder.error;
    return Catalog(std::move(generated), std::move(countries));
}

QByteArray Catalog::encode() const
{
    QJsonArray countries;
    for (const Country& country : m_countries) {
        QJsonArray regions;
        for (const Region& region : country.regions) {
            QJsonArray sites;
            for (const Site& site : region.sites)
                sites.append(encodeSite(site));
            regions.append(QJsonObject{{QStringLiteral("name"), region.name},
                                       {QStringLiteral("slug"), region.slug},
                                       {QStringLiteral("sites"), sites}});
        }
        countries.append(QJsonObject{{QStringLiteral("name"), country.name},
                                     {QStringLiteral("units"), rawValue(country.units)},
                                     {QStringLiteral("regions"), regions}});
    }
    const QJsonObject top{{QStringLiteral("generated"), m_generated},
                          {QStringLiteral("countries"), countries}};
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

// Loading from the resource bundle

std::variant<Catalog, QString> Catalog::load(const QStringList& places)
{
    const auto bundle = ResourceBundle::locate(QStringLiteral("NightcastKit_NightcastKit.bundle"), places);
    if (!bundle)
        return QStringLiteral("unable to find bundle named NightcastKit_NightcastKit");

    QFile file(*bundle + QStringLiteral("/catalog.json"));
    if (!file.exists())
        return QStringLiteral("catalog.json is missing from NightcastKit resources");

    const QString prefix = QStringLiteral("catalog.json could not be decoded: ");
    if (!file.open(QIODevice::ReadOnly))
        return prefix + file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return prefix + file.errorString();

    auto decoded = decode(bytes);
    if (const QString* error = std::get_if<QString>(&decoded))
        return prefix + *error;
    return decoded;
}

namespace {

Catalog loadBundledOrStop()
{
    auto loaded = Catalog::load(ResourceBundle::searchPlaces());
    if (const QString* message = std::get_if<QString>(&loaded))
        qFatal("%s", qUtf8Printable(*message));
    return std::get<Catalog>(std::move(loaded));
}

} // namespace

const Catalog& Catalog::bundled()
{
    static const Catalog catalog = loadBundledOrStop();
    return catalog;
}

} // namespace NightcastKit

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
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <string>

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

namespace {

// Lower-cased UTF-8 of a name; names are nearly all ASCII, which is lowered here in place, without
// temporary strings.
void appendLowered(std::string& text, const QString& name)
{
    const qsizetype start = qsizetype(text.size());
    text.resize(size_t(start + name.size()));
    char* out = text.data() + start;
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            text.resize(size_t(start));
            const QByteArray lowered = name.toLower().toUtf8();
            text.append(lowered.constData(), size_t(lowered.size()));
            return;
        }
        *out++ = unit >= u'A' && unit <= u'Z' ? char(unit - u'A' + 'a') : char(unit);
    }
}

} // namespace

Catalog::Catalog(QString generated, QList<Country> countries)
    : m_generated(std::move(generated))
    , m_countries(std::move(countries))
{
    // Sizing every list and the search text up front saves their repeated growth, which was a good part
    // of building the catalog.
    qsizetype count = 0;
    qsizetype textSize = 0;
    for (const Country& country : std::as_const(m_countries)) {
        for (const Region& region : country.regions) {
            count += region.sites.size();
            textSize += region.sites.size() * (region.name.size() + country.name.size() + 3);
            for (const Site& site : region.sites)
                textSize += site.name.size();
        }
    }
    m_allLocations.reserve(count);
    m_searchStarts.reserve(count);

    std::string searchText;
    searchText.reserve(size_t(textSize));
    std::string countryText;
    std::string regionText;
    for (const Country& country : std::as_const(m_countries)) {
        countryText.assign(1, ' ');
        appendLowered(countryText, country.name);
        countryText += '\n';
        for (const Region& region : country.regions) {
            regionText.assign(1, ' ');
            appendLowered(regionText, region.name);
            for (const Site& site : region.sites) {
                m_allLocations.append(SiteLocation{site, region, country});
                // Lower-casing maps each character on its own, so the parts can be lowered apart.
                m_searchStarts.append(qsizetype(searchText.size()));
                appendLowered(searchText, site.name);
                searchText += regionText;
                searchText += countryText;
            }
        }
    }
    m_searchText = QByteArray(searchText.data(), qsizetype(searchText.size()));

    m_located.reserve(count);
    for (const SiteLocation& location : std::as_const(m_allLocations)) {
        if (location.site.lat && location.site.lon)
            m_located.append(LocatedSite{location, *location.site.lat, *location.site.lon});
    }

    // Inserting from the end lets the first site with a key overwrite later ones: duplicates stay
    // reachable through search only.
    m_byKey.reserve(count);
    for (auto it = m_allLocations.crbegin(); it != m_allLocations.crend(); ++it)
        m_byKey.insert(it->site.key, *it);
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

    // Scanning for the longest term finds the candidates in catalog order; each candidate's own text must
    // then hold every term.
    QList<QByteArray> utf8Terms;
    for (const QStringView term : std::as_const(terms))
        utf8Terms.append(term.toUtf8());
    const QByteArray& longest =
        *std::max_element(utf8Terms.cbegin(), utf8Terms.cend(),
                          [](const QByteArray& a, const QByteArray& b) { return a.size() < b.size(); });
    const char* const text = m_searchText.constData();
    qsizetype from = 0;
    while (result.size() < limit) {
        const auto* found = static_cast<const char*>(memmem(text + from, size_t(m_searchText.size() - from),
                                                            longest.constData(), size_t(longest.size())));
        if (!found)
            break;
        const auto next = std::upper_bound(m_searchStarts.cbegin(), m_searchStarts.cend(), found - text);
        const qsizetype index = (next - m_searchStarts.cbegin()) - 1;
        const qsizetype begin = m_searchStarts.at(index);
        const qsizetype end = next == m_searchStarts.cend() ? m_searchText.size() : *next;
        const bool all = std::all_of(utf8Terms.cbegin(), utf8Terms.cend(), [&](const QByteArray& term) {
            return memmem(text + begin, size_t(end - begin), term.constData(), size_t(term.size())) !=
                   nullptr;
        });
        if (all)
            result.append(m_allLocations.at(index));
        from = end;
    }
    return result;
}

// Decoding

namespace {

// Decoding stops at the first fault and says where it is, e.g. "countries[2].regions[0].name". The place
// is kept as a list of steps and only spelled out on a fault, so a good catalog costs no path texts.
class Decoder
{
public:
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    std::optional<Catalog> catalog(const QJsonObject& top)
    {
        QString generated = string(top, QLatin1String("generated"));
        const QJsonArray countriesJson = array(top, QLatin1String("countries"));
        QList<Country> countries;
        countries.reserve(countriesJson.size());
        const Scope inCountries(*this, QLatin1String("countries"));
        for (qsizetype i = 0; i < countriesJson.size() && !failed(); ++i) {
            const Scope inCountry(*this, i);
            countries.append(country(countriesJson.at(i)));
        }
        if (failed())
            return std::nullopt;
        return Catalog(std::move(generated), std::move(countries));
    }

private:
    // A key of an object, or (key empty) an index into an array.
    struct Step
    {
        QLatin1String key;
        qsizetype index = 0;
    };
    QVarLengthArray<Step, 8> m_path;

    class Scope
    {
    public:
        Scope(Decoder& decoder, QLatin1String key)
            : m_decoder(decoder)
        {
            m_decoder.m_path.append(Step{key, 0});
        }
        Scope(Decoder& decoder, qsizetype index)
            : m_decoder(decoder)
        {
            m_decoder.m_path.append(Step{QLatin1String(), index});
        }
        ~Scope() { m_decoder.m_path.removeLast(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Decoder& m_decoder;
    };

    // `key` names a member of the current object when the fault is in its value.
    void fail(const QString& what, QLatin1String key = QLatin1String())
    {
        if (error)
            return;
        QString path;
        for (const Step& step : m_path) {
            if (step.key.isEmpty()) {
                path += QLatin1Char('[') + QString::number(step.index) + QLatin1Char(']');
            } else {
                if (!path.isEmpty())
                    path += QLatin1Char('.');
                path += step.key;
            }
        }
        if (!key.isEmpty()) {
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += key;
        }
        error = what + QStringLiteral(" at ") + (path.isEmpty() ? QStringLiteral("the top level") : path);
    }

    // The value under a required key, or none after reporting it missing.
    std::optional<QJsonValue> required(const QJsonObject& object, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            fail(QStringLiteral("required key \"%1\" is missing").arg(key));
            return std::nullopt;
        }
        return it.value();
    }

    QString string(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isString()) {
            fail(QStringLiteral("expected a string"), key);
            return {};
        }
        return value->toString();
    }

    QJsonArray array(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isArray()) {
            fail(QStringLiteral("expected an array"), key);
            return {};
        }
        return value->toArray();
    }

    QJsonObject object(const QJsonValue& value)
    {
        if (!value.isObject()) {
            fail(QStringLiteral("expected an object"));
            return {};
        }
        return value.toObject();
    }

    // Absent and null both mean "no coordinate".
    std::optional<double> optionalNumber(const QJsonObject& object, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd() || it.value().isNull())
            return std::nullopt;
        if (!it.value().isDouble()) {
            fail(QStringLiteral("expected a number or null"), key);
            return std::nullopt;
        }
        return it.value().toDouble();
    }

    std::optional<Units> units(const QJsonObject& object)
    {
        const QLatin1String key("units");
        const auto value = required(object, key);
        if (!value)
            return std::nullopt;
        if (!value->isString()) {
            fail(QStringLiteral("expected a string"), key);
            return std::nullopt;
        }
        const auto parsed = unitsFromRawValue(value->toString());
        if (!parsed)
            fail(QStringLiteral("\"%1\" is not one of \"imperial\" and \"metric\"").arg(value->toString()),
                 key);
        return parsed;
    }

    Site site(const QJsonValue& value)
    {
        Site site;
        const QJsonObject json = object(value);
        if (failed())
            return site;
        site.key = string(json, QLatin1String("key"));
        site.name = string(json, QLatin1String("name"));
        site.lat = optionalNumber(json, QLatin1String("lat"));
        site.lon = optionalNumber(json, QLatin1String("lon"));
        return site;
    }

    Region region(const QJsonValue& value)
    {
        Region region;
        const QJsonObject json = object(value);
        if (failed())
            return region;
        region.name = string(json, QLatin1String("name"));
        region.slug = string(json, QLatin1String("slug"));
        const QJsonArray sites = array(json, QLatin1String("sites"));
        region.sites.reserve(sites.size());
        const Scope inSites(*this, QLatin1String("sites"));
        for (qsizetype i = 0; i < sites.size() && !failed(); ++i) {
            const Scope inSite(*this, i);
            region.sites.append(site(sites.at(i)));
        }
        return region;
    }

    Country country(const QJsonValue& value)
    {
        Country country;
        const QJsonObject json = object(value);
        if (failed())
            return country;
        country.name = string(json, QLatin1String("name"));
        country.units = units(json).value_or(Units::imperial);
        const QJsonArray regions = array(json, QLatin1String("regions"));
        country.regions.reserve(regions.size());
        const Scope inRegions(*this, QLatin1String("regions"));
        for (qsizetype i = 0; i < regions.size() && !failed(); ++i) {
            const Scope inRegion(*this, i);
            country.regions.append(region(regions.at(i)));
        }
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
    auto catalog = decoder.catalog(document.object());
    if (!catalog)
        return *decoder.error;
    return *std::move(catalog);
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

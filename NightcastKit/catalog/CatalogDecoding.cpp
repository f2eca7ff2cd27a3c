/*
 * Turns catalog JSON text into a Catalog, or into one message saying what is wrong and where.
 * Catalog::decode parses the bytes and hands the top object to a Decoder, which walks down from
 * countries to regions to sites with one method per level. These methods share the error and the
 * path: scopes push and pop the current place, and the first fault freezes both into a message.
 * After a fault the readers hand back empty values and the loops stop, so half-built parts can
 * exist, but catalog() drops them.
 */
#include "NightcastKit/catalog/Catalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegularExpression>
#include <QVarLengthArray>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

// Decoding stops at the first fault and says where it is, e.g. "countries[2].regions[0].name". The place
// is kept as a list of steps and only spelled out on a fault, so a good catalog costs no path texts.
class Decoder
{
public:
    // Set by the first fault and not cleared again, so a Decoder serves one document.
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    std::optional<Catalog> catalog(const QJsonObject& top)
    {
        QString generated = string(top, QLatin1String("generated"));
        const QJsonArray countriesJson = array(top, QLatin1String("countries"));
        QList<Country> countries;
        countries.reserve(countriesJson.size());
        // Entered only after the array itself was read: array() reports its own key, so with this
        // step already on the path a wrong type would read "countries.countries".
        const Scope inCountries(*this, QLatin1String("countries"));
        for (qsizetype i = 0; i < countriesJson.size() && !failed(); ++i) {
            const Scope inCountry(*this, i);
            countries.append(country(countriesJson.at(i)));
        }
        // One check covers everything above, since reading goes on with empty values after a
        // fault.
        if (failed())
            return std::nullopt;
        return Catalog(std::move(generated), std::move(countries));
    }

private:
    // A key of an object, or (key empty) an index into an array.
    struct Step
    {
        QLatin1String key;
        // Counts from 0, as the message shows it.
        qsizetype index = 0;
    };
    // The deepest path, countries[i].regions[j].sites[k], takes six steps, so the path stays
    // within the inline space and needs no heap allocation.
    QVarLengthArray<Step, 8> m_path;

    // Keeps one step on the path for as long as it lives. The destructor removes whatever step is
    // last, so scopes must end in the reverse order of their creation, as local variables do.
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
        // A copy would remove a second step on its end, one that belongs to an outer scope.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Decoder& m_decoder;
    };

    // `key` names a member of the current object when the fault is in its value.
    void fail(const QString& what, QLatin1String key = QLatin1String())
    {
        // Later faults are often only results of the first, such as keys missing from the empty
        // object that object() returns, so they must not replace it.
        if (error)
            return;
        QString path;
        for (const Step& step : m_path) {
            // With the steps countries, 2, regions, 0 and the key "name", this builds
            // "countries[2].regions[0].name": a dot goes before a key unless it comes first, and
            // none before an index.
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
        error = what + u" at "_s + (path.isEmpty() ? u"the top level"_s : path);
    }

    // The value under a required key, or none after reporting it missing.
    std::optional<QJsonValue> required(const QJsonObject& object, QLatin1String key)
    {
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            // The key is in the message, not in the path: the place given is the object that lacks
            // it.
            fail(u"required key \"%1\" is missing"_s.arg(key));
            return std::nullopt;
        }
        return it.value();
    }

    // Gives an empty text after a fault, which looks the same as a valid empty one; only failed()
    // tells them apart.
    QString string(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isString()) {
            fail(u"expected a string"_s, key);
            return {};
        }
        return value->toString();
    }

    // Checks only that the value is an array; its elements are checked as each is decoded.
    QJsonArray array(const QJsonObject& object, QLatin1String key)
    {
        const auto value = required(object, key);
        if (!value)
            return {};
        if (!value->isArray()) {
            fail(u"expected an array"_s, key);
            return {};
        }
        return value->toArray();
    }

    // Reports no key, because the caller's scope has already put the element's index on the path,
    // as in "expected an object at countries[1]".
    QJsonObject object(const QJsonValue& value)
    {
        if (!value.isObject()) {
            fail(u"expected an object"_s);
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
        // Whole numbers such as 48 count as doubles here too.
        if (!it.value().isDouble()) {
            fail(u"expected a number or null"_s, key);
            return std::nullopt;
        }
        return it.value().toDouble();
    }

    // Alternate names only help a search find a place, so a catalog without them, or with a value that is
    // no list of texts, still decodes: what is not a text is left out.
    static QStringList names(const QJsonObject& object)
    {
        const auto it = object.constFind(QLatin1String("alt"));
        if (it == object.constEnd() || !it.value().isArray())
            return {};
        const QJsonArray array = it.value().toArray();
        QStringList names;
        names.reserve(array.size());
        // ["Cologne", 5] gives just "Cologne", without a fault.
        for (const QJsonValue& name : array) {
            if (name.isString())
                names.append(name.toString());
        }
        return names;
    }

    // Gives none only after reporting a fault, which country() relies on for its fallback.
    std::optional<Units> units(const QJsonObject& object)
    {
        const QLatin1String key("units");
        const auto value = required(object, key);
        if (!value)
            return std::nullopt;
        if (!value->isString()) {
            fail(u"expected a string"_s, key);
            return std::nullopt;
        }
        const auto parsed = unitsFromRawValue(value->toString());
        if (!parsed)
            fail(u"\"%1\" is not one of \"imperial\" and \"metric\""_s.arg(value->toString()), key);
        return parsed;
    }

    Site site(const QJsonValue& value)
    {
        Site site;
        const QJsonObject json = object(value);
        // Stops here so that the keys are not looked up in an empty object.
        if (failed())
            return site;
        site.key = string(json, QLatin1String("key"));
        site.name = string(json, QLatin1String("name"));
        site.lat = optionalNumber(json, QLatin1String("lat"));
        site.lon = optionalNumber(json, QLatin1String("lon"));
        site.alternateNames = names(json);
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
        region.alternateNames = names(json);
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
        // Optional: a catalog without codes (or with one that is no ISO code) shows its English names.
        static const QRegularExpression isoCode(u"^[A-Z]{2}$"_s);
        // A missing code or one that is not a string becomes an empty text, which does not match,
        // so the country's code stays empty; "us" and "USA" are left out the same way, without a
        // fault.
        if (const QString code = json.value(QLatin1String("code")).toString(); isoCode.match(code).hasMatch())
            country.code = code;
        // The fallback is used only once a fault is recorded, so it never reaches a finished
        // catalog.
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

} // namespace

std::variant<Catalog, QString> Catalog::decode(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return u"invalid JSON at offset %1: %2"_s.arg(parseError.offset).arg(parseError.errorString());
    // Valid JSON can still be an array at the top, as in "[]".
    if (!document.isObject())
        return u"expected an object at the top level"_s;

    Decoder decoder;
    auto catalog = decoder.catalog(document.object());
    // No catalog means that a fault was recorded, so the error is there to be read.
    if (!catalog)
        return *decoder.error;
    return *std::move(catalog);
}

} // namespace NightcastKit

/*
 * Checks, stores and merges the sites a user adds to the built-in catalog. Sites come in from the
 * form through validate(), from stored JSON through decode(), or from a catalog file through
 * fromCatalogFile(); all three share the same checks for names, regions and keys, and store names
 * and regions in simplified form. Each stops at the first problem and returns a message instead of
 * a partial result. merging() joins an import to the current list, encode() turns a list into the
 * JSON that decode() reads, and mergedCatalog() shows the list as one extra country.
 */
#include "NightcastKit/sites/OwnSites.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastKit::OwnSites {

namespace {

// Gives the free functions here a tr() with one translation context.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightcastKit::OwnSites)
};

constexpr qsizetype maximumKeyLength = 64;

} // namespace

QString countryName()
{
    return Texts::tr("My Sites");
}

std::variant<double, QString> parseCoordinate(const QString& text, Axis axis)
{
    const bool latitude = axis == Axis::latitude;
    const double limit = latitude ? 90 : 180;
    const QString name = latitude ? Texts::tr("Latitude") : Texts::tr("Longitude");
    // Upper case lets "n" and "w" match the hemisphere letters below.
    QString rest = text.trimmed().toUpper();
    if (rest.isEmpty())
        return Texts::tr("%1 is missing.").arg(name);

    // A hemisphere letter may lead or follow the numbers.
    int hemisphere = 0;
    const QString positive = latitude ? u"N"_s : u"E"_s;
    const QString negative = latitude ? u"S"_s : u"W"_s;
    // Only one letter is taken off. In "N 44 N" the second one stays, and the loop refuses it
    // because it is not a digit.
    for (const QString& letter : {positive, negative}) {
        if (rest.startsWith(letter) || rest.endsWith(letter)) {
            hemisphere = letter == positive ? 1 : -1;
            rest = (rest.startsWith(letter) ? rest.mid(1) : rest.chopped(1)).trimmed();
            break;
        }
    }
    bool negativeSign = false;
    // U+2212 is the typographic minus, which pasted coordinates often carry in place of a hyphen.
    if (rest.startsWith(u'-') || rest.startsWith(u'\u2212')) {
        negativeSign = true;
        rest = rest.mid(1).trimmed();
    } else if (rest.startsWith(u'+')) {
        rest = rest.mid(1).trimmed();
    }
    // "-93 W" could mean west or, with the signs cancelling, east, so it is refused rather than
    // guessed.
    if (negativeSign && hemisphere != 0)
        return Texts::tr("%1 has both a minus sign and a hemisphere.").arg(name);

    // Numbers, each followed by its mark, a blank or the end. A number never runs into the next one, so
    // "30''" is thirty seconds and never three minutes and zero seconds.
    enum Field
    {
        degreesField,
        minutesField,
        secondsField,
        noField
    };
    // Indexed by Field, so the enum's first three values must stay 0, 1 and 2 in this order.
    std::array<std::optional<double>, 3> values;
    int lastField = -1;
    bool lastHadDecimals = false;
    qsizetype at = 0;
    const auto refused = [&] {
        return Texts::tr("%1 is not a number of degrees, or degrees, minutes and seconds: %2")
            .arg(name, text);
    };
    while (at < rest.size()) {
        const qsizetype start = at;
        // Digits are compared by code, as QChar::isDigit() would also let through digits of other
        // scripts.
        while (at < rest.size() && rest.at(at).unicode() >= u'0' && rest.at(at).unicode() <= u'9')
            ++at;
        if (at == start)
            return refused();
        if (at < rest.size() && rest.at(at) == u'.') {
            ++at;
            const qsizetype fraction = at;
            while (at < rest.size() && rest.at(at).unicode() >= u'0' && rest.at(at).unicode() <= u'9')
                ++at;
            // A point needs digits after it: "44." is refused, and so is ".5", by the check for
            // leading digits above.
            if (at == fraction)
                return refused();
        }
        const QString number = rest.mid(start, at - start);
        // Blanks may stand between a number and its mark, so "44 °" reads like "44°".
        while (at < rest.size() && rest.at(at).isSpace())
            ++at;
        int field = noField;
        if (at < rest.size()) {
            // Two single quotes are tried before one; otherwise 30'' would be taken as thirty
            // minutes followed by a stray mark.
            const QChar mark = rest.at(at);
            if (mark == u'°') {
                field = degreesField;
                ++at;
            } else if (rest.mid(at, 2) == u"''"_s || rest.mid(at, 2) == u"′′"_s) {
                field = secondsField;
                at += 2;
            } else if (mark == u'"' || mark == u'″') {
                field = secondsField;
                ++at;
            } else if (mark == u'\'' || mark == u'′') {
                field = minutesField;
                ++at;
            } else if (at == start + number.size()) {
                // Neither a mark nor a blank after the number.
                return refused();
            }
        }
        // A number without a mark takes the place after the previous one: "44 58 30" fills
        // degrees, minutes and seconds, and a bare 58 after "44°" is minutes.
        if (field == noField)
            field = lastField + 1;
        // Refuses a fourth number, a repeated or backward field, and a first number that is not
        // degrees. Skipping minutes is allowed: "44° 30″" passes with minutes taken as 0.
        if (field > secondsField || field <= lastField || (lastField < 0 && field != degreesField))
            return refused();
        // The flag belongs to the previous number, so this fires only when another number follows
        // it: "44.5 30" is refused, "44 30.5" is not.
        if (lastHadDecimals)
            return Texts::tr("%1: only the last of degrees, minutes and seconds may have decimals.")
                .arg(name);
        values[field] = number.toDouble();
        lastField = field;
        lastHadDecimals = number.contains(u'.');
        while (at < rest.size() && rest.at(at).isSpace())
            ++at;
    }
    // Nothing was left to read, as when the entry is just "N" or "-".
    if (lastField < 0)
        return refused();
    const double degrees = values[degreesField].value_or(0);
    const double minutes = values[minutesField].value_or(0);
    const double seconds = values[secondsField].value_or(0);
    if (minutes >= 60 || seconds >= 60)
        return Texts::tr("%1: minutes and seconds must be below 60.").arg(name);

    // The sign is applied to the finished sum. 93° 15′ W gives 93.25 and then -93.25; negating
    // only the degrees would give -92.75, and "-0° 30′" would lose its sign.
    double value = degrees + minutes / 60 + seconds / 3600;
    if (negativeSign || hemisphere < 0)
        value = -value;
    // The range is tested on the sum, since 90° 0′ 30″ has acceptable parts but comes to about
    // 90.0083.
    if (!std::isfinite(value) || value < -limit || value > limit)
        return latitude ? Texts::tr("Latitude must be between -90 and 90 degrees.")
                        : Texts::tr("Longitude must be between -180 and 180 degrees.");
    return value;
}

namespace {

bool hasControlCharacter(const QString& text)
{
    // Going by UTF-16 unit is enough, as Unicode's control characters all lie below U+0100.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Something that shows: not a blank, and not a format, control, private-use, surrogate or unassigned code
// point (a zero-width space alone names nothing).
bool hasVisibleCharacter(const QString& text)
{
    // Whole code points are needed here: each half of a surrogate pair, looked at alone, would
    // count as not printable, and a name made only of emoji would be refused.
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(),
                       [](uint c) { return QChar::isPrint(char32_t(c)) && !QChar::isSpace(char32_t(c)); });
}

} // namespace

std::optional<QString> nameProblem(const QString& name)
{
    // This must look at the raw text, because simplified() turns tabs and line breaks into
    // ordinary blanks and would hide them.
    if (hasControlCharacter(name))
        return Texts::tr("The name may not hold control characters.");
    const QString simplified = name.simplified();
    if (!hasVisibleCharacter(simplified))
        return Texts::tr("The site needs a name.");
    // The limit applies to the form that is stored, so extra blanks do not count; size() counts
    // UTF-16 units, and most emoji take two.
    if (simplified.size() > maximumNameLength)
        return Texts::tr("The name is longer than %1 characters.").arg(maximumNameLength);
    return std::nullopt;
}

std::optional<QString> regionProblem(const QString& region)
{
    if (hasControlCharacter(region))
        return Texts::tr("The region may not hold control characters.");
    // Unlike a name, a region may be blank: one with nothing visible is stored as empty and
    // passes.
    if (storedRegion(region).size() > maximumNameLength)
        return Texts::tr("The region is longer than %1 characters.").arg(maximumNameLength);
    return std::nullopt;
}

// Maps every region without a visible character to the empty string, so that mergedCatalog() can
// recognise a site without a region by isEmpty().
QString storedRegion(const QString& region)
{
    const QString simplified = region.simplified();
    return hasVisibleCharacter(simplified) ? simplified : QString();
}

std::optional<QString> keyProblem(const QString& key)
{
    if (key.isEmpty())
        return Texts::tr("The site key is missing.");
    if (key.size() > maximumKeyLength)
        return Texts::tr("The site key is longer than %1 characters.").arg(maximumKeyLength);
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        // Spelled out as ASCII ranges because QChar::isLetterOrNumber() would also accept letters
        // such as é.
        const bool allowed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!allowed)
            return Texts::tr("The site key may hold only the letters A to Z and digits: %1").arg(key);
    }
    return std::nullopt;
}

std::optional<SiteLocation> catalogSiteWithKey(const Catalog& catalog, const QString& key)
{
    // The direct lookup comes first; only a miss pays for the scan of all sites. The site found by
    // the scan may spell its key in another case than the one asked for.
    if (auto exact = catalog.location(key))
        return exact;
    for (const SiteLocation& location : catalog.allLocations()) {
        if (location.site.key.compare(key, Qt::CaseInsensitive) == 0)
            return location;
    }
    return std::nullopt;
}

// Checks the fields in a fixed order and reports the first problem with the field it belongs to.
// When an existing site is edited, `others` must not contain it, or its own unchanged key would be
// reported as taken. A site that passes has both coordinates, whereas decode() and
// fromCatalogFile() also accept sites without them.
std::variant<OwnSite, FormError> validate(const FormInput& input, const Catalog& catalog,
                                          const QList<OwnSite>& others)
{
    using Field = FormError::Field;
    OwnSite site;
    if (const auto problem = nameProblem(input.name))
        return FormError{Field::name, *problem};
    site.name = input.name.simplified();
    if (const auto problem = regionProblem(input.region))
        return FormError{Field::region, *problem};
    site.region = storedRegion(input.region);

    const auto latitude = parseCoordinate(input.latitude, Axis::latitude);
    if (const QString* message = std::get_if<QString>(&latitude))
        return FormError{Field::latitude, *message};
    const auto longitude = parseCoordinate(input.longitude, Axis::longitude);
    if (const QString* message = std::get_if<QString>(&longitude))
        return FormError{Field::longitude, *message};
    site.lat = std::get<double>(latitude);
    site.lon = std::get<double>(longitude);
    site.units = input.units;

    // Blanks around the key are forgiven here; decode() does not trim, so there they are an error.
    site.key = input.key.trimmed();
    if (const auto problem = keyProblem(site.key))
        return FormError{Field::key, *problem};
    if (const auto existing = catalogSiteWithKey(catalog, site.key)) {
        return FormError{Field::key, Texts::tr("The key %1 is already the catalog's key of %2.")
                                         .arg(existing->site.key, existing->displayName())};
    }
    // Case is ignored, so "abc" is refused while another site has "ABC".
    for (const OwnSite& other : others) {
        if (other.key.compare(site.key, Qt::CaseInsensitive) == 0)
            return FormError{
                Field::key,
                Texts::tr("The key %1 is already the key of your site %2.").arg(other.key, other.name)};
    }
    return site;
}

QByteArray encode(const QList<OwnSite>& sites)
{
    QJsonArray list;
    for (const OwnSite& site : sites) {
        QJsonObject json{{u"key"_s, site.key},
                         {u"name"_s, site.name},
                         {u"region"_s, site.region},
                         {u"units"_s, rawValue(site.units)}};
        // A coordinate that is not set is left out instead of written as 0, which would be a real
        // place; decode() reads the gap as none.
        if (site.lat)
            json.insert(u"lat"_s, *site.lat);
        if (site.lon)
            json.insert(u"lon"_s, *site.lon);
        list.append(json);
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

namespace {

// Returns the coordinate itself, not a message. None has two meanings, told apart by `bad`: false
// for an absent or null value, which is allowed, and true for one that is no number or lies beyond
// `limit`.
std::optional<double> coordinateProblem(const QJsonValue& value, double limit, bool& bad)
{
    bad = false;
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble() || std::abs(value.toDouble()) > limit) {
        bad = true;
        return std::nullopt;
    }
    return value.toDouble();
}

} // namespace

// Accepts the whole list or nothing: one bad entry gives a message with its position, such as
// "[3].lat", and no sites.
std::variant<QList<OwnSite>, QString> decode(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Texts::tr("not JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset);
    if (!document.isArray())
        return Texts::tr("expected an array at the top level");

    const QJsonArray list = document.array();
    // Tested before any entry is looked at, so an oversized list costs no further work.
    if (list.size() > maximumSites)
        return Texts::tr("%n site(s), more than the %1 that are kept", nullptr, int(list.size()))
            .arg(maximumSites);
    QList<OwnSite> sites;
    sites.reserve(list.size());
    QSet<QString> keys;
    keys.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString place = u"[%1]"_s.arg(i);
        if (!list.at(i).isObject())
            return Texts::tr("expected an object at %1").arg(place);
        const QJsonObject object = list.at(i).toObject();
        OwnSite site;
        for (const auto& [field, target] : {std::pair{u"key"_s, &site.key}, std::pair{u"name"_s, &site.name},
                                            std::pair{u"region"_s, &site.region}}) {
            const QJsonValue value = object.value(field);
            // Only the region may be absent, which reads as empty. A region that is null or a
            // number is still refused, like a missing key or name.
            if (!value.isString() && !(field == u"region"_s && value.isUndefined()))
                return Texts::tr("expected a string at %1.%2").arg(place, field);
            *target = value.toString();
        }
        if (const auto problem = keyProblem(site.key))
            return Texts::tr("%1 at %2.key").arg(*problem, place);
        if (const auto problem = nameProblem(site.name))
            return Texts::tr("%1 at %2.name").arg(*problem, place);
        if (const auto problem = regionProblem(site.region))
            return Texts::tr("%1 at %2.region").arg(*problem, place);
        // Simplified only after the checks, which need the raw text to notice control characters.
        site.name = site.name.simplified();
        site.region = storedRegion(site.region);
        // Keys are remembered in lower case, so "abc" after "ABC" counts as a repeat.
        if (keys.contains(site.key.toLower()))
            return Texts::tr("the key %1 appears twice, at %2.key").arg(site.key, place);
        keys.insert(site.key.toLower());
        bool bad = false;
        site.lat = coordinateProblem(object.value(u"lat"_s), 90, bad);
        if (bad)
            return Texts::tr("expected a latitude from -90 to 90 at %1.lat").arg(place);
        site.lon = coordinateProblem(object.value(u"lon"_s), 180, bad);
        if (bad)
            return Texts::tr("expected a longitude from -180 to 180 at %1.lon").arg(place);
        const auto units = unitsFromRawValue(object.value(u"units"_s).toString());
        if (!units)
            return Texts::tr("expected \"imperial\" or \"metric\" at %1.units").arg(place);
        site.units = *units;
        sites.append(site);
    }
    return sites;
}

// Flattens a file in the catalog's own format into a list of own sites. Each site takes its
// region's name and its country's units; the country's name is dropped. As in decode(), one
// problem refuses the whole file, and the message gives the path of the entry.
std::variant<QList<OwnSite>, QString> fromCatalogFile(const QByteArray& json, const Catalog& catalog)
{
    auto decoded = Catalog::decode(json);
    if (const QString* error = std::get_if<QString>(&decoded))
        return *error;
    const Catalog& file = std::get<Catalog>(decoded);

    // Counted in a pass of its own so that a file with too many sites is refused before any are
    // built.
    qsizetype count = 0;
    for (const Country& country : file.countries()) {
        for (const Region& region : country.regions)
            count += region.sites.size();
    }
    if (count > maximumSites)
        return Texts::tr("it holds %n site(s), and at most %1 own sites are kept", nullptr, int(count))
            .arg(maximumSites);

    // Built once for quick lookups; catalogSiteWithKey() would scan the whole catalog for nearly
    // every site of the file, since a key that is free is the normal case.
    QHash<QString, SiteLocation> catalogKeys;
    for (const SiteLocation& location : catalog.allLocations())
        catalogKeys.insert(location.site.key.toLower(), location);

    QList<OwnSite> sites;
    sites.reserve(count);
    QHash<QString, QString> places; // lower-cased key -> where the file first has it
    places.reserve(count);
    for (qsizetype c = 0; c < file.countries().size(); ++c) {
        const Country& country = file.countries().at(c);
        for (qsizetype r = 0; r < country.regions.size(); ++r) {
            const Region& region = country.regions.at(r);
            for (qsizetype s = 0; s < region.sites.size(); ++s) {
                const Site& site = region.sites.at(s);
                const QString place = u"countries[%1].regions[%2].sites[%3]"_s.arg(c).arg(r).arg(s);
                if (const auto problem = keyProblem(site.key))
                    return Texts::tr("%1 at %2.key").arg(*problem, place);
                const QString lowered = site.key.toLower();
                if (const auto existing = catalogKeys.constFind(lowered); existing != catalogKeys.constEnd())
                    return Texts::tr("the key %1 at %2.key is already the catalog's key of %3")
                        .arg(site.key, place, existing->displayName());
                // The file may use a key once across all its countries and regions, ignoring case;
                // the stored path lets the message name both places.
                if (places.contains(lowered))
                    return Texts::tr("the key %1 at %2.key is already used at %3.key")
                        .arg(site.key, place, places.value(lowered));
                places.insert(lowered, place);
                if (const auto problem = nameProblem(site.name))
                    return Texts::tr("%1 at %2.name").arg(*problem, place);
                // The region is checked again for each of its sites, so a bad name in a region
                // without sites goes unreported.
                if (const auto problem = regionProblem(region.name))
                    return Texts::tr("%1 at countries[%2].regions[%3].name").arg(*problem).arg(c).arg(r);
                if (site.lat && std::abs(*site.lat) > 90)
                    return Texts::tr("expected a latitude from -90 to 90 at %1.lat").arg(place);
                if (site.lon && std::abs(*site.lon) > 180)
                    return Texts::tr("expected a longitude from -180 to 180 at %1.lon").arg(place);
                sites.append(OwnSite{.key = site.key,
                                     .name = site.name.simplified(),
                                     .region = storedRegion(region.name),
                                     .lat = site.lat,
                                     .lon = site.lon,
                                     .units = country.units});
            }
        }
    }
    return sites;
}

// An imported site replaces the current one with the same key, ignoring case, and keeps its place
// in the list; the others are added at the end. Current A, B with imported b, C gives A, b, C.
QList<OwnSite> merging(const QList<OwnSite>& current, const QList<OwnSite>& imported)
{
    QList<OwnSite> result = current;
    result.reserve(current.size() + imported.size());
    QHash<QString, qsizetype> places; // lower-cased key -> index in result
    places.reserve(result.size() + imported.size());
    for (qsizetype i = 0; i < result.size(); ++i)
        places.insert(result.at(i).key.toLower(), i);
    for (const OwnSite& site : imported) {
        const QString lowered = site.key.toLower();
        if (const auto same = places.constFind(lowered); same != places.constEnd()) {
            result[*same] = site;
        } else {
            // The index is taken before the append, when size() is still the position the new site
            // will get. Recording it also lets a later import with the same key replace this one.
            places.insert(lowered, result.size());
            result.append(site);
        }
    }
    return result;
}

// Appends the own sites as one last country, grouped by region name in order of first appearance.
// A key that `catalog` already holds, or that came earlier in the list, is skipped, so the
// catalog's site wins.
Catalog mergedCatalog(const Catalog& catalog, const QList<OwnSite>& sites)
{
    // A country has a single unit system but own sites may differ, so metric only fills the field
    // here; the units of each site travel in siteUnits.
    Country own{.name = countryName(), .units = Units::metric, .regions = {}};
    QHash<QString, Units> siteUnits;
    QHash<QString, qsizetype> regionIndex;
    for (const OwnSite& site : sites) {
        if (catalog.location(site.key) || siteUnits.contains(site.key))
            continue;
        siteUnits.insert(site.key, site.units);
        // Sites without a region share one named like the country itself.
        const QString regionName = site.region.isEmpty() ? countryName() : site.region;
        auto index = regionIndex.constFind(regionName);
        if (index == regionIndex.constEnd()) {
            // Slugs only need to be unique within the country; the position makes them so.
            own.regions.append(
                Region{.name = regionName, .slug = u"own-%1"_s.arg(own.regions.size()), .sites = {}});
            // The iterator is replaced by the one for the new entry, as the old one pointed at the
            // end and is read below.
            index = regionIndex.insert(regionName, own.regions.size() - 1);
        }
        // Regions are reached by index because appending to the list can move them, which would
        // leave a kept pointer or reference dangling.
        own.regions[*index].sites.append(
            Site{.key = site.key, .name = site.name, .lat = site.lat, .lon = site.lon});
    }
    // With nothing to add, the catalog is returned as it is, without an empty country at its end.
    if (own.regions.isEmpty())
        return catalog;
    QList<Country> countries = catalog.countries();
    countries.append(own);
    return Catalog(catalog.generated(), std::move(countries), siteUnits);
}

} // namespace NightcastKit::OwnSites

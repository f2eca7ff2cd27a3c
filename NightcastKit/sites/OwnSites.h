#pragma once

#include "NightcastKit/catalog/Catalog.h"
#include "NightcastKit/key/Units.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace NightcastKit {

// A chart site the user added: the chart service knows its key, the shipped catalog does not.
struct OwnSite
{
    QString key;
    QString name;
    QString region;
    std::optional<double> lat;
    std::optional<double> lon;
    Units units = Units::metric;

    friend bool operator==(const OwnSite&, const OwnSite&) = default;
};

namespace OwnSites {

// The country own sites are listed under, in the picker and in search.
QString countryName();

// What the user typed into the site form.
struct FormInput
{
    QString name;
    QString region;
    QString latitude;
    QString longitude;
    Units units = Units::metric;
    QString key;
};

struct FormError
{
    enum class Field
    {
        name,
        region,
        latitude,
        longitude,
        key,
    };
    Field field;
    QString message;

    friend bool operator==(const FormError&, const FormError&) = default;
};

enum class Axis
{
    latitude,
    longitude,
};

// How many own sites are kept at most: more than the chart service's whole catalog (about 6,000), few
// enough that every process reading the shared store decodes them in a few milliseconds.
constexpr qsizetype maximumSites = 10000;
// The longest name or region an own site may have, in characters; the catalog's longest name has 38.
constexpr qsizetype maximumNameLength = 100;

// Decimal degrees ("-33.87", "151.21 E") or degrees, minutes and seconds ("33°52'10\" S", "33 52 10 S",
// "151° 12.5′ E"), inside -90..90 for latitude and -180..180 for longitude. Each number is one field: a
// mark after it says which (° degrees, ' or ′ minutes, " or ″ or '' seconds), a number without a mark is
// the field after the one before it; the fields come in that order, each at most once, degrees first.
// A hemisphere letter (N/S for latitude, E/W for longitude) and a minus sign exclude each other. Gives
// the degrees or a message.
std::variant<double, QString> parseCoordinate(const QString& text, Axis axis);

// The one rule for a site's name, wherever it comes from (the form, an imported file, the stored list):
// it holds no control character, and once blanks are trimmed and runs of them made one space
// (QString::simplified, as it is stored) it has at least one visible character and at most
// maximumNameLength characters. Gives the message when `name` breaks the rule.
std::optional<QString> nameProblem(const QString& name);
// The same rule for a region, which may also be empty (or invisible, which counts as empty).
std::optional<QString> regionProblem(const QString& region);
// A region as stored: simplified, and empty when it has nothing visible.
QString storedRegion(const QString& region);

// Whether `key` is one the chart service could name: 1 to 64 ASCII letters and digits, nothing that
// would have to be escaped in its address. Gives the message when it is not.
std::optional<QString> keyProblem(const QString& key);

// The shipped catalog's site whose key equals `key` ignoring case; the chart service keeps keys unique
// that way, so such a key names that site.
std::optional<SiteLocation> catalogSiteWithKey(const Catalog& catalog, const QString& key);

// Checks the form: a name, both coordinates, a key that is well formed, not in `catalog` and not taken by
// any of `others` (the user's other sites; leave out the site being edited). Gives the site, trimmed.
std::variant<OwnSite, FormError> validate(const FormInput& input, const Catalog& catalog,
                                          const QList<OwnSite>& others);

// The stored form: a JSON array of objects with "key", "name", "region", "lat", "lon" (numbers, or
// absent) and "units" ("imperial" or "metric").
QByteArray encode(const QList<OwnSite>& sites);
// The sites of a stored list, or what is wrong with it, naming the place: "[2].lat: expected a number".
// Names and regions follow the form's rule, and a list longer than maximumSites is refused.
std::variant<QList<OwnSite>, QString> decode(const QByteArray& json);

// The sites of a user catalog file in the shipped catalog's format, each under its region with its
// country's units; refused with the decoder's message, or naming the site whose key is unusable, is
// already in `catalog`, or appears twice in the file, or whose name or region breaks the form's rule; a
// file of more than maximumSites sites is refused as a whole.
std::variant<QList<OwnSite>, QString> fromCatalogFile(const QByteArray& json, const Catalog& catalog);

// `current` with `imported` added; an imported site whose key one of `current` has (ignoring case) takes
// its place. Linear in the number of sites.
QList<OwnSite> merging(const QList<OwnSite>& current, const QList<OwnSite>& imported);

// `catalog` with one more country, countryName(), holding `sites` grouped by region in list order. Each
// own site's location carries its own units. Sites whose key the catalog already has are left out.
Catalog mergedCatalog(const Catalog& catalog, const QList<OwnSite>& sites);

} // namespace OwnSites

} // namespace NightcastKit

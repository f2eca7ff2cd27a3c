#include "NightcastKit/catalog/Catalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace NightcastKit {

namespace {

QJsonObject encodeSite(const Site& site)
{
    QJsonObject json{{u"key"_s, site.key}, {u"name"_s, site.name}};
    if (site.lat)
        json.insert(u"lat"_s, *site.lat);
    if (site.lon)
        json.insert(u"lon"_s, *site.lon);
    if (!site.alternateNames.isEmpty())
        json.insert(u"alt"_s, QJsonArray::fromStringList(site.alternateNames));
    return json;
}

} // namespace

QByteArray Catalog::encode() const
{
    QJsonArray countries;
    for (const Country& country : m_countries) {
        QJsonArray regions;
        for (const Region& region : country.regions) {
            QJsonArray sites;
            for (const Site& site : region.sites)
                sites.append(encodeSite(site));
            QJsonObject json{{u"name"_s, region.name}, {u"slug"_s, region.slug}, {u"sites"_s, sites}};
            if (!region.alternateNames.isEmpty())
                json.insert(u"alt"_s, QJsonArray::fromStringList(region.alternateNames));
            regions.append(json);
        }
        QJsonObject json{
            {u"name"_s, country.name}, {u"units"_s, rawValue(country.units)}, {u"regions"_s, regions}};
        if (!country.code.isEmpty())
            json.insert(u"code"_s, country.code);
        countries.append(json);
    }
    const QJsonObject top{{u"generated"_s, m_generated}, {u"countries"_s, countries}};
    // A text that starts with U+FEFF loses it when read back as raw UTF-8 (QString takes it for a byte
    // order mark), so it is written as an escape, which reads back as the character. It can only stand
    // inside a string here.
    return QJsonDocument(top).toJson(QJsonDocument::Compact).replace("\xEF\xBB\xBF", "\\ufeff");
}

} // namespace NightcastKit

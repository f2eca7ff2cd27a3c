#include "Nightcast_Monitor/about/Acknowledgements.h"

#include "NightcastKit/Starvault.h"
#include "Nightcast_Monitor/AcknowledgementsConfig.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace NightcastMonitor::Acknowledgements {

namespace {

QString section(const QString& heading, const QStringList& sentences)
{
    return u"**"_s + heading + u"**\n"_s + sentences.join(u' ');
}

QString link(const QString& title, const QString& address)
{
    return u"["_s + title + u"]("_s + address + u")"_s;
}

} // namespace

Credits builtCredits()
{
    using namespace AcknowledgementsConfig;
    return Credits{
        QString::fromUtf16(chartCreator),
        QString::fromUtf16(appOwner),
        QString::fromUtf16(modelDesigner),
        QString::fromUtf16(forecastCentre),
        QString::fromUtf16(forecastCentreURL),
        QString::fromUtf16(weatherService),
        QString::fromUtf16(darknessAuthor),
        QString::fromUtf16(dedicationName),
        chartPermissionGiven,
        catalogFromChartService,
    };
}

QString text(const Credits& credits)
{
    const QString chartSite = u"https://"_s + NightcastKit::Starvault::host();

    QStringList ownership{
        u"Nightcast Monitor is owned by %1."_s.arg(credits.appOwner),
        u"The charts and their data are not part of the app; they remain with Nightcast Chart and its owner."_s,
        u"The app is not an official product of Nightcast Chart."_s,
    };
    if (credits.chartPermissionGiven)
        ownership.append(
            u"It shows the charts with the permission of Nightcast Chart's owner, which was given "
            u"to this app and does not pass to anyone else."_s);

    QStringList siteList;
    if (credits.catalogFromChartService)
        siteList = {u"The list of sites and their coordinates was built from the Nightcast Chart website."_s,
                    u"Sites that the website does not plot on its map are listed but skipped when the app "
                    u"looks for the closest chart."_s};
    siteList.append(u"The place names and coordinates in this build come from %1, licensed under %2, and "
                    u"were selected, filtered and modified for the list."_s.arg(
                        link(u"GeoNames"_s, u"https://www.geonames.org/"_s),
                        link(u"CC BY 4.0"_s, u"https://creativecommons.org/licenses/by/4.0/"_s)));

    const QStringList sections{
        section(u"Nightcast Chart"_s,
                {u"The charts and the forecast data in them come from %1."_s.arg(
                     link(u"Nightcast Chart"_s, chartSite + u"/csk/"_s)),
                 u"Nightcast Chart was created by %1, who designed its web pages and wrote the software that "
                 u"generates the charts."_s.arg(credits.chartCreator),
                 u"The app downloads each chart from that site when you open it."_s}),
        section(u"Ownership"_s, ownership),
        section(
            u"Forecast model"_s,
            {u"The forecasts come from a numerical weather model designed by %1 and computed at %2."_s.arg(
                 credits.modelDesigner, link(credits.forecastCentre, credits.forecastCentreURL)),
             u"The charts credit the data to %1."_s.arg(credits.weatherService),
             u"Neither is affiliated with Nightcast Chart, as its %1 notes."_s.arg(
                 link(u"credits page"_s, chartSite + u"/csk/credits.html"_s))}),
        section(u"Darkness line"_s,
                {u"The darkness line on each chart uses an algorithm by %1 that extends work first published "
                 u"in a magazine article in 1998."_s.arg(credits.darknessAuthor)}),
        section(u"Site list"_s, siteList),
        section(u"Nearest site"_s,
                {u"The distance from your position to each site uses the haversine formula on a spherical "
                 u"Earth with a mean radius of 6371.0088 km."_s}),
    };
    return sections.join(u"\n\n"_s);
}

QString dedication(const Credits& credits)
{
    return u"In Memory of "_s + credits.dedicationName;
}

} // namespace NightcastMonitor::Acknowledgements
